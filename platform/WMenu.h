// Menus and popup menus loaded from menu templates. A form's accelerators
// (WForm::LoadAccelerators) fire the ClickEvent of the item with their command id.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/WEvent.h"
#include "platform/WImages.h"
#include "platform/WObject.h"
#include "platform/WString.h"

class QMenu;
class QAction;
class WForm;

class WMenuItem : public WObject {
public:
    explicit WMenuItem(int id) : id_(id) {}
    WEvent ClickEvent;
    int Id() const { return id_; }
    void SetText(const WString& text);  // '&' marks the mnemonic, TAB the shortcut text
    WString Text() const { return text_; }
    void Check(bool on);
    bool IsChecked() const { return checked_; }
    void Enable(bool on);
    bool IsEnabled() const { return enabled_; }
    // Fires ClickEvent as a click would, unless the item is disabled.
    void Activate();

    QAction* Action() const { return action_; }
    void SetAction(QAction* action);

private:
    int id_;
    WString text_;
    bool checked_ = false;
    bool enabled_ = true;
    QAction* action_ = nullptr;
};

class WMenu : public WObject, public WToolkitHolder {
public:
    WMenu();
    ~WMenu() override;
    void ReleaseToolkitObjects() override;
    // Builds the menu from the named template; false when it is missing.
    bool Load(std::string_view templateName);
    int SubMenuCount() const { return static_cast<int>(subMenus_.size()); }
    WMenu* SubMenu(int position) const;
    void SetText(const WString& text);  // a sub-menu's own text
    WString Text() const { return text_; }
    // The command item with this id anywhere in the menu, or null.
    WMenuItem* FindItem(int id) const;

    QMenu* ToQMenu() const { return menu_.get(); }

private:
    void Build(const struct WMenuTemplateItem& item);
    // The command ids in menu order, sub-menus included.
    void CollectIds(std::vector<int>& ids) const;
    // The command item whose action this is, here or in a sub-menu, or null.
    WMenuItem* FindByAction(const QAction* action) const;
    const WMenuItem* DirectItem(const QAction* action) const;
    friend class WPopupMenu;
    std::unique_ptr<QMenu> menu_;
    WString text_;
    std::vector<std::unique_ptr<WMenu>> subMenus_;
    std::vector<std::unique_ptr<WMenuItem>> items_;
};

class WPopupMenu : public WMenu {
public:
    // Shows the menu at the mouse cursor, owned by form, and fires the chosen
    // item's ClickEvent. With a test responder installed, the responder picks
    // the item (by id; 0 picks none).
    void Track(WForm* owner);
};
