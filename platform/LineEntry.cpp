#include "platform/LineEntry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <iterator>

#include "platform/FilteredInput.h"
#include "platform/LineEntryAccessible.h"

namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// What a line takes of a text put in: up to its first line break, with no
// control characters.
QString OneLineOf(const QString& text)
{
    const auto end = std::find_if(text.begin(), text.end(), IsLineBreak);
    QString line;
    line.reserve(end - text.begin());
    std::copy_if(text.begin(), end, std::back_inserter(line), [](QChar c) { return !IsControlCharacter(c); });
    return line;
}

}  // namespace

LineEntry::LineEntry(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    AnnounceLineEntry(this);
}

// The paste entry of the line's own context menu: its caption is the line's
// own translated text, followed by the key when the desktop shows keys.
QAction* LineEntry::PasteEntryOf(const QMenu& menu)
{
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions())
        if (action->text() == caption || action->text().startsWith(caption + u'\t')) return action;
    return nullptr;
}

QString LineEntry::Filtered(const QString& text) const
{
    const QString line = OneLineOf(text);
    return filter_ ? filter_(line) : line;
}

// The line gathers edits that follow each other into one undo step, and a
// move of the caret ends a step. Moving the caret one place and back, the
// selection kept, makes what comes next a step of its own, as the line's own
// paste does. An empty line has no place to move to; clearing it removes
// nothing, adds no step to the history, and still ends the step, as the
// line's own paste does.
void LineEntry::EndUndoStep()
{
    if (text().isEmpty()) {
        clear();
        return;
    }
    if (cursorPosition() == text().size()) {
        cursorBackward(true);
        cursorForward(true);
    } else {
        cursorForward(true);
        cursorBackward(true);
    }
}

bool LineEntry::PutIn(const QString& text)
{
    const QString kept = Filtered(text);
    if (kept.isEmpty()) return false;
    EndUndoStep();
    insert(kept);
    EndUndoStep();
    return true;
}

void LineEntry::Paste(QClipboard::Mode mode)
{
    if (isReadOnly()) return;
    PutIn(QGuiApplication::clipboard()->text(mode));
}

void LineEntry::ReplaceAsUser(int start, int end, const QString& replacement)
{
    if (isReadOnly()) return;
    const int length = static_cast<int>(text().size());
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    if (replacement.isEmpty()) {
        if (start == end) return;
        setSelection(start, end - start);
        EndUndoStep();
        del();
        EndUndoStep();
        return;
    }
    const int caret = cursorPosition();
    const int selectedFrom = selectionStart();
    const int selected = selectionLength();
    // The replaced characters are the selection the text goes in place of:
    // the room under the limit counts them as gone.
    if (end > start) setSelection(start, end - start);
    else setCursorPosition(start);
    if (PutIn(replacement)) return;
    if (selected == 0) setCursorPosition(caret);
    else if (caret == selectedFrom) setSelection(selectedFrom + selected, -selected);
    else setSelection(selectedFrom, selected);
}

// The caret's rectangle is where the line, scrolled as it is, shows the
// caret; a character lies as far from it as the text between them is wide.
QRect LineEntry::CharacterRect(int offset) const
{
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    const QRect local(x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    return QRect(mapToGlobal(local.topLeft()), local.size());
}

void LineEntry::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection, as the line itself does.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    DeliverFilteredKey(
        event, [this](const QString& text) { return Filtered(text); },
        [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

void LineEntry::inputMethodEvent(QInputMethodEvent* event)
{
    DeliverFilteredCommit(
        event, [this](const QString& text) { return Filtered(text); },
        [this](QInputMethodEvent* commit) { QLineEdit::inputMethodEvent(commit); });
}

void LineEntry::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection where the press put the caret.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void LineEntry::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    if (QAction* paste = PasteEntryOf(*menu)) {
        disconnect(paste, &QAction::triggered, this, nullptr);
        connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void LineEntry::dropEvent(QDropEvent* event)
{
    const QMimeData* source = event->mimeData();
    if (!source || !source->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The drop goes in where it falls, taking no selection with it: the room
    // under the limit is what the whole text leaves.
    deselect();
    QMimeData filtered;
    filtered.setText(Filtered(source->text()));
    QDropEvent replaced(event->position(), event->possibleActions(), &filtered, event->buttons(),
                        event->modifiers(), event->type());
    replaced.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&replaced);
    event->setDropAction(replaced.dropAction());
    event->setAccepted(replaced.isAccepted());
}
