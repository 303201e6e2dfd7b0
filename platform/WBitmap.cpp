/*
 * Keeps an off-screen image sized in canvas pixels but stored at a canvas's device-pixel ratio,
 * plus a memory canvas that paints into whichever bitmap is selected into it. The canvas opens a
 * QPainter on that bitmap's image lazily, on the first Painter call. Flush ends the painter, and
 * SelectBitmap and the destructor call Flush first, so painting is finished before the bitmap
 * changes or the canvas goes. Without a bitmap the canvas reports zero size, no painter and the
 * compatible canvas's ratio.
 */
#include "platform/WBitmap.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

WBitmap::WBitmap(const WCanvas& compatible, int width, int height, WBitmapStart start)
    : width_(std::max(width, 1)), height_(std::max(height, 1))
{
    const double ratio = compatible.DevicePixelRatio();
    // Example: at ratio 1.5 a 7 x 3 bitmap holds ceil(10.5) x ceil(4.5) = 11 x 5 device pixels.
    image_ = std::make_unique<QImage>(static_cast<int>(std::ceil(width_ * ratio)),
                                      static_cast<int>(std::ceil(height_ * ratio)), QImage::Format_RGB32);
    image_->setDevicePixelRatio(ratio);
    // A width or height under 1 was raised to 1 above, but a drawer fills nothing then, so the
    // whole bitmap starts white.
    if (start == WBitmapStart::White || width < 1 || height < 1) {
        image_->fill(Qt::white);
        return;
    }
    // The drawer's fill covers the whole device pixels of its rectangle; the
    // ones it covers only in part start white, as a white bitmap would give them.
    const int wholeColumns = static_cast<int>(std::floor(width_ * ratio));
    const int wholeRows = static_cast<int>(std::floor(height_ * ratio));
    for (int y = 0; y < image_->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
        const int from = y < wholeRows ? wholeColumns : 0;
        std::fill(line + from, line + image_->width(), qRgb(255, 255, 255));
    }
}

WBitmap::~WBitmap() = default;

double WBitmap::DevicePixelRatio() const
{
    return image_->devicePixelRatio();
}

WColor WBitmap::PixelAt(int x, int y) const
{
    // valid checks against the device-pixel size, which is larger than Width and Height at a ratio
    // above 1.
    if (!image_->valid(x, y)) return WBlack;
    const QRgb pixel = image_->pixel(x, y);
    return WRgb(static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                static_cast<std::uint8_t>(qBlue(pixel)));
}

WMemoryCanvas::WMemoryCanvas(const WCanvas& compatible) : ratio_(compatible.DevicePixelRatio()) {}

WMemoryCanvas::~WMemoryCanvas()
{
    Flush();
}

void WMemoryCanvas::SelectBitmap(WBitmap* bitmap)
{
    Flush();
    bitmap_ = bitmap;
}

void WMemoryCanvas::Flush()
{
    if (painter_) painter_->end();
    painter_.reset();
}

int WMemoryCanvas::Width() const
{
    return bitmap_ ? bitmap_->Width() : 0;
}

int WMemoryCanvas::Height() const
{
    return bitmap_ ? bitmap_->Height() : 0;
}

double WMemoryCanvas::DevicePixelRatio() const
{
    return bitmap_ ? bitmap_->DevicePixelRatio() : ratio_;
}

QPainter* WMemoryCanvas::Painter()
{
    if (!bitmap_) return nullptr;
    if (!painter_) {
        auto painter = std::make_unique<QPainter>();
        // A painter that fails to begin is dropped, so the next call tries again.
        if (!painter->begin(&bitmap_->Image())) return nullptr;
        painter_ = std::move(painter);
    }
    return painter_.get();
}

QPaintDevice* WMemoryCanvas::MeasuringDevice() const
{
    return bitmap_ ? &bitmap_->Image() : nullptr;
}

const QImage* WMemoryCanvas::Pixels() const
{
    return bitmap_ ? &bitmap_->Image() : nullptr;
}
