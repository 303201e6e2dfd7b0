#include "platform/PlainTextEntry.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

namespace {

// A key's text that holds a control character (Backspace, Escape, a Ctrl
// combination) puts nothing in; its key does what it does.
bool PutsInText(const QString& text)
{
    return !text.isEmpty() &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace

void PlainTextEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator)) {
        // The line break is the key's own doing, whatever its text.
        if (Filtered(QStringLiteral("\n")).isEmpty()) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const QString filtered = PutsInText(text) ? Filtered(text) : text;
    if (filtered == text) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The same key with the text that may go in: a shortcut still works, and
    // an empty text puts nothing in.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), filtered, event->isAutoRepeat(),
                       static_cast<quint16>(event->count()), event->device());
    QPlainTextEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted() || filtered.isEmpty());
}

void PlainTextEntry::inputMethodEvent(QInputMethodEvent* event)
{
    const QString filtered = Filtered(event->commitString());
    if (filtered == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(filtered, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

// Only the plain text goes in, as the box shows nothing else.
void PlainTextEntry::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) return;
    QMimeData filtered;
    filtered.setText(Filtered(source->text()));
    QPlainTextEdit::insertFromMimeData(&filtered);
}
