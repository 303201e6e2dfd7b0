// Off-screen drawing: a bitmap made for a canvas (its pixels at that canvas's
// device-pixel ratio) and a memory canvas that draws into a bitmap selected
// into it; a window canvas copies the result in one block (WCanvas::CopyFrom).
#pragma once

#include <memory>

#include "platform/WCanvas.h"
#include "platform/WObject.h"

class QImage;

class WBitmap : public WObject {
public:
    // width x height canvas pixels, at least 1 x 1, at the compatible
    // canvas's device-pixel ratio; white.
    WBitmap(const WCanvas& compatible, int width, int height);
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
    WBitmap* SelectedBitmap() const { return bitmap_; }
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
