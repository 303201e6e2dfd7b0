#include "platform/PlainTextEntry.h"

#include <QMimeData>

#include "platform/FilteredInput.h"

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
    DeliverFilteredKey(
        event, [this](const QString& text) { return Filtered(text); },
        [this](QKeyEvent* key) { QPlainTextEdit::keyPressEvent(key); });
}

void PlainTextEntry::inputMethodEvent(QInputMethodEvent* event)
{
    DeliverFilteredCommit(
        event, [this](const QString& text) { return Filtered(text); },
        [this](QInputMethodEvent* commit) { QPlainTextEdit::inputMethodEvent(commit); });
}

// Only the plain text goes in, as the box shows nothing else.
void PlainTextEntry::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) return;
    QMimeData filtered;
    filtered.setText(Filtered(source->text()));
    QPlainTextEdit::insertFromMimeData(&filtered);
}
