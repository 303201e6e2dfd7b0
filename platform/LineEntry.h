// The single-line entry of text boxes. What the user puts in (keys, an input
// method's text, a paste from the clipboard or the selection, a drop) passes
// the box's filter before the line takes it, so the line takes the filtered
// text as the user's own edit: one undo takes a paste back whole, one redo
// brings it again. A pasted or dropped text is kept up to its first line
// break, and no control character ever goes in.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <functional>

class QAction;
class QMenu;

class LineEntry : public QLineEdit {
public:
    // Given what the user is putting in place of the selection (one line,
    // without control characters), what goes in: less, or nothing at all,
    // when it must not all go in.
    using Filter = std::function<QString(const QString&)>;
    LineEntry(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}
    // An empty filter lets every line in unchanged.
    void SetInputFilter(Filter filter) { filter_ = std::move(filter); }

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
    void EndUndoStep();
    Filter filter_;
};
