#include <QEventLoop>
#include <QWidget>

#include "platform/EventDispatch.h"
#include "platform/WForm.h"
#include "platform/WTestResponder.h"

namespace {

// A dialog created without an owner stays above the program's main window:
// the first window of the program that is not itself a modal dialog.
WForm* DefaultOwner()
{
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
        if (!IsVisible()) Show();
        QEventLoop loop;
        loop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    running_ = false;
    // After the loop, never inside one of the dialog's own handlers.
    DestroyWindow();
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
