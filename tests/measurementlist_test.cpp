// The main window's measurement commands end to end, offscreen, with a
// simulated instrument: receiving, the tree with its images and details,
// saving, opening, deleting, the memo box, the enable rules and the question
// before leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "link/Serial.h"
#include "link/Serial_wait.h"
#include "measurement/Meres.h"
#include "platform/WClipboard.h"
#include "platform/WCodePage.h"
#include "platform/WMessageBox.h"
#include "platform/VirtualKeys.h"
#include "platform/WTestInput.h"
#include "platform/WTimer.h"
#include "support/InstrumentSimulator.h"
#include "support/LogLineCapture.h"
#include "support/MeasurementFakes.h"
#include "support/ProgramRun.h"
#include "support/SavedSettingsFile.h"
#include "support/TempFolder.h"
#include "support/TransferBuilder.h"

namespace {

constexpr int KeyF = 'F';
constexpr int KeyS = 'S';
constexpr const char* ExitQuestion = "Vannak elmentetlen mérési eredmények. Valóban ki akar lépni?";

Bytes NoiseTransfer()
{
    TransferHeader h;
    h.memoryNumber = 7;
    h.kinds = Kind::LineNoise;
    return TransferBuilder(h).FrequencyRange(-300, 10, 20, -512).Build();
}

Bytes QualificationTransfer()
{
    TransferHeader h;
    h.memoryNumber = 1000;
    h.operatorHigh = 12;
    h.operatorLow = 34567;
    h.qualification = 1;
    h.deviceName = "Szeged \xE1llom\xE1s";
    h.kinds = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 11);
    h.failedKinds = 1 << 2;
    std::array<std::uint16_t, 10> distances{};
    std::array<std::int16_t, 10> reflections{};
    return TransferBuilder(h)
        .Insulation(100, 1, 2, 3)
        .Loop(200, 4, 5, 6)
        .FrequencyRange(-400, 10, 12, 0)
        .Tdr(6700, distances, reflections)
        .Build();
}

struct NodeView {
    std::string text;
    int image;
    int state;
    bool operator==(const NodeView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const NodeView& n)
{
    return out << "{\"" << n.text << "\", " << n.image << ", " << n.state << "}";
}

// The whole tree: each root followed by its children (indented).
std::vector<NodeView> Tree()
{
    WTreeView* tree = TheMainForm->tv_meres;
    std::vector<NodeView> nodes;
    for (WTreeNode root = tree->FirstRoot(); root; root = tree->NextSibling(root)) {
        nodes.push_back({tree->NodeText(root).Std(), tree->NodeImage(root), tree->NodeStateImage(root)});
        for (WTreeNode child = tree->FirstChild(root); child; child = tree->NextSibling(child))
            nodes.push_back({"  " + tree->NodeText(child).Std(), tree->NodeImage(child), tree->NodeStateImage(child)});
    }
    return nodes;
}

std::vector<std::string> Details()
{
    const MainForm* f = TheMainForm;
    return {f->textb_ido->Text().Std(), f->textb_proxi->Text().Std(), f->textb_saveinfo->Text().Std(),
            f->textb_memo->Text().Std()};
}

// Save selected, save all, delete enabled for 0, 1 and 2 measurements.
std::vector<bool> CommandStates()
{
    const MainForm* f = TheMainForm;
    return {f->pictbttn_save->IsEnabled(), f->item_Save->IsEnabled(), f->pictbttn_saveAll->IsEnabled(),
            f->item_SaveAll->IsEnabled(), f->pictbttn_delete->IsEnabled(), f->item_Delete->IsEnabled(),
            f->textb_memo->IsEnabled()};
}

std::string SelectedText()
{
    WTreeView* tree = TheMainForm->tv_meres;
    return tree->NodeText(tree->SelectedNode()).Std();
}

void ClickButton(WControl* button)
{
    WEventData data;
    data.source = button;
    button->ClickEvent.Fire(data);
}

class MeasurementListTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("KDV520_COM2", "/nonexistent/ttyS1", 1);
        TheMainForm->DeleteAllMeasurements();  // the one main window object outlives each run
    }
    void TearDown() override { unsetenv("KDV520_COM2"); }

    // The instrument sends the transfer, the user presses Ctrl+F and the wait
    // dialog ends once the bytes have come.
    void ReceiveByCtrlF(const Bytes& transfer)
    {
        ASSERT_TRUE(instrument.WaitForRawLine());
        script.ExpectModalForm("", true, 0, [&](const WShownDialog&) { instrument.Send(transfer, 300ms); });
        WTestInput::PressKey(TheMainForm->tv_meres, KeyF, true);
        ASSERT_TRUE(script.Done());
    }

    void ExpectExitQuestion(bool yes)
    {
        script.ExpectBox("Kérdés", ExitQuestion, WMessageBoxFlags::YesNo | WMessageBoxFlags::IconInformation,
                         yes ? IDYES : IDNO);
    }

    SavedSettingsFile settings;
    InstrumentSimulator instrument{1};
    DialogScript script;
    TempFolder folder;
};

// In the program the main window is the measurements' host: a measurement
// made outside a receive takes its link and is not marked unsaved.
TEST(MainWindowHost, NewMeasurementTakesTheMainWindowsMarkAndLink)
{
    ASSERT_EQ(MeasurementListHost::Current(), static_cast<MeasurementListHost*>(TheMainForm));
    Meres plain;
    EXPECT_FALSE(plain.unsaved);
    EXPECT_EQ(plain.serial, TheMainForm->link);
}

TEST_F(MeasurementListTest, ReceivedFaultFindingIsSelectedWithItsDetailsAndLeavingAsks)
{
    RunProgram(script, [&] {
        EXPECT_EQ(CommandStates(), (std::vector<bool>(7, false)));
        ReceiveByCtrlF(NoiseTransfer());
        EXPECT_EQ(Tree(), (std::vector<NodeView>{{"007. tároló - ***  Hibakeresés (Vonali zaj)", 1, 0}}));
        EXPECT_EQ(SelectedText(), "007. tároló - ***  Hibakeresés (Vonali zaj)");
        EXPECT_EQ(Details(), (std::vector<std::string>{"1998.11.30. 09:45", "-", "Kérem mentse el a filet", ""}));
        EXPECT_EQ(CommandStates(), (std::vector<bool>{true, true, false, false, true, true, true}));

        // Only Yes ends the program while a measurement is unsaved.
        ExpectExitQuestion(false);
        TheMainForm->item_Exit->Activate();
        RunMessageLoopFor(100ms);
        EXPECT_TRUE(TheMainForm->WindowExists());
        ExpectExitQuestion(true);
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

TEST_F(MeasurementListTest, QualificationSavedAllOpenedAgainAndDeleted)
{
    const std::string path = folder.File("proba.maf");
    RunProgram(script, [&] {
        ReceiveByCtrlF(QualificationTransfer());
        const std::vector<NodeView> qualification = {
            {"1000. tároló - ***  Szeged állomás", 0, 1},
            {"  Szigetelési ellenállás", 0, 2},
            {"  Hurokellenállás", 0, 1},
            {"  Beiktatási csillapítás", 1, 2},
        };
        EXPECT_EQ(Tree(), qualification);
        EXPECT_EQ(Details()[1], "1234567");
        // A child's selection shows its measurement.
        TheMainForm->tv_meres->SelectNode(TheMainForm->tv_meres->FirstChild(TheMainForm->tv_meres->FirstRoot()));
        EXPECT_EQ(TheMainForm->SelectedMeasurement(), TheMainForm->measurements[0]);
        EXPECT_EQ(Details()[0], "1998.11.30. 09:45");

        ReceiveByCtrlF(NoiseTransfer());
        EXPECT_EQ(CommandStates(), (std::vector<bool>(7, true)));
        // Roots are sorted by text.
        ASSERT_EQ(Tree().size(), 5u);
        EXPECT_EQ(Tree()[0].text, "007. tároló - ***  Hibakeresés (Vonali zaj)");

        // Save all under a name without extension: written as proba.maf.
        script.ExpectFileDialog("Mérések mentése...", folder.File("proba"));
        TheMainForm->item_SaveAll->Activate();
        ASSERT_TRUE(script.Done());
        EXPECT_TRUE(std::filesystem::exists(path));
        const std::vector<NodeView> saved = {
            {"007. tároló - Hibakeresés (Vonali zaj)", 1, 0},
            {"1000. tároló - Szeged állomás", 0, 1},
            {"  Szigetelési ellenállás", 0, 2},
            {"  Hurokellenállás", 0, 1},
            {"  Beiktatási csillapítás", 1, 2},
        };
        EXPECT_EQ(Tree(), saved);
        EXPECT_EQ(Details()[2], "proba");
        EXPECT_EQ(Details()[3], "proba.");
        EXPECT_EQ(LastResultFile.Text(), path);

        // Delete both with the Delete key: no question.
        WTestInput::PressKey(TheMainForm->tv_meres, VirtualKey::Delete);
        WTestInput::PressKey(TheMainForm->tv_meres, VirtualKey::Delete);
        EXPECT_TRUE(Tree().empty());
        EXPECT_EQ(TheMainForm->measurements.Count(), 0u);
        EXPECT_EQ(CommandStates(), (std::vector<bool>(7, false)));
        EXPECT_EQ(Details(), (std::vector<std::string>(4, "")));

        // Opened again: the same tree, nothing unsaved.
        script.ExpectFileDialog("Mérés(ek) beolvasása...", path);
        WTestInput::PressKey(TheMainForm->tv_meres, 'O', true);
        ASSERT_TRUE(script.Done());
        EXPECT_EQ(Tree(), saved);
        EXPECT_EQ(CommandStates(), (std::vector<bool>(7, true)));
        TheMainForm->item_Exit->Activate();  // no question: everything is saved
    });
    EXPECT_TRUE(script.Done());
}

// A save that takes the unsaved mark off a node moves it where a tree built
// anew would have it: equal texts in list order, the selection on the
// selected measurement's node.
TEST_F(MeasurementListTest, ASaveSortsTheTreeAgainByTheTextsWithoutMarks)
{
    RunProgram(script, [&] {
        ASSERT_TRUE(AddSavedMeasurement(QualificationTransfer()));
        ReceiveByCtrlF(QualificationTransfer());
        const std::vector<NodeView> children = {
            {"  Szigetelési ellenállás", 0, 2},
            {"  Hurokellenállás", 0, 1},
            {"  Beiktatási csillapítás", 1, 2},
        };
        const NodeView marked{"1000. tároló - ***  Szeged állomás", 0, 1};
        const NodeView saved{"1000. tároló - Szeged állomás", 0, 1};
        const auto tree = [&](const NodeView& first, const NodeView& second) {
            std::vector<NodeView> nodes{first};
            nodes.insert(nodes.end(), children.begin(), children.end());
            nodes.push_back(second);
            nodes.insert(nodes.end(), children.begin(), children.end());
            return nodes;
        };
        // The mark sorts first: the second measurement's node leads.
        EXPECT_EQ(Tree(), tree(marked, saved));
        ASSERT_EQ(TheMainForm->SelectedMeasurement(), TheMainForm->measurements[1]);

        script.ExpectFileDialog("Mérések mentése...", folder.File("masodik.maf"));
        TheMainForm->item_SaveAll->Activate();
        ASSERT_TRUE(script.Done());
        EXPECT_EQ(Tree(), tree(saved, saved));
        EXPECT_EQ(TheMainForm->SelectedMeasurement(), TheMainForm->measurements[1]);
        const WTreeView* view = TheMainForm->tv_meres;
        EXPECT_EQ(view->SelectedNode(), view->NextSibling(view->FirstRoot()));
        EXPECT_EQ(Details()[2], "masodik");
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

// A qualification measurement with two kind nodes, its operator 100 plus
// its memory number.
Bytes NumberedQualification(std::uint16_t memoryNumber)
{
    TransferHeader h;
    h.memoryNumber = memoryNumber;
    h.operatorLow = static_cast<std::uint16_t>(100 + memoryNumber);
    h.qualification = 1;
    h.deviceName = "Vonal";
    h.kinds = (1 << 1) | (1 << 2);
    return TransferBuilder(h).Insulation(100, 1, 2, 3).Loop(200, 4, 5, 6).Build();
}

// Whether the root or one of its kind nodes is selected, a delete takes the
// measurement and the tree selects the neighbour (the next root; the one
// before for the last): its SelectEvent shows the details, and the next
// delete takes that measurement. With the only one gone nothing is selected,
// and the next delete says so.
TEST_F(MeasurementListTest, ADeleteSelectsTheNeighbourWhichTheNextDeleteTakes)
{
    const struct {
        const char* name;
        int measurements;  // memory numbers 1, 2, ...; one root each, in that order
        int selected;      // the memory number whose node is selected
        bool kindNode;     // its first kind node rather than its root
        bool byMenu;       // the menu's delete command rather than the Delete key
        int next;          // the memory number selected after the delete; 0: none
    } cases[] = {
        {"a kind node", 3, 2, true, false, 3},
        {"a root", 3, 2, false, true, 3},
        {"the last root", 3, 3, false, false, 2},
        {"a kind node of the last root", 3, 3, true, true, 2},
        {"the only root", 1, 1, false, false, 0},
        {"a kind node of the only root", 1, 1, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TheMainForm->DeleteAllMeasurements();
        RunProgram(script, [&] {
            WTreeView* tree = TheMainForm->tv_meres;
            for (int n = 1; n <= c.measurements; ++n)
                EXPECT_TRUE(AddSavedMeasurement(NumberedQualification(static_cast<std::uint16_t>(n))));
            WTreeNode root = tree->FirstRoot();
            for (int n = 1; n < c.selected; ++n) root = tree->NextSibling(root);
            tree->SelectNode(c.kindNode ? tree->FirstChild(root) : root);
            const LogLineCapture log;
            if (c.byMenu) TheMainForm->item_Delete->Activate();
            else WTestInput::PressKey(tree, VirtualKey::Delete);
            EXPECT_EQ(TheMainForm->measurements.Count(), static_cast<std::size_t>(c.measurements - 1));

            // Checked without ASSERT: the steps must go on to the exit.
            const Meres* selected = TheMainForm->SelectedMeasurement();
            if (c.next == 0) {
                EXPECT_EQ(selected, nullptr);
                EXPECT_EQ(Details(), (std::vector<std::string>(4, "")));
                script.ExpectInformation("Nincs kiválasztott mérés. Nem tudok törölni.");
            } else {
                EXPECT_EQ(selected ? selected->header->memoryNumber : 0, c.next);
                const std::string text = WString::Format("%.3d. tároló - Vonal", c.next).Std();
                EXPECT_EQ(SelectedText(), text) << "the root";
                EXPECT_EQ(Details(), (std::vector<std::string>{"1998.11.30. 09:45", std::to_string(100 + c.next),
                                                               "Kérem mentse el a filet", ""}));
                EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
                    return line.starts_with(text + ": showDateAndMemo(");
                })) << "shown by the tree's SelectEvent";
            }
            WTestInput::PressKey(tree, VirtualKey::Delete);
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(TheMainForm->measurements.Count(), static_cast<std::size_t>(std::max(c.measurements - 2, 0)));
            for (const Meres* m : TheMainForm->measurements) EXPECT_NE(m->header->memoryNumber, c.next);
            TheMainForm->item_Exit->Activate();
        });
    }
}

TEST_F(MeasurementListTest, MemoEditMarksUnsavedAndTheToolButtonDeleteKeepsTheNeighboursMemo)
{
    RunProgram(script, [&] {
        ReceiveByCtrlF(NoiseTransfer());
        ReceiveByCtrlF(QualificationTransfer());
        // The qualification is selected: give it a memo, then the other one.
        WTestInput::TypeText(TheMainForm->textb_memo, "egy");
        WTreeView* tree = TheMainForm->tv_meres;
        tree->SelectNode(tree->FirstRoot());
        WTestInput::TypeText(TheMainForm->textb_memo, "kettő");
        EXPECT_EQ(TheMainForm->textb_memo->Text(), "kettő");
        EXPECT_EQ(TheMainForm->measurements[0]->memo, "kettő");
        EXPECT_EQ(TheMainForm->measurements[1]->memo, "egy");

        // A character Windows-1250 cannot hold becomes '?' as it is typed.
        tree->SelectNode(tree->NextSibling(tree->FirstRoot()));
        WTestInput::TypeText(TheMainForm->textb_memo, "€日");
        const WString shown = TheMainForm->textb_memo->Text();
        EXPECT_EQ(TheMainForm->measurements[1]->memo, shown);
        EXPECT_NE(shown.Std().find("€?"), std::string::npos) << shown.Std();
        EXPECT_EQ(shown.Std().find("日"), std::string::npos) << shown.Std();
        TheMainForm->textb_memo->SetText("egy");  // no change event: the memo stays
        EXPECT_EQ(TheMainForm->measurements[1]->memo, shown);
        TheMainForm->measurements[1]->memo = "egy";
        tree->SelectNode(tree->FirstRoot());

        script.ExpectFileDialog("Mérések mentése...", folder.File("elso.maf"));
        TheMainForm->item_SaveAll->Activate();
        EXPECT_FALSE(TheMainForm->measurements[0]->unsaved);

        // An edit of a saved measurement marks it again, in place.
        tree->SelectNode(tree->FirstRoot());
        WTestInput::TypeText(TheMainForm->textb_memo, "!");
        EXPECT_TRUE(TheMainForm->measurements[0]->unsaved);
        EXPECT_EQ(tree->NodeText(tree->FirstRoot()), "007. tároló - ***  Hibakeresés (Vonali zaj)");
        EXPECT_EQ(TheMainForm->measurements[0]->memo, TheMainForm->textb_memo->Text());
        EXPECT_NE(TheMainForm->measurements[0]->memo.Std().find('!'), std::string::npos);

        // The tool button deletes the selection; the neighbour's details show
        // and a save keeps its memo.
        ClickButton(TheMainForm->pictbttn_delete);
        ASSERT_EQ(TheMainForm->measurements.Count(), 1u);
        EXPECT_EQ(Details()[3], "elso.egy");
        script.ExpectFileDialog("1000. tároló - Szeged állomás mentése...", folder.File("masodik.MAF"));
        WTestInput::PressKey(TheMainForm->tv_meres, KeyS, true);
        ASSERT_TRUE(script.Done());
        EXPECT_TRUE(std::filesystem::exists(folder.File("masodik.MAF")));
        EXPECT_EQ(TheMainForm->measurements[0]->memo, "masodik.egy");
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

// A comment typed or pasted with characters Windows-1250 cannot hold: each
// becomes '?' where it was put in, the caret stays after it, undo takes the
// typing back as in any text box, and the file holds what the box shows
// behind the title the save puts in front.
TEST_F(MeasurementListTest, ACommentKeepsItsPlaceWhereACharacterBecomesAQuestionMark)
{
    const struct {
        std::vector<std::string> typed;  // "<n": n characters to the left
        std::string shown;
        int caret;
        std::string afterUndo;  // the same as for the text typed with '?'
    } cases[] = {
        {{"érpár 0,4 mm² réz"}, "érpár 0,4 mm? réz", 17, ""},
        {{"R=120Ω jó"}, "R=120? jó", 9, ""},
        {{"abcdef", "<3", "ж", "X"}, "abc?Xdef", 5, "abcdef"},
    };
    const auto type = [&](const std::vector<std::string>& pieces) {
        WTextBox* box = TheMainForm->textb_memo;
        box->SetText("");
        for (const std::string& piece : pieces) {
            if (!piece.starts_with("<")) WTestInput::TypeText(box, piece.c_str());
            else
                for (int i = std::stoi(piece.substr(1)); i > 0; --i) WTestInput::PressKey(box, VirtualKey::Left);
        }
    };
    RunProgram(script, [&] {
        ReceiveByCtrlF(NoiseTransfer());
        WTextBox* box = TheMainForm->textb_memo;
        const Meres* measurement = TheMainForm->measurements[0];
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE(c.shown);
            type(c.typed);
            EXPECT_EQ(box->Text().Std(), c.shown);
            EXPECT_EQ(box->CaretPosition(), c.caret);
            EXPECT_EQ(measurement->memo.Std(), c.shown);
            WTestInput::PressKey(box, 'Z', true);
            EXPECT_EQ(box->Text().Std(), c.afterUndo);
            EXPECT_EQ(measurement->memo.Std(), c.afterUndo);

            type(c.typed);
            const std::string title = "megjegyzes" + std::to_string(i);
            script.ExpectFileDialog("007. tároló - ***  Hibakeresés (Vonali zaj) mentése...",
                                    folder.File(title + ".maf"));
            TheMainForm->item_Save->Activate();
            EXPECT_TRUE(script.Done());
            const Bytes saved = ReadBytes(folder.File(title + ".maf"));
            const std::string expected = title + "." + Utf8ToCp1250(c.shown) + std::string(1, '\0');
            EXPECT_NE(std::string(saved.begin(), saved.end()).find(expected), std::string::npos);
        }

        // A paste at the end of a comment.
        box->SetText("mérés:");
        WTestInput::PressKey(box, VirtualKey::End);
        WSetClipboardText(" 2×0,4 mm², R=120Ω");
        WTestInput::PressKey(box, 'V', true);
        EXPECT_EQ(box->Text(), "mérés: 2×0,4 mm?, R=120?");
        EXPECT_EQ(box->CaretPosition(), 24);
        EXPECT_EQ(measurement->memo, "mérés: 2×0,4 mm?, R=120?");
        ExpectExitQuestion(true);
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

// A memo longer than the box's limit of 65535 characters, as a file may
// bring it: shown whole, or by its front when it is too long to lay out
// quickly (a line break counts once), at every selection; one letter typed
// at its front keeps all the rest, and a save writes the whole back. One
// line without a blank, and lines.
TEST_F(MeasurementListTest, AMemoLongerThanTheLimitIsKeptWholeThroughAnEditAndASave)
{
    constexpr std::size_t Shown = WTextBox::LongTextShownCharacters;
    constexpr std::size_t MemoBytes = 1 << 20;
    std::string lines;
    while (lines.size() < MemoBytes) lines += "sor\r\n";
    std::string longWords;
    while (longWords.size() < 70002 - 5) longWords += "hosszu ";
    longWords = longWords.substr(0, 70002 - 5) + " VEGE";
    const struct {
        const char* name;  // also the title it is saved under
        std::string memo;
        std::string shown;  // as Text() gives it: CR LF
    } cases[] = {
        {"hetvenezer", longWords, longWords},
        {"egysor", std::string(MemoBytes, 'k'), std::string(Shown, 'k')},
        {"sorok", lines, lines.substr(0, Shown / 4 * 5)},  // 4 characters a line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file;
        AppendText(file, "maf ");
        AppendNumber32(file, 2);
        for (const std::string& memo : {std::string("rovid"), c.memo}) {
            AppendNumber32(file, static_cast<std::uint32_t>(memo.size() + 1));
            AppendText(file, memo);
            file.push_back(0);
            const Bytes transfer = NoiseTransfer();
            AppendNumber32(file, static_cast<std::uint32_t>(transfer.size()));
            file.insert(file.end(), transfer.begin(), transfer.end());
        }
        const std::string path = folder.File("hosszu.maf");
        WriteBytes(path, file);
        TheMainForm->DeleteAllMeasurements();
        RunProgram(script, [&] {
            script.ExpectFileDialog("Mérés(ek) beolvasása...", path);
            WTestInput::PressKey(TheMainForm->tv_meres, 'O', true);
            ASSERT_TRUE(script.Done());
            ASSERT_EQ(TheMainForm->measurements.Count(), 2u);
            const Meres* longOne = TheMainForm->measurements[1];
            ASSERT_EQ(TheMainForm->SelectedMeasurement(), longOne);
            WTextBox* box = TheMainForm->textb_memo;
            EXPECT_EQ(box->Text().Std(), c.shown);
            EXPECT_EQ(longOne->memo.Std(), c.memo);

            WTreeView* tree = TheMainForm->tv_meres;
            const WTreeNode longNode = tree->SelectedNode();
            tree->SelectNode(tree->FirstRoot() == longNode ? tree->NextSibling(longNode) : tree->FirstRoot());
            EXPECT_EQ(box->Text(), "rovid");
            tree->SelectNode(longNode);
            EXPECT_EQ(box->Text().Std(), c.shown);

            WTestInput::PressKey(box, VirtualKey::Home, true);
            WTestInput::TypeText(box, "Ő");
            EXPECT_EQ(longOne->memo.Std(), "Ő" + c.memo);

            script.ExpectFileDialog("Mérések mentése...", folder.File(std::string(c.name) + ".maf"));
            TheMainForm->item_SaveAll->Activate();
            ASSERT_TRUE(script.Done());
            TheMainForm->item_Exit->Activate();
        });
        const Bytes saved = ReadBytes(folder.File(std::string(c.name) + ".maf"));
        const std::string savedText(saved.begin(), saved.end());
        EXPECT_NE(savedText.find(c.name + (".\xD5" + c.memo) + std::string(1, '\0')), std::string::npos);
    }
    EXPECT_TRUE(script.Done());
}

TEST_F(MeasurementListTest, OverwriteQuestionAndFailedSave)
{
    const std::string path = folder.File("regi.maf");
    WriteBytes(path, {'r', 'e', 'g', 'i'});
    RunProgram(script, [&] {
        ReceiveByCtrlF(NoiseTransfer());
        script.ExpectFileDialog("007. tároló - ***  Hibakeresés (Vonali zaj) mentése...", folder.File("regi"));
        script.ExpectQuestion(WString::Format("A '%s' fájl már létezik. Felülírjam?", path.c_str()), false);
        TheMainForm->item_Save->Activate();
        EXPECT_EQ(ReadBytes(path), (Bytes{'r', 'e', 'g', 'i'}));

        const std::string missing = folder.File("nincs/x.maf");
        script.ExpectFileDialog("007. tároló - ***  Hibakeresés (Vonali zaj) mentése...", missing);
        script.ExpectWarning(WString::Format("Nem sikerült felírni a '%s' fájlt.", missing.c_str()));
        script.ExpectWarning("Hiba történt az adatok mentése közben.");
        TheMainForm->item_Save->Activate();
        EXPECT_TRUE(TheMainForm->measurements[0]->unsaved);
        EXPECT_EQ(TheMainForm->measurements[0]->memo, "");

        script.ExpectFileDialog("Mérés(ek) beolvasása...", folder.File("nincs.maf"));
        script.ExpectWarning(WString::Format("Nincs ilyen fájl: '%s'.", folder.File("nincs.maf").c_str()));
        TheMainForm->item_Open->Activate();
        ExpectExitQuestion(true);
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

// A path may hold what looks like markup: its folder there and the file not,
// the warning names it as written (the dialog script also fails a box that
// would show other than its text).
TEST_F(MeasurementListTest, AMissingFileWhosePathLooksLikeMarkupIsNamedAsWritten)
{
    const std::string missing = folder.File("<b><u>nagy</u></b>&lt;x.maf");
    std::filesystem::create_directories(std::filesystem::path(missing).parent_path());
    RunProgram(script, [&] {
        script.ExpectFileDialog("Mérés(ek) beolvasása...", missing);
        script.ExpectWarning("Nincs ilyen fájl: '" + folder.Path().string() + "/<b><u>nagy</u></b>&lt;x.maf'.");
        WTestInput::PressKey(TheMainForm->tv_meres, 'O', true);
        ASSERT_TRUE(script.Done());
        EXPECT_TRUE(Tree().empty());
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

// Line noise that came while nobody waited fills the program's queue and
// the device behind it; the receive starts with empty input, so the good
// transfer after it is listed.
TEST_F(MeasurementListTest, NoiseWhileIdleDoesNotSpoilTheNextTransfer)
{
    RunProgram(script, [&] {
        ASSERT_TRUE(instrument.WaitForRawLine());
        instrument.Send(PatternBytes(40000, 7));
        Serial& serial = *TheMainForm->serial;
        ASSERT_TRUE(WaitUntil([&] { return serial.bytesInQueue() == serial.inQueueSize; }));
        RunMessageLoopFor(100ms);  // the rest waits in the device
        ReceiveByCtrlF(NoiseTransfer());
        EXPECT_EQ(Tree(), (std::vector<NodeView>{{"007. tároló - ***  Hibakeresés (Vonali zaj)", 1, 0}}));
        ExpectExitQuestion(true);
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

// A bridge that forwards the whole transfer and then closes the line: the
// measurement is listed; the next receive finds the line gone and says why.
TEST_F(MeasurementListTest, TransferBeforeAHangUpIsListedAndTheNextReceiveNamesTheReason)
{
    RunProgram(script, [&] {
        ASSERT_TRUE(instrument.WaitForRawLine());
        Serial& serial = *TheMainForm->serial;
        const Bytes transfer = NoiseTransfer();
        WTimer hangUp;
        hangUp.TimerEvent.Connect([&](WEventData&) {
            EXPECT_TRUE(WaitUntil([&] { return serial.bytesInQueue() == transfer.size(); }));
            instrument.HangUp();
            return false;
        });
        script.ExpectModalForm("", true, 0, [&](const WShownDialog&) {
            instrument.Send(transfer);
            hangUp.Start(100, false);
        });
        WTestInput::PressKey(TheMainForm->tv_meres, KeyF, true);
        ASSERT_TRUE(script.Done());
        EXPECT_EQ(Tree(), (std::vector<NodeView>{{"007. tároló - ***  Hibakeresés (Vonali zaj)", 1, 0}}));

        WTimer cancel;
        Serial_wait* wait = nullptr;
        cancel.TimerEvent.Connect([&](WEventData&) {
            WEventData data;
            data.source = wait->cb_1;
            wait->cb_1->ClickEvent.Fire(data);
            return false;
        });
        script.ExpectModalForm("", true, 0, [&](const WShownDialog& shown) {
            wait = dynamic_cast<Serial_wait*>(shown.form);
            cancel.Start(600, false);
        });
        script.ExpectWarning("Nem sikerült olvasni a soros portról:\nAz eszköz nem áll rendelkezésre (-10).");
        WTestInput::PressKey(TheMainForm->tv_meres, KeyF, true);
        ASSERT_TRUE(script.Done());
        EXPECT_EQ(TheMainForm->measurements.Count(), 1u);
        ExpectExitQuestion(true);
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

}  // namespace
