/*
 * Creates and tears down the report window's parts. Create connects the create, close and destroy
 * handlers, then makes the window. The create handler makes the controls, print dialog and status
 * bar, then calls the derived ConnectRecordEvents, OrderControls and InitRecordForm before showing
 * the form. Closing destroys the window. The destroy handler unbinds the derived handlers, deletes
 * everything and disconnects the handler table, deleting parts_. Controls and parts_ therefore
 * exist only between Create and the window's destruction.
 */
#include "report/RecordBase.h"

#include <array>

#include "common/FormClose.h"
#include "platform/WImages.h"

namespace {

constexpr const char* RecordFormFont = "8.MS Sans Serif";
constexpr int RecordIcon = 107;
constexpr int SaveIcon = 110;
constexpr int CopyIcon = 114;
constexpr int PrintIcon = 102;
constexpr int HelpIcon = 101;

}  // namespace

// Made by ConnectEventTable and deleted by DisconnectEventTable.
struct __Record_Base::WindowParts {
    // The create, close and destroy handlers' ids.
    std::array<WEvent::HandlerId, 3> eventTable{};
    std::unique_ptr<WPrintDialog> printDialog;
    std::unique_ptr<WStatusBar> statusBar;
};

__Record_Base::__Record_Base() = default;

__Record_Base::~__Record_Base()
{
    CreateEvent.DisconnectAll();
    CloseEvent.DisconnectAll();
    // By this point the derived destructor has normally destroyed the window already. The destroy
    // handler calls ConnectRecordEvents, which cannot reach the derived override during the base's
    // destruction.
    if (WindowExists()) DestroyWindow();
    DestroyEvent.DisconnectAll();
}

// Returns false without touching the handlers if a window is already there. If creation fails and
// no window was left, the table is disconnected. A window that does exist is cleaned up by its own
// destroy handler.
bool __Record_Base::Create(std::string_view templateName, WForm* owner)
{
    if (WindowExists()) return false;
    ConnectEventTable();
    if (WForm::Create(templateName, owner)) return true;
    if (!WindowExists()) DisconnectEventTable();
    return false;
}

void __Record_Base::ConnectEventTable()
{
    // Disconnecting first stops a repeated Create from stacking duplicate handlers.
    DisconnectEventTable();
    parts_ = std::make_unique<WindowParts>();
    // The order create, close, destroy matches the indexes used by DisconnectEventTable.
    parts_->eventTable = {
        CreateEvent.Connect(MemberHandler(this, &__Record_Base::CreateHandler)),
        CloseEvent.Connect([this](WEventData&) { return DestroyFormWindow(*this); }),
        DestroyEvent.Connect(MemberHandler(this, &__Record_Base::DestroyHandler)),
    };
}

void __Record_Base::DisconnectEventTable()
{
    if (!parts_) return;
    CreateEvent.Disconnect(parts_->eventTable[0]);
    CloseEvent.Disconnect(parts_->eventTable[1]);
    DestroyEvent.Disconnect(parts_->eventTable[2]);
    parts_.reset();
}

WPrintDialog* __Record_Base::PrintDialog() const
{
    return parts_ ? parts_->printDialog.get() : nullptr;
}

// Requires parts_ from Create. The controls exist before ConnectRecordEvents binds to their
// events, and the status bar exists before InitRecordForm reads it.
bool __Record_Base::CreateHandler(WEventData&)
{
    Centre();
    pictbttn_save = MakeBoundControl<WPictureButton>(this, ID_pictbttn_save, "pictbttn_save");
    pictbttn_copy = MakeBoundControl<WPictureButton>(this, ID_pictbttn_copy, "pictbttn_copy");
    parts_->printDialog = std::make_unique<WPrintDialog>();
    pictbttn_print = MakeBoundControl<WPictureButton>(this, ID_pictbttn_print, "pictbttn_print");
    pictbttn_help = MakeBoundControl<WPictureButton>(this, ID_pictbttn_help, "pictbttn_help");
    rtb = MakeBoundControl<WRichTextBox>(this, ID_rtb, "rtb");
    textb = MakeBoundControl<WTextBox>(this, ID_textb, "textb");
    parts_->statusBar = std::make_unique<WStatusBar>();
    parts_->statusBar->Create(this);

    SetIconResource(RecordIcon);
    SetFont(RecordFormFont);
    SetName("Record");
    pictbttn_save->SetIconResource(SaveIcon);
    pictbttn_copy->SetIconResource(CopyIcon);
    pictbttn_print->SetIconResource(PrintIcon);
    pictbttn_help->SetIconResource(HelpIcon);

    ConnectRecordEvents(true);
    OrderControls();
    const bool result = InitRecordForm();
    // The form is shown even when InitRecordForm returns false.
    Show();
    return result;
}

void __Record_Base::OrderControls()
{
    SetTabOrder({pictbttn_save, pictbttn_copy, pictbttn_print, pictbttn_help, rtb, textb});
}

// The reverse of creation. The derived handlers go before the controls they are bound to, and
// parts_ is deleted last because the steps above use it.
bool __Record_Base::DestroyHandler(WEventData&)
{
    ConnectRecordEvents(false);
    SetStatusBar(nullptr);
    DeleteAndClear(pictbttn_save);
    DeleteAndClear(pictbttn_copy);
    parts_->printDialog.reset();
    DeleteAndClear(pictbttn_print);
    DeleteAndClear(pictbttn_help);
    DeleteAndClear(rtb);
    DeleteAndClear(textb);
    parts_->statusBar.reset();
    DisconnectEventTable();
    return false;
}
