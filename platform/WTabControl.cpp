/*
 * Adapts a TabControlWidget to the WControl interface. Each call goes through TabWidget and does
 * nothing, or returns an empty value, when the control's widget is not one. pages_ runs parallel
 * to the tabs: each inserted tab gets a null slot until AttachPage fills it. Attached empties
 * pages_ and routes the widget's user selections to SelectEvent.
 */
#include "platform/WTabControl.h"

#include "platform/ControlHook.h"
#include "platform/TabControlWidget.h"
#include "platform/WForm.h"
#include "platform/WQtText.h"

TabControlWidget* WTabControl::TabWidget() const
{
    // Null when there is no widget or the widget is of another kind.
    return dynamic_cast<TabControlWidget*>(widget_);
}

void WTabControl::Attached()
{
    pages_.clear();
    // The lambda holds the hook pointer rather than this.
    ControlHook* hook = hook_;
    if (TabControlWidget* tabs = TabWidget())
        tabs->userSelected = [hook] { hook->Fire(&WControl::SelectEvent); };
}

int WTabControl::InsertTab(int index, const WString& caption)
{
    TabControlWidget* tabs = TabWidget();
    if (!tabs) return -1;
    const int at = tabs->InsertTab(index, ToQString(caption));
    // The widget picks the final index, so the slot goes where the tab actually went and pages_
    // stays in step with the tabs.
    pages_.insert(pages_.begin() + at, nullptr);
    return at;
}

int WTabControl::TabCount() const
{
    const TabControlWidget* tabs = TabWidget();
    return tabs ? tabs->Count() : 0;
}

WString WTabControl::TabCaption(int index) const
{
    const TabControlWidget* tabs = TabWidget();
    return tabs ? FromQString(tabs->Caption(index)) : WString();
}

void WTabControl::SetTabCaption(int index, const WString& caption)
{
    if (TabControlWidget* tabs = TabWidget()) tabs->SetCaption(index, ToQString(caption));
}

void WTabControl::Select(int index)
{
    if (TabControlWidget* tabs = TabWidget()) tabs->Select(index);
}

int WTabControl::SelectedTab() const
{
    const TabControlWidget* tabs = TabWidget();
    return tabs ? tabs->Selected() : -1;
}

void WTabControl::SetItemSize(int width, int height)
{
    if (TabControlWidget* tabs = TabWidget()) tabs->SetItemSize(width, height);
}

void WTabControl::AttachPage(int index, WForm* page)
{
    TabControlWidget* tabs = TabWidget();
    if (!tabs || index < 0 || index >= tabs->Count() || !page || !page->Widget()) return;
    tabs->AttachPage(index, page->Widget());
    // index was checked against the widget's tab count, which pages_ mirrors through InsertTab.
    pages_[index] = page;
}

WForm* WTabControl::Page(int index) const
{
    const TabControlWidget* tabs = TabWidget();
    // A page whose window went is no page any more.
    if (!tabs || index < 0 || index >= static_cast<int>(pages_.size()) || !tabs->Page(index)) return nullptr;
    return pages_[index];
}

void WTabControl::Redraw()
{
    if (widget_) widget_->repaint();
}

WRect WTabControl::TabRect(int index) const
{
    const TabControlWidget* tabs = TabWidget();
    if (!tabs) return WRect();
    const QRect rect = tabs->TabRect(index);
    // WRect takes right and bottom, so a 40×20 tab at (5, 0) becomes (5, 0, 45, 20).
    return WRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}
