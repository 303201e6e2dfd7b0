#include "platform/WMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

#include "platform/EventDispatch.h"
#include "platform/WQtText.h"
#include "platform/WForm.h"
#include "platform/WResources.h"
#include "platform/WTestResponder.h"
#include "platform/WTestTemplates.h"

namespace {

// While a popup menu runs its own loop, the item it returns is fired after
// the loop; the action's own signal must not fire it a second time.
int popupTracking = 0;

}  // namespace

void WMenuItem::SetText(const WString& text)
{
    text_ = text;
    // The toolkit shows what follows a TAB as the shortcut column, as Windows does.
    if (action_) action_->setText(ToQString(text));
}

void WMenuItem::Check(bool on)
{
    checked_ = on;
    if (!action_) return;
    if (on) action_->setCheckable(true);
    action_->setChecked(on);
}

void WMenuItem::Enable(bool on)
{
    enabled_ = on;
    if (action_) action_->setEnabled(on);
}

void WMenuItem::Activate()
{
    if (!enabled_) return;
    WEventData data;
    data.source = this;
    ClickEvent.Fire(data);
}

void WMenuItem::SetAction(QAction* action)
{
    action_ = action;
    if (!action) return;
    action->setText(ToQString(text_));
    action->setEnabled(enabled_);
    action->setCheckable(checked_);
    action->setChecked(checked_);
    QObject::connect(action, &QAction::triggered, action, [this] {
        // A check mark changes only when the program sets it.
        if (action_) action_->setChecked(checked_);
        if (popupTracking > 0) return;
        EventDispatchScope scope;
        Activate();
    });
}

WMenu::WMenu() = default;

WMenu::~WMenu()
{
    ReleaseToolkitObjects();
}

void WMenu::ReleaseToolkitObjects()
{
    for (auto& item : items_) item->SetAction(nullptr);
    for (auto& sub : subMenus_) sub->ReleaseToolkitObjects();
    menu_.reset();
}

bool WMenu::Load(std::string_view templateName)
{
    const WMenuTemplate* menu = LookUpMenuTemplate(templateName);
    if (!menu || !QApplication::instance()) return false;
    ReleaseToolkitObjects();
    subMenus_.clear();
    items_.clear();
    menu_ = std::make_unique<QMenu>();
    for (const WMenuTemplateItem& item : menu->items) Build(item);
    return true;
}

void WMenu::Build(const WMenuTemplateItem& item)
{
    if (!item.items.empty()) {
        auto sub = std::make_unique<WMenu>();
        sub->menu_ = std::make_unique<QMenu>();
        sub->SetText(WString(item.text));
        for (const WMenuTemplateItem& child : item.items) sub->Build(child);
        menu_->addMenu(sub->menu_.get());
        subMenus_.push_back(std::move(sub));
    } else if (item.text.empty() && item.id == 0) {
        menu_->addSeparator();
    } else {
        auto command = std::make_unique<WMenuItem>(item.id);
        QAction* action = menu_->addAction(QString());
        command->SetText(WString(item.text));
        command->SetAction(action);
        items_.push_back(std::move(command));
    }
}

WMenu* WMenu::SubMenu(int position) const
{
    if (position < 0 || position >= SubMenuCount()) return nullptr;
    return subMenus_[static_cast<std::size_t>(position)].get();
}

void WMenu::SetText(const WString& text)
{
    text_ = text;
    if (menu_) menu_->setTitle(ToQString(text));
}

WMenuItem* WMenu::FindItem(int id) const
{
    for (const auto& item : items_)
        if (item->Id() == id) return item.get();
    for (const auto& sub : subMenus_)
        if (WMenuItem* item = sub->FindItem(id)) return item;
    return nullptr;
}

void WMenu::CollectIds(std::vector<int>& ids) const
{
    if (!menu_) return;
    // In the order the menu shows them.
    for (QAction* action : menu_->actions()) {
        if (const WMenuItem* item = DirectItem(action)) {
            ids.push_back(item->Id());
        } else {
            for (const auto& sub : subMenus_)
                if (sub->menu_ && sub->menu_->menuAction() == action) sub->CollectIds(ids);
        }
    }
}

const WMenuItem* WMenu::DirectItem(const QAction* action) const
{
    for (const auto& item : items_)
        if (item->Action() == action) return item.get();
    return nullptr;
}

WMenuItem* WMenu::FindByAction(const QAction* action) const
{
    for (const auto& item : items_)
        if (item->Action() == action) return item.get();
    for (const auto& sub : subMenus_)
        if (WMenuItem* item = sub->FindByAction(action)) return item;
    return nullptr;
}

void WPopupMenu::Track(WForm* owner)
{
    // A popup template is a menu with one sub-menu: that is what pops up.
    const WMenu* shown = items_.empty() && subMenus_.size() == 1 ? subMenus_.front().get() : this;
    if (!shown->menu_) return;
    if (WTestResponder* responder = WTestResponder::Installed()) {
        WShownDialog dialog;
        dialog.kind = WShownKind::PopupMenu;
        dialog.caption = shown->Text();
        shown->CollectIds(dialog.items);
        const int command = responder->Answer(dialog).command;
        if (command == 0) return;
        if (WMenuItem* item = FindItem(command)) {
            EventDispatchScope scope;
            item->Activate();
        }
        return;
    }
    // The menu runs its own modal loop at the cursor; it takes all input
    // while it is open, so the owner needs nothing more.
    (void)owner;
    ++popupTracking;
    QAction* chosen = shown->menu_->exec(QCursor::pos());
    --popupTracking;
    if (WMenuItem* item = chosen ? shown->FindByAction(chosen) : nullptr) {
        EventDispatchScope scope;
        item->Activate();
    }
}
