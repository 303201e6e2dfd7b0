#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "platform/ActiveWindow.h"
#include "platform/EventDispatch.h"
#include "platform/WForm.h"
#include "platform/WTestResponder.h"

namespace {

// A dialog created without an owner belongs to the window the user is in
// (a modal dialog among them), so that the window manager raises that
// window with it and the keyboard comes back there. When the user is in
// none, it stays above the program's main window: the first window of the
// program that is not itself a modal dialog.
WForm* DefaultOwner()
{
    if (WForm* active = ActiveForm()) return active;
    for (WForm* form : WForm::LiveForms())
        if (!dynamic_cast<WDialog*>(form)) return form;
    return nullptr;
}

}  // namespace

int WDialog::Create(std::string_view templateName, WForm* owner)
{
    if (running_) return -1;
    ended_ = false;
    endCode_ = 0;
    if (!CreateWindow(templateName, owner ? owner : DefaultOwner(), true)) return -1;
    // The owner's window; an owner destroyed under the loop leaves it null.
    const QPointer<QWidget> cameFrom = Owner() ? Owner()->Widget()->window() : nullptr;
    bool shown = false;
    running_ = true;
    if (!ended_) {
        if (WTestResponder* responder = WTestResponder::Installed()) {
            WShownDialog shown;
            shown.kind = WShownKind::ModalForm;
            shown.caption = Caption();
            shown.form = this;
            const WDialogAnswer answer = responder->Answer(shown);
            if (!answer.runModal && !ended_) {
                ended_ = true;
                endCode_ = answer.endCode;
            }
        }
    }
    if (!ended_ && WindowExists()) {
        shown = true;
        if (!IsVisible()) Show();
        QEventLoop loop;
        loop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    running_ = false;
    // After the loop, never inside one of the dialog's own handlers.
    DestroyWindow();
    if (shown) ReturnActivation(cameFrom);
    return endCode_;
}

void WDialog::EndDialog(int code)
{
    if (!running_ && !WindowExists()) return;
    ended_ = true;
    endCode_ = code;
    // The loop returns once the handler that asked has returned.
    if (loop_) loop_->exit(0);
}
