// Off-screen drawing: a bitmap made for a canvas (its pixels at that canvas's
// device-pixel ratio) and a memory canvas that draws into a bitmap selected
// into it; a window canvas copies the result in one block (WCanvas::CopyFrom).
#pragma once

#include <memory>

#include "platform/WCanvas.h"
#include "platform/WObject.h"

class QImage;

// What a new bitmap holds: white, or whatever its maker draws, for a maker
// that fills the whole of it first (a back buffer that a plot paints over
// entirely need not be painted white before).
enum class WBitmapStart { White, FilledByDrawer };

class WBitmap : public WObject {
public:
    // width x height canvas pixels, at least 1 x 1, at the compatible
    // canvas's device-pixel ratio. FilledByDrawer leaves white only the
    // device pixels a fill of the whole width x height does not wholly cover
    // (the last column and row at a fractional ratio, and all of a bitmap
    // asked for with no width or height).
    WBitmap(const WCanvas& compatible, int width, int height, WBitmapStart start = WBitmapStart::White);
    ~WBitmap() override;
    int Width() const { return width_; }
    int Height() const { return height_; }
    double DevicePixelRatio() const;
    // The colour of one device pixel; black outside the bitmap.
    WColor PixelAt(int x, int y) const;

    // Layer internal: the pixels.
    QImage& Image() { return *image_; }

private:
    std::unique_ptr<QImage> image_;
    int width_;
    int height_;
};

// A screen of the given device-pixel ratio, for making bitmaps and memory
// canvases without a window (tests, measurements); it draws nothing itself.
class WScreenCanvas : public WCanvas {
public:
    explicit WScreenCanvas(double ratio = 1.0) : ratio_(ratio) {}
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    double DevicePixelRatio() const override { return ratio_; }

protected:
    QPainter* Painter() override { return nullptr; }
    QPaintDevice* MeasuringDevice() const override { return nullptr; }

private:
    double ratio_;
};

class WMemoryCanvas : public WCanvas {
public:
    // A canvas for the same device as compatible; it draws once a bitmap is selected.
    explicit WMemoryCanvas(const WCanvas& compatible);
    ~WMemoryCanvas() override;
    // The bitmap drawn into (not owned; it must outlive its selection); null deselects.
    void SelectBitmap(WBitmap* bitmap);
    // Finishes the drawing so far into the bitmap.
    void Flush();

    int Width() const override;
    int Height() const override;
    double DevicePixelRatio() const override;

protected:
    QPainter* Painter() override;
    QPaintDevice* MeasuringDevice() const override;
    const QImage* Pixels() const override;

private:
    double ratio_;
    WBitmap* bitmap_ = nullptr;
    std::unique_ptr<QPainter> painter_;
};
