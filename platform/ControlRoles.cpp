/*
 * Supplies accessibility interfaces for the tab control and the check box. TabListAccessible
 * reports the tabs as its first children and the widget's own children after them. It makes a
 * PageTabAccessible lazily the first time a child index reaches that tab, registers it, keeps its
 * id, and deletes every one it made in its destructor. The announce functions, hooked to the tab
 * control's callbacks, send events only for tabs already made. CheckBoxAccessible routes toggle
 * and press through click, so the program's handler runs.
 */
#include "platform/ControlRoles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "platform/TabControlWidget.h"

namespace {

QString WithoutMnemonics(QString text)
{
    // Every '&' is removed, so "&Open" is read as "Open".
    return text.remove(QLatin1Char('&'));
}

class TabListAccessible;

// One tab of the control. It has no widget of its own: the list makes it,
// registers it for an id, and deletes it when the control goes.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(TabControlWidget* tabs, int index) : tabs_(tabs), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // A tab stays valid only while its control exists and still has that many tabs; once tabs are
    // removed, higher indexes report an invalid state and empty text.
    bool isValid() const override { return tabs_ && index_ < tabs_->Count(); }
    // No QObject stands behind a tab; its parent is the list's interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return tabs_ ? tabs_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(tabs_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name) return {};
        return WithoutMnemonics(tabs_->Caption(index_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = tabs_->focusPolicy() != Qt::NoFocus;
        state.selected = index_ == tabs_->Selected();
        // A tab is reported focused only when it is selected and the control itself holds the
        // keyboard focus, since the tabs share the control's focus.
        state.focused = state.selected && tabs_->hasFocus();
        state.invisible = !tabs_->isVisible();
        state.disabled = !tabs_->isEnabled();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect tab = tabs_->TabRect(index_);
        // Tab rectangles are in the control's coordinates; accessibility wants screen coordinates,
        // so the top-left corner is mapped to global and the size kept.
        return QRect(tabs_->mapToGlobal(tab.topLeft()), tab.size());
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& action) override
    {
        if (!isValid() || !tabs_->isEnabled()) return;
        // Pressing a tab is the user's choice, as a click; focusing it is the
        // keyboard's way there.
        if (action == pressAction() || action == setFocusAction()) tabs_->PressTab(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TabControlWidget> tabs_;
    int index_;
};

class TabListAccessible : public QAccessibleWidget {
public:
    explicit TabListAccessible(TabControlWidget* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}
    ~TabListAccessible() override
    {
        for (QAccessible::Id id : tabIds_) QAccessible::deleteAccessibleInterface(id);
    }

    // Child indexes 0 to Count()-1 are the tabs, and the widget's own children follow them: with 3
    // tabs and 2 pages, index 4 is page 1.
    int childCount() const override { return Tabs()->Count() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override
    {
        const int tabs = Tabs()->Count();
        if (index < 0) return nullptr;
        if (index >= tabs) return QAccessibleWidget::child(index - tabs);
        // Interfaces are made in index order up to the one asked for, so tabIds_[i] always belongs
        // to tab i; asking for tab 2 first makes tabs 0, 1 and 2.
        while (static_cast<int>(tabIds_.size()) <= index) {
            auto* tab = new PageTabAccessible(Tabs(), static_cast<int>(tabIds_.size()));
            tabIds_.push_back(QAccessible::registerAccessibleInterface(tab));
        }
        return QAccessible::accessibleInterface(tabIds_[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        // A tab is recognised by its role and looked up among the ids made so far; any other child
        // is counted after the tabs.
        if (child->role() == QAccessible::PageTab) {
            for (std::size_t i = 0; i < tabIds_.size(); ++i)
                if (QAccessible::accessibleInterface(tabIds_[i]) == child) return static_cast<int>(i);
            return -1;
        }
        const int page = QAccessibleWidget::indexOfChild(child);
        return page < 0 ? -1 : Tabs()->Count() + page;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The screen point is mapped into the control, and a hit on a tab wins over the pages and
        // other children.
        const int tab = Tabs()->TabAt(Tabs()->mapFromGlobal(QPoint(x, y)));
        if (tab >= 0) return child(tab);
        return QAccessibleWidget::childAt(x, y);
    }

    // The tab's interface once a screen reader has asked for it; null before.
    QAccessibleInterface* MadeTab(int index) const
    {
        if (index < 0 || index >= static_cast<int>(tabIds_.size())) return nullptr;
        return QAccessible::accessibleInterface(tabIds_[static_cast<std::size_t>(index)]);
    }

private:
    TabControlWidget* Tabs() const { return static_cast<TabControlWidget*>(widget()); }
    // Mutable because child(), a const override, fills this cache on demand.
    mutable std::vector<QAccessible::Id> tabIds_;
};

// Only a tab some screen reader has asked for has anybody to tell.
QAccessibleInterface* TabInterface(TabControlWidget* tabs, int index)
{
    if (!tabs) return nullptr;
    auto* list = dynamic_cast<TabListAccessible*>(QAccessible::queryAccessibleInterface(tabs));
    return list ? list->MadeTab(index) : nullptr;
}

void AnnounceTabCaption(TabControlWidget* tabs, int index)
{
    if (QAccessibleInterface* tab = TabInterface(tabs, index)) {
        QAccessibleEvent event(tab, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void AnnounceTabSelection(TabControlWidget* tabs, int previous, int selected)
{
    QAccessible::State changed;
    // Only the selected flag is reported as changed, once for the tab the selection left and once
    // for the tab it reached.
    changed.selected = true;
    for (const int index : {previous, selected}) {
        if (QAccessibleInterface* tab = TabInterface(tabs, index)) {
            QAccessibleStateChangeEvent event(tab, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    // Focus follows the selection only while the control holds the keyboard focus.
    if (QAccessibleInterface* tab = TabInterface(tabs, selected); tab && tabs->hasFocus()) {
        QAccessibleEvent event(tab, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

class CheckBoxAccessible : public QAccessibleWidget {
public:
    explicit CheckBoxAccessible(QAbstractButton* check) : QAccessibleWidget(check, QAccessible::CheckBox) {}

    QString text(QAccessible::Text t) const override
    {
        // An explicit accessible name wins; otherwise the button text is read without its mnemonic
        // marks.
        if (t == QAccessible::Name && Check()->accessibleName().isEmpty()) return WithoutMnemonics(Check()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Check()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Any other action keeps the base widget's behaviour.
        if (action != toggleAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
        // click() ticks the box and raises the click the program handles, as
        // the mouse does; toggle() alone would tick it unheard.
        if (Check()->isEnabled()) Check()->click();
    }

private:
    QAbstractButton* Check() const { return static_cast<QAbstractButton*>(widget()); }
};

}  // namespace

void AnnounceTabControl(TabControlWidget* tabs)
{
    // Registering the list interface makes queries for this control find it rather than a default
    // one. The callbacks capture the control pointer and run whenever a caption or the selection
    // changes.
    QAccessible::registerAccessibleInterface(new TabListAccessible(tabs));
    tabs->captionChanged = [tabs](int index) { AnnounceTabCaption(tabs, index); };
    tabs->selectionMoved = [tabs](int previous, int selected) { AnnounceTabSelection(tabs, previous, selected); };
}

void AnnounceCheckBox(QAbstractButton* check)
{
    // Registering makes this the interface the accessibility layer finds for the check box.
    QAccessible::registerAccessibleInterface(new CheckBoxAccessible(check));
}
