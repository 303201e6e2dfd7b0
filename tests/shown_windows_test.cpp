// What the windows a user opens, closes and opens again beside others show on
// a real X display, read back from the server where the window lies on the
// screen: a diagram with its plot, its buttons and its status bar, a report
// and an editor with their controls; which window has the keyboard and lies
// above which once a dialog and a box over the editor are answered; with a
// window manager and without one. The commands' keys go through the server
// as a keyboard's do, so that the window manager places and focuses each new
// window as it does for a user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "diagram/Diagram.h"
#include "editor/Name_Warning.h"
#include "editor/Standard.h"
#include "measurement/Meres.h"
#include "platform/VirtualKeys.h"
#include "platform/WTestInput.h"
#include "platform/WTestResponder.h"
#include "platform/WTestScreen.h"
#include "platform/WTimer.h"
#include "platform/WToolkit.h"
#include "report/Record.h"
#include "support/ProgramRun.h"
#include "support/RealDisplay.h"
#include "support/SavedSettingsFile.h"
#include "support/TransferBuilder.h"

namespace {

// How long a window may take to be exposed on a busy machine.
constexpr int ExposeWaitMs = 10000;
// The diagram's plot area, as its drawing fills it.
constexpr WColor PlotAreaColour = WRgb(255, 255, 223);
// A share of black this large is a control the window never painted.
constexpr double MostlyBlack = 0.5;
// The plot area covers far more of the picture box than this.
constexpr double SomePlotArea = 0.1;
// Looks at a window before its step fails, each after the window's events
// have settled.
constexpr int Looks = 5;
// How often a test looks whether the window it waits for has come.
constexpr int PollMs = 20;

Bytes FaultFindingCrosstalk()
{
    TransferHeader h = FaultFindingHeader(Kind::FarEndCrosstalk);
    h.memoryNumber = 4;
    return TransferBuilder(h).FrequencyRange(300, 10, 200, 450, 200).Build();
}

Bytes FaultFindingLineVoltage()
{
    TransferHeader h = FaultFindingHeader(Kind::LineVoltage);
    h.memoryNumber = 5;
    return TransferBuilder(h).LineVoltage(-1234, 1234, 50).Build();
}

Bytes QualificationOneFiveNine()
{
    TransferHeader h = QualificationHeader((1u << Kind::Insulation) | (1u << Kind::FarEndCrosstalk) |
                                           (1u << Kind::SignalToNoise));
    h.memoryNumber = 6;
    return TransferBuilder(h)
        .Insulation(100, 500, 600, 700)
        .FrequencyRange(300, 10, 200, 450, 200)
        .FrequencyRange(200, 10, 200, 300, 100)
        .Build();
}

struct Share {
    double black = 0;
    double plot = 0;
    int colours = 0;
};

// What share of the rectangle's pixels is black, or of the plot colour, and
// how many colours it holds (up to a few).
Share ShareOf(const WBitmap& shot, const WTestScreen::DeviceRect& r)
{
    constexpr int EnoughColours = 8;
    Share share;
    long all = 0, black = 0, plot = 0;
    std::vector<WColor> seen;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const WColor pixel = shot.PixelAt(x, y);
            ++all;
            if (pixel == WBlack) ++black;
            if (pixel == PlotAreaColour) ++plot;
            if (seen.size() < EnoughColours && std::find(seen.begin(), seen.end(), pixel) == seen.end())
                seen.push_back(pixel);
        }
    if (all == 0) return share;
    share.black = static_cast<double>(black) / all;
    share.plot = static_cast<double>(plot) / all;
    share.colours = static_cast<int>(seen.size());
    return share;
}

class ShownWindows : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (!TheRealDisplay().Ready()) GTEST_SKIP() << "no real display: " << TheRealDisplay().Problem();
        if (WithWindowManager()) {
            const std::string why = TheRealDisplay().StartWindowManager();
            if (!why.empty()) GTEST_SKIP() << "no window manager: " << why;
        } else {
            TheRealDisplay().StopWindowManager();
        }
        const std::string why = TheRealDisplay().InputProblem();
        if (!why.empty()) GTEST_SKIP() << "no real keyboard input: " << why;
        TheMainForm->DeleteAllMeasurements();
    }
    void TearDown() override { TheRealDisplay().StopWindowManager(); }

    bool WithWindowManager() const { return GetParam(); }

    // What is wrong with the shown pixels, one line each; empty when nothing.
    using Check = std::function<std::string(const WBitmap&)>;

    // Looks at the form as the screen shows it until the check finds nothing
    // wrong; a window a busy server has not shown yet gets further looks, a
    // window never painted fails every one. The last look is kept as a PNG
    // beside the test's output when the step fails.
    void ExpectShown(WForm* form, const std::string& step, const Check& check)
    {
        ASSERT_NE(form, nullptr) << step;
        ASSERT_TRUE(form->WindowExists()) << step;
        std::unique_ptr<WBitmap> shot;
        std::string wrong;
        for (int look = 0; look < Looks; ++look) {
            shot = WTestScreen::GrabShown(form, ExposeWaitMs);
            ASSERT_NE(shot, nullptr) << step << ": no window";
            wrong = check(*shot);
            if (wrong.empty()) return;
        }
        ADD_FAILURE() << step << ":\n" << wrong;
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        const std::string file = testing::TempDir() + "shown_" + name + "_" + std::to_string(++kept_) + ".png";
        WTestScreen::SavePng(*shot, file.c_str());
        std::cout << step << ": the window as shown is in " << file << "\n";
    }

    // The diagram as shown: its plot, each of its buttons with its icon, its
    // status bar; none of them black.
    void ExpectDiagramShown(Diagram* diagram, const std::string& step)
    {
        ExpectShown(diagram, step, [diagram](const WBitmap& shot) {
            std::string wrong;
            const Share plot = ShareOf(shot, WTestScreen::PlaceInForm(diagram->pic));
            if (plot.black >= MostlyBlack) wrong += "the picture box is black\n";
            if (plot.plot <= SomePlotArea) wrong += "no plot area in the picture box\n";
            for (WControl* button : {static_cast<WControl*>(diagram->pictbttn_arrange),
                                     static_cast<WControl*>(diagram->pictbttn_print),
                                     static_cast<WControl*>(diagram->pictbttn_help)}) {
                const Share shown = ShareOf(shot, WTestScreen::PlaceInForm(button));
                if (shown.black >= MostlyBlack) wrong += "a button is black\n";
                if (shown.colours <= 2) wrong += "a button shows no icon\n";
            }
            if (ShareOf(shot, WTestScreen::PlaceInForm(diagram->statusBar)).black >= MostlyBlack)
                wrong += "the status bar is black\n";
            return wrong;
        });
    }

    // Any form as shown: its window and each named control not black.
    void ExpectFormShown(WForm* form, std::vector<WControl*> controls, const std::string& step)
    {
        ExpectShown(form, step, [controls](const WBitmap& shot) {
            std::string wrong;
            if (ShareOf(shot, {0, 0, shot.Width(), shot.Height()}).black >= MostlyBlack)
                wrong += "the window is black\n";
            for (WControl* control : controls) {
                if (!control) {
                    wrong += "a control is missing\n";
                    continue;
                }
                const Share shown = ShareOf(shot, WTestScreen::PlaceInForm(control));
                if (shown.black >= MostlyBlack) wrong += "a control is black\n";
                if (shown.colours <= 1) wrong += "a control shows nothing\n";
            }
            return wrong;
        });
    }

    SavedSettingsFile settings;
    DialogScript script;

private:
    int kept_ = 0;
};

WTreeNode RootOf(const Meres* m)
{
    WTreeView* tree = TheMainForm->tv_meres;
    for (WTreeNode root = tree->FirstRoot(); root; root = tree->NextSibling(root))
        if (tree->NodeData(root) == reinterpret_cast<std::intptr_t>(m)) return root;
    return WTreeNode();
}

WTreeNode KindNodeOf(const Meres* m, MeasurementKind kind)
{
    WTreeView* tree = TheMainForm->tv_meres;
    const WTreeNode root = RootOf(m);
    for (WTreeNode child = tree->FirstChild(root); child; child = tree->NextSibling(child))
        if (tree->NodeData(child) == static_cast<std::intptr_t>(kind)) return child;
    return WTreeNode();
}

Diagram* DiagramOf(Meres* m, MeasurementKind kind)
{
    FrequencyBlock* block = m->KindFrequencyBlock(kind);
    return block ? static_cast<Diagram*>(block->diagram) : nullptr;
}

// The user's way to a command of the main window: back to it (a click on it,
// which activates it), then the command's keys; the loop runs until the
// window the command opens is up.
void PressOnMainWindow(const char* keys, const std::function<bool()>& opened)
{
    std::string why = TheRealDisplay().Activate(WTestScreen::NativeWindow(TheMainForm));
    if (why.empty()) why = TheRealDisplay().PressKeys(keys);
    EXPECT_TRUE(why.empty()) << why;
    WTestScreen::RunEventsUntil(ExposeWaitMs, opened);
}

bool IsOpen(WForm* form)
{
    return form && form->WindowExists() && form->IsVisible();
}

// Selects the node and presses Ctrl+D, as the user does.
Diagram* DrawDiagram(WTreeNode node, Meres* m, MeasurementKind kind)
{
    TheMainForm->tv_meres->SelectNode(node);
    Diagram* before = DiagramOf(m, kind);
    const bool wasOpen = IsOpen(before);
    // An open one is raised: the grab's settling lets the keys arrive.
    PressOnMainWindow("ctrl+d", [&] { return wasOpen || IsOpen(DiagramOf(m, kind)); });
    return DiagramOf(m, kind);
}

struct Measurements {
    Meres* crosstalk = nullptr;
    Meres* lineVoltage = nullptr;
    Meres* qualification = nullptr;
};

Measurements AddThree()
{
    return {AddSavedMeasurement(FaultFindingCrosstalk()), AddSavedMeasurement(FaultFindingLineVoltage()),
            AddSavedMeasurement(QualificationOneFiveNine())};
}

// The qualification's kind-5 and kind-9 diagrams open, one of them closed
// with its close box and opened again; then the fault-finding diagram.
TEST_P(ShownWindows, EveryDiagramShowsItsPlotAfterAnotherWasClosedAndOpenedAgain)
{
    for (const MeasurementKind reopened : {Kind::SignalToNoise, Kind::FarEndCrosstalk}) {
        SCOPED_TRACE(testing::Message() << "kind " << reopened << " closed and opened again");
        RunProgram(script, [&] {
            const Measurements m = AddThree();
            ExpectDiagramShown(DrawDiagram(KindNodeOf(m.qualification, Kind::FarEndCrosstalk), m.qualification,
                                           Kind::FarEndCrosstalk),
                               "kind 5 of the qualification");
            ExpectDiagramShown(
                DrawDiagram(KindNodeOf(m.qualification, Kind::SignalToNoise), m.qualification, Kind::SignalToNoise),
                "kind 9 of the qualification");
            WTestInput::ClickCloseBox(DiagramOf(m.qualification, reopened));
            ExpectDiagramShown(DrawDiagram(KindNodeOf(m.qualification, reopened), m.qualification, reopened),
                               "opened again");
            ExpectDiagramShown(DrawDiagram(RootOf(m.crosstalk), m.crosstalk, Kind::FarEndCrosstalk),
                               "the fault-finding diagram after it");
            TheMainForm->item_Exit->Activate();
        });
        TheMainForm->DeleteAllMeasurements();
    }
}

// The fault-finding and kind-9 diagrams open, kind 9 closed and opened
// again, then kind 5; each then printed, arranged and raised again.
TEST_P(ShownWindows, DiagramsStayShownThroughPrintingArrangingAndRaising)
{
    RunProgram(script, [&] {
        const Measurements m = AddThree();
        Diagram* crosstalk = DrawDiagram(RootOf(m.crosstalk), m.crosstalk, Kind::FarEndCrosstalk);
        ExpectDiagramShown(crosstalk, "the fault-finding diagram");
        const WTreeNode nine = KindNodeOf(m.qualification, Kind::SignalToNoise);
        ExpectDiagramShown(DrawDiagram(nine, m.qualification, Kind::SignalToNoise), "kind 9");
        WTestInput::ClickCloseBox(DiagramOf(m.qualification, Kind::SignalToNoise));
        Diagram* signalNoise = DrawDiagram(nine, m.qualification, Kind::SignalToNoise);
        ExpectDiagramShown(signalNoise, "kind 9 opened again");
        const WTreeNode five = KindNodeOf(m.qualification, Kind::FarEndCrosstalk);
        Diagram* farEnd = DrawDiagram(five, m.qualification, Kind::FarEndCrosstalk);
        ExpectDiagramShown(farEnd, "kind 5 after it");

        const std::string pdf = testing::TempDir() + "shown_diagram.pdf";
        script.ExpectPrintDialog(pdf.c_str());
        script.ExpectInformation("A diagram nyomtatása elkezdődött.");
        farEnd->pictbttn_print->ClickEvent.Fire();
        ExpectDiagramShown(farEnd, "kind 5 after printing");

        farEnd->pictbttn_arrange->ClickEvent.Fire();
        for (Diagram* d : {crosstalk, signalNoise, farEnd}) ExpectDiagramShown(d, "after arranging");

        ExpectDiagramShown(DrawDiagram(RootOf(m.crosstalk), m.crosstalk, Kind::FarEndCrosstalk),
                           "the fault-finding diagram raised by a second Ctrl+D");
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

Record* ReportOf(Meres* m)
{
    return dynamic_cast<Record*>(m->record);
}

// Selects the measurement's node and presses Ctrl+J.
Record* OpenReport(Meres* m)
{
    TheMainForm->tv_meres->SelectNode(RootOf(m));
    PressOnMainWindow("ctrl+j", [m] { return IsOpen(ReportOf(m)); });
    return ReportOf(m);
}

// Ctrl+M or Ctrl+T: the editor of that mode.
Standard* OpenEditor(const char* keys, Standard* editor)
{
    PressOnMainWindow(keys, [editor] { return IsOpen(editor); });
    return editor;
}

TEST_P(ShownWindows, ReportsShowAfterAnotherWasClosedAndOpenedAgain)
{
    const auto expectReport = [this](Meres* m, const std::string& step) {
        Record* report = OpenReport(m);
        ExpectFormShown(report, {report ? report->rtb : nullptr}, step);
    };
    RunProgram(script, [&] {
        const Measurements m = AddThree();
        expectReport(m.qualification, "the qualification's report");
        expectReport(m.lineVoltage, "the line voltage's report");
        WTestInput::ClickCloseBox(ReportOf(m.lineVoltage));
        expectReport(m.lineVoltage, "opened again");
        expectReport(m.crosstalk, "a third report after it");
        // A diagram beside the reports, after one was closed and opened again.
        ExpectDiagramShown(DrawDiagram(RootOf(m.crosstalk), m.crosstalk, Kind::FarEndCrosstalk),
                           "a diagram after the reports");
        TheMainForm->item_Exit->Activate();
    });
}

TEST_P(ShownWindows, EditorsShowAfterAnotherWasClosedAndOpenedAgain)
{
    const auto expectEditor = [this](const char* keys, Standard* editor, const std::string& step) {
        OpenEditor(keys, editor);
        ExpectFormShown(editor, {editor->lb_szabvany, editor->tabctrl}, step);
    };
    RunProgram(script, [&] {
        const Measurements m = AddThree();
        ExpectDiagramShown(DrawDiagram(RootOf(m.crosstalk), m.crosstalk, Kind::FarEndCrosstalk), "a diagram first");
        expectEditor("ctrl+m", TheStandardEditor, "the standard editor");
        expectEditor("ctrl+t", TheTestEditor, "the test editor");
        WTestInput::ClickCloseBox(TheTestEditor);
        expectEditor("ctrl+t", TheTestEditor, "the test editor opened again");
        WTestInput::ClickCloseBox(TheStandardEditor);
        expectEditor("ctrl+m", TheStandardEditor, "the standard editor opened again");
        Record* report = OpenReport(m.qualification);
        ExpectFormShown(report, {report ? report->rtb : nullptr}, "a report after them");
        ExpectDiagramShown(DrawDiagram(KindNodeOf(m.qualification, Kind::SignalToNoise), m.qualification,
                                       Kind::SignalToNoise),
                           "a diagram after them");
        TheMainForm->item_Exit->Activate();
    });
}

// On X the middle button pastes the selection: into the sequence name, as
// any paste, its first line only and one step for Ctrl+Z, also in a name the
// user emptied before.
TEST_P(ShownWindows, TheMiddleButtonPastesTheSelectionsFirstLineIntoTheName)
{
    RunProgram(script, [&] {
        Standard* editor = OpenEditor("ctrl+m", TheStandardEditor);
        ASSERT_NE(editor, nullptr);
        editor->textb_nev->SetText("");
        ASSERT_TRUE(WTestInput::SetSelectionText("ELSO\nMASODIK\n"));
        WTestInput::MiddleClick(editor->textb_nev, 5, 5);
        EXPECT_EQ(editor->textb_nev->Text(), "ELSO");
        WTestInput::PressKey(editor->textb_nev, 'Z', true);
        EXPECT_EQ(editor->textb_nev->Text(), "");

        WTestInput::TypeText(editor->textb_nev, "KLMNOP");
        WTestInput::PressKey(editor->textb_nev, 'A', true);
        WTestInput::PressKey(editor->textb_nev, VirtualKey::Back);
        // Selecting all made the name the selection.
        ASSERT_TRUE(WTestInput::SetSelectionText("XY\n"));
        WTestInput::MiddleClick(editor->textb_nev, 5, 5);
        EXPECT_EQ(editor->textb_nev->Text(), "XY");
        WTestInput::PressKey(editor->textb_nev, 'Z', true);
        EXPECT_EQ(editor->textb_nev->Text(), "");
        WTestInput::PressKey(editor->textb_nev, 'Z', true);
        EXPECT_EQ(editor->textb_nev->Text(), "KLMNOP");
        TheMainForm->item_Exit->Activate();
    });
}

// Whether upper lies above lower in the stack, bottom first; false when
// either is not shown.
bool Above(const std::vector<unsigned long>& stack, unsigned long upper, unsigned long lower)
{
    const auto u = std::find(stack.begin(), stack.end(), upper);
    const auto l = std::find(stack.begin(), stack.end(), lower);
    return u != stack.end() && l != stack.end() && u > l;
}

Name_Warning* ShownNameWarning()
{
    for (WForm* form : WForm::LiveForms())
        if (auto* dialog = dynamic_cast<Name_Warning*>(form); dialog && dialog->IsVisible()) return dialog;
    return nullptr;
}

// While it lives, no script answers the dialogs and boxes: they come up on
// the screen and the user's keys answer them.
class AnsweredByTheUser {
public:
    AnsweredByTheUser() : script_(WTestResponder::Install(nullptr)) {}
    ~AnsweredByTheUser() { WTestResponder::Install(script_); }
    AnsweredByTheUser(const AnsweredByTheUser&) = delete;
    AnsweredByTheUser& operator=(const AnsweredByTheUser&) = delete;

private:
    WTestResponder* script_;
};

// The send button of the standard editor with its file untitled: the name
// warning, then the box that says the data went, each come up over the
// editor and are answered with Enter. The main window stays below the
// editor all the while, and the editor has the keyboard again at the end,
// so that a further Enter goes to the editor, not to the main window.
TEST_P(ShownWindows, TheSendButtonsWarningAndBoxGiveTheKeyboardBackToTheEditor)
{
    RealDisplay& display = TheRealDisplay();
    const auto sendFromTheEditor = [&](Standard* editor) {
        const unsigned long mainWindow = WTestScreen::NativeWindow(TheMainForm);
        const unsigned long editorWindow = WTestScreen::NativeWindow(editor);
        std::string mainRaised;  // when the main window was first seen above the editor
        const auto watchStacking = [&](const char* when) {
            if (mainRaised.empty() && !Above(display.StackingOrder(), editorWindow, mainWindow)) mainRaised = when;
        };
        const auto waitUntilActive = [&](unsigned long window, const char* when) {
            WTestScreen::RunEventsUntil(ExposeWaitMs, [&] {
                watchStacking(when);
                return display.ActiveWindow() == window;
            });
            return display.ActiveWindow() == window;
        };
        const auto named = [&](unsigned long window) {
            return window ? "\"" + display.Title(window) + "\"" : std::string("none");
        };
        EXPECT_EQ(display.Activate(editorWindow), "");
        if (!waitUntilActive(editorWindow, "before the send button")) {
            ADD_FAILURE() << "the editor never became the active window";
            return;
        }

        AnsweredByTheUser user;
        WTimer inWarning;
        WTimer inBox;
        unsigned long warningWindow = 0;
        std::string boxTitle;
        inWarning.TimerEvent.Connect([&](WEventData&) {
            Name_Warning* warning = ShownNameWarning();
            if (!warning) return true;
            inWarning.Stop();
            warningWindow = WTestScreen::NativeWindow(warning);
            EXPECT_TRUE(waitUntilActive(warningWindow, "while the name warning showed"))
                << "the name warning has the keyboard; the active window is " << named(display.ActiveWindow());
            // Its OK button has the focus: Enter presses it.
            EXPECT_EQ(display.PressKeys("Return"), "");
            return true;
        });
        // Any other window of ours that takes the keyboard is the box; it
        // is answered even when the warning never came, so the test ends.
        inBox.TimerEvent.Connect([&](WEventData&) {
            watchStacking("while the box came up");
            const unsigned long active = display.ActiveWindow();
            if (active == 0 || active == editorWindow || active == mainWindow || active == warningWindow) return true;
            if (Name_Warning* warning = ShownNameWarning(); warning && active == WTestScreen::NativeWindow(warning))
                return true;
            inBox.Stop();
            boxTitle = display.Title(active);
            EXPECT_EQ(display.PressKeys("Return"), "");
            return true;
        });
        inWarning.Start(PollMs);
        inBox.Start(PollMs);
        const WTestScreen::DeviceRect send = WTestScreen::PlaceInForm(editor->pictbttn_send);
        EXPECT_EQ(display.Click(editorWindow, (send.left + send.right) / 2, (send.top + send.bottom) / 2), "");
        WTestScreen::RunEventsUntil(ExposeWaitMs, [&] { return !boxTitle.empty(); });
        EXPECT_NE(warningWindow, 0u) << "the name warning came up";
        EXPECT_EQ(boxTitle, "Információ") << "the box that the data went came up and had the keyboard";

        EXPECT_TRUE(waitUntilActive(editorWindow, "after the box"))
            << "the active window is " << named(display.ActiveWindow()) << ", not the editor";
        EXPECT_TRUE(Above(display.StackingOrder(), editorWindow, mainWindow)) << "the editor is above the main window";
        EXPECT_EQ(mainRaised, "") << "the main window was raised above the editor";
    };
    RunProgram(script, [&] {
        Standard* editor = OpenEditor("ctrl+m", TheStandardEditor);
        if (IsOpen(editor)) sendFromTheEditor(editor);
        else ADD_FAILURE() << "no standard editor";
        TheMainForm->item_Exit->Activate();
    });
}

INSTANTIATE_TEST_SUITE_P(RealDisplay, ShownWindows, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

}  // namespace

// The display comes up before the toolkit, which then draws on it.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Offscreen unless the display comes up; listing the tests needs none.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!GTEST_FLAG_GET(list_tests)) TheRealDisplay();
    WToolkitScope toolkit(argc, argv);
    return RUN_ALL_TESTS();
}
