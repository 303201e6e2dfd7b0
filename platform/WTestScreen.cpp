/*
 * Captures what controls and forms show, for tests. Grab renders a control itself. GrabShown runs
 * the event loop until the window is exposed and a fixed settling time has passed, then reads the
 * screen's pixels, or takes the window's own rendering when offscreen. PlaceInForm gives a
 * control's place in the same device-pixel terms, and the remaining helpers compare, save and
 * identify captures.
 */
#include "platform/WTestScreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/WControls.h"
#include "platform/WForm.h"

namespace {

// Time for the server's answers to what the toolkit sent once the window is
// exposed (its paint, its flush, the window manager's moves); many frames
// on a busy machine.
constexpr int SettleMs = 300;
constexpr int EventWaitMs = 10;

}  // namespace

namespace WTestScreen {

std::unique_ptr<WBitmap> Grab(WControl* control)
{
    QWidget* widget = control ? control->Widget() : nullptr;
    if (!widget) return nullptr;
    QImage shot = widget->grab().toImage();
    // The bitmap is made at the widget's size and the shot's ratio, then its image is replaced by
    // the grabbed one.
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

std::unique_ptr<WBitmap> GrabShown(WForm* form, int waitMs)
{
    QWidget* top = form && form->WindowExists() ? form->Widget() : nullptr;
    if (!top) return nullptr;
    RunEventsUntil(waitMs, [top] { return top->windowHandle() && top->windowHandle()->isExposed(); });
    // done() never holds here, so this always waits the full SettleMs.
    RunEventsUntil(SettleMs, [] { return false; });
    QScreen* screen = top->screen();
    if (!screen) return nullptr;
    QImage shot;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        shot = top->grab().toImage();
    } else {
        // The screen's pixels where the client area lies: what the user sees.
        const QPoint at = top->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
        shot = screen->grabWindow(0, at.x(), at.y(), top->width(), top->height()).toImage();
    }
    auto bitmap = std::make_unique<WBitmap>(WScreenCanvas(1.0), shot.width(), shot.height());
    bitmap->Image() = std::move(shot);
    return bitmap;
}

unsigned long NativeWindow(WForm* form)
{
    QWidget* top = form && form->WindowExists() ? form->Widget() : nullptr;
    return top ? static_cast<unsigned long>(top->winId()) : 0;
}

void RunEventsUntil(int ms, const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, EventWaitMs);
}

DeviceRect PlaceInForm(const WControl* control)
{
    QWidget* widget = control ? control->Widget() : nullptr;
    if (!widget) return {};
    const QPoint topLeft = widget->mapTo(widget->window(), QPoint(0, 0));
    // e.g. a 30×16 widget at (10, 20) with ratio 1.5 gives left 15, top 30, right 60 and bottom
    // 54; fractions are cut off.
    const double ratio = widget->devicePixelRatioF();
    return DeviceRect{static_cast<int>(topLeft.x() * ratio), static_cast<int>(topLeft.y() * ratio),
                      static_cast<int>((topLeft.x() + widget->width()) * ratio),
                      static_cast<int>((topLeft.y() + widget->height()) * ratio)};
}

bool SavePng(WBitmap& bitmap, const char* path)
{
    return bitmap.Image().save(QString::fromUtf8(path), "PNG");
}

}  // namespace WTestScreen
