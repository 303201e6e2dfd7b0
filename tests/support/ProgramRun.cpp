#include "support/ProgramRun.h"

#include <cstdlib>
#include <memory>

#include "app/Application.h"
#include "app/Globals.h"
#include "app/MainForm.h"
#include "support/MeasurementFakes.h"
#include "support/InstrumentSimulator.h"
#include "platform/WTimer.h"

int RunProgram(DialogScript& script, std::function<void()> steps)
{
    return RunProgram(script, nullptr, std::move(steps));
}

int RunProgram(DialogScript& script, std::function<void(WForm& about)> aboutBox, std::function<void()> steps)
{
    // The program opens its port at start: an instrument stands on COM1 and
    // COM2 unless the test has named devices of its own.
    std::unique_ptr<InstrumentSimulator> instruments[2];
    for (int port = 1; port <= 2; ++port)
        if (!std::getenv(("KDV520_COM" + std::to_string(port)).c_str()))
            instruments[port - 1] = std::make_unique<InstrumentSimulator>(port);
    WTimer inAboutBox;
    if (aboutBox) {
        script.ExpectModalForm("A programról...", true, 0, [&](const WShownDialog& shown) {
            inAboutBox.TimerEvent.Connect([&, about = shown.form](WEventData&) {
                aboutBox(*about);
                return true;
            });
            inAboutBox.Start(0, false);
        });
    } else {
        script.ExpectModalForm("A programról...", false);
    }
    WTimer timer;
    timer.TimerEvent.Connect([&](WEventData&) {
        // An About box left to the test holds the steps back: the main
        // window shows once it has closed.
        if (aboutBox && !TheMainForm->IsVisible()) return true;
        timer.Stop();
        steps();
        return true;
    });
    constexpr int WaitingStepMs = 10;
    if (aboutBox) timer.Start(WaitingStepMs, true);
    else timer.Start(0, false);
    char name[] = "kdv520";
    char* argv[] = {name, nullptr};
    return TheApplication.Run(1, argv);
}

Meres* AddSavedMeasurement(const std::vector<std::uint8_t>& transfer)
{
    Meres* m = NewDecodedMeasurement(transfer);
    if (!m) return nullptr;
    m->unsaved = false;
    TheMainForm->measurements.Add(m);
    TheMainForm->AddMeasurementToTree(m, false);
    TheMainForm->UpdateCommandStates();
    return m;
}
