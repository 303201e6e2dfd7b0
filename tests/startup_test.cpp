// The program as a whole: start-up order, the main window as it first
// appears, the port choice kept in the settings file, hints, help and leaving.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "common/Messages.h"
#include "common/ProgramPaths.h"
#include "link/Log.h"
#include "platform/WHelp.h"
#include "platform/WProfile.h"
#include "platform/WTestAccessibility.h"
#include "platform/WTestInput.h"
#include "support/InstrumentSimulator.h"
#include "support/LogLineCapture.h"
#include "support/ProgramRun.h"
#include "support/SavedSettingsFile.h"
#include "support/SpecialNodes.h"

namespace {

// Every test reads and writes the settings file at this single path.
WFilePath SettingsFile() { return ProgramFolder + SettingsFileName; }

std::string ReadFile(const WFilePath& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream content;
    // Reading a missing file yields an empty string, because the stream buffer has nothing to
    // copy.
    content << in.rdbuf();
    return content.str();
}

void WriteSettings(const std::string& content)
{
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the program starts.
    std::ofstream(SettingsFile().c_str(), std::ios::binary) << content;
}

class ProgramTest : public testing::Test {
protected:
    // Removing the file before and after each test means a test sees a settings file only if it
    // writes one itself. Without a file the port falls back to COM1.
    void SetUp() override { std::remove(SettingsFile().c_str()); }
    void TearDown() override { std::remove(SettingsFile().c_str()); }
    DialogScript script;
};

TEST_F(ProgramTest, AboutBoxFirstThenTheMainWindowThenExitCodeZero)
{
    bool mainWindowShown = false;
    const int exitCode = RunProgram(script, [&] {
        MainForm& form = *TheMainForm;
        // The flag is read inside the callback, while the program runs, and checked only after
        // RunProgram has returned.
        mainWindowShown = form.IsVisible();
        EXPECT_EQ(TheMainWindow, TheMainForm);
        EXPECT_EQ(WForm::MainWindow(), TheMainForm) << "announced as the program's frame";
        EXPECT_EQ(form.Caption(), "KDV-520 1.60");
        ASSERT_NE(form.Menu(), nullptr);
        ASSERT_EQ(form.Menu()->SubMenuCount(), 4);
        EXPECT_EQ(form.Menu()->SubMenu(0)->Text(), "&Fájl");
        EXPECT_EQ(form.Menu()->SubMenu(1)->Text(), "&Mérések");
        EXPECT_EQ(form.Menu()->SubMenu(2)->Text(), "&Kommunikáció");
        EXPECT_EQ(form.Menu()->SubMenu(3)->Text(), "&Súgó");
        EXPECT_EQ(form.item_Upload->Text(), "Mérési eredmények &feltöltése a műszerről\tCtrl+F");
        EXPECT_EQ(form.label_list->Text(), "Mérések listája:");
        EXPECT_EQ(form.label_time->Text(), "A mérés ideje: ");
        // COM1 is ticked here only because SetUp removed the settings file.
        EXPECT_TRUE(form.item_Com1->IsChecked());
        EXPECT_FALSE(form.item_Com2->IsChecked());
        // Nothing to save, delete or show yet.
        EXPECT_FALSE(form.pictbttn_save->IsEnabled());
        EXPECT_FALSE(form.pictbttn_saveAll->IsEnabled());
        EXPECT_FALSE(form.item_Delete->IsEnabled());
        EXPECT_FALSE(form.textb_memo->IsEnabled());
        EXPECT_TRUE(form.pictbttn_new->IsEnabled());
        EXPECT_TRUE(form.pictbttn_open->IsEnabled());
        // Leaving through the menu is what lets RunProgram return the exit code checked below.
        form.item_Exit->Activate();
    });
    EXPECT_TRUE(mainWindowShown);
    EXPECT_EQ(exitCode, 0);
    // After exit the global window pointer is cleared, but the form object itself stays and can
    // still be queried.
    EXPECT_EQ(TheMainWindow, nullptr);
    EXPECT_FALSE(TheMainForm->WindowExists());
    EXPECT_EQ(TheMainForm->tv_meres, nullptr);  // controls go with the window
}

TEST_F(ProgramTest, CloseBoxEndsTheProgram)
{
    const int exitCode = RunProgram(script, [] { WTestInput::ClickCloseBox(TheMainForm); });
    EXPECT_EQ(exitCode, 0);
}

TEST_F(ProgramTest, PortChoiceIsWrittenAtOnceAndCheckedAtTheNextStart)
{
    RunProgram(script, [] {
        TheMainForm->item_Com2->Activate();
        // The value is read back from the file before exit, which shows that the choice is written
        // when the item is activated, not when the program ends.
        EXPECT_EQ(WGetProfileString(SettingsFile(), "port", "comport", "?"), "COM2");
        EXPECT_TRUE(TheMainForm->item_Com2->IsChecked());
        EXPECT_FALSE(TheMainForm->item_Com1->IsChecked());
        TheMainForm->item_Exit->Activate();
    });
    // Besides the value, the file also holds a section header.
    EXPECT_NE(ReadFile(SettingsFile()).find("[port]"), std::string::npos);

    RunProgram(script, [] {
        // The second run starts from the file the first run left behind, so this checks the value
        // that was read back.
        EXPECT_TRUE(TheMainForm->item_Com2->IsChecked());
        TheMainForm->item_Com1->Activate();
        EXPECT_TRUE(TheMainForm->item_Com1->IsChecked());
        EXPECT_FALSE(TheMainForm->item_Com2->IsChecked());
        EXPECT_EQ(WGetProfileString(SettingsFile(), "port", "comport", "?"), "COM1");
        TheMainForm->item_Exit->Activate();
    });
}

// The cases show that the section name and spaces around the equals sign are tolerated, that CRLF
// and LF line ends are both read, and that the value must be exactly COM1 in upper case; "com1"
// ticks COM2.
TEST_F(ProgramTest, AnyValueButExactlyCom1ChecksCom2)
{
    const struct {
        const char* settings;
        bool com1;
    } cases[] = {
        {"[port]\r\ncomport=COM1\r\n", true},
        {"[PORT]\ncomport = COM1\n", true},
        {"[port]\ncomport=com1\n", false},
        {"[port]\ncomport=COM3\n", false},
        {"", true},  // no value: the default COM1
    };
    // The simulator lives across the whole loop, so the COM3 case has a line behind it.
    InstrumentSimulator com3(3);  // the COM3 value opens a port too
    for (const auto& c : cases) {
        WriteSettings(c.settings);
        RunProgram(script, [&] {
            EXPECT_EQ(TheMainForm->item_Com1->IsChecked(), c.com1) << c.settings;
            EXPECT_EQ(TheMainForm->item_Com2->IsChecked(), !c.com1) << c.settings;
            TheMainForm->item_Exit->Activate();
        });
    }
}

bool Logged(const LogLineCapture& log, const std::string& start)
{
    // Matching is by prefix, so the tail of a logged line, such as an error text, may vary. An
    // empty log gives false.
    for (const std::string& line : log.lines())
        if (line.starts_with(start)) return true;
    return false;
}

// A settings file that is no regular file, or too large for one, never holds
// up the start: the program starts on COM1 and logs why. Choosing COM2 then
// replaces none of them: the user is told why, and COM1, which the open takes
// from the file, stays ticked.
TEST_F(ProgramTest, ASettingsFileThatCannotBeTakenStartsOnCom1AndNoNodeIsReplaced)
{
    namespace fs = std::filesystem;
    TempFolder nodes;
    SpecialNodes special(nodes);
    const std::string name = SettingsFile().c_str();
    // The last special node is the one used as the terminal for the link case.
    const SpecialNodes::Node& terminal = special.All().back();
    // One shifted left by 30 is 1073741824 bytes. resize_file extends the small file to this size
    // without writing the bytes.
    constexpr std::uintmax_t LargeFileBytes = std::uintmax_t{1} << 30;  // sparse
    constexpr const char* NoRegularFile = "nem szabályos fájl";
    const struct {
        const char* kind;
        std::function<void()> make;
        std::function<bool()> kept;
        const char* reason;
    } cases[] = {
        {"FIFO", [&] { mkfifo(name.c_str(), 0666); }, [&] { return fs::is_fifo(name); }, NoRegularFile},
        {"folder", [&] { fs::create_directory(name); }, [&] { return fs::is_directory(name); }, NoRegularFile},
        {"link to a terminal", [&] { SpecialNodes::LinkTo(terminal, name); },
         [&] { return SpecialNodes::Unchanged(terminal, name); }, NoRegularFile},
        {"1 GiB file",
         [&] {
             // The file starts with COM2, yet COM1 is expected to be ticked, which shows that the
             // oversized file is not read at all.
             WriteSettings("[port]\r\ncomport=COM2\r\n");
             fs::resize_file(name, LargeFileBytes);
         },
         [&] { return fs::is_regular_file(name) && fs::file_size(name) == LargeFileBytes; }, "nagyobb, mint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // remove_all clears whatever the previous case left, including a folder, so make starts
        // from an empty path.
        fs::remove_all(name);
        c.make();
        // A fresh capture for each case keeps the log checks from matching lines left by an
        // earlier case.
        LogLineCapture log;
        RunProgram(script, [&] {
            EXPECT_TRUE(TheMainForm->item_Com1->IsChecked());
            EXPECT_TRUE(Logged(log, "Nem olvashato a beallitasfajl, az alapertek (COM1) marad: " + name));
            // The script is told to expect the notice about the failed store before COM2 is
            // chosen, so the notice can be answered during Activate.
            ExpectPortChoiceNotStored(script, c.reason);
            TheMainForm->item_Com2->Activate();
            // Done confirms that the expected notice was actually shown and answered.
            EXPECT_TRUE(script.Done());
            EXPECT_TRUE(TheMainForm->item_Com1->IsChecked());
            EXPECT_FALSE(TheMainForm->item_Com2->IsChecked());
            TheMainForm->item_Exit->Activate();
        });
        EXPECT_TRUE(c.kept());
        // The failed write is logged as well, with the path in parentheses followed by the reason.
        EXPECT_TRUE(Logged(log, "Nem sikerult felirni a beallitasfajlt (" + name + "): "));
    }
    // remove_all is needed here because the last node may not be a plain file.
    fs::remove_all(name);
}

TEST_F(ProgramTest, HelpOpensTheMainWindowTopic)
{
    constexpr int F1 = 0x70;
    RunProgram(script, [] {
        MainForm& form = *TheMainForm;
        form.item_MainWindow->Activate();
        // Each of the five ways in must open the same topic.
        EXPECT_EQ(WHelpShownTopic(), 4);
        // Closing the viewer between checks makes each check reflect a new open, not a topic left
        // over from the previous one.
        WCloseHelp();
        form.pictbttn_help->ClickEvent.Fire();
        EXPECT_EQ(WHelpShownTopic(), 4);
        WCloseHelp();
        form.item_Contents->Activate();
        EXPECT_EQ(WHelpShownTopic(), 4);
        WCloseHelp();
        // F1 works from the tree and from the memo box.
        WTestInput::PressKey(form.tv_meres, F1);
        EXPECT_EQ(WHelpShownTopic(), 4);
        WCloseHelp();
        // The memo box starts disabled, as the first test shows, so it must be enabled before it
        // can take keys.
        form.textb_memo->Enable(true);
        WTestInput::PressKey(form.textb_memo, F1);
        EXPECT_EQ(WHelpShownTopic(), 4);
        // The viewer is left open on purpose, to show that exiting closes it.
        form.item_Exit->Activate();
    });
    EXPECT_EQ(WHelpShownTopic(), -1);  // the viewer closes with the program
}

TEST_F(ProgramTest, DeleteInTheMemoBoxEditsTheText)
{
    constexpr int Home = 0x24, Delete = 0x2E;
    RunProgram(script, [] {
        MainForm& form = *TheMainForm;
        form.textb_memo->Enable(true);
        WTestInput::TypeText(form.textb_memo, "abc");
        WTestInput::PressKey(form.textb_memo, Home);
        // Home puts the caret before "a", so Delete removes it: "abc" becomes "bc".
        WTestInput::PressKey(form.textb_memo, Delete);
        EXPECT_EQ(form.textb_memo->Text(), "bc");
        form.item_Exit->Activate();
    });
}

TEST_F(ProgramTest, ToolButtonHintOnTheStatusBarClearedOverTheBareForm)
{
    RunProgram(script, [] {
        MainForm& form = *TheMainForm;
        WTestInput::MoveMouse(form.pictbttn_new, 5, 5);
        // The hint repeats the upload menu text without the ampersand, with the shortcut shown in
        // parentheses.
        EXPECT_EQ(form.StatusBar()->Text(), "Mérési eredmények feltöltése a műszerről (Ctrl+F)");
        // A screen reader names each button by the hint it shows.
        for (WControl* button : {form.pictbttn_new, form.pictbttn_open, form.pictbttn_save, form.pictbttn_saveAll,
                                 form.pictbttn_delete, form.pictbttn_record, form.pictbttn_diagram, form.pictbttn_help}) {
            WTestInput::MoveMouse(button, 5, 5);
            // The accessible name is compared with the status text just shown, so the two cannot
            // drift apart for any of the eight buttons.
            EXPECT_EQ(WTestAccessibility::Of(*button).name, form.StatusBar()->Text().Std()) << button->Name().Std();
        }
        // The text boxes by the labels above them.
        const std::pair<WControl*, const char*> boxes[] = {{form.textb_ido, "A mérés ideje: "},
                                                           {form.textb_proxi, "A mérést végző azonosítója: "},
                                                           {form.textb_memo, "Megjegyzés: "},
                                                           {form.textb_saveinfo, "Mentési információ"}};
        for (const auto& [box, name] : boxes) EXPECT_EQ(WTestAccessibility::Of(*box).name, name) << box->Name().Std();
        WTestInput::MoveMouse(form.pictbttn_help, 5, 5);
        EXPECT_EQ(form.StatusBar()->Text(), "Súgó");
        // The delete button is disabled at start, yet hovering it still updates the status bar.
        WTestInput::MoveMouse(form.pictbttn_delete, 6, 6);  // a disabled button shows its hint too
        EXPECT_EQ(form.StatusBar()->Text(), "Mérés törlése a listából");
        // Between the tool buttons and the tree: the bare form.
        WTestInput::MoveMouse(&form, form.DialogUnitsToPixelsX(215), form.DialogUnitsToPixelsY(15));
        EXPECT_EQ(form.StatusBar()->Text(), "");
        form.item_Exit->Activate();
    });
}

TEST_F(ProgramTest, AboutCommandShowsTheBoxAgain)
{
    RunProgram(script, [&] {
        // The modal form is queued before the command runs, so the script can answer it during
        // Activate.
        script.ExpectModalForm("A programról...", false);
        TheMainForm->item_About->Activate();
        EXPECT_TRUE(script.Done());
        TheMainForm->item_Exit->Activate();
    });
}

TEST(LogWindow, LinesInCallOrderClearedByTorol)
{
    // This line comes before any log window exists; the zero count after Create shows it was not
    // kept.
    LogLine("dropped while there is no window %d", 1);
    ASSERT_TRUE(TheLog->Create("ID_Log"));
    EXPECT_EQ(TheLog->lb_log->Count(), 0);
    LogLine("first %s", "line");
    // Lines are formatted printf-style, so the argument type must match the format: here %ld takes
    // a long.
    LogLine("%ld byte-ot beolvastam.", 18L);
    ASSERT_EQ(TheLog->lb_log->Count(), 2);
    EXPECT_EQ(TheLog->lb_log->ItemText(0), "first line");
    EXPECT_EQ(TheLog->lb_log->ItemText(1), "18 byte-ot beolvastam.");
    EXPECT_EQ(TheLog->cb_1->Text(), "Töröl");
    TheLog->cb_1->ClickEvent.Fire();
    EXPECT_EQ(TheLog->lb_log->Count(), 0);
    TheLog->Close();
    EXPECT_FALSE(TheLog->WindowExists());
    // After Close, lines are dropped again, and a newly created window starts empty.
    LogLine("dropped again");
    ASSERT_TRUE(TheLog->Create("ID_Log"));  // the object stays for a later window
    EXPECT_EQ(TheLog->lb_log->Count(), 0);
    // Destroying the window keeps it from being present in later tests.
    TheLog->DestroyWindow();
}

}  // namespace
