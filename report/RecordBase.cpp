#include "report/RecordBase.h"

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

__Record_Base::__Record_Base() = default;

__Record_Base::~__Record_Base()
{
    CreateEvent.DisconnectAll();
    CloseEvent.DisconnectAll();
    if (WindowExists()) DestroyWindow();
    DestroyEvent.DisconnectAll();
}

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
    DisconnectEventTable();
    eventTable_ = {
        CreateEvent.Connect(MemberHandler(this, &__Record_Base::CreateHandler)),
        CloseEvent.Connect([this](WEventData&) { return DestroyFormWindow(*this); }),
        DestroyEvent.Connect(MemberHandler(this, &__Record_Base::DestroyHandler)),
    };
}

void __Record_Base::DisconnectEventTable()
{
    CreateEvent.Disconnect(eventTable_[0]);
    CloseEvent.Disconnect(eventTable_[1]);
    DestroyEvent.Disconnect(eventTable_[2]);
    eventTable_ = {};
}

bool __Record_Base::CreateHandler(WEventData&)
{
    Centre();
    pictbttn_save = MakeBoundControl<WPictureButton>(this, ID_pictbttn_save, "pictbttn_save");
    pictbttn_copy = MakeBoundControl<WPictureButton>(this, ID_pictbttn_copy, "pictbttn_copy");
    printDialog = new WPrintDialog;
    pictbttn_print = MakeBoundControl<WPictureButton>(this, ID_pictbttn_print, "pictbttn_print");
    pictbttn_help = MakeBoundControl<WPictureButton>(this, ID_pictbttn_help, "pictbttn_help");
    rtb = MakeBoundControl<WRichTextBox>(this, ID_rtb, "rtb");
    textb = MakeBoundControl<WTextBox>(this, ID_textb, "textb");
    statusBarControl = new WStatusBar;
    statusBarControl->Create(this);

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
    Show();
    return result;
}

void __Record_Base::OrderControls()
{
    SetTabOrder({pictbttn_save, pictbttn_copy, pictbttn_print, pictbttn_help, rtb, textb});
}

bool __Record_Base::DestroyHandler(WEventData&)
{
    ConnectRecordEvents(false);
    SetStatusBar(nullptr);
    DeleteAndClear(pictbttn_save);
    DeleteAndClear(pictbttn_copy);
    DeleteAndClear(printDialog);
    DeleteAndClear(pictbttn_print);
    DeleteAndClear(pictbttn_help);
    DeleteAndClear(rtb);
    DeleteAndClear(textb);
    DeleteAndClear(statusBarControl);
    DisconnectEventTable();
    return false;
}
