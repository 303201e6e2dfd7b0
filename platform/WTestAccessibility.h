// What assistive technology sees of a control, for tests: the role, name and
// states it reads through the toolkit's accessibility, the actions it can run
// (a tab's press, a check box's toggle) and the text it can set, as a screen
// reader or an on-screen keyboard over AT-SPI would.
#pragma once

#include <string>
#include <vector>

class WControl;

namespace WTestAccessibility {

struct Seen {
    std::string role;  // "page tab list", "page tab", "check box", "push button", "text", "label", ...
    std::string name;
    bool selected = false;
    bool checked = false;
    bool operator==(const Seen&) const = default;
};

Seen Of(const WControl& control);
// The control's children of the given role ("page tab": a tab control's tabs).
std::vector<Seen> ChildrenOf(const WControl& control, const std::string& role);
// Runs "press" or "toggle" on the control, or on its child of that role and
// index; false when there is no such action.
bool DoAction(const WControl& control, const std::string& action);
bool DoChildAction(const WControl& control, const std::string& role, int index, const std::string& action);
// Sets the control's whole text (UTF-8) as AT-SPI's EditableText
// SetTextContents does: the toolkit's bridge replaces all the characters
// through the editable-text interface. False when the control has none.
bool SetTextContents(const WControl& control, const std::string& text);

}  // namespace WTestAccessibility
