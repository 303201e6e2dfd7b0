// The main window: its dialog template, main menu with accelerators and the
// tree's context menu. Menu texts here are placeholders; the window sets the
// Hungarian texts when it is created.
#include "resources/ResourceData.h"

namespace {

using namespace WStyle;
namespace Class = WItemClass;

constexpr std::uint32_t ToolButton = PushButton | Icon | TabStop | Visible;
constexpr std::uint32_t AutoSizedLabel = Left | NoWordWrap | Visible;
// These edits show a selected measurement's details and cannot be typed in. AutoHScroll lets
// longer texts scroll instead of being cut off.
constexpr std::uint32_t DetailField = ReadOnly | Border | AutoHScroll | Visible;

}  // namespace

const WDialogTemplate& MainFormTemplate()
{
    // The main window has no sizing border. Button 118, at x 235, is listed after the detail
    // fields, so it comes late in the tab order. The comment edit 117 is the only field that takes
    // typing, and WantReturn makes Enter insert a line break there. ShowSelAlways keeps the tree's
    // selection visible while focus is in the details.
    static const WDialogTemplate t{
        "ID_MainForm",
        "420x290 == 640x480-as felbontas",
        63, 0, 307, 311,
        Caption | SysMenu | MinimizeBox,
        "8.MS Sans Serif",
        {
            {103, Class::Button, 0, 0, 30, 30, ToolButton | Group, ""},
            {104, Class::Button, 35, 0, 30, 30, ToolButton, ""},
            {105, Class::Button, 65, 0, 30, 30, ToolButton, ""},
            {106, Class::Button, 95, 0, 30, 30, ToolButton, ""},
            {107, Class::Button, 130, 0, 30, 30, ToolButton, ""},
            {108, Class::Button, 165, 0, 30, 30, ToolButton, ""},
            {109, Class::Button, 275, 0, 30, 30, ToolButton, ""},
            {110, Class::Static, 0, 35, 57, 8, AutoSizedLabel, "Betöltött mérések:"},
            {111, Class::Static, 200, 120, 52, 8, AutoSizedLabel, "Mérés időpontja:"},
            {113, Class::Edit, 200, 135, 106, 13, DetailField, ""},
            {114, Class::Static, 200, 155, 99, 8, AutoSizedLabel, "Mérést végző azonosító száma:"},
            {115, Class::Edit, 200, 170, 106, 14, DetailField, ""},
            {116, Class::Static, 200, 190, 39, 8, AutoSizedLabel, "Megjegyzés:"},
            {117, Class::Edit, 200, 205, 106, 70, MultiLine | WantReturn | AutoVScroll | Border | TabStop | Visible, ""},
            {118, Class::Button, 235, 0, 30, 30, ToolButton, ""},
            {119, Class::TreeView, 0, 45, 195, 230, HasButtons | LinesAtRoot | ShowSelAlways | TabStop | Visible, ""},
            {120, Class::Edit, 200, 100, 105, 13, DetailField, ""},
            {121, Class::Static, 200, 85, 105, 8, AutoSizedLabel, "Saving info"},
        },
    };
    return t;
}

const WMenuTemplate& MainFormMenu()
{
    // The ids follow the same scheme as the editor menu: counting from 1000, every header and
    // separator takes a number without using it, so 1006 is the Mérés header, 1013 the separator
    // before Delete and 1018 the Súgó header. The "&" marks the mnemonic letter, so COM&1 is
    // chosen with 1.
    static const WMenuTemplate m{
        "ID_MainForm_menuMain",
        {
            {0, "&Fájl", {
                {1001, "item_Open", {}},
                {1002, "item_Save", {}},
                {1003, "item_SaveAll", {}},
                {0, "", {}},
                {1005, "item_Exit", {}},
            }},
            {0, "&Mérés", {
                {1007, "item_Upload", {}},
                {1008, "item_Download", {}},
                {1009, "item_TestDownload", {}},
                {0, "", {}},
                {1011, "item_Record", {}},
                {1012, "item_Diagram", {}},
                {0, "", {}},
                {1014, "item_Delete", {}},
            }},
            {0, "&Kommunikáció", {
                {1016, "COM&1", {}},
                {1017, "COM&2", {}},
            }},
            {0, "&Súgó", {
                {1019, "item_Contents", {}},
                {1020, "item_MainWindow", {}},
                {0, "", {}},
                {1022, "item_About", {}},
            }},
        },
    };
    return m;
}

const WAcceleratorTable& MainFormAccelerators()
{
    // F1 sends 1020, the main-window help item, not 1019. Save All, Exit, Delete, the COM ports
    // and About have no key.
    static const WAcceleratorTable a{
        "ID_MainForm_menuMain",
        {
            {"Ctrl+O", 1001},
            {"Ctrl+S", 1002},
            {"Ctrl+F", 1007},
            {"Ctrl+M", 1008},
            {"Ctrl+T", 1009},
            {"Ctrl+J", 1011},
            {"Ctrl+D", 1012},
            {"F1", 1020},
        },
    };
    return a;
}

// A context menu's items stand at its top level: the menu that pops up is the
// template itself.
const WMenuTemplate& MainFormPopup()
{
    // The ids start at 10000, clear of the main menu's 1000 range, and the separator's place,
    // 10002, is skipped in the same way.
    static const WMenuTemplate m{
        "ID_MainForm_popup",
        {
            {10000, "Mérési jegyzőkönyv", {}},
            {10001, "Diagram rajzolás", {}},
            {0, "", {}},
            {10003, "Mérés törlése", {}},
        },
    };
    return m;
}
