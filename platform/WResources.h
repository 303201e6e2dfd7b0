// Resource data: dialog templates in dialog units, menus, accelerator tables,
// icons and bitmaps, keyed by type and id. The data itself lives in resources/,
// which registers it at start.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Window and control styles of the templates.
using WStyleBits = std::uint64_t;
namespace WStyle {
enum : WStyleBits {
    Caption = 1u << 0,       // caption bar
    SysMenu = 1u << 1,       // system menu (close box)
    MinimizeBox = 1u << 2,
    MaximizeBox = 1u << 3,
    SizingBorder = 1u << 4,  // resizable
    Modal = 1u << 5,
    Visible = 1u << 6,
    Hidden = 1u << 7,        // an item that starts hidden
    TabStop = 1u << 8,
    Group = 1u << 9,
    Border = 1u << 10,
    VScroll = 1u << 11,
    HScroll = 1u << 12,
    // static
    Left = 1u << 13,
    Center = 1u << 14,
    NoWordWrap = 1u << 15,
    Notify = 1u << 16,
    Bitmap = 1u << 17,       // a picture box
    // edit
    ReadOnly = 1u << 18,
    MultiLine = 1u << 19,
    AutoHScroll = 1u << 20,
    AutoVScroll = 1u << 21,
    WantReturn = 1u << 22,
    // button
    PushButton = 1u << 23,
    Icon = 1u << 24,         // a picture button
    // tree view
    HasButtons = 1u << 25,
    LinesAtRoot = 1u << 26,
    ShowSelAlways = 1u << 27,
    HasLines = 1u << 28,
    // list box
    Sorted = 1u << 29,
    NoIntegralHeight = 1u << 30,
    // static
    Right = 1ull << 31,
    // edit: echoes '*' for every character, cannot be copied or dragged out
    Password = 1ull << 32,
    // button: a check box that ticks itself when clicked
    AutoCheckBox = 1ull << 33,
    // combo box: a list that drops down, without an edit field
    DropDownList = 1ull << 34,
    // tab control: the tabs wrap onto as many rows as they need
    MultiLineTabs = 1ull << 35,
    // dialog: a child window inside its owner's client area, not a window of its own
    Child = 1ull << 36,
    // dialog: the keyboard moves into and out of its controls as the owner's
    ControlParent = 1ull << 37,
    // an item that takes no input until the program enables it
    Disabled = 1ull << 38,
    // rich edit: the vertical scroll bar stays, disabled, when not needed
    DisableNoScroll = 1ull << 39,
};
}

// Control classes of the template items.
namespace WItemClass {
constexpr std::string_view Button = "button";
constexpr std::string_view Static = "static";
constexpr std::string_view Edit = "edit";
constexpr std::string_view TreeView = "SysTreeView32";
constexpr std::string_view ListBox = "listbox";
constexpr std::string_view ComboBox = "combobox";
constexpr std::string_view TabControl = "SysTabControl32";
constexpr std::string_view RichEdit = "RICHEDIT";
}

// The percentages of a resizable form's change in width and height that are
// added to an item's x, y, width and height (x and width follow the width, y
// and height the height). All zero: the item keeps its place and size.
struct WResizeShares {
    int x = 0, y = 0, cx = 0, cy = 0;
    bool IsZero() const { return x == 0 && y == 0 && cx == 0 && cy == 0; }
};

struct WDialogItemTemplate {
    int id;
    std::string_view className;
    int x, y, cx, cy;          // dialog units
    WStyleBits style;
    std::string_view text;
    WResizeShares shares{};
};

struct WDialogTemplate {
    std::string_view name;
    std::string_view caption;
    int x, y, cx, cy;          // dialog units, client area
    WStyleBits style;
    std::string_view font;     // font description, e.g. "8.MS Sans Serif"
    std::vector<WDialogItemTemplate> items;
};

struct WMenuTemplateItem {
    int id;                    // 0 for a sub-menu or a separator
    std::string_view text;     // empty for a separator
    std::vector<WMenuTemplateItem> items;  // a sub-menu's items
};

struct WMenuTemplate {
    std::string_view name;
    std::vector<WMenuTemplateItem> items;
};

struct WAcceleratorTemplate {
    std::string_view key;      // as "Ctrl+F", "F1"
    int commandId;
};

struct WAcceleratorTable {
    std::string_view name;
    std::vector<WAcceleratorTemplate> entries;
};

enum class WResourceType { Icon, Bitmap };

// The program's resource data, as its lookups: resources/ registers them when
// the program starts, so the layer knows no more of it than these calls.
struct WResourceTables {
    const WDialogTemplate* (*dialog)(std::string_view name) = nullptr;
    const WMenuTemplate* (*menu)(std::string_view name) = nullptr;
    const WAcceleratorTable* (*accelerators)(std::string_view name) = nullptr;
    // The path of an icon or bitmap in the embedded resource files, or empty.
    std::string_view (*imagePath)(WResourceType type, int id) = nullptr;
};
// Registering again replaces the earlier tables.
void RegisterResourceTables(const WResourceTables& tables);

// The registered data: null (empty) when there is no such resource or no
// tables are registered.
const WDialogTemplate* FindDialogTemplate(std::string_view name);
const WMenuTemplate* FindMenuTemplate(std::string_view name);
const WAcceleratorTable* FindAcceleratorTable(std::string_view name);
std::string_view ImageResourcePath(WResourceType type, int id);
