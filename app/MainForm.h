// The main window: tool buttons, the measurement tree, the detail fields, the
// status bar for hints, the main menu with its accelerators and the tree's
// context menu.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "app/MainFormBase.h"
#include "app/SerialMeasurementLink.h"
#include "measurement/MeasurementListHost.h"
#include "platform/WImages.h"
#include "platform/WString.h"
#include "platform/WVector.h"
#include "measurement/MeasurementKind.h"

class Meres;
class Serial;

// The tool buttons' hints, in this order, made from their menu texts.
enum MainFormHint {
    HintNew, HintOpen, HintSave, HintSaveAll, HintDelete, HintRecord, HintDiagram, HintHelp,
    MainFormHintCount
};
extern std::array<WString, MainFormHintCount> MainFormHints;

// The list of measurements (measurements, receiving, saveFileName) comes with
// the measurement list's host part.
class MainForm : public __MainForm_Base, public MeasurementListHost {
public:
    MainForm();
    ~MainForm() override;

    Serial* serial = nullptr;
    WImageList nodeImages;
    WImageList stateImages;
    WIcon passedIcon;
    WIcon failedIcon;
    WIcon blankIcon;
    WIcon reportIcon;
    WIcon diagramIcon;
    WStatusBar* hintDisplay = nullptr;
    WString shownHint;

    bool ConfirmExit(WEventData& data);
    bool SelectCom1(WEventData& data);
    bool SelectCom2(WEventData& data);
    bool ClearStatusHint(WEventData& data);
    bool ShowMainWindowHelp(WEventData& data);
    bool ShowAbout(WEventData& data);
    bool Exit(WEventData& data);
    bool ShowTreeContextMenu(WEventData& data);

    void UpdateCommandStates();

    // The measurement list, its tree and the detail fields.
    bool UploadMeasurement();
    bool AddMeasurementToTree(Meres* measurement, bool keepSelection) override;
    void AddMeasurementsToTree(const std::vector<Meres*>& added) override;
    bool AddKindChildNode(Meres* measurement, MeasurementKind kind, WTreeNode parent);
    bool showDateAndMemo(WEventData& data);
    Meres* SelectedMeasurement() override;
    MeasurementSelection Selection() override;
    // Also gives the selection's root node (null when nothing is selected).
    Meres* SelectedMeasurement(WTreeNode& rootNode);
    bool DeleteSelectedMeasurement();
    bool SaveMeasurements(bool all);
    bool OpenResultFile();
    WString DisplayedMeasurementTime() const;

protected:
    bool InitMainWindow(WEventData& data) override;
    void ConnectMainFormEvents(bool connect) override;
    void CloseSerialPort() override;

private:
    // Writes the port choice into the settings file, sets the check marks and
    // opens the chosen port.
    void SelectCom(const char* port);
    void SetComCheckMarks(bool com1);
    // The tool buttons with the hint each shows.
    std::array<std::pair<WPictureButton*, MainFormHint>, MainFormHintCount> HintedButtons() const;

    // The two parameter editors' commands.
    void ConnectEditorCommands();
    bool OpenStandardEditor(WEventData& data);
    bool OpenTestEditor(WEventData& data);

    // The measurement commands' bindings and handlers.
    void ConnectMeasurementEvents();
    bool Receive(WEventData& data);
    bool Open(WEventData& data);
    bool SaveSelected(WEventData& data);
    bool SaveAll(WEventData& data);
    bool Delete(WEventData& data);
    bool DeleteByButton(WEventData& data);
    bool DrawDiagram(WEventData& data);
    bool OpenReport(WEventData& data);
    // The node under the mouse shows its details, then its report opens.
    bool TreeDoubleClick(WEventData& data);
    bool TreeKeyDown(WEventData& data);
    bool MemoChanged(WEventData& data);
    // Fills the four detail fields from measurement, or empties them.
    void ShowDetails(const Meres* measurement);
    // The root nodes of the measurements, with their kinds' nodes, inserted
    // sorted in one go; nothing is selected.
    std::vector<WTreeNode> InsertRootNodes(const std::vector<Meres*>& added);

    SerialMeasurementLink serialLink_;

    void Bind(WEvent& event, WEvent::Handler handler);
    WEventBindings bindings_;
};
