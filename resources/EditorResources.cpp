// The parameter editor: its window's template, its menu with the accelerator
// table of the same name, and the password dialog. Menu texts here are
// placeholders; the editor sets the Hungarian texts when its window is made.
#include "resources/ResourceData.h"

namespace {

using namespace WStyle;
namespace Class = WItemClass;

// The first tool button adds Group, which starts the group of controls the tool bar forms.
constexpr WStyleBits ToolButton = PushButton | Icon | TabStop | Visible;
// AutoHScroll lets input run past the box's width. The password edit adds Password to this style,
// so typed characters are hidden.
constexpr WStyleBits Box = Border | TabStop | AutoHScroll | Visible;

}  // namespace

const WDialogTemplate& StandardTemplate()
{
    // Items are listed by their place in the tool bar, not by id: 115 stands between 105 and 106,
    // and the list order, not the ids, sets the tab order. The sorted list box shows the
    // measurement series sorted whatever order they are added in. The series-number box is
    // read-only.
    static const WDialogTemplate t{
        "ID_Standard",
        "Szabvany",
        0, 0, 367, 223,
        Caption | SysMenu | MinimizeBox | Visible,
        "8.MS Sans Serif",
        {
            {102, Class::Button, 0, 0, 30, 30, ToolButton | Group, ""},
            {103, Class::Button, 30, 0, 30, 30, ToolButton, ""},
            {104, Class::Button, 100, 0, 30, 30, ToolButton, ""},
            {105, Class::Button, 140, 0, 30, 30, ToolButton, ""},
            {115, Class::Button, 180, 0, 30, 30, ToolButton, ""},
            {106, Class::Button, 320, 0, 30, 30, ToolButton, ""},
            {107, Class::Static, 0, 35, 52, 8, Left | NoWordWrap | Notify | Visible, "Méréssorozatok:"},
            {108, Class::ListBox, 0, 45, 111, 145, Notify | Sorted | NoIntegralHeight | VScroll | Border | TabStop | Visible, ""},
            {109, Class::Edit, 175, 44, 60, 13, Box, ""},
            {110, Class::Edit, 330, 44, 20, 13, Border | Center | ReadOnly | AutoHScroll | Visible, ""},
            {111, Class::Static, 115, 45, 60, 20, Left | Notify | Visible, "Készülék neve:"},
            {112, Class::Static, 245, 45, 80, 10, Right | Notify | Visible, "Méréssorozat száma:"},
            {114, Class::TabControl, 115, 65, 245, 131, MultiLineTabs | TabStop | Visible, ""},
        },
    };
    return t;
}

const WMenuTemplate& StandardMenu()
{
    // Headers and separators have id 0, yet the item ids are numbered as if each of them took one
    // id, counting from 1000 for the first header. For example, 1004 is skipped for the File
    // separator and 1006 for the second header.
    static const WMenuTemplate m{
        "ID_Standard_menu_szabvany",
        {
            {0, "&File", {
                {1001, "item_Open", {}},
                {1002, "item_Save", {}},
                {1003, "item_SaveAs", {}},
                {0, "", {}},
                {1005, "item_Close", {}},
            }},
            {0, "&Szabvany", {
                {1007, "item_Download", {}},
                {0, "", {}},
                {1009, "item_Print", {}},
            }},
            {0, "&Help", {
                {1011, "item_Help", {}},
            }},
        },
    };
    return m;
}

const WAcceleratorTable& StandardAccelerators()
{
    // Shares the menu's name. Each key sends a menu id from above, and Save As and Close have no
    // key.
    static const WAcceleratorTable a{
        "ID_Standard_menu_szabvany",
        {
            {"Ctrl+O", 1001},
            {"Ctrl+S", 1002},
            {"Ctrl+L", 1007},
            {"Ctrl+P", 1009},
            {"F1", 1011},
        },
    };
    return a;
}

const WDialogTemplate& PasswordTemplate()
{
    // Edit 101 is a multi-line, read-only box that shows the wrapped message. OK starts disabled,
    // so the dialog offers no way to confirm until something enables it.
    static const WDialogTemplate t{
        "ID_Password",
        "Password",
        41, 325, 166, 83,
        Caption | SysMenu | Modal | Visible,
        "8.MS Sans Serif",
        {
            {101, Class::Edit, 5, 5, 155, 30, MultiLine | ReadOnly | Group | Visible,
             "Az alapértelmezett paraméterfájl felülírásához meg kell adnia a jelszót."},
            {102, Class::Static, 25, 35, 22, 20, Bitmap | Notify | Visible, ""},
            {103, Class::Edit, 55, 40, 60, 12, Box | Password, ""},
            {104, Class::Button, 35, 60, 40, 15, PushButton | TabStop | Disabled | Visible, "OK"},
            {105, Class::Button, 95, 60, 40, 15, PushButton | TabStop | Visible, "Cancel"},
        },
    };
    return t;
}
