// Enter on a focused push button presses it, as in the dialogs users know:
// the About box at start and the receive wait dialog, each with the focus on
// its one button from the moment it appears.
#include <gtest/gtest.h>

#include "app/About.h"
#include "app/Globals.h"
#include "app/MainForm.h"
#include "link/Serial_wait.h"
#include "platform/WTestInput.h"
#include "platform/WTimer.h"
#include "support/InstrumentSimulator.h"
#include "support/ProgramRun.h"
#include "support/SavedSettingsFile.h"

namespace {

constexpr int KeyReturn = 13;
constexpr int KeyF = 'F';

// Presses Enter on the focused button of a modal dialog: whether that clicked
// it. A button Enter left alone is clicked after all, so that its dialog ends.
bool EnterPresses(WCommandButton* button)
{
    int clicks = 0;
    const auto counter = button->ClickEvent.Connect([&](WEventData&) {
        ++clicks;
        return false;
    });
    WTestInput::PressKey(button, KeyReturn);
    button->ClickEvent.Disconnect(counter);
    if (clicks == 0) button->ClickEvent.Fire();
    return clicks == 1;
}

TEST(EnterKey, EnterOnTheAboutBoxAtStartClosesItAndTheMainWindowShows)
{
    SavedSettingsFile settings;
    DialogScript script;
    bool aboutFocused = false;
    bool aboutClosed = false;
    bool mainWindowShown = false;
    RunProgram(
        script,
        [&](WForm& form) {
            auto& about = static_cast<About&>(form);
            // The window takes the focus once the window system has made it
            // the active one.
            aboutFocused = WaitUntil([&] { return about.cb_1->HasFocus(); });
            aboutClosed = EnterPresses(about.cb_1);
        },
        [&] {
            mainWindowShown = TheMainForm->IsVisible();
            TheMainForm->item_Exit->Activate();
        });
    EXPECT_TRUE(aboutFocused) << "the box opens with its OK button focused";
    EXPECT_TRUE(aboutClosed) << "Enter presses OK";
    EXPECT_TRUE(mainWindowShown);
    EXPECT_TRUE(script.Done());
}

TEST(EnterKey, EnterOnTheWaitDialogsMegsemEndsTheWaitAsAClickDoes)
{
    SavedSettingsFile settings;
    InstrumentSimulator instrument{1};
    DialogScript script;
    bool cancelFocused = false;
    bool cancelPressed = false;
    RunProgram(script, [&] {
        ASSERT_TRUE(instrument.WaitForRawLine());
        WTimer whileWaiting;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* wait = static_cast<Serial_wait*>(shown.form);
            whileWaiting.TimerEvent.Connect([&, wait](WEventData&) {
                whileWaiting.Stop();
                cancelFocused = wait->cb_1->HasFocus();
                cancelPressed = EnterPresses(wait->cb_1);
                return true;
            });
            whileWaiting.Start(300, false);
        });
        script.ExpectInformation("Nem érkezett mérési adat.");
        WTestInput::PressKey(TheMainForm->tv_meres, KeyF, true);
        EXPECT_TRUE(script.Done());
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(cancelFocused) << "\"Mégsem\" has the focus from the start";
    EXPECT_TRUE(cancelPressed);
    EXPECT_TRUE(script.Done());
}

}  // namespace
