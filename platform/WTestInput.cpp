/*
 * Synthesises keyboard and mouse input for tests through the toolkit's own event delivery. Keys,
 * clicks and the close box first check that no modal dialog blocks the window. Keys and clicks
 * then focus the control and its window. Keys pass through the shortcut override before reaching
 * the focused widget, and mouse events go to a scroll area's viewport. Each send ends by
 * processing pending events, so a test sees the effects when the call returns.
 */
#include "platform/WTestInput.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>

#include "platform/WQtText.h"
#include "platform/VirtualKeys.h"
#include "platform/WControls.h"
#include "platform/WExeApplication.h"
#include "platform/WForm.h"

// The toolkit's own entry for synthetic keys (its test library uses it): it
// offers the key to the focused widget as a shortcut override, then to the
// window's shortcuts; true when a shortcut took it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace {

// While a modal dialog is open, the toolkit gives the other windows no input
// at all: neither keys nor the close box reach them.
bool BlockedByModalDialog(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    // Nothing is blocked when no modal widget is open, and neither is a control inside the modal
    // dialog itself.
    return modal && widget->window() != modal;
}

void Focus(QWidget* widget)
{
    // The window is shown and activated first so that focus given to the widget becomes the
    // application's focus, which PressKey and TypeText then read back.
    QWidget* window = widget->window();
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    widget->setFocus(Qt::OtherFocusReason);
    // Lets the activation and focus events land before any key or click is sent.
    WExeApplication::ProcessEvents();
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // When a shortcut takes the key, the press never reaches the target, but the release is sent
    // either way.
    if (!qt_sendShortcutOverrideEvent(target, press.timestamp(), key, modifiers, text))
        QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    WExeApplication::ProcessEvents();
}

QWidget* MouseTarget(QWidget* widget)
{
    // A scroll area's viewport receives its mouse events, so coordinates count from the viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    return widget;
}

void SendMove(QWidget* target, int x, int y)
{
    const QPointF local(x, y);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    WExeApplication::ProcessEvents();
}

void SendClick(QWidget* target, int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(x, y);
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The release reports no buttons still held, as after a real release.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    WExeApplication::ProcessEvents();
}

}  // namespace

namespace WTestInput {

void PressKey(WControl* control, int virtualKey, bool ctrl)
{
    if (!control || !control->Widget() || BlockedByModalDialog(control->Widget())) return;
    Focus(control->Widget());
    // Focusing may leave the focus on a child of the control, and that child then gets the key.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control->Widget();
    const int key = QtKeyOf(virtualKey);
    QString text;
    // Only keys from Digit0 through the 26th letter carry text, only without Ctrl, and only when
    // the mapped key is a character rather than one of the toolkit's special keys; letters go
    // lowercase.
    if (!ctrl && virtualKey >= VirtualKey::Digit0 && virtualKey < VirtualKey::LetterA + 26 && key < 0x1000000)
        text = QString(QChar(key)).toLower();
    SendKey(target, key, ctrl ? Qt::ControlModifier : Qt::NoModifier, text);
}

void TypeText(WControl* control, const char* text)
{
    if (!control || !control->Widget() || BlockedByModalDialog(control->Widget())) return;
    Focus(control->Widget());
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control->Widget();
    // A key brings one character: both halves of one outside the basic plane.
    const QString typed = ToQString(WString(text));
    for (qsizetype i = 0; i < typed.size();) {
        // e.g. "a" followed by an emoji is three UTF-16 units but two keys: "a", then the
        // surrogate pair together.
        const qsizetype length = typed[i].isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        SendKey(target, Qt::Key_unknown, Qt::NoModifier, typed.mid(i, length));
        i += length;
    }
}

void MoveMouse(WForm* form, int x, int y)
{
    // Mouse moves neither check for a modal dialog nor change the focus.
    if (form && form->ClientWidget()) SendMove(form->ClientWidget(), x, y);
}

void MoveMouse(WControl* control, int x, int y)
{
    if (control && control->Widget()) SendMove(MouseTarget(control->Widget()), x, y);
}

void Click(WControl* control, int x, int y)
{
    if (!control || !control->Widget() || BlockedByModalDialog(control->Widget())) return;
    Focus(control->Widget());
    SendClick(MouseTarget(control->Widget()), x, y);
}

void MiddleClick(WControl* control, int x, int y)
{
    if (!control || !control->Widget() || BlockedByModalDialog(control->Widget())) return;
    Focus(control->Widget());
    SendClick(MouseTarget(control->Widget()), x, y, Qt::MiddleButton);
}

bool SetSelectionText(const char* text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) return false;
    clipboard->setText(ToQString(WString(text)), QClipboard::Selection);
    return true;
}

void ClickEntry(WListBox* list, int index)
{
    auto* widget = list ? qobject_cast<QListWidget*>(list->Widget()) : nullptr;
    if (!widget || !widget->item(index)) return;
    // visualItemRect is in viewport coordinates, which Click matches by sending to the viewport
    // through MouseTarget.
    const QPoint centre = widget->visualItemRect(widget->item(index)).center();
    Click(list, centre.x(), centre.y());
}

void ClickCloseBox(WForm* form)
{
    if (!form || !form->Widget() || BlockedByModalDialog(form->Widget())) return;
    // close() delivers the same close event the close box would, so the form's close handling runs
    // as for real input.
    form->Widget()->close();
    WExeApplication::ProcessEvents();
}

void ClickMinimizeBox(WForm* form)
{
    if (!form || !form->Widget()) return;
    // Unlike ClickCloseBox, this makes no modal-dialog check.
    form->Widget()->showMinimized();
    WExeApplication::ProcessEvents();
}

}  // namespace WTestInput
