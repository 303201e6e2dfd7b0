// The application object: start, run and end events around the message loop,
// and the deferred-deletion queue.
#pragma once

#include <vector>

#include "platform/WEvent.h"
#include "platform/WObject.h"

class WExeApplication : public WObject {
public:
    WExeApplication();
    ~WExeApplication() override;

    WEvent StartEvent;  // data: exitCode, abort
    WEvent RunEvent;    // data: exitCode
    WEvent EndEvent;    // data: exitCode

    // The run operation: creates the toolkit's application when none exists,
    // fires StartEvent, RunEvent unless aborted, EndEvent; then destroys every
    // window still open (destroy handlers only), releases the toolkit objects
    // held by icons, image lists, fonts, timers and dialogs, flushes the
    // deferred deletions and returns the exit code.
    int Run(int argc, char** argv);

    int ExitCode() const { return exitCode_; }

    // Runs the message loop until the quit message; returns its exit code.
    static int RunMessageLoop();
    // Posts the quit message; the loop ends when it is processed.
    static void PostQuitMessage(int exitCode);
    // Processes waiting events once (tests and long loops).
    static void ProcessEvents();

    // Queues obj for deletion; an object queued twice is deleted once.
    void DeferDelete(WObject* obj);
    // Deletes every queued object now, in queue order.
    void FlushDeferredDeletions();

    static WExeApplication* Current();

private:
    int exitCode_ = 0;
    bool abort_ = false;
    std::vector<WObject*> deferred_;
};
