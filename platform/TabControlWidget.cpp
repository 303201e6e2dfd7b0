/*
 * Tabs are kept as caption, optional page and computed rectangle; selected_ is -1 until the first
 * tab. Every change that can move tabs (an insertion, a caption of another width, the item height,
 * a resize, a font) runs Relayout, which packs the rows, sizes every page to the display area and
 * shows only the selected one; paintEvent draws from the stored rectangles. Presses and arrow keys
 * reach Select through SelectByUser, so selectionMoved runs for every move and userSelected only
 * for the user's.
 */
#include "platform/TabControlWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <algorithm>

namespace {

// The native control's padding: on each side of a caption inside its tab,
// and above and below it; then the room between the frame and a page.
constexpr int HorizontalPadding = 6;
constexpr int VerticalPadding = 3;
constexpr int FrameMargin = 2;

}  // namespace

TabControlWidget::TabControlWidget(QWidget* parent, bool multiLine) : QWidget(parent), multiLine_(multiLine)
{
    setAttribute(Qt::WA_Hover);
}

int TabControlWidget::InsertTab(int index, const QString& caption)
{
    // An index out of range puts the tab first or last; the index returned is where it went.
    index = std::clamp(index, 0, Count());
    tabs_.insert(tabs_.begin() + index, Tab{caption, nullptr, QRect()});
    // The first tab becomes selected without a notification; one inserted at or before the
    // selection shifts it, so the same tab stays selected: selected 1, insert at 1, selected 2.
    if (selected_ < 0) selected_ = 0;
    else if (index <= selected_ && Count() > 1) ++selected_;
    Relayout();
    return index;
}

QString TabControlWidget::Caption(int index) const
{
    return index >= 0 && index < Count() ? tabs_[index].caption : QString();
}

void TabControlWidget::SetCaption(int index, const QString& caption)
{
    if (index < 0 || index >= Count() || tabs_[index].caption == caption) return;
    // Both widths are measured as Relayout measures them, so an equal one can skip the layout.
    const bool sameWidth = NaturalWidth(tabs_[index]) == NaturalWidth(Tab{caption, nullptr, QRect()});
    tabs_[index].caption = caption;
    // A tab that keeps its width keeps every tab's place.
    if (sameWidth) update(tabs_[index].rect);
    else Relayout();
    if (captionChanged) captionChanged(index);
}

void TabControlWidget::Select(int index)
{
    // Ignoring the current index means selectionMoved only reports a real move.
    if (index < 0 || index >= Count() || index == selected_) return;
    const int previous = selected_;
    selected_ = index;
    ShowSelectedPage();
    update();
    if (selectionMoved) selectionMoved(previous, selected_);
}

void TabControlWidget::SetItemSize(int /*width*/, int height)
{
    // The width is ignored; a negative height becomes 0, which means the font's height.
    itemHeight_ = std::max(0, height);
    Relayout();
}

void TabControlWidget::AttachPage(int index, QWidget* page)
{
    if (index < 0 || index >= Count() || !page) return;
    tabs_[index].page = page;
    page->setParent(this);
    page->setWindowFlags(Qt::Widget);
    page->setGeometry(DisplayRect());
    // A re-parented widget is hidden, so visibility is set again: only the selected tab's page
    // shows.
    page->setVisible(index == selected_);
}

QWidget* TabControlWidget::Page(int index) const
{
    return index >= 0 && index < Count() ? tabs_[index].page.data() : nullptr;
}

QRect TabControlWidget::TabRect(int index) const
{
    return index >= 0 && index < Count() ? tabs_[index].rect : QRect();
}

QRect TabControlWidget::DisplayRect() const
{
    // A 300 by 200 widget with 24 pixels of rows gives x 2, y 26, 296 by 172.
    return rect().adjusted(FrameMargin, rowsHeight_ + FrameMargin, -FrameMargin, -FrameMargin);
}

int TabControlWidget::TabAt(QPoint position) const
{
    for (int i = 0; i < Count(); ++i)
        if (tabs_[i].rect.contains(position)) return i;
    return -1;
}

int TabControlWidget::TabHeight() const
{
    // With a font 16 pixels high and no set height: 16 + 2 × 3 = 22.
    return itemHeight_ > 0 ? itemHeight_ : fontMetrics().height() + 2 * VerticalPadding;
}

int TabControlWidget::NaturalWidth(const Tab& tab) const
{
    return fontMetrics().horizontalAdvance(tab.caption) + 2 * HorizontalPadding;
}

void TabControlWidget::Relayout()
{
    // Rows from the top, each as full as the width allows and stretched to
    // the whole width, as the native multi-line control lays its tabs out.
    const int width = std::max(1, this->width());
    const int height = TabHeight();
    int row = 0;
    std::size_t first = 0;
    while (first < tabs_.size()) {
        std::size_t end = first;
        int used = 0;
        while (end < tabs_.size()) {
            const int w = NaturalWidth(tabs_[end]);
            // A row always takes its first tab, even one wider than the widget, so the loop
            // advances; a single-line control never breaks and keeps every tab on one row.
            if (end > first && multiLine_ && used + w > width) break;
            used += w;
            ++end;
        }
        // What the row leaves free goes to its tabs in equal shares.
        const int count = static_cast<int>(end - first);
        const int spare = multiLine_ ? std::max(0, width - used) : 0;
        int x = 0;
        for (int i = 0; i < count; ++i) {
            Tab& tab = tabs_[first + i];
            // Share i is spare·(i+1)/count − spare·i/count, so the shares add up to spare exactly:
            // 10 over 3 tabs gives 3, 3 and 4.
            const int w = NaturalWidth(tab) + spare * (i + 1) / count - spare * i / count;
            tab.rect = QRect(x, row * height, w, height);
            x += w;
        }
        first = end;
        ++row;
    }
    // No tabs give a height of 0, so the display area starts at the top.
    rowsHeight_ = row * height;
    for (const Tab& tab : tabs_)
        if (tab.page) tab.page->setGeometry(DisplayRect());
    ShowSelectedPage();
    update();
}

void TabControlWidget::ShowSelectedPage()
{
    for (int i = 0; i < Count(); ++i)
        if (tabs_[i].page) tabs_[i].page->setVisible(i == selected_);
}

void TabControlWidget::SelectByUser(int index)
{
    // The same guards as Select, so userSelected runs only after a real move, and after
    // selectionMoved.
    if (index < 0 || index >= Count() || index == selected_) return;
    Select(index);
    if (userSelected) userSelected();
}

void TabControlWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, rowsHeight_, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    // A selected tab's shape may reach down into the display area: the page's
    // ground stays the frame's.
    painter.setClipRect(QRect(0, 0, width(), rowsHeight_ + FrameMargin));
    for (int i = 0; i < Count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.rect = tabs_[i].rect;
        option.text = tabs_[i].caption;
        option.shape = QTabBar::RoundedNorth;
        // initFrom gives every tab the widget's focus and hover; with both cleared, only the
        // selected tab shows focus, and only while the widget has it.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (i == selected_) {
            option.state |= QStyle::State_Selected;
            if (hasFocus()) option.state |= QStyle::State_HasFocus;
        }
        option.position = QStyleOptionTab::Middle;
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    }
}

void TabControlWidget::mousePressEvent(QMouseEvent* event)
{
    const int index = TabAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0) return QWidget::mousePressEvent(event);
    PressTab(index);
}

void TabControlWidget::PressTab(int index)
{
    if (index < 0 || index >= Count()) return;
    // The control takes the focus when a tab is pressed.
    setFocus(Qt::MouseFocusReason);
    SelectByUser(index);
}

void TabControlWidget::keyPressEvent(QKeyEvent* event)
{
    // Left and Right stop at the ends, with no wrap; other keys go to the base class.
    if (event->key() == Qt::Key_Left && selected_ > 0) return SelectByUser(selected_ - 1);
    if (event->key() == Qt::Key_Right && selected_ + 1 < Count()) return SelectByUser(selected_ + 1);
    QWidget::keyPressEvent(event);
}

void TabControlWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TabControlWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The font sets the captions' widths and the default tab height.
    if (event->type() == QEvent::FontChange) Relayout();
}
