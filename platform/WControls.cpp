#include "platform/WControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>
#include <utility>

#include "platform/ControlHook.h"
#include "platform/NativeCollation.h"
#include "platform/WQtText.h"
#include "platform/WFont.h"
#include "platform/WForm.h"
#include "platform/WImages.h"
#include "platform/WResources.h"

namespace {

constexpr int DefaultLineEditLimit = 32767;

QString WithoutCarriageReturns(const WString& text)
{
    QString result = ToQString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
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

std::uint32_t WControl::ItemStyle() const
{
    if (!form_ || !form_->Template()) return 0;
    for (const WDialogItemTemplate& item : form_->Template()->items)
        if (item.id == itemId_) return item.style;
    return 0;
}

void WControl::SetText(const WString& text)
{
    if (!widget_) return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget_)) button->setText(ToQString(text));
    else if (auto* label = qobject_cast<QLabel*>(widget_)) label->setText(ToQString(text));
    else if (auto* line = qobject_cast<QLineEdit*>(widget_)) line->setText(ToQString(text));
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) edit->setPlainText(WithoutCarriageReturns(text));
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

void WTextBox::Attached()
{
    ControlHook* hook = hook_;
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
        // Only the user's edits: setText raises no textEdited.
        QObject::connect(line, &QLineEdit::textEdited, hook, [hook] { hook->Fire(&WControl::ChangeEvent); });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        // Where the last edit ended and how much it added: past the limit,
        // that much of what was just typed goes again.
        auto lastEdit = std::make_shared<std::pair<int, int>>(0, 0);
        QObject::connect(edit->document(), &QTextDocument::contentsChange, hook,
                         [lastEdit](int position, int, int added) { *lastEdit = {position + added, added}; });
        QObject::connect(edit, &QPlainTextEdit::textChanged, hook, [hook, edit, lastEdit] {
            auto* box = static_cast<WTextBox*>(hook->Control());
            if (!box || box->settingText_) return;
            const int excess = edit->document()->characterCount() - 1 - box->textLimit_;
            if (box->textLimit_ > 0 && excess > 0 && lastEdit->second > 0) {
                QTextCursor cursor(edit->document());
                cursor.setPosition(lastEdit->first - std::min(excess, lastEdit->second));
                cursor.setPosition(lastEdit->first, QTextCursor::KeepAnchor);
                box->settingText_ = true;
                cursor.removeSelectedText();
                box->settingText_ = false;
            }
            hook->Fire(&WControl::ChangeEvent);
        });
    }
}

void WTextBox::SetText(const WString& text)
{
    settingText_ = true;
    WControl::SetText(text);
    settingText_ = false;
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
    textLimit_ = characters > 0 ? characters : 0;
    if (auto* line = qobject_cast<QLineEdit*>(widget_))
        line->setMaxLength(textLimit_ > 0 ? textLimit_ : DefaultLineEditLimit);
}

void WTextBox::SetReadOnly(bool on)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) line->setReadOnly(on);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) edit->setReadOnly(on);
}

void WCommandButton::Attached()
{
    ControlHook* hook = hook_;
    if (auto* button = qobject_cast<QAbstractButton*>(widget_))
        QObject::connect(button, &QAbstractButton::clicked, hook, [hook] { hook->Fire(&WControl::ClickEvent); });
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

bool WPictureBox::SetBitmapResource(int resourceId)
{
    return LoadPicture(widget_, ToQString(ImageResourcePath(WResourceType::Bitmap, resourceId)));
}

bool WPictureBox::LoadBitmapFile(const WString& path)
{
    return LoadPicture(widget_, ToQString(path));
}

namespace {

// The list's own changes (appends, clearing) are no selection by the user.
int listChangesByProgram = 0;

struct ProgramListChange {
    ProgramListChange() { ++listChangesByProgram; }
    ~ProgramListChange() { --listChangesByProgram; }
};

}  // namespace

void WListBox::Attached()
{
    auto* list = qobject_cast<QListWidget*>(widget_);
    if (!list) return;
    ControlHook* hook = hook_;
    QObject::connect(list, &QListWidget::currentRowChanged, hook, [hook] {
        if (listChangesByProgram == 0) hook->Fire(&WControl::SelectEvent);
    });
}

int WListBox::Append(const WString& text)
{
    auto* list = qobject_cast<QListWidget*>(widget_);
    if (!list) return -1;
    const QString entry = ToQString(text);
    int index = list->count();
    if (ItemStyle() & WStyle::Sorted) {
        for (int i = 0; i < list->count(); ++i)
            if (CompareAsNativeControl(list->item(i)->text(), entry) > 0) {
                index = i;
                break;
            }
    }
    const ProgramListChange change;
    list->insertItem(index, entry);
    return index;
}

void WListBox::Clear()
{
    const ProgramListChange change;
    if (auto* list = qobject_cast<QListWidget*>(widget_)) list->clear();
}

int WListBox::Count() const
{
    auto* list = qobject_cast<QListWidget*>(widget_);
    return list ? list->count() : 0;
}

WString WListBox::ItemText(int index) const
{
    auto* list = qobject_cast<QListWidget*>(widget_);
    if (!list || index < 0 || index >= list->count()) return WString();
    return FromQString(list->item(index)->text());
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
