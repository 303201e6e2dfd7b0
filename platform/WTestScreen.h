// What a control shows on the screen, for tests: the control painted now
// (its pending paints first) into a bitmap of its size.
#pragma once

#include <memory>

#include "platform/WBitmap.h"

class WControl;

namespace WTestScreen {
// The control's pixels at its device-pixel ratio; null without a window.
std::unique_ptr<WBitmap> Grab(WControl* control);
// The device pixels per canvas pixel where the control is shown; 1 without a window.
double DevicePixelRatio(const WControl* control);
// The same size and the same pixels.
bool SamePixels(WBitmap& a, WBitmap& b);
}  // namespace WTestScreen
