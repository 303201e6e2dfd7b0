// What the text entries share to filter the user's input before the toolkit's
// widget takes it: a key or an input method's text handed on with the text
// that may go in in place of its own.
#pragma once

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>
#include <algorithm>

inline bool IsControlCharacter(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// A key's text that holds a control character (Backspace, Escape, Enter, a
// Ctrl combination) puts nothing in; its key does what it does.
inline bool PutsInText(const QString& text)
{
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), IsControlCharacter);
}

// Hands deliver the same key with text in place of its own: a shortcut still
// works, and an empty text puts nothing in (the key counts as taken).
template <typename Deliver>
void DeliverKeyWithText(QKeyEvent* event, const QString& text, Deliver deliver)
{
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat(),
                       static_cast<quint16>(event->count()), event->device());
    deliver(&replaced);
    event->setAccepted(replaced.isAccepted() || text.isEmpty());
}

// Hands deliver the same input method event committing text instead.
template <typename Deliver>
void DeliverCommitWithText(QInputMethodEvent* event, const QString& text, Deliver deliver)
{
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(text, event->replacementStart(), event->replacementLength());
    deliver(&replaced);
    event->setAccepted(replaced.isAccepted());
}
