#include "platform/WTestScreen.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/WControls.h"

namespace WTestScreen {

std::unique_ptr<WBitmap> Grab(WControl* control)
{
    QWidget* widget = control ? control->Widget() : nullptr;
    if (!widget) return nullptr;
    QImage shot = widget->grab().toImage();
    auto bitmap = std::make_unique<WBitmap>(WScreenCanvas(shot.devicePixelRatio()), widget->width(),
                                            widget->height());
    bitmap->Image() = std::move(shot);
    return bitmap;
}

double DevicePixelRatio(const WControl* control)
{
    return control && control->Widget() ? control->Widget()->devicePixelRatioF() : 1.0;
}

bool SamePixels(WBitmap& a, WBitmap& b)
{
    return a.Image() == b.Image();
}

}  // namespace WTestScreen
