// The diagram commands in the running program: Ctrl+D, the tool button and
// the tree's context menu open or raise the selection's diagram; deleting a
// measurement closes its diagrams and takes them out of DiagramList; leaving
// with diagrams open ends cleanly with exit code 0.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "diagram/Diagram.h"
#include "measurement/Meres.h"
#include "platform/VirtualKeys.h"
#include "platform/WTestInput.h"
#include "support/InstrumentSimulator.h"
#include "support/MeasurementFakes.h"
#include "support/ProgramRun.h"
#include "support/SavedSettingsFile.h"

namespace {

using namespace std::chrono_literals;

constexpr int KeyD = 'D';

Bytes ReturnLossTransfer()
{
    TransferHeader h;
    h.memoryNumber = 3;
    h.kinds = Kind::ReturnLoss;
    return TransferBuilder(h).FrequencyRange(0, 10, 200, 80, 40).Build();
}

Bytes QualificationTransfer()
{
    TransferHeader h;
    h.memoryNumber = 12;
    h.qualification = 1;
    h.deviceName = "P\xE9" "cs";  // Windows-1250, as sent
    h.kinds = (1 << 3) | (1 << 8);
    return TransferBuilder(h).FrequencyRange(-400, 10, 30, 55).FrequencyRange(0, 10, 30, 1200, 600).Build();
}

std::size_t OpenDiagramWindows()
{
    std::size_t open = 0;
    for (WForm* form : WForm::LiveForms())
        if (dynamic_cast<Diagram*>(form)) ++open;
    return open;
}

class DiagramProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("KDV520_COM2", "/nonexistent/ttyS1", 1);
        TheMainForm->DeleteAllMeasurements();
    }
    void TearDown() override { unsetenv("KDV520_COM2"); }
    SavedSettingsFile settings;
    DialogScript script;
};

TEST_F(DiagramProgramTest, EveryDiagramCommandOpensTheSelectionsDiagramAndDeletingClosesThem)
{
    const int exitCode = RunProgram(script, [&] {
        WTreeView* tree = TheMainForm->tv_meres;
        // A failed check leaves the program, which would otherwise run on.
        const auto leave = [] { TheMainForm->item_Exit->Activate(); };
        Meres* returnLoss = AddSavedMeasurement(ReturnLossTransfer());
        WTestInput::PressKey(tree, KeyD, true);
        EXPECT_EQ(DiagramList.Count(), 1u);
        if (DiagramList.Count() != 1u) return leave();
        EXPECT_EQ(OpenDiagramWindows(), 1u);
        auto* first = static_cast<Diagram*>(DiagramList[0]);
        EXPECT_EQ(first->Caption(), "003. tároló - Hibakeresés (Reflexiós csillapítás) diagramja");
        // The tool button raises the same one.
        TheMainForm->pictbttn_diagram->ClickEvent.Fire();
        EXPECT_EQ(DiagramList.Count(), 1u);

        Meres* qualification = AddSavedMeasurement(QualificationTransfer());
        script.ExpectInformation("A kiválasztott méréshez nem tartozik diagram.");
        TheMainForm->item_Diagram->Activate();  // its own node names no block
        const WTreeNode root = tree->SelectedNode();
        tree->SelectNode(tree->FirstChild(root));
        TheMainForm->popup_Diagram->Activate();
        tree->SelectNode(tree->NextSibling(tree->FirstChild(root)));
        WTestInput::PressKey(tree, KeyD, true);
        EXPECT_EQ(DiagramList.Count(), 3u);
        if (DiagramList.Count() != 3u) return leave();
        EXPECT_EQ(OpenDiagramWindows(), 3u);
        EXPECT_EQ(static_cast<Diagram*>(DiagramList[2])->Caption(),
                  "012. tároló - Pécs - Vonali impedancia diagramja");
        EXPECT_EQ(static_cast<Diagram*>(DiagramList[1])->measurement, qualification);
        RunMessageLoopFor(50ms);  // they paint

        // The qualification's two diagrams go with it, one of them closed first.
        static_cast<Diagram*>(DiagramList[1])->Close();
        tree->SelectNode(root);
        WTestInput::PressKey(tree, VirtualKey::Delete);
        EXPECT_EQ(DiagramList.Count(), 1u);
        EXPECT_EQ(DiagramList[0], first);
        EXPECT_EQ(OpenDiagramWindows(), 1u);
        EXPECT_EQ(first->measurement, returnLoss);
        RunMessageLoopFor(50ms);
        EXPECT_TRUE(script.Done());

        // Leaving with a diagram open.
        leave();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(OpenDiagramWindows(), 0u);
}

}  // namespace
