/*
 * Reads and drives controls through the toolkit's accessibility interfaces, for tests. InterfaceOf
 * finds a control's interface. SeenOf turns it into a role name, an accessible name and the
 * selected and checked states. Children lists the direct children whose role name matches. Run
 * performs an action only when the interface offers it, and SetTextContents replaces the whole
 * text through the editable-text interface.
 */
#include "platform/WTestAccessibility.h"

#include <QAccessible>
#include <QWidget>

#include "platform/WControls.h"

namespace WTestAccessibility {
namespace {

std::string RoleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PageTabList: return "page tab list";
    case QAccessible::PageTab: return "page tab";
    case QAccessible::CheckBox: return "check box";
    case QAccessible::PushButton: return "push button";
    case QAccessible::EditableText: return "text";
    case QAccessible::StaticText: return "label";
    case QAccessible::List: return "list";
    case QAccessible::ComboBox: return "combo box";
    case QAccessible::Dialog: return "dialog";
    // Other roles get "role " followed by the enum's number, so they still compare but match none
    // of the names above.
    default: return "role " + std::to_string(static_cast<int>(role));
    }
}

Seen SeenOf(QAccessibleInterface* iface)
{
    // A control without a widget or interface reads as a default Seen: empty role and name, both
    // states false.
    if (!iface) return {};
    const QAccessible::State state = iface->state();
    return {RoleName(iface->role()), iface->text(QAccessible::Name).toStdString(), state.selected != 0,
            state.checked != 0};
}

QAccessibleInterface* InterfaceOf(const WControl& control)
{
    return control.Widget() ? QAccessible::queryAccessibleInterface(control.Widget()) : nullptr;
}

std::vector<QAccessibleInterface*> Children(const WControl& control, const std::string& role)
{
    std::vector<QAccessibleInterface*> children;
    QAccessibleInterface* iface = InterfaceOf(control);
    // Only direct children are examined, and they are compared by the name RoleName gives.
    for (int i = 0; iface && i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i); child && RoleName(child->role()) == role)
            children.push_back(child);
    return children;
}

bool Run(QAccessibleInterface* iface, const std::string& action)
{
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    if (!actions) return false;
    // Any other action string is passed on as the toolkit's own action name.
    const QString name = action == "press"    ? QAccessibleActionInterface::pressAction()
                         : action == "toggle" ? QAccessibleActionInterface::toggleAction()
                                              : QString::fromStdString(action);
    // Checking first means an action the interface lacks gives false and is never attempted.
    if (!actions->actionNames().contains(name)) return false;
    actions->doAction(name);
    return true;
}

}  // namespace

Seen Of(const WControl& control)
{
    return SeenOf(InterfaceOf(control));
}

std::vector<Seen> ChildrenOf(const WControl& control, const std::string& role)
{
    std::vector<Seen> seen;
    for (QAccessibleInterface* child : Children(control, role)) seen.push_back(SeenOf(child));
    return seen;
}

bool DoAction(const WControl& control, const std::string& action)
{
    return Run(InterfaceOf(control), action);
}

bool DoChildAction(const WControl& control, const std::string& role, int index, const std::string& action)
{
    const std::vector<QAccessibleInterface*> children = Children(control, role);
    // index counts only the children of the given role: the second "page tab" is index 1 whatever
    // other children come before it.
    if (index < 0 || index >= static_cast<int>(children.size())) return false;
    return Run(children[static_cast<std::size_t>(index)], action);
}

bool SetTextContents(const WControl& control, const std::string& text)
{
    QAccessibleInterface* iface = InterfaceOf(control);
    QAccessibleEditableTextInterface* editable = iface ? iface->editableTextInterface() : nullptr;
    QAccessibleTextInterface* shown = iface ? iface->textInterface() : nullptr;
    if (!editable || !shown) return false;
    // Replacing from 0 to the character count covers the whole text; on an empty control this
    // amounts to an insertion.
    editable->replaceText(0, shown->characterCount(), QString::fromStdString(text));
    return true;
}

}  // namespace WTestAccessibility
