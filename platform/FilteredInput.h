// What the text entries share to filter the user's input before the toolkit's
// widget takes it: a key's text or an input method's commit passes the
// entry's filter, and the widget gets the event as it came when the filter
// left it alone, else the same event with the text that may go in.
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
// Ctrl combination) puts nothing in; its key does what it does. A shortcut
// still works with the filtered text, and a key whose text is filtered away
// counts as taken.
template <typename Filter, typename Deliver>
void DeliverFilteredKey(QKeyEvent* event, Filter filter, Deliver deliver)
{
    const QString text = event->text();
    const bool putsInText = !text.isEmpty() && std::none_of(text.begin(), text.end(), IsControlCharacter);
    const QString filtered = putsInText ? filter(text) : text;
    if (filtered == text) {
        deliver(event);
        return;
    }
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), filtered, event->isAutoRepeat(),
                       static_cast<quint16>(event->count()), event->device());
    deliver(&replaced);
    event->setAccepted(replaced.isAccepted() || filtered.isEmpty());
}

template <typename Filter, typename Deliver>
void DeliverFilteredCommit(QInputMethodEvent* event, Filter filter, Deliver deliver)
{
    const QString filtered = filter(event->commitString());
    if (filtered == event->commitString()) {
        deliver(event);
        return;
    }
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(filtered, event->replacementStart(), event->replacementLength());
    deliver(&replaced);
    event->setAccepted(replaced.isAccepted());
}
