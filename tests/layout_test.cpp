// The main window, the About box and the report window laid out from their
// templates: no text is clipped, none overlaps another, nothing reaches
// outside its form. CTest runs this at the scale factors 1, 1.25 and 2.
#include <gtest/gtest.h>

#include <set>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "diagram/Diagram.h"
#include "editor/Name_Warning.h"
#include "editor/Password.h"
#include "editor/Standard.h"
#include "editor/TabPage.h"
#include "link/Log.h"
#include "link/Serial_wait.h"
#include "measurement/Meres.h"
#include "platform/WLayoutCheck.h"
#include "platform/WTestInput.h"
#include "platform/WTestScreen.h"
#include "report/Record.h"
#include "support/ProgramRun.h"
#include "support/TransferBuilder.h"

namespace {

// Puts one fault on each line for a failure message; with no faults the result is empty.
std::string Join(const std::vector<WString>& faults)
{
    std::string all;
    for (const WString& fault : faults) all += fault.Std() + "\n";
    return all;
}

TEST(Layout, MainWindowAndAboutBoxTextsFit)
{
    DialogScript script;
    std::vector<WString> aboutFaults;
    bool aboutChecked = false;
    script.ExpectModalForm("A programról...", false, 0, [&](const WShownDialog& shown) {
        aboutFaults = WFindLayoutFaults(*shown.form);
        aboutChecked = true;
    });
    // This expectation answers the About box of the start; the one RunProgram
    // adds answers the About command below.
    RunProgram(script, [&] {
        const std::vector<WString> faults = WFindLayoutFaults(*TheMainForm);
        EXPECT_TRUE(faults.empty()) << Join(faults);
        // The check itself sees a text that no longer fits.
        TheMainForm->label_saveinfo->SetAutoSize(false);
        TheMainForm->label_saveinfo->SetText("Mentési információ, sokkal hosszabb szöveggel");
        EXPECT_FALSE(WFindLayoutFaults(*TheMainForm).empty());
        TheMainForm->item_About->Activate();
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(aboutChecked);
    EXPECT_TRUE(aboutFaults.empty()) << Join(aboutFaults);
}

TEST(Layout, LogWindowAndWaitDialogTextsFit)
{
    // The log window is created straight from its template and destroyed afterwards, with no
    // program run around it.
    ASSERT_TRUE(TheLog->Create("ID_Log"));
    std::vector<WString> faults = WFindLayoutFaults(*TheLog);
    EXPECT_TRUE(faults.empty()) << Join(faults);
    TheLog->DestroyWindow();

    DialogScript script;
    bool checked = false;
    script.ExpectModalForm("", false, 0, [&](const WShownDialog& shown) {
        faults = WFindLayoutFaults(*shown.form);
        checked = true;
    });
    // The wait dialog is modal; the expectation with the empty title catches it and records its
    // faults, and the flag proves the callback ran.
    ShowSerialWait(*TheMainForm->serial);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

// Tabs in one row share a top edge, so the number of distinct tops is the number of rows; tops {2,
// 2, 22} give 2.
int TabRows(const WTabControl& tabs)
{
    std::set<int> tops;
    for (int t = 0; t < tabs.TabCount(); ++t) tops.insert(tabs.TabRect(t).top);
    return static_cast<int>(tops.size());
}

// Every page inside the tab control's display area, whole, with its captions
// plain and with every kind ticked (each caption then starts with '*').
TEST(Layout, EditorWindowItsPagesAndThePasswordDialogTextsFit)
{
    constexpr int KeySpace = ' ';
    constexpr int MostRows = 4;
    for (Standard* editor : {TheStandardEditor, TheTestEditor}) {
        // Both editors share one type and differ only in the method that shows them.
        if (editor == TheStandardEditor) editor->ShowStandardEditor();
        else editor->ShowTestEditor();
        std::vector<WString> faults = WFindLayoutFaults(*editor);
        EXPECT_TRUE(faults.empty()) << Join(faults);
        for (const bool ticked : {false, true}) {
            for (int tab = 0; tab < TabPageCount; ++tab) {
                editor->tabctrl->Select(tab);
                TabPage* page = editor->pages[tab];
                // Space ticks the page's checkbox; this happens only in the second pass, so each
                // page is ticked once and its caption gains a leading '*'.
                if (ticked) WTestInput::PressKey(page->chk, KeySpace);
                faults = WFindLayoutFaults(*page);
                EXPECT_TRUE(faults.empty()) << page->Name().Std() << (ticked ? " ticked" : "") << ":\n" << Join(faults);
            }
            // Checked after each whole pass, so the wider ticked captions must also stay within
            // the row limit.
            EXPECT_LE(TabRows(*editor->tabctrl), MostRows) << (ticked ? "ticked" : "");
        }
        // Each editor's window is destroyed before the next editor is shown.
        editor->DestroyWindow();
    }

    DialogScript script;
    std::vector<WString> faults;
    script.ExpectModalForm("Jelszó megadása", false, 0,
                           [&](const WShownDialog& shown) { faults = WFindLayoutFaults(*shown.form); });
    // The prompt is set before Create so that the dialog lays out this long text.
    ThePassword.prompt = "Az alapértelmezett paraméterfájl felülírásához meg kell adnia a jelszót.";
    ThePassword.Create("ID_Password");
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

TEST(Layout, NameWarningTextsFit)
{
    DialogScript script;
    std::vector<WString> faults;
    bool checked = false;
    script.ExpectModalForm("", false, 0, [&](const WShownDialog& shown) {
        faults = WFindLayoutFaults(*shown.form);
        checked = true;
    });
    ShowNameWarning(1);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

// The diagram window at this scale: its parts inside it, and its back buffer
// at the screen's device-pixel ratio, so lines stay sharp.
TEST(Layout, DiagramWindowFitsAndPaintsAtTheScreensRatio)
{
    DialogScript script;
    RunProgram(script, [&] {
        TransferHeader h;
        h.kinds = Kind::NearEndCrosstalk;
        const Bytes transfer = TransferBuilder(h).FrequencyRange(0, 10, 200, 300, 100).Build();
        Meres* m = AddSavedMeasurement(transfer);
        // If decoding fails, the test still activates Exit, so the program run can end.
        if (!m) {
            ADD_FAILURE() << "the transfer does not decode";
            return TheMainForm->item_Exit->Activate();
        }
        ShowDiagram();
        // The diagram is reached through the frequency block of the kind that the transfer
        // carries.
        auto* diagram = static_cast<Diagram*>(m->KindFrequencyBlock(Kind::NearEndCrosstalk)->diagram);
        if (diagram && diagram->WindowExists()) {
            const std::vector<WString> faults = WFindLayoutFaults(*diagram);
            EXPECT_TRUE(faults.empty()) << Join(faults);
            WTestScreen::Grab(diagram->pic);
            EXPECT_NE(diagram->backBuffer, nullptr);
            if (diagram->backBuffer) {
                // The back buffer must have the screen's device-pixel ratio for the picture, and
                // its width must match the picture's window width.
                EXPECT_EQ(diagram->backBuffer->DevicePixelRatio(), WTestScreen::DevicePixelRatio(diagram->pic));
                EXPECT_EQ(diagram->backBuffer->Width(), diagram->pic->WindowRect().Width());
            }
        } else {
            ADD_FAILURE() << "no diagram window";
        }
        // Reached on both paths, so the program run always ends.
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

TEST(Layout, ReportWindowFits)
{
    // Registered before decoding so that the measurement's record is a Record, as the cast below
    // assumes; the maker is cleared at the end so that other tests don't get it.
    RegisterRecordMaker();
    Meres measurement;
    const Bytes transfer = LargestTransfer();
    measurement.raw = transfer;
    // The raw bytes and their count are set together from the same transfer.
    measurement.rawCount = static_cast<int>(transfer.size());
    ASSERT_TRUE(measurement.DecodeTransfer());
    auto* record = static_cast<Record*>(measurement.record);
    ASSERT_TRUE(record->Create("ID_Record"));
    // The report is rebuilt before the check, so the texts measured are those of the decoded
    // transfer.
    record->RebuildReport();
    const std::vector<WString> faults = WFindLayoutFaults(*record);
    EXPECT_TRUE(faults.empty()) << Join(faults);
    SetRecordMaker(nullptr);
}

}  // namespace
