/*
 * Builds the dialog's five controls when its window is created and deletes them when it is
 * destroyed. The derived class fills them through ControlsCreated and handles OK through
 * NameWarningOk, which the button's click reaches.
 */
#include "editor/Name_WarningBase.h"

namespace {

constexpr const char* FormFont = "8.MS Sans Serif";
constexpr const char* BoldFont = "8.MS Sans Serif.Bold.CharSet=238";
constexpr int NameCharacters = 8;

}  // namespace

__Name_Warning_Base::__Name_Warning_Base()
{
    CreateEvent.Connect(MemberHandler(this, &__Name_Warning_Base::CreateHandler));
    // Closing by any route other than the button ends the dialog with 0 and never calls
    // NameWarningOk.
    CloseEvent.Connect([this](WEventData&) {
        EndDialog(0);
        return true;
    });
    DestroyEvent.Connect(MemberHandler(this, &__Name_Warning_Base::DestroyHandler));
}

__Name_Warning_Base::~__Name_Warning_Base()
{
    if (WindowExists()) DestroyWindow();
}

bool __Name_Warning_Base::CreateHandler(WEventData&)
{
    Centre();
    SetFont(FormFont);
    SetName("Name_Warning");

    label_1 = MakeBoundControl<WLabel>(this, ID_label_1, "label_1");
    textb_1 = MakeBoundControl<WTextBox>(this, ID_textb_1, "textb_1");
    label_2 = MakeBoundControl<WLabel>(this, ID_label_2, "label_2");
    label_3 = MakeBoundControl<WLabel>(this, ID_label_3, "label_3");
    cb_1 = MakeBoundControl<WCommandButton>(this, ID_cb_1, "cb_1");

    label_1->SetFont(BoldFont);
    label_2->SetFont(BoldFont);
    label_3->SetFont(BoldFont);
    cb_1->SetFont(BoldFont);
    textb_1->SetTextLimit(NameCharacters);
    textb_1->SetFileNameCharactersOnly(true);
    cb_1->SetButtonState(WButtonState::Released);

    // The handler id is kept so that DestroyHandler can disconnect it before cb_1 is deleted.
    okHandler_ = cb_1->ClickEvent.Connect([this](WEventData&) { return NameWarningOk(); });
    SetTabOrder({label_1, textb_1, label_2, label_3, cb_1});
    // This runs after all five controls are bound, limited and ordered, so the derived class can
    // set textb_1's text before Show makes the dialog visible.
    ControlsCreated();
    Show();
    return false;
}

bool __Name_Warning_Base::DestroyHandler(WEventData&)
{
    if (cb_1) cb_1->ClickEvent.Disconnect(okHandler_);
    DeleteAndClear(label_1);
    DeleteAndClear(textb_1);
    DeleteAndClear(label_2);
    DeleteAndClear(label_3);
    DeleteAndClear(cb_1);
    return false;
}
