// What a control shows on the screen, for tests: the control painted now
// (its pending paints first) into a bitmap of its size.
#pragma once

#include <functional>
#include <memory>

#include "platform/WBitmap.h"

class WControl;
class WForm;

namespace WTestScreen {
// The control's pixels at its device-pixel ratio; null without a window.
std::unique_ptr<WBitmap> Grab(WControl* control);
// The device pixels per canvas pixel where the control is shown; 1 without a window.
double DevicePixelRatio(const WControl* control);
// The same size and the same pixels.
bool SamePixels(WBitmap& a, WBitmap& b);

// What the screen shows at the form's window now, read back from the display
// server (not the window's own rendering): the client area as it is on the
// screen, windows above it included, in device pixels. Waits first, within
// waitMs of the event loop, until the server has exposed the window and the
// toolkit has handled what it sent; null without a window. Offscreen there
// is no screen: this is then the window's own rendering.
std::unique_ptr<WBitmap> GrabShown(WForm* form, int waitMs);
// The display server's identifier of the form's window; 0 without one.
unsigned long NativeWindow(WForm* form);
// Runs the event loop until done() holds, for ms at most.
void RunEventsUntil(int ms, const std::function<bool()>& done);
// Where the control lies in its form's client area, in device pixels of a
// GrabShown bitmap: left, top, right, bottom.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
DeviceRect PlaceInForm(const WControl* control);
// The bitmap as a PNG file, for a look at what a failed check saw.
bool SavePng(WBitmap& bitmap, const char* path);
}  // namespace WTestScreen
