// The diagram window: a drawing surface that grows with the window and three
// picture buttons that keep their size down its right edge.
#include "resources/ResourceData.h"

namespace {

using namespace WStyle;
namespace Class = WItemClass;

constexpr WStyleBits PictureButton = Icon | PushButton | Visible;
constexpr WResizeShares GrowsWithTheWindow{0, 0, 100, 100};
constexpr WResizeShares FollowsTheRightEdge{100, 0, 0, 0};

}  // namespace

const WDialogTemplate& DiagramTemplate()
{
    static const WDialogTemplate t{
        "ID_Diagram",
        "Diagram",
        79, 425, 380, 248,
        Visible | Caption | SysMenu | SizingBorder | MinimizeBox | MaximizeBox,
        "8.MS Sans Serif",
        {
            {102, Class::Static, 0, 0, 355, 235, Bitmap | Border | Notify | Visible, "", GrowsWithTheWindow},
            {103, Class::Button, 355, 0, 26, 25, PictureButton | Group, "", FollowsTheRightEdge},
            {104, Class::Button, 355, 25, 26, 25, PictureButton, "", FollowsTheRightEdge},
            {105, Class::Button, 355, 50, 26, 25, PictureButton, "", FollowsTheRightEdge},
        },
    };
    return t;
}
