#include "platform/WControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/ControlHook.h"
#include "platform/LineEntry.h"
#include "platform/PasswordEcho.h"
#include "platform/PlainTextEntry.h"
#include "platform/WClipboard.h"
#include "platform/WCodePage.h"
#include "platform/NativeCollation.h"
#include "platform/WQtText.h"
#include "platform/WFont.h"
#include "platform/WForm.h"
#include "platform/WImages.h"
#include "platform/WResources.h"

namespace {

// A character a single-line box for Windows-1250 takes: one of the code
// page's, never half of a pair.
bool Windows1250Holds(QChar c)
{
    return !c.isSurrogate() && Cp1250ByteOf(c.unicode()) >= 0;
}

QString WithoutCarriageReturns(const WString& text)
{
    QString result = ToQString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

// A run of characters without a blank longer than this never is prose: the
// toolkit's word wrap looks for the run's end anew on each of its lines, a
// cost that grows with the square of its length (seconds for one line of
// 65535 letters), so a text holding one is wrapped anywhere instead.
constexpr qsizetype LongestWordWrappedAtItsEnd = 1024;

bool HoldsAVeryLongWord(const QString& text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongestWordWrappedAtItsEnd) return true;
    }
    return false;
}

void SetPlainText(QPlainTextEdit* edit, const QString& text)
{
    const QTextOption::WrapMode wrap =
        HoldsAVeryLongWord(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (edit->lineWrapMode() != QPlainTextEdit::NoWrap && edit->wordWrapMode() != wrap) {
        // A new wrap mode lays out again what the box holds: the old text
        // goes first, or its very long word would be laid out word-wrapped.
        edit->setPlainText(QString());
        edit->setWordWrapMode(wrap);
    }
    edit->setPlainText(text);
}

bool LoadPicture(QWidget* widget, const QString& path)
{
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || path.isEmpty()) return false;
    const QPixmap picture(path);
    if (picture.isNull()) return false;
    label->setPixmap(picture);
    return true;
}

}  // namespace

WControl::WControl() = default;

WControl::~WControl()
{
    if (hook_) hook_->Detach();
}

bool WControl::Bind(WForm* form, int itemId)
{
    return AttachWidget(form, itemId, form ? form->ItemWidget(itemId) : nullptr);
}

bool WControl::AttachWidget(WForm* form, int itemId, QWidget* widget)
{
    if (hook_) hook_->Detach();
    hook_ = nullptr;
    widget_ = nullptr;
    form_ = form;
    itemId_ = itemId;
    if (!widget) return false;
    widget_ = widget;
    hook_ = new ControlHook(this, widget);
    Attached();
    return true;
}

void WControl::SetName(const WString& name)
{
    name_ = name;
    if (widget_) widget_->setObjectName(QString::fromStdString(name.Std()));
}

WStyleBits WControl::ItemStyle() const
{
    if (!form_ || !form_->Template()) return 0;
    for (const WDialogItemTemplate& item : form_->Template()->items)
        if (item.id == itemId_) return item.style;
    return 0;
}

void WControl::SetAccessibleName(const WString& name)
{
    if (widget_) widget_->setAccessibleName(ToQString(name));
}

void WControl::SetText(const WString& text)
{
    if (!widget_) return;
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
        // Shown from its start, the caret before it, however long it is.
        line->setText(ToQString(text));
        line->setCursorPosition(0);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget_)) button->setText(ToQString(text));
    else if (auto* label = qobject_cast<QLabel*>(widget_)) label->setText(ToQString(text));
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) SetPlainText(edit, WithoutCarriageReturns(text));
    else widget_->setWindowTitle(ToQString(text));
}

WString WControl::Text() const
{
    if (!widget_) return WString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget_)) return FromQString(button->text());
    if (auto* label = qobject_cast<QLabel*>(widget_)) return FromQString(label->text());
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) return FromQString(line->text());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) return FromQString(edit->toPlainText());
    return FromQString(widget_->windowTitle());
}

void WControl::SetFont(const WString& description)
{
    if (widget_) widget_->setFont(WFont(description).ToQFont());
}

void WControl::Enable(bool on)
{
    if (widget_) widget_->setEnabled(on);
}

bool WControl::IsEnabled() const
{
    return widget_ && widget_->isEnabled();
}

void WControl::Show(bool on)
{
    if (widget_) widget_->setVisible(on);
}

bool WControl::IsVisible() const
{
    // The control's own visibility, as its style says, whether or not the
    // form is on screen.
    return widget_ && !widget_->isHidden();
}

void WControl::SetFocus()
{
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

WRect WControl::WindowRect() const
{
    if (!widget_) return WRect{};
    const QRect g = widget_->geometry();
    return WRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void WControl::Invalidate()
{
    if (widget_) widget_->update();
}

bool WControl::HasFocus() const
{
    return widget_ && QApplication::focusWidget() == widget_;
}

void WLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    if (!on || !widget_) return;
    if (auto* label = qobject_cast<QLabel*>(widget_)) {
        label->setWordWrap(false);
        label->resize(label->sizeHint());
    }
}

void WLabel::SetText(const WString& text)
{
    WControl::SetText(text);
    if (autoSize_) SetAutoSize(true);
}

namespace {

// What of text fits the room, a character of two halves whole or not at all.
QString FittingRoom(const QString& text, qsizetype room)
{
    if (room <= 0) return QString();
    if (text.size() <= room) return text;
    return text.left(text[room - 1].isHighSurrogate() ? room - 1 : room);
}

}  // namespace

void WTextBox::Attached()
{
    ControlHook* hook = hook_;
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
        lastText_ = FromQString(line->text());
        if (auto* entry = dynamic_cast<LineEntry*>(line)) {
            entry->SetInputFilter([hook, line](const QString& text) {
                auto* box = static_cast<WTextBox*>(hook->Control());
                return box ? box->UserLineInput(*line, text) : text;
            });
        }
        // Only the user's edits: setText raises no textEdited.
        QObject::connect(line, &QLineEdit::textEdited, hook, [hook] {
            auto* box = static_cast<WTextBox*>(hook->Control());
            if (box && box->NoteUserEdit()) hook->Fire(&WControl::ChangeEvent);
        });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        if (auto* entry = dynamic_cast<PlainTextEntry*>(edit)) {
            entry->SetInputFilter([hook, edit](const QString& text) {
                auto* box = static_cast<WTextBox*>(hook->Control());
                return box ? box->UserInput(*edit, text) : text;
            });
        }
        QObject::connect(edit, &QPlainTextEdit::textChanged, hook, [hook] {
            auto* box = static_cast<WTextBox*>(hook->Control());
            if (box && !box->settingText_) hook->Fire(&WControl::ChangeEvent);
        });
    }
}

// A '?' for each character the code page cannot hold; then as much as the
// limit leaves room for once the selection is gone. A text that is already
// longer than the limit (only the program can make one: a comment from a
// file) takes the user's input whole: the limit is there to stop typing, not
// to hold back an edit of what the file brought.
QString WTextBox::UserInput(const QPlainTextEdit& edit, const QString& text) const
{
    const QString input = windows1250Only_ ? ToQString(WString(RestrictToCp1250(FromQString(text).Std()))) : text;
    if (textLimit_ <= 0) return input;
    const QTextCursor cursor = edit.textCursor();
    const qsizetype length = edit.document()->characterCount() - 1 + keptCharacters_;
    if (length > textLimit_) return input;
    return FittingRoom(input, textLimit_ - (length - (cursor.selectionEnd() - cursor.selectionStart())));
}

void WTextBox::SetText(const WString& text)
{
    settingText_ = true;
    WControl::SetText(text);
    settingText_ = false;
    keptPart_ = WString();
    keptCharacters_ = 0;
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) lastText_ = FromQString(line->text());
}

bool WTextBox::SetLongText(const WString& text)
{
    QString shown = WithoutCarriageReturns(text);
    QString kept;
    if (shown.size() > LongTextShownCharacters) {
        qsizetype at = LongTextShownCharacters;
        if (shown[at - 1].isHighSurrogate()) --at;
        kept = shown.mid(at);
        shown.truncate(at);
    }
    SetText(FromQString(shown));
    keptCharacters_ = static_cast<int>(kept.size());
    kept.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    keptPart_ = FromQString(kept);
    return keptCharacters_ > 0;
}

WString WTextBox::LongText() const
{
    return Text() + keptPart_;
}

namespace {

bool RefusedInFileName(QChar c)
{
    return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control;
}

}  // namespace

bool WTextBox::LineTakes(QChar c) const
{
    return (!windows1250Only_ || Windows1250Holds(c)) && !(fileNameOnly_ && RefusedInFileName(c));
}

// The characters the box takes, as much of them as the limit leaves room
// for once the selection is gone. A text the program made longer than the
// limit takes nothing more.
QString WTextBox::UserLineInput(const QLineEdit& line, const QString& text) const
{
    QString kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [this](QChar c) { return LineTakes(c); });
    if (textLimit_ <= 0) return kept;
    return FittingRoom(kept, textLimit_ - (line.text().size() - line.selectionLength()));
}

// Every way the user puts text in passes UserLineInput first: an edit only
// has to be told from one that left the text as it was (undo at its start,
// a letter typed over itself).
bool WTextBox::NoteUserEdit()
{
    const WString now = Text();
    const bool changed = !(now == lastText_);
    lastText_ = now;
    return changed;
}

WString WTextBox::Text() const
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        QString text = edit->toPlainText();
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        return FromQString(text);
    }
    return WControl::Text();
}

void WTextBox::SetTextLimit(int characters)
{
    // The toolkit's own limit would cut the program's texts too: the user's
    // input is fitted to it before the box takes it instead.
    textLimit_ = characters > 0 ? characters : 0;
}

void WTextBox::SetPasswordChar(char echo)
{
    SetPasswordEcho(qobject_cast<QLineEdit*>(widget_), echo);
}

WString WTextBox::DisplayedText() const
{
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) return FromQString(line->displayText());
    return Text();
}

void WTextBox::SetReadOnly(bool on)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) line->setReadOnly(on);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) edit->setReadOnly(on);
}

void WTextBox::AppendText(const WString& text)
{
    settingText_ = true;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        QTextCursor cursor(edit->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(WithoutCarriageReturns(text));
        // A hidden box has nothing to scroll; laying it out to find the
        // caret on every append would cost the whole text each time.
        if (edit->isVisible()) {
            edit->setTextCursor(cursor);
            edit->ensureCursorVisible();
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
        line->setText(line->text() + ToQString(text));
        line->end(false);
        lastText_ = FromQString(line->text());
    }
    settingText_ = false;
}

int WTextBox::TextLength() const
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) return edit->document()->characterCount() - 1;
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) return static_cast<int>(line->text().size());
    return 0;
}

int WTextBox::CaretPosition() const
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) return edit->textCursor().position();
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) return line->cursorPosition();
    return 0;
}

void WTextBox::SetSelection(int start, int end)
{
    const int length = TextLength();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
        line->setSelection(start, end - start);
    }
}

// The toolkit's own copy offers HTML and rich formats beside the text, and a
// spreadsheet takes those first (every line in one cell); the plain text
// alone lands in columns. An empty selection leaves the clipboard as it was,
// and a password entry is never copied.
void WTextBox::Copy()
{
    QString selected;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        selected = edit->textCursor().selection().toPlainText();
    } else if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
        if (line->echoMode() != QLineEdit::Normal) return;
        selected = line->selectedText();
    }
    if (!selected.isEmpty()) WSetClipboardText(FromQString(selected));
}

void WCommandButton::Attached()
{
    ControlHook* hook = hook_;
    if (auto* button = qobject_cast<QAbstractButton*>(widget_))
        QObject::connect(button, &QAbstractButton::clicked, hook, [hook] { hook->Fire(&WControl::ClickEvent); });
}

void WCommandButton::SetDefault(bool on)
{
    if (auto* button = qobject_cast<QPushButton*>(widget_)) button->setDefault(on);
}

void WCommandButton::SetButtonState(WButtonState state)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget_)) button->setDown(state == WButtonState::Pressed);
}

void WPictureButton::SetIcon(const WIcon& icon)
{
    auto* button = qobject_cast<QAbstractButton*>(widget_);
    if (!button) return;
    button->setIcon(icon.Icon() ? *icon.Icon() : QIcon());
}

bool WPictureButton::SetIconResource(int resourceId)
{
    WIcon icon;
    const bool loaded = icon.Load(resourceId);
    SetIcon(icon);
    SetButtonState(WButtonState::Released);
    return loaded;
}

bool WPictureBox::SetBitmapResource(int resourceId)
{
    return LoadPicture(widget_, ToQString(ImageResourcePath(WResourceType::Bitmap, resourceId)));
}

bool WPictureBox::SetIconResource(int resourceId)
{
    return LoadPicture(widget_, ToQString(ImageResourcePath(WResourceType::Icon, resourceId)));
}

bool WPictureBox::LoadBitmapFile(const WString& path)
{
    return LoadPicture(widget_, ToQString(path));
}

namespace {

// The list's own changes (appends, deletions, clearing, Select) are no
// selection by the user.
int listChangesByProgram = 0;

struct ProgramListChange {
    ProgramListChange() { ++listChangesByProgram; }
    ~ProgramListChange() { --listChangesByProgram; }
};

QListWidget* ListWidget(QWidget* widget)
{
    return qobject_cast<QListWidget*>(widget);
}

QListWidgetItem* SelectedItem(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// As the native list box: an insertion selects nothing, and a deletion leaves
// the entry selected before it selected, none when that entry went. The
// toolkit would move the selection to the deleted entry's neighbour, and a
// command that takes the selection would then work on the wrong entry.
void KeepOnlySelected(QListWidget* list, QListWidgetItem* selected)
{
    if (selected) {
        list->setCurrentItem(selected, QItemSelectionModel::ClearAndSelect);
        return;
    }
    list->clearSelection();
    list->setCurrentRow(-1);
}

}  // namespace

void WListBox::Attached()
{
    auto* list = ListWidget(widget_);
    if (!list) return;
    ControlHook* hook = hook_;
    // The toolkit moves the current entry and the selection in separate steps,
    // in an order that depends on mouse or keyboard: the event comes once the
    // user's action is over, so its handlers see the final selection and may
    // select again themselves.
    auto pending = std::make_shared<bool>(false);
    QObject::connect(list, &QListWidget::itemSelectionChanged, hook, [hook, pending] {
        if (listChangesByProgram != 0 || *pending) return;
        *pending = true;
        QMetaObject::invokeMethod(
            hook,
            [hook, pending] {
                *pending = false;
                hook->Fire(&WControl::SelectEvent);
            },
            Qt::QueuedConnection);
    });
}

int WListBox::Append(const WString& text, std::intptr_t data)
{
    auto* list = ListWidget(widget_);
    if (!list) return -1;
    const QString entry = ToQString(text);
    int index = list->count();
    if (ItemStyle() & WStyle::Sorted) {
        // The entries are in order: after the last one that is not greater.
        int low = 0;
        int high = list->count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (CompareAsNativeControl(list->item(middle)->text(), entry) > 0) high = middle;
            else low = middle + 1;
        }
        index = low;
    }
    const ProgramListChange change;
    QListWidgetItem* const selected = SelectedItem(list);
    auto* item = new QListWidgetItem(entry);
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
    list->insertItem(index, item);
    KeepOnlySelected(list, selected);
    return index;
}

bool WListBox::DeleteItem(int index)
{
    auto* list = ListWidget(widget_);
    if (!list || index < 0 || index >= list->count()) return false;
    const ProgramListChange change;
    QListWidgetItem* selected = SelectedItem(list);
    if (selected == list->item(index)) selected = nullptr;
    delete list->takeItem(index);
    KeepOnlySelected(list, selected);
    return true;
}

void WListBox::Clear()
{
    const ProgramListChange change;
    if (auto* list = ListWidget(widget_)) list->clear();
}

int WListBox::Count() const
{
    auto* list = ListWidget(widget_);
    return list ? list->count() : 0;
}

WString WListBox::ItemText(int index) const
{
    auto* list = ListWidget(widget_);
    if (!list || index < 0 || index >= list->count()) return WString();
    return FromQString(list->item(index)->text());
}

std::intptr_t WListBox::ItemData(int index) const
{
    auto* list = ListWidget(widget_);
    if (!list || index < 0 || index >= list->count()) return 0;
    return static_cast<std::intptr_t>(list->item(index)->data(Qt::UserRole).toLongLong());
}

int WListBox::SelectedIndex() const
{
    auto* list = ListWidget(widget_);
    if (!list) return -1;
    QListWidgetItem* const selected = SelectedItem(list);
    return selected ? list->row(selected) : -1;
}

void WListBox::Select(int index)
{
    auto* list = ListWidget(widget_);
    if (!list) return;
    const ProgramListChange change;
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

bool WStatusBar::Create(WForm* form)
{
    if (!form || !form->ClientWidget()) return false;
    auto* bar = new QStatusBar(form->ClientWidget());
    bar->setSizeGripEnabled(true);
    auto* label = new QLabel(bar);
    label->setTextFormat(Qt::PlainText);
    bar->addWidget(label, 1);
    if (!AttachWidget(form, 0, bar)) return false;
    form->AttachStatusBar(bar);
    form->SetStatusBar(this);
    bar->show();
    return true;
}

void WStatusBar::SetText(const WString& text)
{
    if (auto* label = widget_ ? widget_->findChild<QLabel*>() : nullptr) label->setText(ToQString(text));
}

WString WStatusBar::Text() const
{
    auto* label = widget_ ? widget_->findChild<QLabel*>() : nullptr;
    return label ? FromQString(label->text()) : WString();
}
