#include "platform/WMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

}  // namespace

int WMessageBox::Show(const WString& caption, const WString& text, unsigned flags)
{
    const unsigned buttons = flags & WMessageBoxFlags::ButtonMask;
    if (WTestResponder* responder = WTestResponder::Installed()) {
        WShownDialog shown;
        shown.kind = WShownKind::MessageBox;
        shown.caption = caption;
        shown.text = text;
        shown.flags = flags;
        return responder->Answer(shown).button;
    }

    QMessageBox box(IconOf(flags), QString::fromStdString(caption.Std()),
                    QString::fromStdString(text.Std()), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (buttons == WMessageBoxFlags::OkCancel) {
        box.addButton(QMessageBox::Ok);
        box.setEscapeButton(static_cast<QAbstractButton*>(box.addButton(QMessageBox::Cancel)));
    } else if (buttons == WMessageBoxFlags::YesNo) {
        box.addButton(QMessageBox::Yes);
        box.setEscapeButton(static_cast<QAbstractButton*>(box.addButton(QMessageBox::No)));
    } else {
        box.setEscapeButton(static_cast<QAbstractButton*>(box.addButton(QMessageBox::Ok)));
    }
    box.exec();
    if (box.clickedButton() == nullptr) return buttons == WMessageBoxFlags::YesNo ? IDNO : IDCANCEL;
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return buttons == WMessageBoxFlags::YesNo ? IDNO : IDCANCEL;
    }
}
