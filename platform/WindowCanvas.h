// The canvas of a control's paint event: the toolkit's painter on the widget,
// in the widget's pixels at the screen's device-pixel ratio.
#pragma once

#include "platform/WCanvas.h"

class QWidget;

class WindowCanvas : public WCanvas {
public:
    WindowCanvas(QPainter& painter, QWidget& widget) : painter_(painter), widget_(widget) {}
    int Width() const override;
    int Height() const override;
    double DevicePixelRatio() const override;

protected:
    QPainter* Painter() override { return &painter_; }
    QPaintDevice* MeasuringDevice() const override;

private:
    QPainter& painter_;
    QWidget& widget_;
};
