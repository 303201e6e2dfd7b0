/*
 * Gives WComboBox its behaviour over a QComboBox: each call first casts the bound widget, and
 * without one returns -1, 0 or an empty text, or does nothing. Only the user's choice reaches
 * SelectEvent, through the control's hook; the program's appends and selections raise no event.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>

#include "platform/ControlHook.h"
#include "platform/WControls.h"
#include "platform/WQtText.h"

namespace {

QComboBox* Combo(QWidget* widget)
{
    return qobject_cast<QComboBox*>(widget);
}

}  // namespace

void WComboBox::Attached()
{
    ControlHook* hook = hook_;
    // activated comes from the user's choice only, never from setCurrentIndex.
    if (auto* combo = Combo(widget_))
        QObject::connect(combo, &QComboBox::activated, hook, [hook] { hook->Fire(&WControl::SelectEvent); });
}

int WComboBox::Append(const WString& text)
{
    auto* combo = Combo(widget_);
    if (!combo) return -1;
    // Adding to an empty box selects nothing, as the native list does.
    const int selected = combo->currentIndex();
    combo->addItem(ToQString(text));
    // addItem on an empty QComboBox makes the new entry current, so the index from before, -1
    // then, is put back.
    combo->setCurrentIndex(selected);
    return combo->count() - 1;
}

int WComboBox::Count() const
{
    auto* combo = Combo(widget_);
    return combo ? combo->count() : 0;
}

WString WComboBox::ItemText(int index) const
{
    auto* combo = Combo(widget_);
    if (!combo || index < 0 || index >= combo->count()) return WString();
    return FromQString(combo->itemText(index));
}

int WComboBox::SelectedIndex() const
{
    auto* combo = Combo(widget_);
    return combo ? combo->currentIndex() : -1;
}

void WComboBox::Select(int index)
{
    auto* combo = Combo(widget_);
    if (!combo) return;
    // An index outside the entries, such as 5 of 3, becomes -1 and clears the selection.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void WComboBox::SetWindowHeight(int pixels)
{
    auto* combo = Combo(widget_);
    if (!combo) return;
    // The box itself keeps its one-line height; the rest is the opened list.
    const int rowHeight = std::max(1, combo->view()->sizeHintForRow(0) > 0 ? combo->view()->sizeHintForRow(0)
                                                                          : combo->fontMetrics().height());
    const int listHeight = pixels - combo->sizeHint().height();
    // For 200 pixels, a box 24 high and rows of 18, 176 / 18 shows 9 rows; a smaller height still
    // shows one.
    combo->setMaxVisibleItems(std::max(1, listHeight / rowHeight));
}
