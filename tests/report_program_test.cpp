// The report from the main window: its menu item, context menu item, tool
// button, Ctrl+J and a double click on the tree open the selected
// measurement's report; the program ends with report windows open.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/MainForm.h"
#include "measurement/Meres.h"
#include "platform/WLayoutCheck.h"
#include "platform/WTestInput.h"
#include "report/Record.h"
#include "support/ProgramRun.h"
#include "support/SavedSettingsFile.h"
#include "support/TransferBuilder.h"

namespace {

// Pressed with the control flag set, this key is Ctrl+J.
constexpr int KeyJ = 'J';

// Takes a transfer through the steps of a received one: raw bytes and their full count, decoding,
// the list, the command states, then the tree. The tests below then take the selected node as the
// new measurement's root.
Meres* AddMeasurement(const Bytes& transfer)
{
    auto* m = new Meres;
    m->raw = transfer;
    m->rawCount = static_cast<int>(transfer.size());
    EXPECT_TRUE(m->DecodeTransfer());
    TheMainForm->measurements.Add(m);
    TheMainForm->UpdateCommandStates();
    TheMainForm->AddMeasurementToTree(m, false);
    return m;
}

Record* ReportOf(Meres* m)
{
    // dynamic_cast yields null when the measurement's record is not a Record.
    return dynamic_cast<Record*>(m->record);
}

std::string Join(const std::vector<WString>& faults)
{
    std::string all;
    for (const WString& fault : faults) all += fault.Std() + "\n";
    return all;
}

class ReportFromMainWindow : public testing::Test {
protected:
    // The main form is global and shared by every test, so its measurements are cleared before
    // each one.
    void SetUp() override { TheMainForm->DeleteAllMeasurements(); }
    SavedSettingsFile settings;
    DialogScript script;
};

TEST_F(ReportFromMainWindow, EveryReportCommandOpensTheSelectedMeasurementsReport)
{
    RunProgram(script, [&] {
        TransferBuilder q(QualificationHeader((1u << Kind::Insulation) | (1u << Kind::Loop)));
        q.Insulation(100, 1, 2, 3).Loop(200, 4, 5, 6);
        Meres* qualification = AddMeasurement(q.Build());
        ASSERT_NE(ReportOf(qualification), nullptr);
        WTreeView* tree = TheMainForm->tv_meres;
        const WTreeNode root = tree->SelectedNode();
        const WString caption = tree->NodeText(root) + " jegyzőkönyve";

        WTestInput::PressKey(tree, KeyJ, true);
        Record* record = ReportOf(qualification);
        ASSERT_TRUE(record->WindowExists());
        EXPECT_EQ(record->Caption(), caption);
        EXPECT_NE(record->rtb->PlainText().Std().find("Hurokellenállás"), std::string::npos);
        // The open report window is checked for layout faults; on failure, Join lists each fault
        // on its own line.
        const std::vector<WString> faults = WFindLayoutFaults(*record);
        EXPECT_TRUE(faults.empty()) << Join(faults);
        // Each command below must reopen a closed window, so WindowExists shows that this command
        // is the one that opened it.
        record->DestroyWindow();

        // A kind node opens its measurement's report, captioned by the root.
        tree->SelectNode(tree->FirstChild(root));
        TheMainForm->pictbttn_record->ClickEvent.Fire();
        ASSERT_TRUE(record->WindowExists());
        EXPECT_EQ(record->Caption(), caption);
        record->DestroyWindow();

        TheMainForm->item_Record->Activate();
        ASSERT_TRUE(record->WindowExists());
        record->DestroyWindow();
        TheMainForm->popup_Record->Activate();
        ASSERT_TRUE(record->WindowExists());
        record->DestroyWindow();

        TransferBuilder f(FaultFindingHeader(Kind::LineVoltage));
        f.LineVoltage(-1234, 1234, 50);
        Meres* faultFinding = AddMeasurement(f.Build());
        // The double click carries the selected node, which is the new fault-finding root.
        WEventData click;
        click.node = tree->SelectedNode();
        tree->DoubleClickEvent.Fire(click);
        ASSERT_TRUE(ReportOf(faultFinding)->WindowExists());
        EXPECT_NE(ReportOf(faultFinding)->rtb->PlainText().Std().find("Vonali feszültség"), std::string::npos);

        // Both reports open at the end: they go with the main window.
        TheMainForm->item_Record->Activate();
        tree->SelectNode(root);
        TheMainForm->item_Record->Activate();
        ASSERT_TRUE(record->WindowExists());
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
    // After the run, no report window of any measurement remains.
    for (Meres* m : TheMainForm->measurements) EXPECT_FALSE(ReportOf(m)->WindowExists());
}

TEST_F(ReportFromMainWindow, DeletingAMeasurementClosesItsOpenReport)
{
    RunProgram(script, [&] {
        TransferBuilder f(FaultFindingHeader(Kind::Loop));
        f.Loop(0, 1, 2, 3);
        Meres* m = AddMeasurement(f.Build());
        TheMainForm->item_Record->Activate();
        ASSERT_TRUE(ReportOf(m)->WindowExists());
        // Forms are counted while the report is open; deleting must remove exactly one form and
        // keep the main window visible.
        const std::size_t formsWithReport = WForm::LiveForms().size();
        TheMainForm->item_Delete->Activate();
        EXPECT_EQ(TheMainForm->measurements.Count(), 0u);
        EXPECT_EQ(WForm::LiveForms().size(), formsWithReport - 1);
        EXPECT_TRUE(TheMainForm->IsVisible());
        TheMainForm->item_Exit->Activate();
    });
    EXPECT_TRUE(script.Done());
}

}  // namespace
