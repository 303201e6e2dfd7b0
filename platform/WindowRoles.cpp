/*
 * Gives the toolkit's accessibility layer its own interfaces for three kinds of top-level window.
 * A form's window is announced as a window or a dialog depending on whether its form is the main
 * window, and carries the widget's modality. A frame gets a plain window role. A text edit is
 * exposed as a document with a text interface. Each Announce function builds one interface and
 * registers it for its widget. The document interface reads the edit's current cursor and plain
 * text at every query and bounds incoming offsets to the character count.
 */
#include "platform/WindowRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "platform/FormWindow.h"

namespace {

// The interface a widget is registered with is the one every later query
// gets; the toolkit deletes it with its widget.
void Register(QAccessibleInterface* iface)
{
    QAccessible::registerAccessibleInterface(iface);
}

class FormWindowAccessible : public QAccessibleWidget {
public:
    explicit FormWindowAccessible(FormWidget* widget) : QAccessibleWidget(widget, QAccessible::Dialog) {}

    QAccessible::Role role() const override
    {
        // The cast holds because the constructor accepts only a FormWidget. A null form falls
        // through to Dialog, so a widget without a form is never announced as the main window.
        const WForm* form = static_cast<const FormWidget*>(widget())->Form();
        return form && form == WForm::MainWindow() ? QAccessible::Window : QAccessible::Dialog;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Modality is read from the widget at each query, so a window made modal after
        // registration still reports it.
        state.modal = widget()->isModal();
        return state;
    }
};

// The document's text as a screen reader reads it: offsets are positions in
// the document, one character each (a paragraph end is a line break).
class DocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DocumentAccessible(QTextEdit* text) : QAccessibleWidget(text, QAccessible::Document) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Hands out the text interface this class implements; every other kind of interface is
        // left to the base.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        // Editable is derived from read-only, so the two flags never disagree.
        state.editable = !state.readOnly;
        state.multiLine = true;
        return state;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = Edit()->textCursor();
        // The edit has one selection, index 0. Any other index, or no selection, leaves the empty
        // range 0 to 0 written above.
        if (selectionIndex != 0 || !cursor.hasSelection()) return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    int selectionCount() const override { return Edit()->textCursor().hasSelection() ? 1 : 0; }
    // Adding a selection replaces the single one, because the cursor holds only one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0) return;
        QTextCursor cursor = Edit()->textCursor();
        cursor.clearSelection();
        Edit()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0) return;
        QTextCursor cursor = Edit()->textCursor();
        // The anchor goes to the start, then the position moves to the end keeping the anchor. An
        // end before the start gives a backward selection: (10, 4) anchors at 10 with the cursor
        // at 4.
        cursor.setPosition(Clamped(startOffset));
        cursor.setPosition(Clamped(endOffset), QTextCursor::KeepAnchor);
        Edit()->setTextCursor(cursor);
    }

    int cursorPosition() const override { return Edit()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = Edit()->textCursor();
        cursor.setPosition(Clamped(position));
        Edit()->setTextCursor(cursor);
    }

    // The widget's name and description stay readable beside the text's range.
    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override
    {
        const int start = Clamped(startOffset);
        // With 5 characters, text(3, 99) clamps the end to 5 and returns 2 characters from offset
        // 3. An end before the start yields an empty string through max(0, ...).
        return PlainText().mid(start, std::max(0, Clamped(endOffset) - start));
    }
    int characterCount() const override { return static_cast<int>(PlainText().size()); }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(Clamped(offset));
        QRect rect = Edit()->cursorRect(cursor);
        // cursorRect is in viewport coordinates; only the corner is moved to global coordinates,
        // keeping the size.
        rect.moveTopLeft(Edit()->viewport()->mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The reverse of characterRect: the global point is mapped into the viewport before the
        // edit finds the nearest cursor position.
        return Edit()->cursorForPosition(Edit()->viewport()->mapFromGlobal(point)).position();
    }
    // Only the start is used. Moving the cursor there without keeping the anchor also drops any
    // selection the user had.
    void scrollToSubstring(int startIndex, int /*endIndex*/) override
    {
        setCursorPosition(startIndex);
        Edit()->ensureCursorVisible();
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QTextEdit* Edit() const { return static_cast<QTextEdit*>(widget()); }
    QString PlainText() const { return Edit()->document()->toPlainText(); }
    // An out-of-range offset lands at the start or the end instead of failing. characterCount
    // rebuilds the plain text on each call.
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

}  // namespace

void AnnounceFormWindow(FormWidget* widget)
{
    Register(new FormWindowAccessible(widget));
}

void AnnounceFrame(QWidget* window)
{
    Register(new QAccessibleWidget(window, QAccessible::Window));
}

void AnnounceDocument(QTextEdit* text)
{
    Register(new DocumentAccessible(text));
}

void ActivateAccessibility()
{
    QAccessible::setActive(true);
}
