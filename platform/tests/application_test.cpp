// The run operation: start, run unless aborted, end; the exit code from the
// quit message; windows, toolkit objects and deferred deletions at its end.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "platform/WExeApplication.h"
#include "platform/WForm.h"
#include "platform/WImages.h"
#include "platform/WMenu.h"
#include "platform/WResources.h"
#include "platform/WTestTemplates.h"
#include "platform/WTimer.h"

namespace {

// Records the run operation's steps as letters: s start, r run, e end.
class RecordingApplication : public WExeApplication {
public:
    // Each handler appends its letter and returns true. The run handler posts the quit before
    // entering the loop, so the loop ends at once with quitCode.
    explicit RecordingApplication(bool abortAtStart, int quitCode = 0)
    {
        StartEvent.Connect([this, abortAtStart](WEventData& data) {
            steps += 's';
            // Asked to abort, the start gives -1 as the exit code, and Run returns it.
            data.exitCode = abortAtStart ? -1 : 0;
            data.abort = abortAtStart;
            return true;
        });
        RunEvent.Connect([this, quitCode](WEventData& data) {
            steps += 'r';
            PostQuitMessage(quitCode);
            // The loop's result becomes the run's exit code, which both Run and ExitCode report.
            data.exitCode = RunMessageLoop();
            return true;
        });
        EndEvent.Connect([this](WEventData&) {
            steps += 'e';
            return true;
        });
    }
    std::string steps;
};

int RunWithArguments(WExeApplication& application)
{
    char name[] = "application_test";
    // A conventional argv: the one program name followed by a null terminator.
    char* argv[] = {name, nullptr};
    return application.Run(1, argv);
}

TEST(RunOperation, StartsRunsAndEndsWithTheQuitMessagesExitCode)
{
    RecordingApplication application(false, 7);
    EXPECT_EQ(RunWithArguments(application), 7);
    EXPECT_EQ(application.steps, "sre");
    EXPECT_EQ(application.ExitCode(), 7);
}

TEST(RunOperation, AnAbortedStartSkipsTheRunButStillEnds)
{
    RecordingApplication application(true);
    // Start aborts: the run is skipped (no r), but the end still runs.
    EXPECT_EQ(RunWithArguments(application), -1);
    EXPECT_EQ(application.steps, "se");
}

TEST(RunOperation, AQuitPostedBeforeTheLoopStillEndsIt)
{
    // A quit posted and processed while no loop runs is kept. The next loop returns 3 at once
    // instead of waiting.
    WExeApplication::PostQuitMessage(3);
    WExeApplication::ProcessEvents();  // processed before any loop runs
    EXPECT_EQ(WExeApplication::RunMessageLoop(), 3);
}

class Counted : public WObject {
public:
    explicit Counted(int& deletions) : deletions_(deletions) {}
    // Each destruction bumps the shared counter, so the tests count deletions without holding
    // pointers.
    ~Counted() override { ++deletions_; }

private:
    int& deletions_;
};

TEST(DeferredDeletion, AnObjectQueuedTwiceIsDeletedOnceWhenFlushed)
{
    WExeApplication application;
    int deletions = 0;
    auto* object = new Counted(deletions);
    application.DeferDelete(object);
    // Queued twice, the first object is still deleted once. With the second object that makes 2,
    // and a second flush finds the queue empty.
    application.DeferDelete(object);
    application.DeferDelete(new Counted(deletions));
    EXPECT_EQ(deletions, 0);
    application.FlushDeferredDeletions();
    EXPECT_EQ(deletions, 2);
    application.FlushDeferredDeletions();
    EXPECT_EQ(deletions, 2);
}

TEST(DeferredDeletion, TheRunOperationFlushesTheQueueAfterTheEndEvent)
{
    RecordingApplication application(false);
    int deletions = 0;
    int deletionsAtEnd = -1;
    // This handler queues a deletion during the end event and samples the count there. The count
    // is 0 at the end and 1 after Run, so the flush follows the end event.
    application.EndEvent.Connect([&](WEventData&) {
        application.DeferDelete(new Counted(deletions));
        deletionsAtEnd = deletions;
        return false;
    });
    RunWithArguments(application);
    EXPECT_EQ(deletionsAtEnd, 0);
    EXPECT_EQ(deletions, 1);
}

const WDialogTemplate LeftOpen{"ApplicationTest_LeftOpen", "Left open", 0, 0, 80, 40,
                               WStyle::Caption | WStyle::SysMenu, "8.MS Sans Serif", {}};

TEST(TearDown, WindowsStillOpenAreDestroyedWithTheirDestroyHandlersOnly)
{
    // Forms are created by template name, so the template is registered before Create.
    RegisterTestDialogTemplate(&LeftOpen);
    WForm form;
    WTimer timer;
    std::string events;
    RecordingApplication application(false);
    application.StartEvent.Connect([&](WEventData&) {
        form.Create("ApplicationTest_LeftOpen");
        // The timer is still running when the run ends, and the last check shows that teardown
        // stops it.
        timer.Start(1000);
        return false;
    });
    form.CloseEvent.Connect([&](WEventData&) {
        events += "close ";
        return false;
    });
    form.DestroyEvent.Connect([&](WEventData&) {
        events += "destroy ";
        return false;
    });
    RunWithArguments(application);
    // Only the destroy handler ran, so teardown takes an open window down without its close event.
    EXPECT_EQ(events, "destroy ");
    EXPECT_FALSE(form.WindowExists());
    EXPECT_FALSE(timer.IsRunning());
}

}  // namespace

namespace {

const WMenuTemplate KeptMenu{"ApplicationTest_Menu", {{0, "&Fájl", {{1, "&Vége", {}}}}}};

// Windows destroyed from their own handlers, menus and timers kept by
// objects that live on: none of their toolkit objects outlives the run.
TEST(TearDown, NoToolkitWindowOutlivesTheRun)
{
    RegisterTestDialogTemplate(&LeftOpen);
    RegisterTestMenuTemplate(&KeptMenu);
    WForm closedByItsHandler;
    WForm leftOpen;
    WMenu menu;
    WTimer timer;
    RecordingApplication application(false);
    bool destroyedInTick = false;
    application.StartEvent.Connect([&](WEventData&) {
        closedByItsHandler.Create("ApplicationTest_LeftOpen");
        leftOpen.Create("ApplicationTest_LeftOpen");
        menu.Load("ApplicationTest_Menu");
        // The menu belongs to the window left open. A null ToQMenu afterwards shows its toolkit
        // menu went with that window, though the WMenu object lives on.
        leftOpen.SetMenu(&menu);
        return false;
    });
    application.RunEvent.Connect([&](WEventData& data) {
        timer.TimerEvent.Connect([&](WEventData&) {
            // Inside a handler: the window's widgets can only go later.
            destroyedInTick = closedByItsHandler.DestroyWindow();
            timer.Stop();
            WExeApplication::PostQuitMessage(0);
            return false;
        });
        // A zero interval fires on an early loop pass. The handler stops the timer and posts the
        // quit, so the loop ends after one tick.
        timer.Start(0);
        data.exitCode = WExeApplication::RunMessageLoop();
        return true;
    });
    // Counted just before the run, so windows left by earlier tests do not count against this one.
    const int widgetsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    RunWithArguments(application);
    EXPECT_TRUE(destroyedInTick);
    EXPECT_EQ(menu.ToQMenu(), nullptr);
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), widgetsBefore);
}

}  // namespace
