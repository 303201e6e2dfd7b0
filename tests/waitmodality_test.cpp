// While the receive wait dialog is open nothing else of the program runs: a
// second Ctrl+F opens no second wait, the main window's close box does not
// close it, and the main menu (with the port commands) takes no input.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "link/Serial_wait.h"
#include "platform/WTestInput.h"
#include "platform/WTimer.h"
#include "support/InstrumentSimulator.h"
#include "support/ProgramRun.h"
#include "support/SavedSettingsFile.h"

namespace {

constexpr int KeyF = 'F';

TEST(WaitModality, OtherCommandsDoNothingWhileTheWaitDialogIsOpen)
{
    SavedSettingsFile settings;
    InstrumentSimulator instrument{1};
    DialogScript script;
    bool checked = false;
    RunProgram(script, [&] {
        ASSERT_TRUE(instrument.WaitForRawLine());
        WTimer whileWaiting;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* wait = static_cast<Serial_wait*>(shown.form);
            whileWaiting.TimerEvent.Connect([&, wait](WEventData&) {
                whileWaiting.Stop();
                // A second receive would show a second wait dialog, which the
                // script does not expect.
                WTestInput::PressKey(TheMainForm->tv_meres, KeyF, true);
                WTestInput::ClickCloseBox(TheMainForm);
                EXPECT_TRUE(TheMainForm->WindowExists());
                EXPECT_TRUE(wait->WindowExists());
                checked = true;
                wait->cb_1->ClickEvent.Fire();  // "Mégsem"
                return true;
            });
            whileWaiting.Start(300, false);
        });
        script.ExpectInformation("Nem érkezett mérési adat.");
        WTestInput::PressKey(TheMainForm->tv_meres, KeyF, true);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(TheMainForm->measurements.IsEmpty());
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(checked);
}

}  // namespace
