// The report window: its dialog template. The caption is replaced when the
// window is created.
#include "resources/ResourceData.h"

namespace {

using namespace WStyle;
namespace Class = WItemClass;

constexpr std::uint32_t ToolButton = PushButton | Icon | TabStop | Visible;

}  // namespace

const WDialogTemplate& RecordTemplate()
{
    // The tool bar has a gap between 60 and 70, and its last button ends at 410, the dialog's
    // right edge. DisableNoScroll keeps the report's scroll bar shown even when the text fits.
    // Edit 107 starts hidden.
    static const WDialogTemplate t{
        "ID_Record",
        "Record",
        41, 222, 410, 291,
        Caption | SysMenu | MinimizeBox | Visible,
        "8.MS Sans Serif",
        {
            {101, Class::Button, 0, 0, 30, 30, ToolButton | Group, ""},
            {102, Class::Button, 30, 0, 30, 30, ToolButton, ""},
            {104, Class::Button, 70, 0, 30, 30, ToolButton, ""},
            {105, Class::Button, 380, 0, 30, 30, ToolButton, ""},
            {106, Class::RichEdit, 0, 30, 410, 250,
             VScroll | DisableNoScroll | Border | WantReturn | ReadOnly | AutoVScroll | MultiLine | Visible, ""},
            {107, Class::Edit, 40, 295, 365, 18, Border | WantReturn | AutoHScroll | AutoVScroll | MultiLine | Hidden,
             ""},
        },
    };
    return t;
}
