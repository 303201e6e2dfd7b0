// The name-warning dialog: asked before a send while the parameter file has
// no name of its own.
#include "resources/ResourceData.h"

namespace {

using namespace WStyle;
namespace Class = WItemClass;

constexpr WStyleBits OneLineLabel = Left | NoWordWrap | Notify | Visible;

}  // namespace

const WDialogTemplate& NameWarningTemplate()
{
    static const WDialogTemplate t{
        "ID_Name_Warning",
        "",
        0, 0, 187, 58,
        Caption | SysMenu | MinimizeBox | MaximizeBox | SizingBorder | Modal,
        "8.MS Sans Serif",
        {
            {101, Class::Static, 5, 5, 136, 10, OneLineLabel, "Nem adtál meg nevet a méréshez. "},
            // Narrower than the 185 units it was drawn with, which reached past the
            // dialog's right edge; the text fits either way.
            {104, Class::Static, 5, 15, 180, 10, OneLineLabel, "Amennyiben mást szeretnél itt még javíthatod!"},
            {103, Class::Static, 5, 25, 65, 8, OneLineLabel, "A jelenlegi név :"},
            {102, Class::Edit, 5, 35, 76, 15, Border | AutoHScroll | Visible, ""},
            {105, Class::Button, 95, 35, 45, 15, PushButton | TabStop | Visible, "OK"},
        },
    };
    return t;
}
