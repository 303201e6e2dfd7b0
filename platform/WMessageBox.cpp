#include "platform/WMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/ActiveWindow.h"
#include "platform/ShownText.h"
#include "platform/WQtText.h"
#include "platform/WTestResponder.h"

namespace {

QMessageBox::Icon IconOf(unsigned flags)
{
    switch (flags & WMessageBoxFlags::IconMask) {
    case WMessageBoxFlags::IconStop: return QMessageBox::Critical;
    case WMessageBoxFlags::IconQuestion: return QMessageBox::Question;
    case WMessageBoxFlags::IconWarning: return QMessageBox::Warning;
    case WMessageBoxFlags::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

void AddButtons(QMessageBox& box, unsigned buttons)
{
    if (buttons == WMessageBoxFlags::OkCancel) {
        box.addButton(QMessageBox::Ok);
        box.setEscapeButton(static_cast<QAbstractButton*>(box.addButton(QMessageBox::Cancel)));
    } else if (buttons == WMessageBoxFlags::YesNo) {
        box.addButton(QMessageBox::Yes);
        box.setEscapeButton(static_cast<QAbstractButton*>(box.addButton(QMessageBox::No)));
    } else {
        box.setEscapeButton(static_cast<QAbstractButton*>(box.addButton(QMessageBox::Ok)));
    }
}

}  // namespace

int WMessageBox::Show(const WString& caption, const WString& text, unsigned flags)
{
    const unsigned buttons = flags & WMessageBoxFlags::ButtonMask;
    WTestResponder* responder = WTestResponder::Installed();
    WShownDialog shown;
    shown.kind = WShownKind::MessageBox;
    shown.caption = caption;
    shown.text = text;
    shown.flags = flags;
    // Without the toolkit (the fuzzers) there is no box to build.
    if (responder && !QApplication::instance()) return responder->Answer(shown).button;

    // A box that a responder answers is built as for the user, so the
    // responder sees what it would show, but never shown: it needs no owner.
    const QPointer<QWidget> owner = responder ? nullptr : OwnerWindow();
    QMessageBox box(IconOf(flags), ToQString(caption), ToQString(text), QMessageBox::NoButton, owner);
    // The text often names a file, a sequence from a parameter file or a
    // device, which may hold '<', '>' and '&': it is shown as written, with
    // its line breaks, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    AddButtons(box, buttons);
    if (responder) {
        shown.shownText = FromQString(ShownText(box.text(), box.textFormat()));
        return responder->Answer(shown).button;
    }

    box.exec();
    ReturnActivation(owner);
    if (box.clickedButton() == nullptr) return buttons == WMessageBoxFlags::YesNo ? IDNO : IDCANCEL;
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return buttons == WMessageBoxFlags::YesNo ? IDNO : IDCANCEL;
    }
}
