// The small dialogs: the About box, the communication log window and the
// receive wait dialog.
#include "resources/ResourceData.h"

namespace {

using namespace WStyle;
namespace Class = WItemClass;

// FixedDialog has no sizing border or maximize box, so the About box keeps its size. SizableDialog
// adds both.
constexpr std::uint32_t FixedDialog = Caption | SysMenu | MinimizeBox;
constexpr std::uint32_t SizableDialog = Caption | SysMenu | SizingBorder | MinimizeBox | MaximizeBox;
constexpr std::uint32_t Button = PushButton | TabStop | Visible;
// Left-aligned text that does not wrap, for labels one line high; text wider than the label is
// clipped instead of moving to a second line.
constexpr std::uint32_t OneLineLabel = Left | NoWordWrap | Visible;
constexpr const char* DialogFont = "8.MS Sans Serif";

}  // namespace

// The About box is modal and fixed, 190 x 179 at 0, 0. Its two pictures, 104 and 107, have empty
// text, so their images come from elsewhere.
const WDialogTemplate& AboutTemplate()
{
    // The About box's statics all notify; the logo picture starts hidden and
    // stays so.
    static const WDialogTemplate t{
        "ID_About",
        "About",
        0, 0, 190, 179,
        FixedDialog | Modal,
        DialogFont,
        {
            {101, Class::Static, 65, 5, 70, 15, Center | Notify | Visible, "KDV520"},
            {102, Class::Static, 75, 40, 38, 8, OneLineLabel | Notify, "Verzió: 1.60"},
            {103, Class::Button, 51, 110, 40, 12, Button, "OK"},
            {104, Class::Static, 30, 145, 139, 27, Bitmap | Notify | Hidden, ""},
            {105, Class::Static, 31, 75, 64, 8, OneLineLabel | Notify, "www.kdv520.example"},
            {106, Class::Static, 27, 90, 86, 8, OneLineLabel | Notify, "info@kdv520.example"},
            {107, Class::Static, 130, 40, 63, 118, Bitmap | Notify | Visible, ""},
            {108, Class::Static, 30, 25, 125, 8, Center | Notify | Visible, "PRX 2000 Orvalis control program"},
        },
    };
    return t;
}

const WDialogTemplate& LogTemplate()
{
    // The log window can be resized and maximised. The list box fills the top 120 units and the
    // clear button sits directly under it at y 120. NoIntegralHeight keeps the list at the given
    // height instead of shrinking it to whole rows.
    static const WDialogTemplate t{
        "ID_Log",
        "Log",
        164, 167, 289, 135,
        SizableDialog,
        DialogFont,
        {
            {101, Class::ListBox, 0, 0, 290, 120, Notify | NoIntegralHeight | VScroll | Border | Visible, ""},
            {102, Class::Button, 0, 120, 40, 14, Button, "Töröl"},
        },
    };
    return t;
}

const WDialogTemplate& SerialWaitTemplate()
{
    // The receive wait dialog is modal with an empty caption. Its label lacks Notify, unlike the
    // About box's statics, and the cancel button is its only tab stop.
    static const WDialogTemplate t{
        "ID_Serial_wait",
        "",
        0, 0, 150, 71,
        SizableDialog | Modal,
        DialogFont,
        {
            {101, Class::Static, 25, 15, 114, 15, OneLineLabel, "Adatok fogadása ..."},
            {102, Class::Button, 45, 35, 60, 20, Button, "Mégsem"},
        },
    };
    return t;
}
