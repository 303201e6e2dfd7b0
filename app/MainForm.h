// The main window: tool buttons, the measurement tree, the detail fields, the
// status bar for hints, the main menu with its accelerators and the tree's
// context menu.
#pragma once

#include <array>

#include "app/MainFormBase.h"
#include "platform/WImages.h"
#include "platform/WString.h"
#include "platform/WVector.h"

class Meres;
class Serial;

// The tool buttons' hints, in this order, made from their menu texts.
enum MainFormHint {
    HintNew, HintOpen, HintSave, HintSaveAll, HintDelete, HintRecord, HintDiagram, HintHelp,
    MainFormHintCount
};
extern std::array<WString, MainFormHintCount> MainFormHints;

class MainForm : public __MainForm_Base {
public:
    MainForm();
    ~MainForm() override;

    bool receiving = false;
    Serial* serial = nullptr;
    WVector<Meres> measurements{10};
    WImageList nodeImages;
    WImageList stateImages;
    WIcon passedIcon;
    WIcon failedIcon;
    WIcon blankIcon;
    WIcon reportIcon;
    WIcon diagramIcon;
    WStatusBar* hintDisplay = nullptr;
    WString shownHint;
    WString saveFileName;

    bool ConfirmExit(WEventData& data);
    bool SelectCom1(WEventData& data);
    bool SelectCom2(WEventData& data);
    bool ClearStatusHint(WEventData& data);
    bool ShowMainWindowHelp(WEventData& data);
    bool ShowAbout(WEventData& data);
    bool Exit(WEventData& data);
    bool ShowTreeContextMenu(WEventData& data);

    void UpdateCommandStates();

protected:
    bool InitMainWindow(WEventData& data) override;
    void ConnectMainFormEvents(bool connect) override;
    void CloseSerialPort() override;

private:
    // Writes the port choice into the settings file, sets the check marks and
    // opens the chosen port.
    void SelectCom(const char* port);
    void SetComCheckMarks(bool com1);
    WFilePath SettingsFile() const;

    struct Binding {
        WEvent* event;
        WEvent::HandlerId id;
    };
    void Bind(WEvent& event, WEvent::Handler handler);
    std::vector<Binding> bindings_;
};
