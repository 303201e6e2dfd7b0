// The parameter editors in the running program: the main window makes both
// and opens them by its menu and keys, each with the main window's serial
// link; the program may end while they are open.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "editor/Standard.h"
#include "platform/WExeApplication.h"
#include "platform/WTestInput.h"
#include "support/ProgramRun.h"

namespace {

constexpr int KeyM = 'M';
constexpr int KeyT = 'T';

TEST(EditorProgram, CtrlMAndCtrlTOpenTheTwoEditorsAndTheProgramEndsWithBothOpen)
{
    DialogScript script;
    const int exitCode = RunProgram(script, [] {
        ASSERT_NE(TheStandardEditor, nullptr);
        ASSERT_NE(TheTestEditor, nullptr);
        EXPECT_NE(TheStandardEditor, TheTestEditor);
        EXPECT_EQ(TheStandardEditor->mode, Standard::NotOpened);
        EXPECT_EQ(TheMainForm->item_Download->Text(), "&Méréssorozatok összeállítása\tCtrl+M");
        EXPECT_EQ(TheMainForm->item_TestDownload->Text(), "&Tesztsorozatok összeállítása\tCtrl+T");

        WTestInput::PressKey(TheMainForm->tv_meres, KeyM, true);
        ASSERT_TRUE(TheStandardEditor->WindowExists());
        EXPECT_EQ(TheStandardEditor->mode, Standard::StandardMode);
        EXPECT_EQ(TheStandardEditor->lb_szabvany->Count(), SequenceCount);
        EXPECT_EQ(TheStandardEditor->serial, TheMainForm->serial);

        WTestInput::PressKey(TheMainForm->tv_meres, KeyT, true);
        ASSERT_TRUE(TheTestEditor->WindowExists());
        EXPECT_EQ(TheTestEditor->mode, Standard::TestMode);
        EXPECT_EQ(TheTestEditor->lb_szabvany->Count(), TestSequenceCount);
        EXPECT_EQ(TheTestEditor->serial, TheMainForm->serial);
        EXPECT_TRUE(TheStandardEditor->WindowExists());

        // The menu command brings the open window forward and changes nothing in it.
        TheStandardEditor->lb_szabvany->Select(3);
        TheMainForm->item_Download->Activate();
        EXPECT_EQ(TheStandardEditor->lb_szabvany->SelectedIndex(), 3);

        TheTestEditor->item_Close->Activate();
        WExeApplication::ProcessEvents();
        EXPECT_FALSE(TheTestEditor->WindowExists());
        EXPECT_TRUE(TheMainForm->IsVisible());
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(TheStandardEditor->WindowExists());
}

}  // namespace
