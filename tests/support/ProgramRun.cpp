#include "support/ProgramRun.h"

#include "app/Application.h"
#include "platform/WTimer.h"

int RunProgram(DialogScript& script, std::function<void()> steps)
{
    script.ExpectModalForm("A programról...", false);
    WTimer timer;
    timer.TimerEvent.Connect([&](WEventData&) {
        timer.Stop();
        steps();
        return true;
    });
    timer.Start(0, false);
    char name[] = "kdv520";
    char* argv[] = {name, nullptr};
    return TheApplication.Run(1, argv);
}
