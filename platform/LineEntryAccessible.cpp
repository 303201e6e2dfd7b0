/*
 * Registers, for each LineEntry, an accessible object of its own that answers text queries from
 * the entry's shown text and sends every edit it is asked for through LineEntry::ReplaceAsUser.
 * Edits from a screen reader or on-screen keyboard therefore pass the entry's filter and undo as
 * one user edit. Selection, caret, scrolling and geometry requests go straight to the entry's own
 * methods. The object reads the entry through widget() and keeps no state of its own.
 */
#include "platform/LineEntryAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/LineEntry.h"

namespace {

// Offsets count characters of the text as shown: the line shows one
// character for each it holds, a password's echo characters too.
class LineEntryAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit LineEntryAccessible(LineEntry* entry) : QAccessibleWidget(entry, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // The object serves as both its own text interface and its own editable-text interface; any
    // other type gets the widget's standard answer.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // A password entry reports its echo characters here, never what it holds.
        if (t == QAccessible::Value) return Entry()->displayText();
        return QAccessibleWidget::text(t);
    }

    // The value set is the user's text in place of the whole line.
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        // The end is the shown length. For a line "abc" given the value "xy", this calls
        // ReplaceAsUser(0, 3, "xy"); if the filter keeps nothing of "xy", the line stays "abc".
        Entry()->ReplaceAsUser(0, characterCount(), text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Entry()->isReadOnly();
        state.editable = !Entry()->isReadOnly();
        // Every echo mode other than Normal counts as a password, no echo included.
        state.passwordEdit = Entry()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Only index 0 can exist; without a selection both offsets stay 0.
        if (selectionIndex != 0 || !Entry()->hasSelectedText()) return;
        *startOffset = Entry()->selectionStart();
        *endOffset = *startOffset + Entry()->selectionLength();
    }
    int selectionCount() const override { return Entry()->hasSelectedText() ? 1 : 0; }
    // The line holds one selection, so adding one replaces whatever was selected.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) Entry()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The entry takes a start and a length, here end minus start.
        if (selectionIndex == 0) Entry()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return Entry()->cursorPosition(); }
    void setCursorPosition(int position) override { Entry()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range gives empty text; mid clips offsets past the end.
        if (startOffset > endOffset) return {};
        return Entry()->displayText().mid(startOffset, endOffset - startOffset);
    }
    // An offset of -2 is the caret's, as AT-SPI asks.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        // After the caret offset is resolved, the base class's boundary search runs over this
        // object's own text.
        return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundary, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(Entry()->displayText().size()); }

    QRect characterRect(int offset) const override { return Entry()->CharacterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The screen point is mapped into the entry's coordinates, and the nearest caret position
        // is returned.
        return Entry()->cursorPositionAt(Entry()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Moving the caret to the end and then to the start scrolls the line so that the end is
        // shown and then the start; the caret stays at the start.
        Entry()->setCursorPosition(endIndex);
        Entry()->setCursorPosition(startIndex);
    }
    // A line's text has no attributes of its own.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { Entry()->ReplaceAsUser(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override
    {
        // An empty insertion would change nothing, so it is not passed on.
        if (!text.isEmpty()) Entry()->ReplaceAsUser(offset, offset, text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // An empty text deletes the range.
        Entry()->ReplaceAsUser(startOffset, endOffset, text);
    }

private:
    // widget() is the LineEntry the constructor was given, so the cast holds.
    LineEntry* Entry() const { return static_cast<LineEntry*>(widget()); }
    // For example, with the caret after the third character, -2 becomes 3; any other offset passes
    // unchanged.
    int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

}  // namespace

void AnnounceLineEntry(LineEntry* entry)
{
    // Qt's accessibility then answers for this widget with the new object instead of building its
    // own.
    QAccessible::registerAccessibleInterface(new LineEntryAccessible(entry));
}
