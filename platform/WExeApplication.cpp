/*
 * Runs the program around the toolkit's event loop. Run starts the toolkit, fires the start, run
 * and end events, then closes windows, toolkit objects and help before emptying both deletion
 * queues. The file-level quit record connects PostQuitMessage and RunMessageLoop: posting sets a
 * flag and queues a delivery, and the delivery exits whichever loop is current when it is
 * processed. Nested loops save and restore the outer loop's pointer, so a quit ends only the
 * innermost loop.
 */
#include "platform/WExeApplication.h"

#include <QApplication>
#include <QEventLoop>
#include <algorithm>
#include <memory>

#include "platform/EventDispatch.h"
#include "platform/WForm.h"
#include "platform/WHelp.h"
#include "platform/WImages.h"
#include "platform/WToolkit.h"

namespace {

// Set by each constructor; a destructor clears it only if it still points at that object.
WExeApplication* current = nullptr;

// The quit message: posted, so one posted before the loop runs still ends it
// once the messages queued before it have been processed.
struct QuitMessage {
    bool posted = false;
    int exitCode = 0;
    QEventLoop* loop = nullptr;
};
QuitMessage quit;

void DeliverQuit()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] {
                // Checked when the queued call runs, not when it is queued, so a delivery
                // processed while no loop runs does nothing.
                if (quit.posted && quit.loop) quit.loop->exit(quit.exitCode);
            },
            Qt::QueuedConnection);
}

}  // namespace

void FlushToolkitDeletions()
{
    // While EventDispatchScope reports an active dispatch this does nothing; the toolkit's
    // deletions wait for a later call such as ProcessEvents or Run's tear-down.
    if (QCoreApplication::instance() && !EventDispatchScope::Active())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WExeApplication::WExeApplication()
{
    current = this;
}

WExeApplication::~WExeApplication()
{
    // Any objects still queued are deleted with the application.
    FlushDeferredDeletions();
    if (current == this) current = nullptr;
}

WExeApplication* WExeApplication::Current()
{
    return current;
}

int WExeApplication::Run(int argc, char** argv)
{
    // The toolkit keeps a reference to the argument count for its lifetime.
    static int toolkitArgc = 0;
    toolkitArgc = argc;
    const std::unique_ptr<QApplication> application = StartToolkit(toolkitArgc, argv);

    WEventData data;
    data.source = this;
    data.exitCode = exitCode_;
    StartEvent.Fire(data);
    // Every event shares one data record, so EndEvent sees the start handlers' abort and any exit
    // code a handler set.
    abort_ = data.abort;
    if (!data.abort) RunEvent.Fire(data);
    EndEvent.Fire(data);
    exitCode_ = data.exitCode;

    // Tear-down: nothing of the toolkit may outlive the run.
    const std::vector<WForm*> forms = WForm::LiveForms();
    // Forms are destroyed in the reverse of LiveForms order; a form without a window is skipped.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if ((*it)->WindowExists()) (*it)->DestroyWindow();
    WToolkitHolder::ReleaseAll();
    WCloseHelp();
    FlushDeferredDeletions();
    FlushToolkitDeletions();
    return exitCode_;
}

int WExeApplication::RunMessageLoop()
{
    if (!QCoreApplication::instance()) return 0;
    QEventLoop loop;
    QEventLoop* outer = quit.loop;
    quit.loop = &loop;
    // Re-delivers a quit posted earlier whose delivery may already have run with no loop present,
    // so the loop ends at its first pass.
    if (quit.posted) DeliverQuit();
    const int exitCode = loop.exec();
    quit.loop = outer;
    // Clearing the flag keeps a second, late delivery from also ending the outer loop. With nested
    // loops, PostQuitMessage(3) makes the inner exec return 3, and the outer loop keeps running.
    quit.posted = false;
    return exitCode;
}

void WExeApplication::PostQuitMessage(int exitCode)
{
    quit.posted = true;
    quit.exitCode = exitCode;
    DeliverQuit();
}

void WExeApplication::ProcessEvents()
{
    if (!QCoreApplication::instance()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    FlushToolkitDeletions();
}

void WExeApplication::DeferDelete(WObject* obj)
{
    // Null is ignored, and the duplicate check is a linear search of the queue.
    if (!obj || std::find(deferred_.begin(), deferred_.end(), obj) != deferred_.end()) return;
    deferred_.push_back(obj);
}

void WExeApplication::FlushDeferredDeletions()
{
    // A destructor may queue more; each object goes once, in queue order.
    while (!deferred_.empty()) {
        WObject* obj = deferred_.front();
        // Removed before the delete, so a destructor that queues objects appends to a consistent
        // queue.
        deferred_.erase(deferred_.begin());
        delete obj;
    }
}
