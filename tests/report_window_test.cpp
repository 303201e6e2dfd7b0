// The report window: opening it for the selected measurement, raising and
// rebuilding it, closing it back to the main window, its hints and help, and
// its save and copy commands.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "common/MainWindow.h"
#include "common/ProgramPaths.h"
#include "platform/WClipboard.h"
#include "platform/WExeApplication.h"
#include "platform/WFileDialog.h"
#include "platform/WHelp.h"
#include "platform/WResources.h"
#include "platform/WRichText.h"
#include "platform/WTestAccessibility.h"
#include "platform/WTestInput.h"
#include "platform/WTestTemplates.h"
#include "support/DialogScript.h"
#include "support/ReportFixtures.h"
#include "support/SpecialNodes.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace {

// These are the exact message texts the dialog script expects, so a changed wording in the
// window's code fails these tests.
constexpr const char* NoSelection = "Nincs kiválasztott mérés. Nem tudok jegyzőkönyvet készíteni.";
constexpr const char* SaveTitle = "Jegyzőkönyv mentése...";
constexpr const char* Saved = "A jegyzőkönyv mentése sikerült.";
constexpr const char* NotSaved = "Nem sikerült elmenteni a jegyzőkönyvet.";

// The fixture's main form is created from this template, and SetUp registers it before Create
// looks it up by name.
const WDialogTemplate MainStandIn{"ReportTest_Main", "Fő", 0, 0, 100, 60, WStyle::Caption | WStyle::SysMenu,
                                  "8.MS Sans Serif", {}};

// A transfer with insulation, insertion-loss and TDR sections. Its insulation codes are the ones
// decoded in the values test (123.4 MOhm, 56 kOhm, 789 Ohm), and its saved report is compared with
// a reference RTF.
Bytes SmallQualification()
{
    TransferBuilder b(QualificationHeader((1u << Kind::Insulation) | (1u << Kind::InsertionLoss) | (1u << Kind::Tdr),
                                          1u << Kind::InsertionLoss));
    b.Insulation(100, 0x8000 + 1234, 0x4000 + 56, 789)
        .Frequency(350, 3, 9, 155, {10, 20, 55, 55, 30, 20, 10})
        .Tdr(6543, {100, 40000, 0, 0, 0, 0, 0, 0, 0, 0}, {25, -12, 5, 0, 0, 0, 0, 0, 0, 0});
    return b.Build();
}

// Reads a reference file from the test data folder into a string byte for byte, so comparisons
// include line ends.
std::string Golden(const char* name)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(std::string(KDV520_TEST_DATA) + "/" + name);
    return std::string(bytes.begin(), bytes.end());
}

std::string FileText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Each test gets a shown main form registered as the program's main window and the fixture's file
// dialog as the shared one. It also gets a host whose selected measurement and node text
// ShowRecord reads.
class ReportWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // The record maker is registered first, and the template must be registered before Create
        // looks it up.
        RegisterRecordMaker();
        RegisterTestDialogTemplate(&MainStandIn);
        ASSERT_TRUE(main.Create("ReportTest_Main"));
        main.Show();
        // Report windows are owned by this form, which the owner check and the close and destroy
        // tests rely on.
        SetMainWindowForm(&main);
        SetSharedFileDialog(&fileDialog);
        HelpFilePath = WFilePath::ProgramFolder() + "NDQ2000.hlp";
    }
    void TearDown() override
    {
        // Globals are reset so no later test reaches this fixture's form, dialog or measurements
        // after they are gone.
        host.measurements.DeleteAll();
        SetMainWindowForm(nullptr);
        SetSharedFileDialog(nullptr);
        SetRecordMaker(nullptr);
    }

    // A measurement in the host's list, selected, with its node text.
    Meres& AddSelected(const Bytes& transfer, const char* nodeText, const char* memo = "Kábel 3")
    {
        // Ownership passes to the host's list, which TearDown empties with DeleteAll.
        Meres* m = DecodedMeasurement(transfer, memo).release();
        host.measurements.Add(m);
        host.selected = m;
        host.node.nodeText = nodeText;
        return *m;
    }
    // Casts without a check, so it is valid only while a Record is attached to the measurement.
    static Record& ReportOf(Meres& m) { return *static_cast<Record*>(m.record); }

    DialogScript script;
    TestMeasurementHost host;
    WForm main;
    WFileDialog fileDialog;
    TempFolder folder;
};

TEST_F(ReportWindow, NothingSelectedWarnsAndOpensNothing)
{
    // With nothing selected, a warning is shown and no window is made, so the main form stays the
    // only live one.
    script.ExpectWarning(NoSelection);
    EXPECT_FALSE(ShowRecord());
    EXPECT_EQ(WForm::LiveForms().size(), 1u);
}

TEST_F(ReportWindow, OpensCaptionedWithTheMeasurementsNodeTextAndBuildsTheReport)
{
    // A node text with a '%' is the caption's argument, never its format.
    Meres& m = AddSelected(SmallQualification(), "007. tároló - ***  ELOFIZETO 50%s");
    ASSERT_TRUE(ShowRecord());
    Record& record = ReportOf(m);
    ASSERT_TRUE(record.WindowExists());
    // The caption is the node text plus a fixed suffix, with '%s' kept as written.
    EXPECT_EQ(record.Caption(), "007. tároló - ***  ELOFIZETO 50%s jegyzőkönyve");
    // The rich text view shows the report, the plain text box stays hidden, and the caret starts
    // at the top.
    EXPECT_TRUE(record.rtb->IsVisible());
    EXPECT_FALSE(record.textb->IsVisible());
    EXPECT_EQ(record.rtb->PlainText().Std().rfind("KDV-520 mérési jegyzőkönyv\n", 0), 0u);
    EXPECT_EQ(record.rtb->SelectionStart(), 0);
    EXPECT_EQ(record.Owner(), &main);
}

TEST_F(ReportWindow, AMinimisedReportIsRestoredRaisedAndBuiltAnew)
{
    Meres& m = AddSelected(SmallQualification(), "007. tároló - ELOFIZETO");
    ASSERT_TRUE(ShowRecord());
    Record& record = ReportOf(m);
    // The window is minimised and given a selection, so the rebuild below must restore it and
    // reset the selection.
    WTestInput::ClickMinimizeBox(&record);
    record.rtb->SetSelection(10, 20);

    // An edited comment reaches the copy only with the next build.
    m.memo = "új megjegyzés";
    record.CopyRecord();
    EXPECT_NE(WClipboardText().Std().find("Megjegyzés: Kábel 3\n"), std::string::npos);

    // A new node text must reach the caption on the next ShowRecord.
    host.node.nodeText = "007. tároló - ***  ELOFIZETO";
    ASSERT_TRUE(ShowRecord());
    EXPECT_FALSE(record.IsMinimized());
    EXPECT_EQ(record.Caption(), "007. tároló - ***  ELOFIZETO jegyzőkönyve");
    EXPECT_NE(record.rtb->PlainText().Std().find("Megjegyzés: új megjegyzés\n"), std::string::npos);
    EXPECT_EQ(record.rtb->SelectionStart(), 0);
    // Start and end are both 0, so the rebuild cleared the earlier selection from 10 to 20.
    EXPECT_EQ(record.rtb->SelectionEnd(), 0);
    record.CopyRecord();
    EXPECT_NE(WClipboardText().Std().find("Megjegyzés: új megjegyzés\n"), std::string::npos);
}

TEST_F(ReportWindow, AMeasurementWithoutItsReportObjectGetsTheWarning)
{
    // Without a record maker the measurement gets no report object, so ShowRecord warns and
    // returns false.
    SetRecordMaker(nullptr);
    AddSelected(SmallQualification(), "007. tároló");
    script.ExpectWarning("Nem sikerült elkészíteni a jegyzőkönyvet.");
    EXPECT_FALSE(ShowRecord());
}

TEST_F(ReportWindow, ClosingBringsTheMainWindowBackAndTheNextOpeningBuildsAgain)
{
    Meres& m = AddSelected(SmallQualification(), "007. tároló");
    ASSERT_TRUE(ShowRecord());
    Record& record = ReportOf(m);
    // The main window is minimised first, so the test can see that closing the report restores it.
    WTestInput::ClickMinimizeBox(&main);
    WTestInput::ClickCloseBox(&record);
    // Pending events are run so the close is finished before the checks.
    WExeApplication::ProcessEvents();
    EXPECT_FALSE(record.WindowExists());
    // Closing drops the rich text view as well, so the next ShowRecord must build it again, as the
    // TDR text found below shows.
    EXPECT_EQ(record.rtb, nullptr);
    EXPECT_FALSE(main.IsMinimized());
    EXPECT_TRUE(main.IsVisible());

    ASSERT_TRUE(ShowRecord());
    EXPECT_TRUE(record.WindowExists());
    EXPECT_NE(record.rtb->PlainText().Std().find("TDR hibahely"), std::string::npos);
}

TEST_F(ReportWindow, DestroyedWithTheMainWindowWithoutRaisingIt)
{
    Meres& m = AddSelected(SmallQualification(), "007. tároló");
    ASSERT_TRUE(ShowRecord());
    // Destroying the owner takes the report window with it.
    main.DestroyWindow();
    EXPECT_FALSE(ReportOf(m).WindowExists());
    EXPECT_FALSE(main.WindowExists());
}

TEST_F(ReportWindow, ButtonsShowTheirHintsAndHelpOpensTopicFive)
{
    Meres& m = AddSelected(SmallQualification(), "007. tároló");
    ASSERT_TRUE(ShowRecord());
    Record& record = ReportOf(m);
    // Each button's hint is both the status bar text on hover and its accessible name.
    const std::pair<WControl*, const char*> hints[] = {
        {record.pictbttn_save, "Jegyzőkönyv mentése fájlba"},
        {record.pictbttn_copy, "Jegyzőkönyv másolása a vágólapra (Excel formátum)"},
        {record.pictbttn_print, "Jegyzőkönyv nyomtatása"},
        {record.pictbttn_help, "Súgó"},
    };
    for (const auto& [button, hint] : hints) {
        WTestInput::MoveMouse(button, 5, 5);
        EXPECT_EQ(record.statusBar->Text(), hint);
        EXPECT_EQ(WTestAccessibility::Of(*button).name, hint) << "a screen reader's name";
    }
    // Moving over the report itself clears the status bar.
    WTestInput::MoveMouse(record.rtb, 5, 5);
    EXPECT_EQ(record.statusBar->Text(), "");
    record.pictbttn_help->ClickEvent.Fire();
    // The help button opens help topic 5, and closing help keeps it from outliving the test.
    EXPECT_EQ(WHelpShownTopic(), 5);
    WCloseHelp();
}

// The window is closed while its status bar shows a hint; the next window's
// status bar starts empty and shows that hint again.
TEST_F(ReportWindow, AReopenedWindowShowsTheHintTheClosedOneLeftShown)
{
    Meres& m = AddSelected(SmallQualification(), "007. tároló");
    Record& record = ReportOf(m);
    // The loop runs twice, so the second opening starts after a window was closed with a hint
    // still shown.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(ShowRecord());
        EXPECT_EQ(record.statusBar->Text(), "");
        WTestInput::MoveMouse(record.pictbttn_save, 5, 5);
        EXPECT_EQ(record.statusBar->Text(), "Jegyzőkönyv mentése fájlba");
        WTestInput::ClickCloseBox(&record);
        WExeApplication::ProcessEvents();
        ASSERT_FALSE(record.WindowExists());
    }
}

TEST_F(ReportWindow, SaveWritesTheViewAsRtfWithTheExtensionSet)
{
    Meres& m = AddSelected(SmallQualification(), "007. tároló");
    ASSERT_TRUE(ShowRecord());
    Record& record = ReportOf(m);
    // The dot belongs to the folder name, not the file's, so '.rtf' is still appended to jk.
    const std::string chosen = folder.File("a.b/jk");
    const std::string saved = chosen + ".rtf";
    std::filesystem::create_directory(folder.File("a.b"));
    WShownDialog dialog;
    DialogScript::Expected file{WShownKind::FileDialog, SaveTitle};
    file.anyText = true;
    file.answer.accepted = true;
    file.answer.path = WString(chosen);
    // The shown dialog is copied, so its folder, OK caption, start text and filter can be checked
    // after the save.
    file.onShown = [&](const WShownDialog& shown) { dialog = shown; };
    script.Expect(std::move(file));
    script.ExpectInformation(Saved);
    ASSERT_TRUE(record.SaveRecord());

    EXPECT_EQ(dialog.folder, (ProgramFolder + "Jegyzokonyv").Text());
    EXPECT_EQ(dialog.okCaption, "Mentés");
    EXPECT_EQ(dialog.text, "");
    EXPECT_EQ(dialog.filter, "Rich text formátum (*.rtf)|*.rtf|Minden fájl (*.*)|*.*");
    // The saved file must match the reference RTF byte for byte.
    EXPECT_EQ(FileText(saved), Golden("report_qualification.rtf"));
    // Saving took nothing from the view: its points stay points.
    EXPECT_NE(record.rtb->PlainText().Std().find("0.3 - 0.9\t15.5"), std::string::npos);
}

TEST_F(ReportWindow, AnExistingFileIsReplacedOnlyAfterOk)
{
    Meres& m = AddSelected(SmallQualification(), "007. tároló");
    ASSERT_TRUE(ShowRecord());
    Record& record = ReportOf(m);
    const std::string target = folder.File("jk.rtf");
    WriteBytes(target, {'r', 'e', 'g', 'i'});

    // A typed extension is replaced; the question names the final path.
    script.ExpectFileDialog(SaveTitle, WString(folder.File("jk.txt")));
    script.ExpectQuestion(WString::Format("A '%s' fájl már létezik. Felülírjam?", target.c_str()), false);
    // Answering no leaves the old bytes and creates no other file in the folder.
    EXPECT_FALSE(record.SaveRecord());
    EXPECT_EQ(FileText(target), "regi");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"jk.rtf"});

    script.ExpectFileDialog(SaveTitle, WString(folder.File("jk")));
    script.ExpectQuestion(WString::Format("A '%s' fájl már létezik. Felülírjam?", target.c_str()), true);
    script.ExpectInformation(Saved);
    EXPECT_TRUE(record.SaveRecord());
    // After yes, the file holds the RTF made from the view's current content.
    EXPECT_EQ(FileText(target), RtfDocument(record.rtb->Content()));

    script.ExpectFileDialog(SaveTitle, WString());  // Cancel
    // The script expects nothing more here, so a cancelled dialog shows no message and saves
    // nothing.
    EXPECT_FALSE(record.SaveRecord());
}

TEST_F(ReportWindow, AFolderThatCannotBeWrittenKeepsTheOldFile)
{
    Meres& m = AddSelected(SmallQualification(), "007. tároló");
    ASSERT_TRUE(ShowRecord());
    Record& record = ReportOf(m);
    const std::string target = folder.File("jk.rtf");
    WriteBytes(target, {'r', 'e', 'g', 'i'});
    // The folder is made read-only, so replacing jk.rtf or creating a file beside it must fail.
    chmod(folder.Path().c_str(), 0555);
    {
        script.ExpectFileDialog(SaveTitle, WString(target));
        script.ExpectQuestion(WString::Format("A '%s' fájl már létezik. Felülírjam?", target.c_str()), true);
        script.ExpectWarning(NotSaved);
        // While the Unprivileged guard lives, the mode bits apply, and the scope ends it before
        // the mode is restored.
        Unprivileged user;
        EXPECT_FALSE(record.SaveRecord());
    }
    chmod(folder.Path().c_str(), 0755);
    // The failed save left the old contents in place and no other file behind.
    EXPECT_EQ(FileText(target), "regi");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"jk.rtf"});
}

TEST_F(ReportWindow, ANameLinkedToANodeThatIsNoFileIsRefusedAndTheNodeKept)
{
    Meres& m = AddSelected(SmallQualification(), "007. tároló");
    ASSERT_TRUE(ShowRecord());
    Record& record = ReportOf(m);
    SpecialNodes special(folder);
    const std::string target = folder.File("jk.rtf");
    // For each kind of special node, a link placed at the target name must make the save fail with
    // the warning and leave the node unchanged.
    for (const SpecialNodes::Node& node : special.All()) {
        SCOPED_TRACE(node.kind);
        SpecialNodes::LinkTo(node, target);
        script.ExpectFileDialog(SaveTitle, WString(target));
        script.ExpectQuestion(WString::Format("A '%s' fájl már létezik. Felülírjam?", target.c_str()), true);
        script.ExpectWarning(NotSaved);
        EXPECT_FALSE(record.SaveRecord());
        EXPECT_TRUE(SpecialNodes::Unchanged(node, target));
    }
}

TEST_F(ReportWindow, TheLargestReportShowsCopiesAndSavesWhole)
{
    // The transfer is exactly MaxTransferBytes long, so the report covers every section at full
    // length.
    ASSERT_EQ(LargestTransfer().size(), static_cast<std::size_t>(MaxTransferBytes));
    Meres& m = AddSelected(LargestTransfer(), "007. tároló");
    ASSERT_TRUE(ShowRecord());
    Record& record = ReportOf(m);
    const std::string text = record.rtb->PlainText().Std();
    // Each kind from Insulation to Xtdr must have its name on a line of its own.
    for (MeasurementKind kind = Kind::Insulation; kind <= Kind::Xtdr; ++kind)
        EXPECT_NE(text.find("\n" + KindName(kind).Std() + "\n"), std::string::npos) << kind;
    // The last point of the last table, its last row, the XTDR section's end.
    EXPECT_NE(text.find("        3000.3   27.0\n"), std::string::npos);
    EXPECT_NE(text.find("\n600.3   3.0        1210.3   9.1        1820.3   15.2        2430.3   21.3\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("Nem volt 1% feletti hibahely.\nRelatív terjedési sebesség: 0.7000 \n"
                               "Lezáró ellenállás : 75 [Ohm]\n"));

    record.CopyRecord();
    const std::string copied = WClipboardText().Std();
    // The clipboard conversion swaps one byte for one, a dot for a comma or a blank for a tab, so
    // the copy keeps the text's length.
    EXPECT_EQ(copied.size(), text.size());
    EXPECT_NE(copied.find("\n600,3  \t3,0       \t1210,3  \t9,1       \t1820,3  \t15,2       \t2430,3  \t21,3\n"),
              std::string::npos);

    script.ExpectFileDialog(SaveTitle, WString(folder.File("largest")));
    script.ExpectInformation(Saved);
    ASSERT_TRUE(record.SaveRecord());
    const std::string rtf = FileText(folder.File("largest.rtf"));
    EXPECT_EQ(rtf, RtfDocument(record.rtb->Content()));
    // The saved file ends with the closing brace followed by CR LF.
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
}

}  // namespace
