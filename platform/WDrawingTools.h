// Colours, pens and brushes of the drawing canvases. A canvas starts with the
// stock black pen and the stock white brush.
#pragma once

#include <cstdint>

struct WColor {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const WColor&, const WColor&) = default;
};

constexpr WColor WRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return WColor{red, green, blue};
}

constexpr WColor WBlack = WRgb(0, 0, 0);
constexpr WColor WWhite = WRgb(255, 255, 255);

// A solid pen; its width is in device pixels of the canvas it draws on.
struct WPen {
    WColor color = WBlack;
    int width = 1;
    static WPen StockBlack() { return WPen{}; }
    friend bool operator==(const WPen&, const WPen&) = default;
};

// A solid brush.
struct WBrush {
    WColor color = WWhite;
    static WBrush StockBlack() { return WBrush{WBlack}; }
    static WBrush StockWhite() { return WBrush{WWhite}; }
    friend bool operator==(const WBrush&, const WBrush&) = default;
};
