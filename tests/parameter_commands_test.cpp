// The editor's file, send and print commands in a running editor window: the
// dialogs and boxes in their order, what reaches the disk and the instrument,
// and what stays unchanged after every failure.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

#include "common/MainWindow.h"
#include "common/ProgramPaths.h"
#include "editor/Name_Warning.h"
#include "editor/ParameterFrame.h"
#include "editor/Standard.h"
#include "editor/TabPage.h"
#include "link/Serial.h"
#include "platform/VirtualKeys.h"
#include "platform/WClipboard.h"
#include "platform/WCodePage.h"
#include "platform/WFileDialog.h"
#include "platform/WTestAccessibility.h"
#include "platform/WTestInput.h"
#include "support/DialogScript.h"
#include "support/InstrumentSimulator.h"
#include "support/PdfPages.h"
#include "support/SequenceFixtures.h"
#include "support/SmallDisk.h"
#include "support/SpecialNodes.h"
#include "support/TempFolder.h"
#include "support/TransferBuilder.h"
#include "support/Unprivileged.h"

namespace {

// The expected dialog titles and box texts must match the program's character for character,
// because the dialog script compares every shown box with them; LoadFailed and SaveFailed take the
// file's full path through WString::Format.
constexpr const char* OpenTitle = "Szabványos mérések beolvasása fájlból...";
constexpr const char* SaveTitle = "Szabványos mérések mentése fájlba...";
constexpr const char* LoadFailed = "Nem sikerült betölteni a paramétereket a\n'%s' fájlból.";
constexpr const char* SaveFailed = "Nem sikerült elmenteni a paramétereket a '%s' fájlba.";
constexpr const char* StoreRefused = "Nem sikerült összeállítani a letöltendő/elmentendő paramétereket.";
constexpr const char* BadCharacters =
    "A paraméterek mezői csak számjegyeket (0-9),\nnegativ előjelet vagy tizedespontot tartalmazhat.\n"
    "Javitsa ki a hibá(ka)t.";
constexpr const char* Sent = "Az adatokat elküldtem a műszernek.";
constexpr const char* StandardCaption = "Aktuális szabvany-paraméter fájl: ";
constexpr int VirtualL = 0x4C;  // the L key

// Reads a little-endian 16-bit word: the low byte at offset, the high byte after it, so bytes 0x60
// 0xAE give 0xAE60. The frame is not bounds-checked, so the caller must keep offset + 1 inside it.
std::uint16_t WordAt(const Bytes& frame, std::size_t offset)
{
    return static_cast<std::uint16_t>(frame[offset] | (frame[offset + 1] << 8));
}

// The set name sits in the eight bytes at offsets 3 to 10 of both frame kinds, padded with blanks,
// so "abc" comes back as "abc     ".
std::string SetNameOf(const Bytes& frame)
{
    return std::string(frame.begin() + 3, frame.begin() + 11);
}

// Compares the raw bytes of the whole record array, padding included. It therefore tells records
// apart that differ only in a blank or a zero byte inside a name.
bool SameRecords(const SequenceRecords& a, const SequenceRecords& b)
{
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// A file whose first sequence bears name (Windows-1250) and the loop kind,
// the others blank.
ParameterRecords FileWhoseFirstSequenceIs(const std::string& name)
{
    // Value-initialised first, then every record is made blank, so that no record depends on what
    // SequenceOf fills in for an empty name. Record 0 gets mask 0x0002 (bit 1 only) and a single
    // entry of kind 1 whose limit is 111.
    ParameterRecords file{};
    for (SZABVANY& record : file) record = SequenceOf("", 0);
    file[0] = SequenceOf(name, 0x0002, {{1, 0, 0, 111}});
    return file;
}

// Two editors on one serial link, in a program folder of their own; the
// main window's file dialog is the one every command uses.
class ParameterCommandsTest : public testing::Test {
protected:
    // ProgramFolder is saved here and restored in TearDown; the trailing slash matters because the
    // dialogs report ProgramFolder plus "Szabvany/". The shared file dialog is installed before
    // the editors are built, and both editors are given the same Serial. The global editor
    // pointers are set last, once both objects exist.
    void SetUp() override
    {
        savedProgramFolder_ = ProgramFolder;
        ProgramFolder = WFilePath(folder.Path().string() + "/");
        std::filesystem::create_directory(folder.Path() / "Szabvany");
        SetSharedFileDialog(&fileDialog_);
        standard = std::make_unique<Standard>(&serial);
        test = std::make_unique<Standard>(&serial);
        TheStandardEditor = standard.get();
        TheTestEditor = test.get();
    }
    // Undoes SetUp in reverse: both editors are destroyed, then the globals that pointed at them
    // are cleared, then the shared dialog is unhooked. The serial line is closed only after that,
    // and ProgramFolder goes back to its saved value at the very end.
    void TearDown() override
    {
        standard.reset();
        test.reset();
        TheStandardEditor = nullptr;
        TheTestEditor = nullptr;
        SetSharedFileDialog(nullptr);
        serial.Close();
        ProgramFolder = savedProgramFolder_;
    }

    // Every file the editors save or load by default lies in the Szabvany subfolder of the
    // temporary program folder.
    std::string File(const std::string& name) const { return (folder.Path() / "Szabvany" / name).string(); }
    std::string Put(const std::string& name, const Bytes& bytes) const
    {
        WriteBytes(File(name), bytes);
        return File(name);
    }
    // The names are sorted, so the comparisons do not depend on the order the directory is
    // iterated in. Any temporary file a failed save leaves behind would also show up here, which
    // is how the tests check that none remains.
    std::vector<std::string> SavedFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "Szabvany"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Each entry reads "NN-" followed by the 14-character name padded with blanks, for example
    // "02-Second        ".
    std::vector<std::string> ListEntries(const Standard& editor) const
    {
        std::vector<std::string> entries;
        for (int i = 0; i < editor.lb_szabvany->Count(); ++i) entries.push_back(editor.lb_szabvany->ItemText(i).Std());
        return entries;
    }
    // A limit box that the store refuses, on the insulation page.
    void TypeRefusedLimit(Standard& editor)
    {
        // Ticking the check box and enabling the field copies what the user's click does. "1,5"
        // has a comma where a decimal point belongs, and the store turns that down with the
        // BadCharacters box.
        TabPage* page = editor.PageOfKind(1);
        page->chk->SetCheck(true);
        page->textb_hatar->Enable(true);
        page->textb_hatar->SetText("1,5");
    }
    // A new standard editor in place of the fixture's, its window open.
    void OpenFreshStandardEditor()
    {
        // The new editor is built before the old one is destroyed by the reassignment. The global
        // pointer is updated at once, so no command reaches the discarded object.
        standard = std::make_unique<Standard>(&serial);
        TheStandardEditor = standard.get();
        standard->ShowStandardEditor();
    }
    // Ctrl+O in a fresh standard editor, the file dialog answered with path.
    void OpenInFreshEditor(const std::string& path)
    {
        OpenFreshStandardEditor();
        DialogScript script;
        // The script answers the open dialog with path; Done then confirms that this one dialog
        // was the only thing shown.
        script.ExpectFileDialog(OpenTitle, WString(path));
        WTestInput::PressKey(standard->lb_szabvany, 'O', true);
        EXPECT_TRUE(script.Done());
    }
    // Ctrl+S into the open file: the shown name (plain ASCII) in the first
    // entry and in the first record, which keeps its kind and values.
    void ExpectFirstNameSaved(const std::string& path, const std::string& name)
    {
        // The file is already named, so Ctrl+S must save without any dialog; the empty script
        // fails on any box. With "AT" the expected entry is "01-AT" plus 12 blanks. The saved
        // bytes must equal the source file with only the name replaced.
        DialogScript script;
        WTestInput::PressKey(standard->lb_szabvany, 'S', true);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(ListEntries(*standard)[0], "01-" + name + std::string(SequenceNameLength - name.size(), ' '));
        EXPECT_EQ(ReadBytes(path), CurrentFileBytes(FileWhoseFirstSequenceIs(name)));
    }
    bool OpenLine(InstrumentSimulator& instrument)
    {
        // If Open fails, the && stops there and no wait is made. On success it waits until the
        // simulator sees the line, so that later frames are not sent before anyone is reading.
        return serial.Open() && instrument.WaitForRawLine();
    }

    TempFolder folder;
    Serial serial;
    std::unique_ptr<Standard> standard;
    std::unique_ptr<Standard> test;

private:
    WFilePath savedProgramFolder_;
    WFileDialog fileDialog_;
};

TEST_F(ParameterCommandsTest, SaveAsForcesTheExtensionAndAsksBeforeOverwriting)
{
    (*standard->records)[7] = SequenceOf("Hetedik", 0x0108, {{3, 0.3f, 30, -3.5f}, {8, 1, 2, 600}});
    // Record 7 uses mask 0x0108, which sets bits 3 and 8. Its two entries must survive the Save As
    // round trip unchanged.
    standard->ShowStandardEditor();
    const std::string saved = File("sorozat.smf");
    {
        DialogScript script;
        // The typed ".txt" is replaced, not appended, so the file lands as sorozat.smf. The dialog
        // proposes the untitled name and opens in the Szabvany folder.
        script.ExpectFileDialog(SaveTitle, WString(File("sorozat.txt")));
        EXPECT_TRUE(standard->SaveParameterFileAs());
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].text, "Névtelen") << "the proposed name";
        EXPECT_EQ(script.Shown()[0].okCaption, "Mentés");
        EXPECT_EQ(script.Shown()[0].folder, ProgramFolder.Text() + "Szabvany/");
        EXPECT_EQ(script.Shown()[0].filter,
                  "Szabványos mérések paraméterei (*.smf)|*.smf|Szabványos mérések paraméterei (régi) (*.smp)|"
                  "*.smp|Minden fájl (*.*)|*.*");
    }
    EXPECT_EQ(standard->parameterFile.Text(), saved);
    // The caption shows the file's title without its extension.
    EXPECT_EQ(standard->Caption(), WString(StandardCaption) + "sorozat");
    const Bytes first = ReadBytes(saved);
    EXPECT_EQ(first, CurrentFileBytes(*standard->records));
    EXPECT_EQ(SavedFiles(), (std::vector<std::string>{"sorozat.smf"}));

    // Saving again without an edit writes the same bytes, with no box.
    {
        DialogScript script;
        EXPECT_TRUE(standard->SaveParameterFile());
    }
    EXPECT_EQ(ReadBytes(saved), first);

    (*standard->records)[20] = SequenceOf("Uj", 0x0002, {{1, 0, 0, 5}});
    {
        DialogScript script;
        // A bare name with no extension gets ".smf" appended and then collides with the file saved
        // above. That triggers the overwrite question, and answering no makes Save As return
        // false.
        script.ExpectFileDialog(SaveTitle, WString(File("sorozat")));
        script.ExpectQuestion(WString::Format("A '%s' fájl már létezik. Felülírjam?", saved.c_str()), false);
        EXPECT_FALSE(standard->SaveParameterFileAs());
        EXPECT_EQ(script.Shown()[0].text, "sorozat");
    }
    EXPECT_EQ(ReadBytes(saved), first) << "Cancel writes nothing";
    EXPECT_EQ(standard->parameterFile.Text(), saved);

    // The test editor forces its own extension on any typed one.
    test->ShowTestEditor();
    {
        DialogScript script;
        script.ExpectFileDialog(SaveTitle, WString(File("teszt.txt")));
        EXPECT_TRUE(test->SaveParameterFileAs());
    }
    EXPECT_EQ(ReadBytes(File("teszt.tmf")).size(), 4704u) << "all 25 records, also those not listed";
}

// Picking the untitled name in the save dialog does not save; the dialog simply opens again. After
// 200 such rounds and a final cancel, nothing is on disk and the file is marked as not saved.
TEST_F(ParameterCommandsTest, TheUntitledNameAsksAgainAndAFailureProposesNotSaved)
{
    standard->ShowStandardEditor();
    constexpr int Rounds = 200;  // deep enough to exhaust the stack of calls into each other
    {
        DialogScript script;
        for (int i = 0; i < Rounds; ++i) script.ExpectFileDialog(SaveTitle, WString(File("Névtelen")));
        script.ExpectFileDialog(SaveTitle, "");  // cancelled at last
        EXPECT_FALSE(standard->SaveParameterFile());
    }
    EXPECT_TRUE(SavedFiles().empty()) << "nothing was written";
    EXPECT_EQ(standard->parameterFile.Text(), "! NINCS ELMENTVE !");
    EXPECT_TRUE(standard->ParameterFileUnnamed());
    {
        DialogScript script;
        script.ExpectFileDialog(SaveTitle, "");
        EXPECT_FALSE(standard->SaveParameterFile());
        EXPECT_EQ(script.Shown()[0].text, "! NINCS ELMENTVE !");
        EXPECT_EQ(script.Shown()[0].folder, ProgramFolder.Text() + "Szabvany") << "no folder of its own";
    }
    EXPECT_EQ(standard->parameterFile.Text(), "! NINCS ELMENTVE !") << "a first cancel changes nothing";
}

TEST_F(ParameterCommandsTest, AReadOnlyFolderKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    // VariedRecords are written as the old file, and the editor then loads it, so the save that
    // follows targets an existing, named file.
    const Bytes old = CurrentFileBytes(VariedRecords());
    const std::string path = Put("regi.smf", old);
    standard->ShowStandardEditor();
    {
        DialogScript script;
        script.ExpectFileDialog(OpenTitle, WString(path));
        ASSERT_TRUE(standard->LoadParameterFile());
    }
    (*standard->records)[3].mask = 0;
    // Mode 0555 takes away write permission on the folder. Unprivileged then drops the rights that
    // would let the process ignore it, so both the save into regi.smf and the Save As into
    // masik.smf must fail.
    chmod((folder.Path() / "Szabvany").c_str(), 0555);
    {
        Unprivileged user;
        DialogScript script;
        script.ExpectWarning(WString::Format(SaveFailed, path.c_str()));
        EXPECT_FALSE(standard->SaveParameterFile());
        script.ExpectFileDialog(SaveTitle, WString(File("masik")));
        script.ExpectWarning(WString::Format(SaveFailed, File("masik.smf").c_str()));
        EXPECT_FALSE(standard->SaveParameterFileAs());
    }
    // The write permission is restored before the checks, so the temporary folder can still be
    // cleaned up whether or not they pass.
    chmod((folder.Path() / "Szabvany").c_str(), 0755);
    EXPECT_EQ(ReadBytes(path), old);
    // Only the old file is listed, so neither failed save left a temporary file or a masik.smf
    // behind.
    EXPECT_EQ(SavedFiles(), (std::vector<std::string>{"regi.smf"}));
    EXPECT_EQ(standard->parameterFile.Text(), "! NINCS ELMENTVE !");
    EXPECT_EQ(standard->Caption(), WString(StandardCaption) + "regi") << "the caption stays";
}

TEST_F(ParameterCommandsTest, ANameLinkedToANodeThatIsNoFileIsRefusedAndTheNodeKept)
{
    SpecialNodes special(folder);
    const std::string path = File("csomopont.smf");
    standard->ShowStandardEditor();
    // For every kind of special node, the target path is linked to it. The user confirms the
    // overwrite question, the write then fails with the SaveFailed warning, and the node must be
    // exactly as it was before.
    for (const SpecialNodes::Node& node : special.All()) {
        SCOPED_TRACE(node.kind);
        SpecialNodes::LinkTo(node, path);
        DialogScript script;
        script.ExpectFileDialog(SaveTitle, WString(File("csomopont")));
        script.ExpectQuestion(WString::Format("A '%s' fájl már létezik. Felülírjam?", path.c_str()), true);
        script.ExpectWarning(WString::Format(SaveFailed, path.c_str()));
        EXPECT_FALSE(standard->SaveParameterFileAs());
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(SpecialNodes::Unchanged(node, path));
    }
    EXPECT_EQ(standard->parameterFile.Text(), "! NINCS ELMENTVE !");
}

TEST_F(ParameterCommandsTest, LoadRefusesWhatItCannotTakeAndChangesNothing)
{
    // Four inputs the standard editor refuses: an uppercase ".SMF" name, a test-editor ".tmf"
    // file, a copy cut to 4000 bytes, and seven bytes that are not a parameter file. A name that
    // does not exist makes a fifth case.
    const std::string upper = Put("X.SMF", CurrentFileBytes(VariedRecords()));
    const std::string testFile = Put("teszt.tmf", CurrentFileBytes(VariedRecords()));
    Bytes fourThousand = CurrentFileBytes(VariedRecords());
    fourThousand.resize(4000);
    const std::string cut = Put("rovid.smf", fourThousand);
    const std::string alien = Put("idegen.smp", {'m', 'a', 'f', ' ', 1, 2, 3});
    standard->ShowStandardEditor();
    const SequenceRecords before = *standard->records;
    const std::vector<std::string> entries = ListEntries(*standard);
    const WString path = standard->parameterFile.Text();
    {
        DialogScript script;
        script.ExpectFileDialog(OpenTitle, WString(upper));
        // The first three refusals come as information boxes. The truncated file gets a warning,
        // and the foreign file gets two warnings, one naming what it is and then the load failure.
        script.ExpectInformation(WString::Format(LoadFailed, upper.c_str()));
        script.ExpectFileDialog(OpenTitle, WString(testFile));
        script.ExpectInformation(WString::Format(LoadFailed, testFile.c_str()));
        script.ExpectFileDialog(OpenTitle, WString(File("nincs.smf")));
        script.ExpectInformation(WString::Format("Nincs ilyen fájl: '%s'.", File("nincs.smf").c_str()));
        script.ExpectFileDialog(OpenTitle, WString(cut));
        script.ExpectWarning(WString::Format(LoadFailed, cut.c_str()));
        script.ExpectFileDialog(OpenTitle, WString(alien));
        script.ExpectWarning(WString::Format("'%s' nem méréssorozat-paraméter fájl.", alien.c_str()));
        script.ExpectWarning(WString::Format(LoadFailed, alien.c_str()));
        script.ExpectFileDialog(OpenTitle, "");
        // Six calls match the six dialog answers in order, and the last one is the cancel. Each
        // call must return false.
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(standard->LoadParameterFile());
        EXPECT_EQ(script.Shown()[0].okCaption, "Beolvasás");
        EXPECT_EQ(script.Shown()[0].text, "");
    }
    // None of these failed loads may change the records, the list entries or the file path.
    EXPECT_TRUE(SameRecords(*standard->records, before));
    EXPECT_EQ(ListEntries(*standard), entries);
    EXPECT_EQ(standard->parameterFile.Text(), path);

    // The test editor takes the standard file by its test extension and lists its first 5.
    test->ShowTestEditor();
    {
        DialogScript script;
        script.ExpectFileDialog(OpenTitle, WString(testFile));
        ASSERT_TRUE(test->LoadParameterFile());
        EXPECT_EQ(script.Shown()[0].filter,
                  "Tesztmérések paraméterei (*.tmf)|*.tmf|Tesztmérések paraméterei(régi) (*.tmp)|*.tmp|"
                  "Minden fájl (*.*)|*.*");
    }
    // The test editor lists only the first five records of the file it loads. Its caption uses its
    // own prefix followed by the file's title.
    EXPECT_EQ(ListEntries(*test).size(), 5u);
    EXPECT_EQ(ListEntries(*test)[0], "01-Sorozat 1     ");
    EXPECT_EQ(test->Caption(), "Aktuális teszt-paraméter fájl: teszt");
    EXPECT_EQ(test->parameterFile.Text(), testFile);
}

// A path and a sequence name may hold what looks like markup; the boxes name
// them as written, the empty-field box on its two lines (the dialog script
// also fails any box that would show other than its text).
TEST_F(ParameterCommandsTest, APathAndANameThatLookLikeMarkupReachTheBoxesAsWritten)
{
    // The slashes inside the tags split this name into folders. Creating those folders leaves only
    // the file itself missing, so the box must report that no such file exists.
    const std::string missing = File("<b><u>nagy</u></b>&lt;x.smf");
    std::filesystem::create_directories(std::filesystem::path(missing).parent_path());
    ParameterRecords file = VariedRecords();
    // Names are stored in Windows-1250, so the UTF-8 text is converted before it is written to the
    // file.
    file[0] = SequenceOf(Utf8ToCp1250("<s>TÖRÖLT</s>"), 0);
    const std::string path = Put("torolt.smf", CurrentFileBytes(file));
    standard->ShowStandardEditor();
    DialogScript script;
    script.ExpectFileDialog(OpenTitle, WString(missing));
    script.ExpectInformation("Nincs ilyen fájl: '" + folder.Path().string() +
                             "/Szabvany/<b><u>nagy</u></b>&lt;x.smf'.");
    WTestInput::PressKey(standard->lb_szabvany, 'O', true);
    script.ExpectFileDialog(OpenTitle, WString(path));
    WTestInput::PressKey(standard->lb_szabvany, 'O', true);
    ASSERT_TRUE(script.Done());
    // "<s>TÖRÖLT</s>" is 13 characters long, so it gets one blank of padding to reach the 14 the
    // field holds.
    ASSERT_EQ(ListEntries(*standard)[0], "01-<s>TÖRÖLT</s> ");

    // The user ticks a page, empties its field and moves to another entry.
    standard->tabctrl->Select(0);
    // Space ticks the page's check box; Ctrl+A and Backspace then empty its limit field.
    WTestInput::PressKey(standard->PageOfKind(1)->chk, ' ');
    WTextBox* limit = standard->PageOfKind(1)->textb_hatar;
    WTestInput::PressKey(limit, 'A', true);
    WTestInput::PressKey(limit, VirtualKey::Back);
    ASSERT_EQ(limit->Text(), "");
    script.ExpectInformation(
        "A '01-<s>TÖRÖLT</s>' paraméterei közt van üres mező.\nAdja meg a paraméterek értékét.");
    // Moving to another entry stores the shown one first. The empty field refuses that store,
    // shows the box that names the entry, and keeps entry 0 selected.
    WTestInput::ClickEntry(standard->lb_szabvany, 2);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(standard->lb_szabvany->SelectedIndex(), 0);
}

TEST_F(ParameterCommandsTest, DialogsOpenInTheFilesFolderElseSzabvanyElseTheProgramFolder)
{
    standard->ShowStandardEditor();
    const std::string elsewhere = (folder.Path() / "masutt").string();
    std::filesystem::create_directory(elsewhere);
    const std::string file = elsewhere + "/ott.smf";
    WriteBytes(file, CurrentFileBytes(VariedRecords()));
    DialogScript script;
    // The first dialog opens in Szabvany/. After a file is loaded from another folder, the next
    // dialog opens in that file's folder.
    script.ExpectFileDialog(OpenTitle, WString(file));
    script.ExpectFileDialog(OpenTitle, "");
    EXPECT_TRUE(standard->LoadParameterFile());
    EXPECT_FALSE(standard->LoadParameterFile());
    EXPECT_EQ(script.Shown()[0].folder, ProgramFolder.Text() + "Szabvany/");
    EXPECT_EQ(script.Shown()[1].folder, WString(elsewhere + "/"));

    // Once both the file's folder and Szabvany are gone, the dialog falls back to the program
    // folder itself, and it must not create Szabvany again.
    std::filesystem::remove_all(elsewhere);
    std::filesystem::remove_all(folder.Path() / "Szabvany");
    script.ExpectFileDialog(OpenTitle, "");
    EXPECT_FALSE(standard->LoadParameterFile());
    EXPECT_EQ(script.Shown()[2].folder, ProgramFolder.Text());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Szabvany")) << "no folder is made";
}

TEST_F(ParameterCommandsTest, ARefusedStoreStopsSaveAndSendWithItsOwnBoxFirst)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(OpenLine(instrument));
    standard->ShowStandardEditor();
    TypeRefusedLimit(*standard);
    {
        // Save and send both try to store the shown sequence first. The bad-character box comes
        // from that store, and StoreRefused follows it before anything is written or sent.
        DialogScript script;
        script.ExpectInformation(BadCharacters);
        script.ExpectWarning(StoreRefused);
        EXPECT_FALSE(standard->SaveParameterFile());
        script.ExpectInformation(BadCharacters);
        script.ExpectWarning(StoreRefused);
        EXPECT_FALSE(standard->DownloadStandardSequences());
    }
    // The message loop gets time to flush any queued write, so an empty Received() shows that
    // nothing went out.
    RunMessageLoopFor(100ms);
    EXPECT_TRUE(SavedFiles().empty());
    EXPECT_TRUE(instrument.Received().empty());
}

TEST_F(ParameterCommandsTest, FramesAsTheInstrumentReceivesThem)
{
    // The shown record 0 is stored before each send; the others go as held.
    SequenceRecords& records = *standard->records;
    records[0] = SequenceOf("abc", 0x0009, {{0, 2}, {3, 0.3f, 30, -3.5f}});
    const float values[] = {0.3f, 0.7f, -0.7f, -3.5f, 0.25f, 0.75f, 6553.6f, 70000, 1e20f,
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    // Times ten truncates toward zero and keeps the low 16 bits. So 0.7f gives 6 and 0.75f gives
    // 7, -0.7f gives -6 (0xFFFA), 6553.6f gives 65536 and hence 0, and 70000 gives 700000 and
    // hence 0xAE60. 1e20f, NaN and infinity give 0.
    const std::uint16_t timesTen[] = {3, 6, 0xFFFA, 0xFFDD, 2, 7, 0, 0xAE60, 0, 0, 0};
    // Held values truncate in the same way: -3.5f gives -3 (0xFFFD), 6553.6f gives 6553, and 70000
    // gives 70000 - 65536 = 4464 (0x1170). 1e20f, NaN and infinity again give 0.
    const std::uint16_t held[] = {0, 0, 0, 0xFFFD, 0, 0, 6553, 0x1170, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const float v = values[i];
        // Kind 2 as held, kind 7 times ten, kind 8 its range times ten and its limit as held.
        records[i + 1] = SequenceOf("Ertek", (1 << 2) | (1 << 7) | (1 << 8), {{2, v, v, v}, {7, v, v, v}, {8, v, v, v}});
    }
    // Record 20 carries only mask bits 11 to 15. No words are expected for it, only its mask.
    records[20] = SequenceOf("Magas bitek", 0xF800);
    InstrumentSimulator instrument;
    ASSERT_TRUE(OpenLine(instrument));
    standard->ShowStandardEditor();
    {
        DialogScript script;
        script.ExpectInformation(Sent);
        EXPECT_TRUE(standard->DownloadStandardSequences());
    }
    // Record 0 has two kinds of three words each, which makes 6, and each of the 11 value records
    // has three kinds of three words. So n = 6 + 99 = 105, and the frame is 421 + 210 = 631 bytes
    // long.
    const std::size_t n = 6 + 9 * std::size(values);
    ASSERT_TRUE(instrument.WaitForReceived(421 + 2 * n));
    // The extra message loop time lets any surplus bytes arrive, so the exact size check below
    // would catch a frame that is too long.
    RunMessageLoopFor(50ms);
    const Bytes frame = instrument.Received();
    ASSERT_EQ(frame.size(), 421 + 2 * n);
    EXPECT_EQ(frame[0], 0xA5);
    // The word at offset 1 is n + 210, here 315.
    EXPECT_EQ(WordAt(frame, 1), n + 210);
    // The untitled name in Windows-1250, where é is the single byte 0xE9. It fills the eight-byte
    // field exactly.
    EXPECT_EQ(SetNameOf(frame), "N\xE9vtelen");
    // The 25 names of 14 bytes each start at offset 11 and end at 11 + 350 = 361.
    EXPECT_EQ(std::string(frame.begin() + 11, frame.begin() + 25), "abc           ");
    // The mask words follow the names, one per record, so record 20's mask is at 361 + 40 = 401.
    EXPECT_EQ(WordAt(frame, 361 + 2 * 20), 0xF800) << "mask bits 11 to 15 go with the mask, without words";
    std::uint16_t sum = 0;
    // The frame's length is odd, so stepping by 2 from offset 1 covers every byte after the first.
    // All those 16-bit words must add up to zero modulo 65536.
    for (std::size_t at = 1; at < frame.size(); at += 2) sum = static_cast<std::uint16_t>(sum + WordAt(frame, at));
    EXPECT_EQ(sum, 0);
    std::vector<std::uint16_t> words;
    // The data words start right after the 25 mask words, at 361 + 50 = 411.
    for (std::size_t i = 0; i < n; ++i) words.push_back(WordAt(frame, 411 + 2 * i));
    // Record 0: kind 0 holds 2, 0, 0 as they are. Kind 3 goes times ten: 0.3 gives 3, 30 gives
    // 300, and -3.5 gives -35, which is 0xFFDD.
    std::vector<std::uint16_t> expected = {2, 0, 0, 3, 300, 0xFFDD};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::uint16_t h = held[i], t = timesTen[i];
        // For each value record: kind 2 adds three held words, kind 7 three times-ten words, and
        // kind 8 two times-ten words followed by a held limit.
        for (std::uint16_t word : {h, h, h, t, t, t, t, t, h}) expected.push_back(word);
    }
    EXPECT_EQ(words, expected);
}

TEST_F(ParameterCommandsTest, SetNamesOfTheFileAfterClearingAndAfterAFailedSave)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(OpenLine(instrument));
    test->ShowTestEditor();
    std::size_t received = 0;
    // Test-editor frames are 31 bytes long. The running total tells which bytes are new, so the
    // last 31 bytes always belong to the latest frame.
    const auto sendAndTakeSetName = [&] {
        DialogScript script;
        script.ExpectInformation(Sent);
        EXPECT_TRUE(test->DownloadTestSequences());
        received += 31;
        EXPECT_TRUE(instrument.WaitForReceived(received));
        const Bytes all = instrument.Received();
        return SetNameOf(Bytes(all.end() - 31, all.end()));
    };
    EXPECT_EQ(sendAndTakeSetName(), "N\xE9vtelen");
    {
        DialogScript script;
        // Picking the untitled name only asks again, and the second dialog is cancelled. The
        // failed save marks the file as not saved, and the next frame's set name is the first
        // eight bytes of that mark.
        script.ExpectFileDialog(SaveTitle, WString(File("Névtelen")));
        script.ExpectFileDialog(SaveTitle, "");
        EXPECT_FALSE(test->SaveParameterFile());
    }
    EXPECT_EQ(sendAndTakeSetName(), "! NINCS ");
    {
        DialogScript script;
        // Confirming the clear empties the file name as well, so the set name that follows is
        // eight blanks.
        script.ExpectBox("Kérdés", "Valóban törölni kívánja a méréssorozatot?", WMessageBoxFlags::YesNo, IDYES);
        EXPECT_TRUE(test->ClearAllSequences());
    }
    EXPECT_EQ(sendAndTakeSetName(), "        ");
}

TEST_F(ParameterCommandsTest, WriteOutcomesBusyLinkAndClosedPort)
{
    standard->ShowStandardEditor();
    {
        DialogScript script;  // a closed port shows nothing
        // With the port closed the send fails without showing any box, which the empty script
        // checks.
        EXPECT_FALSE(standard->DownloadStandardSequences());
    }
    InstrumentSimulator instrument;
    ASSERT_TRUE(OpenLine(instrument));
    // The simulator stops reading, so the bytes written after the first frame pile up on the line.
    instrument.HoldReading(true);
    const Bytes filler = PatternBytes(100000, 3);
    Bytes earlier;
    {
        DialogScript script;
        script.ExpectInformation(Sent);
        EXPECT_TRUE(standard->DownloadStandardSequences());
        // This is the frame the first send put on the line, built the same way from the same
        // records and the untitled set name.
        earlier = BuildStandardFrame(*standard->records, MakeFrameSetName("Névtelen"));
        // The line fills, so the next send finds the link still busy.
        script.ExpectInformation(Sent);
        EXPECT_TRUE(serial.Write(filler.data(), static_cast<std::int32_t>(filler.size())));
        (*standard->records)[9] = SequenceOf("Masik", 0x07FF);
        script.ExpectWarning("A soros port még foglalt.");
        EXPECT_FALSE(standard->DownloadStandardSequences());
    }
    instrument.HoldReading(false);
    // Once reading resumes, the instrument must get the first frame and the filler and nothing
    // else.
    ASSERT_TRUE(instrument.WaitForReceived(earlier.size() + filler.size()));
    RunMessageLoopFor(100ms);
    Bytes expected = earlier;
    expected.insert(expected.end(), filler.begin(), filler.end());
    EXPECT_EQ(instrument.Received(), expected) << "the earlier frame whole, nothing of the refused one";
}

TEST_F(ParameterCommandsTest, SendButtonAsksForANameWhileTheFileIsUntitled)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(OpenLine(instrument));
    standard->ShowStandardEditor();
    test->ShowTestEditor();
    const WString testFile = test->parameterFile.Text();
    std::size_t received = 0;
    // Each call adds the size of one more frame and returns the set name of the last one. Standard
    // frames here are 421 bytes because the fixture's records carry no data words (421 + 2 × 0),
    // and test frames are 31 bytes.
    const auto lastSetName = [&](std::size_t frameBytes) {
        received += frameBytes;
        EXPECT_TRUE(instrument.WaitForReceived(received));
        const Bytes all = instrument.Received();
        return SetNameOf(Bytes(all.end() - static_cast<std::ptrdiff_t>(frameBytes), all.end()));
    };

    // The close box keeps the name, and the frame goes all the same.
    {
        DialogScript script;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* dialog = static_cast<Name_Warning*>(shown.form);
            EXPECT_EQ(dialog->textb_1->Text(), "Névtelen");
            // Closing the name dialog by its close box keeps the untitled name, and the send still
            // goes ahead.
            WTestInput::ClickCloseBox(dialog);
        });
        script.ExpectInformation(Sent);
        WTestInput::Click(standard->pictbttn_send, 5, 5);
    }
    EXPECT_EQ(lastSetName(421), "N\xE9vtelen");
    EXPECT_EQ(standard->Caption(), WString(StandardCaption) + "Névtelen");

    // OK with a name the box trimmed of what no file name may hold.
    {
        DialogScript script;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* dialog = static_cast<Name_Warning*>(shown.form);
            dialog->textb_1->SetText("");
            // Slash, backslash and tab are dropped as they are typed, and the box stops at eight
            // characters, so "abcdefgh" is all that is left.
            WTestInput::TypeText(dialog->textb_1, "a/b\\c\tdefghijk");
            EXPECT_EQ(dialog->textb_1->Text(), "abcdefgh");
            dialog->textb_1->SetText("");
            WTestInput::TypeText(dialog->textb_1, "abc");
            WTestInput::Click(dialog->cb_1, 5, 5);
        });
        script.ExpectInformation(Sent);
        WTestInput::Click(standard->pictbttn_send, 5, 5);
    }
    EXPECT_EQ(lastSetName(421), "abc     ");
    EXPECT_EQ(standard->Caption(), WString(StandardCaption) + "abc");
    // The chosen name becomes the file's title in Szabvany with no extension. Only this editor's
    // path changes.
    EXPECT_EQ(standard->parameterFile.Text(), ProgramFolder.Text() + "Szabvany/abc");
    EXPECT_EQ(test->parameterFile.Text(), testFile) << "the other editor's file is not touched";

    // The menu command and Ctrl+L send without asking.
    WFilePath untitled = standard->parameterFile;
    // Setting the title back to the untitled name makes the next send look untitled again.
    untitled.SetTitle("Névtelen");
    standard->parameterFile = untitled;
    {
        DialogScript script;
        script.ExpectInformation(Sent);
        script.ExpectInformation(Sent);
        // Neither the menu item nor Ctrl+L shows the name dialog, so each of them gives just a
        // frame and the Sent box.
        standard->item_Download->ClickEvent.Fire();
        WTestInput::PressKey(standard->lb_szabvany, VirtualL, true);
    }
    EXPECT_EQ(lastSetName(421), "N\xE9vtelen");
    EXPECT_EQ(lastSetName(421), "N\xE9vtelen");

    // The test editor's warning names the test editor's file only.
    {
        DialogScript script;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* dialog = static_cast<Name_Warning*>(shown.form);
            dialog->textb_1->SetText("");
            WTestInput::TypeText(dialog->textb_1, "t");
            WTestInput::Click(dialog->cb_1, 5, 5);
        });
        script.ExpectInformation(Sent);
        WTestInput::Click(test->pictbttn_send, 5, 5);
    }
    EXPECT_EQ(lastSetName(31), "t       ");
    EXPECT_EQ(test->parameterFile.Title(), "t");
    // The name given in the test editor leaves the standard editor's path exactly as it was set
    // above.
    EXPECT_EQ(standard->parameterFile.Text(), untitled.Text());

    // A pasted name keeps its first line, and Enter on OK takes it as a
    // click does.
    test->parameterFile.SetTitle("Névtelen");
    {
        DialogScript script;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* dialog = static_cast<Name_Warning*>(shown.form);
            // Ctrl+A selects the whole name, so the paste replaces it. Only the pasted text's
            // first line, "uj", is kept.
            WTestInput::PressKey(dialog->textb_1, 'A', true);
            WSetClipboardText("uj\nmasik");
            WTestInput::PressKey(dialog->textb_1, 'V', true);
            EXPECT_EQ(dialog->textb_1->Text(), "uj");
            // Enter on OK takes the name just as a click on OK does.
            WTestInput::PressKey(dialog->cb_1, VirtualKey::Return);
        });
        script.ExpectInformation(Sent);
        WTestInput::Click(test->pictbttn_send, 5, 5);
    }
    EXPECT_EQ(lastSetName(31), "uj      ");
    EXPECT_EQ(test->parameterFile.Title(), "uj");

    // An empty name: no file name at all, eight blanks as the set name, and
    // the file counts as unnamed.
    test->parameterFile.SetTitle("Névtelen");
    {
        DialogScript script;
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            auto* dialog = static_cast<Name_Warning*>(shown.form);
            dialog->textb_1->SetText("");
            // OK with an empty box leaves the file with no title at all. The set name is eight
            // blanks and the caption ends right after its prefix.
            WTestInput::Click(dialog->cb_1, 5, 5);
        });
        script.ExpectInformation(Sent);
        WTestInput::Click(test->pictbttn_send, 5, 5);
    }
    EXPECT_EQ(lastSetName(31), "        ");
    EXPECT_EQ(test->Caption(), "Aktuális teszt-paraméter fájl: ");
    EXPECT_TRUE(test->ParameterFileUnnamed());
}

TEST_F(ParameterCommandsTest, EveryMenuItemKeyAndButtonReachesItsCommandInBothEditors)
{
    standard->ShowStandardEditor();
    test->ShowTestEditor();
    // Both editors are driven through the same ten triggers. The dialogs are answered with an
    // empty path, so nothing gets opened, saved or printed.
    for (Standard* editor : {standard.get(), test.get()}) {
        const struct {
            const char* what;
            std::function<void()> act;
            bool print;  // else a file dialog
            const char* title;
        } cases[] = {
            {"Ctrl+O", [&] { WTestInput::PressKey(editor->lb_szabvany, 'O', true); }, false, OpenTitle},
            {"item_Open", [&] { editor->item_Open->ClickEvent.Fire(); }, false, OpenTitle},
            {"pictbttn_open", [&] { WTestInput::Click(editor->pictbttn_open, 5, 5); }, false, OpenTitle},
            {"Ctrl+S", [&] { WTestInput::PressKey(editor->lb_szabvany, 'S', true); }, false, SaveTitle},
            {"item_Save", [&] { editor->item_Save->ClickEvent.Fire(); }, false, SaveTitle},
            {"pictbttn_save", [&] { WTestInput::Click(editor->pictbttn_save, 5, 5); }, false, SaveTitle},
            {"item_SaveAs", [&] { editor->item_SaveAs->ClickEvent.Fire(); }, false, SaveTitle},
            {"Ctrl+P", [&] { WTestInput::PressKey(editor->lb_szabvany, 'P', true); }, true, ""},
            {"item_Print", [&] { editor->item_Print->ClickEvent.Fire(); }, true, ""},
            {"pictbttn_print", [&] { WTestInput::Click(editor->pictbttn_print, 5, 5); }, true, ""},
        };
        for (const auto& c : cases) {
            DialogScript script;
            // The three print triggers must open the print dialog, while the other seven open the
            // file dialog with the expected title.
            if (c.print) script.ExpectPrintDialog("");
            else script.ExpectFileDialog(c.title, "");
            c.act();
            EXPECT_TRUE(script.Done()) << editor->mode << " " << c.what;
        }
    }
    // Every dialog was cancelled, so no file may appear in Szabvany.
    EXPECT_TRUE(SavedFiles().empty());
}

// A command that stores the shown sequence before it sends or saves, pressed
// as the user does; it expects its own boxes.
struct StoringCommand {
    // The name that SCOPED_TRACE shows when one of the commands fails.
    const char* name;
    // Queues the boxes the command will show on the given script, then presses or clicks as the
    // user does.
    std::function<void(Standard&, DialogScript&)> run;
};

const StoringCommand SendKey{"Ctrl+L", [](Standard& editor, DialogScript& script) {
                                 script.ExpectInformation(Sent);
                                 // Pressed on the name box, so the shown sequence is stored from
                                 // the field the user is editing.
                                 WTestInput::PressKey(editor.textb_nev, VirtualL, true);
                             }};
// A named file only: an untitled one asks for a name first.
const StoringCommand SendButton{"pictbttn_send", [](Standard& editor, DialogScript& script) {
                                    script.ExpectInformation(Sent);
                                    WTestInput::Click(editor.pictbttn_send, 5, 5);
                                }};
// An untitled file only: the save asks for a name, and the user cancels.
const StoringCommand SaveCancelled{"Ctrl+S cancelled", [](Standard& editor, DialogScript& script) {
                                       script.ExpectFileDialog(SaveTitle, "");
                                       // The fresh editor is untitled, so Ctrl+S opens the save
                                       // dialog, and cancelling it ends the command after the
                                       // store.
                                       WTestInput::PressKey(editor.textb_nev, 'S', true);
                                   }};

// Replaces the name box's text as the user does: select all, type.
void TypeName(Standard& editor, const char* name)
{
    // Ctrl+A selects everything first, so the typed name replaces the old one rather than being
    // added to it.
    WTestInput::PressKey(editor.textb_nev, 'A', true);
    WTestInput::TypeText(editor.textb_nev, name);
}

// The store renews the entry of a renamed sequence and leaves the list without
// a selection: the next command stores into the same record, not into the
// entry that moved into the renewed one's place.
TEST_F(ParameterCommandsTest, ACommandAfterARenamingStoreStoresIntoTheSameRecord)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(OpenLine(instrument));

    // A file whose first name is 14 zero bytes: its first store renames it to blanks.
    ParameterRecords file{};
    for (SZABVANY& record : file) record = SequenceOf("", 0);
    // An all-zero name is displayed as blanks, so the first store writes 14 blanks into record 0
    // and renews its entry.
    file[0] = SequenceOf(std::string(SequenceNameLength, '\0'), 0x0002, {{1, 0, 0, 111}});
    file[1] = SequenceOf("Second", 0x0008, {{3, 10, 20, -5}});
    const std::string path = Put("sorozat.smf", CurrentFileBytes(file));
    // The file is named, so the send button sends without asking. Each command runs twice on a
    // freshly opened file.
    for (const StoringCommand& command : {SendKey, SendButton}) {
        SCOPED_TRACE(command.name);
        OpenFreshStandardEditor();
        DialogScript script;
        script.ExpectFileDialog(OpenTitle, WString(path));
        WTestInput::PressKey(standard->lb_szabvany, 'O', true);
        const std::size_t before = instrument.Received().size();
        command.run(*standard, script);
        const SequenceRecords afterFirst = *standard->records;
        command.run(*standard, script);
        EXPECT_TRUE(script.Done());
        // The second run stores the same shown sequence into the same record, so the records stay
        // byte for byte the same.
        EXPECT_TRUE(SameRecords(*standard->records, afterFirst)) << "the second command changes nothing";

        ParameterRecords expected = file;
        expected[0] = SequenceOf("", 0x0002, {{1, 0, 0, 111}});
        EXPECT_TRUE(SameRecords(*standard->records, expected));
        EXPECT_EQ(ListEntries(*standard)[0], "01-" + std::string(SequenceNameLength, ' '));
        EXPECT_EQ(ListEntries(*standard)[1], "02-Second        ");
        const Bytes frame = BuildStandardFrame(expected, MakeFrameSetName("sorozat"));
        // Both frames carry the file's title as their set name. The message loop keeps running
        // while the wait goes on, so the second send can finish too.
        ASSERT_TRUE(instrument.WaitForReceived(before + 2 * frame.size(), 10s, [] { RunMessageLoopFor(10ms); }));
        const Bytes received = instrument.Received();
        EXPECT_EQ(Bytes(received.begin() + before, received.begin() + before + frame.size()), frame);
        EXPECT_EQ(Bytes(received.begin() + before + frame.size(), received.end()), frame);
    }

    for (const StoringCommand& command : {SendKey, SaveCancelled}) {
        SCOPED_TRACE(command.name);
        // Entry 04 is named and stored by moving to entry 03, which is then renamed.
        OpenFreshStandardEditor();
        DialogScript script;
        // Entry 04 (index 3) is named, and its insulation page gets a limit of 5. Clicking entry
        // 03 then stores 04 and selects 03, which gets a name of its own.
        WTestInput::ClickEntry(standard->lb_szabvany, 3);
        TypeName(*standard, "Negyedik");
        standard->tabctrl->Select(0);
        WTestInput::PressKey(standard->PageOfKind(1)->chk, ' ');
        WTestInput::TypeText(standard->PageOfKind(1)->textb_hatar, "5");
        WTestInput::ClickEntry(standard->lb_szabvany, 2);
        TypeName(*standard, "Harmadik");
        // Each command stores 03. Running it twice must not write 03's name into 04 or into any
        // other record.
        command.run(*standard, script);
        command.run(*standard, script);
        EXPECT_TRUE(script.Done());
        const SequenceRecords& records = *standard->records;
        // Only records 2 and 3 differ from blank: 03 has its name and no kinds, and 04 has its
        // name, mask 0x0002 and the limit 5.
        EXPECT_TRUE(SameRecords(records, [] {
            ParameterRecords expected{};
            for (SZABVANY& record : expected) record = SequenceOf("", 0);
            expected[2] = SequenceOf("Harmadik", 0);
            expected[3] = SequenceOf("Negyedik", 0x0002, {{1, 0, 0, 5}});
            return expected;
        }()));
        EXPECT_EQ(ListEntries(*standard)[2], "03-Harmadik      ");
        EXPECT_EQ(ListEntries(*standard)[3], "04-Negyedik      ");

        // Renaming the same sequence again and again keeps to its record.
        OpenFreshStandardEditor();
        // Each name is stored into record 0 before the next one is typed. Records 1 and 2 must
        // stay blank, and the list must not grow past SequenceCount entries.
        for (const char* name : {"A", "B", "C"}) {
            TypeName(*standard, name);
            command.run(*standard, script);
        }
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(SequenceNameBytes((*standard->records)[0]), "C" + std::string(SequenceNameLength - 1, ' '));
        EXPECT_EQ(SequenceNameBytes((*standard->records)[1]), std::string(SequenceNameLength, ' '));
        EXPECT_EQ(SequenceNameBytes((*standard->records)[2]), std::string(SequenceNameLength, ' '));
        EXPECT_EQ(ListEntries(*standard)[0], "01-C" + std::string(SequenceNameLength - 1, ' '));
        EXPECT_EQ(standard->lb_szabvany->Count(), SequenceCount);
    }
}

// A name the box shows from its start; a pasted name keeps its first line
// only, in the list, the file and what the instrument would get, and a paste
// the limit cuts is one step for Ctrl+Z.
TEST_F(ParameterCommandsTest, ANameIsShownFromItsStartAndAPasteKeepsItsFirstLine)
{
    // The name is converted to Windows-1250 for the file, and the box shows it in UTF-8.
    const ParameterRecords file = FileWhoseFirstSequenceIs(Utf8ToCp1250("ŐRSÉG-ÜTŐ-1234"));
    const std::string path = Put("nevek.smf", CurrentFileBytes(file));
    OpenInFreshEditor(path);
    EXPECT_EQ(standard->textb_nev->Text(), "ŐRSÉG-ÜTŐ-1234");
    EXPECT_EQ(standard->textb_nev->CaretPosition(), 0) << "the name's start shows";

    // A cell copied from a spreadsheet ends in a line break.
    WTestInput::PressKey(standard->textb_nev, 'A', true);
    // Only the first line of the pasted text is kept, so "ELSO" alone is left, without its line
    // break.
    WSetClipboardText("ELSO\nMASODIK\r\n");
    WTestInput::PressKey(standard->textb_nev, 'V', true);
    EXPECT_EQ(standard->textb_nev->Text(), "ELSO");
    ExpectFirstNameSaved(path, "ELSO");

    TypeName(*standard, "ABCDEFGHIJ");
    WSetClipboardText("12345");
    // Ten characters plus the five pasted leave room for only four under the 14-character limit,
    // so the paste gives "ABCDEFGHIJ1234". One Ctrl+Z undoes the whole cut paste.
    WTestInput::PressKey(standard->textb_nev, 'V', true);
    EXPECT_EQ(standard->textb_nev->Text(), "ABCDEFGHIJ1234");
    WTestInput::PressKey(standard->textb_nev, 'Z', true);
    EXPECT_EQ(standard->textb_nev->Text(), "ABCDEFGHIJ");
}

// An on-screen keyboard or a screen reader that sets the name through the
// accessibility interface puts it in as a paste: its first line, without
// control characters, in the box, the list, the saved file and the frame the
// instrument gets.
TEST_F(ParameterCommandsTest, ANameSetThroughAccessibilityKeepsItsFirstLineEverywhere)
{
    InstrumentSimulator instrument;
    ASSERT_TRUE(OpenLine(instrument));
    const std::string path = Put("felolvaso.smf", CurrentFileBytes(FileWhoseFirstSequenceIs("Regi")));
    OpenInFreshEditor(path);

    // The accessibility set keeps only the first line, "AT". The tab and everything after the line
    // break are dropped.
    ASSERT_TRUE(WTestAccessibility::SetTextContents(*standard->textb_nev, "AT\nSPI\tX"));
    EXPECT_EQ(standard->textb_nev->Text(), "AT");
    ExpectFirstNameSaved(path, "AT");

    DialogScript script;
    SendKey.run(*standard, script);
    EXPECT_TRUE(script.Done());
    // The expected frame pairs the renamed first record with the file's title as its set name.
    const Bytes frame = BuildStandardFrame(FileWhoseFirstSequenceIs("AT"), MakeFrameSetName("felolvaso"));
    ASSERT_TRUE(instrument.WaitForReceived(frame.size(), 10s, [] { RunMessageLoopFor(10ms); }));
    EXPECT_EQ(instrument.Received(), frame);
}

// Two copies chosen in the print dialog, into a PDF file: the printout's
// page twice, the second as the first.
TEST_F(ParameterCommandsTest, TwoCopiesChosenInTheDialogPrintTheParametersTwice)
{
    standard->ShowStandardEditor();
    const std::string pdf = (folder.Path() / "ketszer.pdf").string();
    DialogScript script;
    // The print dialog is answered with the PDF path and two copies. Each copy is one page, so the
    // letters read "AA".
    script.ExpectPrintDialog(WString(pdf), 2);
    script.ExpectInformation("A paraméterek nyomtatása elkezdődött.");
    WTestInput::PressKey(standard->lb_szabvany, 'P', true);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(PageLetters(PdfPagePictures(pdf)), "AA");
}

// A PDF file the disk cannot hold whole: the print failed, and the cut file
// is not left behind.
TEST_F(ParameterCommandsTest, PrintingOntoAFullDiskWarnsAndLeavesNoFile)
{
    standard->ShowStandardEditor();
    SmallDisk disk(8);
    SCOPED_TRACE(disk.How());
    DialogScript script;
    // The small disk cannot hold the whole PDF. The print must fail with a warning and leave no
    // file behind, which an empty Names() confirms.
    script.ExpectPrintDialog(WString(disk.File("parameterek.pdf")));
    script.ExpectWarning("Nem sikerült kinyomtatni a paramétereket.");
    WTestInput::PressKey(standard->lb_szabvany, 'P', true);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(disk.Names(), std::vector<std::string>{});
}

// The PDF file's text as it lies on the disk.
std::string FileText(const std::string& path)
{
    // Reads the file in binary, so the UTF-16 bytes of the title are compared exactly as they lie
    // on the disk.
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST_F(ParameterCommandsTest, PrintGoesToTheDialogsPdfAndCancelPrintsNothing)
{
    standard->ShowStandardEditor();
    const std::string pdf = (folder.Path() / "parameterek.pdf").string();
    {
        DialogScript script;
        // An empty answer cancels the print dialog, so PrintParameters returns false and no PDF is
        // created.
        script.ExpectPrintDialog("");
        EXPECT_FALSE(standard->PrintParameters());
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
    {
        DialogScript script;
        script.ExpectPrintDialog(WString(pdf));
        script.ExpectInformation("A paraméterek nyomtatása elkezdődött.");
        EXPECT_TRUE(standard->PrintParameters());
    }
    const std::string text = FileText(pdf);
    EXPECT_EQ(text.compare(0, 5, "%PDF-"), 0);
    // The document's name, as the PDF's title in UTF-16.
    std::string title = "\xFE\xFF";
    for (const char16_t c : std::u16string(u"KDV-520 méréssorozatok")) {
        title += static_cast<char>(c >> 8);
        title += static_cast<char>(c & 0xFF);
    }
    EXPECT_NE(text.find(title), std::string::npos) << "document name";
}

}  // namespace
