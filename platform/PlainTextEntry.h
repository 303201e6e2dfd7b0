// The multi-line entry of text boxes. What the user puts in (keys, an input
// method's text, a paste or a drop) passes the box's filter before it reaches
// the document, so the document takes the filtered text as the user's edit:
// the caret ends after it, and undo and redo treat it as if it had been typed.
#pragma once

#include <QPlainTextEdit>
#include <functional>

class PlainTextEntry : public QPlainTextEdit {
public:
    // Given what the user is putting in place of the selection, what goes
    // in: less, or nothing at all, when it must not all go in. A line break
    // comes as "\n".
    using Filter = std::function<QString(const QString&)>;
    explicit PlainTextEntry(QWidget* parent) : QPlainTextEdit(parent) {}
    // An empty filter lets everything in unchanged.
    void SetInputFilter(Filter filter) { filter_ = std::move(filter); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString Filtered(const QString& text) const { return filter_ ? filter_(text) : text; }
    Filter filter_;
};
