// A tab control whose tabs wrap onto as many rows as they need, each tab with
// a page: a child form attached to it, which the control moves into its
// display area and shows while its tab is selected. SelectEvent: the user
// chose another tab (a click, the arrow keys, a screen reader's press),
// never the program's Select.
#pragma once

#include <vector>

#include "platform/WCanvas.h"
#include "platform/WControls.h"

class TabControlWidget;
class WForm;

class WTabControl : public WControl {
public:
    // Returns the index the tab got; an index past the end appends.
    int InsertTab(int index, const WString& caption);
    int TabCount() const;
    WString TabCaption(int index) const;
    void SetTabCaption(int index, const WString& caption);
    void Select(int index);
    int SelectedTab() const;  // -1 without tabs
    // The tab size in pixels. A tab is as wide as its caption and the native
    // control's padding, as on a control without fixed-width tabs (none of
    // this library's has them), so only the height is taken; 0 takes the
    // font's.
    void SetItemSize(int width, int height);
    // Moves and sizes the page's window to the display area, and again
    // whenever the rows of tabs change; only the page of the selected tab is
    // visible. The page's window becomes the control's child and goes with
    // it. Page gives it back until its window goes.
    void AttachPage(int index, WForm* page);
    WForm* Page(int index) const;
    // Paints the control now, without touching the focus.
    void Redraw();

    // Where the tab is, in the control's coordinates (for the mouse); empty
    // outside the tabs.
    WRect TabRect(int index) const;

protected:
    void Attached() override;

private:
    TabControlWidget* TabWidget() const;
    std::vector<WForm*> pages_;
};
