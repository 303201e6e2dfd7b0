/*
 * Ties a check box control to its widget. A user's click fires the control's click event through
 * its hook, and the checked state is read and set on the widget. With auto size on, the widget
 * takes its size hint.
 */
#include <QCheckBox>

#include "platform/ControlHook.h"
#include "platform/WControls.h"

void WCheckBox::Attached()
{
    ControlHook* hook = hook_;
    // clicked comes from the mouse and the space bar, never from setChecked.
    if (auto* box = qobject_cast<QAbstractButton*>(widget_))
        QObject::connect(box, &QAbstractButton::clicked, hook, [hook] { hook->Fire(&WControl::ClickEvent); });
}

void WCheckBox::SetCheck(bool checked)
{
    if (auto* box = qobject_cast<QAbstractButton*>(widget_)) box->setChecked(checked);
}

bool WCheckBox::IsChecked() const
{
    auto* box = qobject_cast<QAbstractButton*>(widget_);
    return box && box->isChecked();
}

void WCheckBox::SetAutoSize(bool on)
{
    autoSize_ = on;
    if (on && widget_) widget_->resize(widget_->sizeHint());
}

void WCheckBox::SetText(const WString& text)
{
    WControl::SetText(text);
    // Resizing after the base sets the text lets the size follow the new text.
    if (autoSize_) SetAutoSize(true);
}
