// The single-line entry of text boxes. What the user puts in (keys, an input
// method's text, a paste from the clipboard or the selection, a drop, a text
// an on-screen keyboard or a screen reader sets) passes the box's filter
// before the line takes it, so the line takes the filtered text as the
// user's own edit: one undo takes a paste back whole, one redo brings it
// again, also in a line that was empty before it. A pasted or dropped text
// is kept up to its first line break, and no control character ever goes in.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QRect>
#include <functional>

class QAction;
class QMenu;

class LineEntry : public QLineEdit {
public:
    // Given what the user is putting in place of the selection (one line,
    // without control characters), what goes in: less, or nothing at all,
    // when it must not all go in.
    using Filter = std::function<QString(const QString&)>;
    LineEntry(const QString& text, QWidget* parent);
    // An empty filter lets every line in unchanged.
    void SetInputFilter(Filter filter) { filter_ = std::move(filter); }

    // Assistive technology's edit: text in place of the characters
    // start..end (an end of -1 is the text's), taken as a paste of it there
    // (filtered, one undo step, the user's edit); an empty text deletes
    // them. A read-only line takes nothing, and a text of which nothing may
    // go in leaves the line as it was, caret and selection included.
    void ReplaceAsUser(int start, int end, const QString& text);
    // Where the character at offset is shown, in screen coordinates; empty
    // for an offset outside the text.
    QRect CharacterRect(int offset) const;

    // The paste entry of the line's standard context menu; null if none.
    static QAction* PasteEntryOf(const QMenu& menu);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString Filtered(const QString& text) const;
    void Paste(QClipboard::Mode mode);
    // The selection replaced by what of text may go in, as one undo step;
    // false when nothing may.
    bool PutIn(const QString& text);
    void EndUndoStep();
    Filter filter_;
};
