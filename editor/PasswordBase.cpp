/*
 * Builds the password dialog's controls when its window is created, binds each to its item, and
 * sets the entry to echo '*' and take at most 5 characters, with OK as the default button. Once
 * the events are wired, the derived InitPasswordWindow finishes the setup and the dialog is shown.
 * Editing the entry enables OK only while it holds text. OK goes to the derived CheckPassword and
 * Cancel ends the dialog with 0. On destroy the handlers are disconnected, the entry is emptied
 * and the controls are deleted, in that order.
 */
#include "editor/PasswordBase.h"

#include "common/FormClose.h"

namespace {

constexpr const char* PasswordFont = "8.MS Sans Serif";
constexpr int KeyIcon = 116;
constexpr char EchoCharacter = '*';
constexpr int PasswordLength = 5;

}  // namespace

// Only hooks up the window events; the controls are made by CreateHandler when the window is
// created, so every control pointer is null until then.
__Password_Base::__Password_Base()
{
    CreateEvent.Connect(MemberHandler(this, &__Password_Base::CreateHandler));
    // The close box and Esc: the window goes, which ends the dialog with 0.
    CloseEvent.Connect([this](WEventData&) { return DestroyFormWindow(*this); });
    DestroyEvent.Connect(MemberHandler(this, &__Password_Base::DestroyHandler));
}

// The create and close handlers go first, but the destroy handler stays connected while the window
// is destroyed, so DestroyHandler still runs and frees the controls.
__Password_Base::~__Password_Base()
{
    CreateEvent.DisconnectAll();
    CloseEvent.DisconnectAll();
    if (WindowExists()) DestroyWindow();
    DestroyEvent.DisconnectAll();
}

bool __Password_Base::CreateHandler(WEventData&)
{
    Centre();
    // Allocated here and deleted in DestroyHandler; a second create without a destroy in between
    // would allocate them again.
    textb_label = new WTextBox;
    pictb_1 = new WPictureBox;
    textb_Password = new WTextBox;
    cb_OK = new WCommandButton;
    cb_Cancel = new WCommandButton;
    SetIconResource(KeyIcon);
    SetFont(PasswordFont);
    SetName("Password");
    textb_label->Bind(this, ID_textb_label);
    textb_label->SetName("textb_label");
    pictb_1->Bind(this, ID_pictb_1);
    pictb_1->SetName("pictb_1");
    textb_Password->Bind(this, ID_textb_Password);
    textb_Password->SetName("textb_Password");
    cb_OK->Bind(this, ID_cb_OK);
    cb_OK->SetName("cb_OK");
    cb_Cancel->Bind(this, ID_cb_Cancel);
    cb_Cancel->SetName("cb_Cancel");
    pictb_1->SetIconResource(KeyIcon);
    textb_Password->SetPasswordChar(EchoCharacter);
    textb_Password->SetTextLimit(PasswordLength);
    cb_OK->SetButtonState(WButtonState::Released);
    cb_Cancel->SetButtonState(WButtonState::Released);
    cb_OK->SetDefault(true);
    ConnectEvents(true);
    SetPasswordTabOrder();
    InitPasswordWindow();
    Show();
    return false;
}

void __Password_Base::SetPasswordTabOrder()
{
    SetTabOrder({textb_label, pictb_1, textb_Password, cb_OK, cb_Cancel});
}

void __Password_Base::ConnectEvents(bool connect)
{
    if (connect) {
        // Any change re-derives OK's state from the text: empty text disables OK, and a single
        // character enables it.
        changeHandler_ = textb_Password->ChangeEvent.Connect([this](WEventData&) {
            cb_OK->Enable(!textb_Password->Text().IsEmpty());
            return false;
        });
        okHandler_ = cb_OK->ClickEvent.Connect(MemberHandler(this, &__Password_Base::CheckPassword));
        cancelHandler_ = cb_Cancel->ClickEvent.Connect([this](WEventData&) {
            EndDialog(0);
            return false;
        });
        return;
    }
    // The null checks cover a destroy that comes before the controls were made; the stored ids
    // detach only this dialog's own handlers.
    if (textb_Password) textb_Password->ChangeEvent.Disconnect(changeHandler_);
    if (cb_OK) cb_OK->ClickEvent.Disconnect(okHandler_);
    if (cb_Cancel) cb_Cancel->ClickEvent.Disconnect(cancelHandler_);
}

bool __Password_Base::DestroyHandler(WEventData&)
{
    // Handlers are detached before their controls are deleted, so no handler can run against a
    // freed control.
    ConnectEvents(false);
    // The entry does not linger in the box's own text.
    if (textb_Password) textb_Password->SetText("");
    DeleteAndClear(textb_label);
    DeleteAndClear(pictb_1);
    DeleteAndClear(textb_Password);
    DeleteAndClear(cb_OK);
    DeleteAndClear(cb_Cancel);
    return false;
}
