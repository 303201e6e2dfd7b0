// The toolkit side of a tab control whose tabs wrap onto rows. The toolkit's
// tab bar keeps every tab on one row, so this widget lays the rows out and
// draws the tabs with the style's own tab shapes. Each tab may carry a page
// widget: the page of the selected tab fills the display area below the
// rows, the others are hidden.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class TabControlWidget : public QWidget {
public:
    explicit TabControlWidget(QWidget* parent, bool multiLine);

    int InsertTab(int index, const QString& caption);
    int Count() const { return static_cast<int>(tabs_.size()); }
    QString Caption(int index) const;
    void SetCaption(int index, const QString& caption);
    // The program's selection: no notification.
    void Select(int index);
    int Selected() const { return selected_; }
    // Tabs are as wide as their captions and the padding (no tab has a fixed
    // width): only the height is taken, and 0 takes the font's.
    void SetItemSize(int width, int height);
    // Re-parents the page into the display area.
    void AttachPage(int index, QWidget* page);
    QWidget* Page(int index) const;
    // In the widget's coordinates; empty outside the tabs.
    QRect TabRect(int index) const;
    QRect DisplayRect() const;
    int TabAt(QPoint position) const;
    // The user's press on a tab, by the mouse or assistive technology: the
    // control takes the focus and the tab is chosen.
    void PressTab(int index);

    // Runs when the user chose another tab.
    std::function<void()> userSelected;
    // Run after a tab's caption changed and after the selection moved, by the
    // program or the user: whoever tells assistive technology listens here.
    std::function<void(int index)> captionChanged;
    std::function<void(int previous, int selected)> selectionMoved;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Tab {
        QString caption;
        QPointer<QWidget> page;
        QRect rect;
    };
    void Relayout();
    void ShowSelectedPage();
    int TabHeight() const;
    int NaturalWidth(const Tab& tab) const;
    void SelectByUser(int index);

    std::vector<Tab> tabs_;
    int selected_ = -1;
    int itemHeight_ = 0;
    int rowsHeight_ = 0;
    bool multiLine_ = true;
};
