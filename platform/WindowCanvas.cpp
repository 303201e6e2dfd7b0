/*
 * Answers a paint canvas's size, device-pixel ratio and measuring device from the widget being
 * painted, read anew at each call.
 */
#include "platform/WindowCanvas.h"

#include <QWidget>

int WindowCanvas::Width() const
{
    return widget_.width();
}

int WindowCanvas::Height() const
{
    return widget_.height();
}

double WindowCanvas::DevicePixelRatio() const
{
    return widget_.devicePixelRatioF();
}

QPaintDevice* WindowCanvas::MeasuringDevice() const
{
    return &widget_;
}
