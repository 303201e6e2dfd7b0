/*
 * Formats messages, questions and log lines into one shared buffer, then hands them to a message
 * box or the log window. It also turns menu texts into status-bar hints, opens help topics and
 * places text on the printer canvas. ShowMessage, AskQuestion and LogLine each format into
 * MessageBuffer before the text is shown, so each call overwrites the text of the one before.
 * PrintTextAt measures the text, starts a new page when needed, then shifts the rectangle by its
 * alignment flags before it draws.
 */
#include "app/Messages.h"

#include <cstdarg>
#include <cstdlib>

#include "app/Globals.h"
#include "link/Log.h"
#include "platform/WCanvas.h"
#include "platform/WControls.h"
#include "platform/WHelp.h"
#include "platform/WMessageBox.h"

namespace {

// Shared by all three formatting functions; each call overwrites the text left by the last.
char MessageBuffer[MessageBufferSize];

void FormatMessage(const char* format, va_list args)
{
    FormatIntoBuffer(MessageBuffer, sizeof MessageBuffer, format, args);
}

}  // namespace

bool ShowMessage(int kind, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessage(format, args);
    va_end(args);
    // Only kind 0 is a warning; 1 and any other value give the information box.
    const bool warning = kind == 0;
    WMessageBox::Show(warning ? "Figyelmeztetés" : "Információ", MessageBuffer,
                      WMessageBoxFlags::Ok |
                          (warning ? WMessageBoxFlags::IconStop : WMessageBoxFlags::IconInformation));
    return true;
}

bool AskQuestion(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessage(format, args);
    va_end(args);
    return WMessageBox::Show("Kérdés", MessageBuffer,
                             WMessageBoxFlags::OkCancel | WMessageBoxFlags::IconQuestion) == IDOK;
}

bool LogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessage(format, args);
    va_end(args);
    AppendToLogWindow(MessageBuffer);
    return true;
}

void MenuTextToHint(const WString& menuText, WString& hint)
{
    std::string result;
    bool closeNeeded = false;
    // Example: "&Save\tCtrl+S" becomes "Save (Ctrl+S)": the '&' is dropped, the TAB turns into "
    // (" and the ')' is added at the end.
    for (const char c : menuText.Std()) {
        if (c == '&') continue;
        if (c == '\t') {
            result += " (";
            closeNeeded = true;
        } else {
            result += c;
        }
    }
    if (closeNeeded) result += ')';
    hint = WString(std::move(result));
}

void SetStatusHint(const WString& newHint, WString& shownHint, WStatusBar* display)
{
    if (!display) return;
    // shownHint tracks what the bar shows, so an unchanged hint is not written again.
    if (newHint == shownHint) return;
    display->SetText(newHint);
    shownHint = newHint;
}

void ShowHelpTopic(WForm* owner, int topic)
{
    WShowHelp(owner, HelpFilePath, topic);
}

WRect PrintTextAt(WRect& rect, WPrinterCanvas* canvas, const WString& text, int& x, int& y,
                  std::uint8_t alignment, const WString& fontDescription, bool draw)
{
    if (!canvas) {
        rect = WRect{};
        return rect;
    }
    WFont font(fontDescription);
    // Only the heading font is underlined, matched by its description text.
    if (fontDescription == PrinterHeadingFont) font.SetUnderline(true);
    canvas->SetFont(font);

    const auto measure = [&] {
        const WSize size = canvas->TextExtent(text);
        rect = WRect{x, y, x + size.cx, y + size.cy};
    };
    measure();

    // The margin is 9% of the canvas width and serves as both the bottom limit and the new page's
    // top-left. For example, width 2000 gives a margin of 180, so on height 2800 a text whose top
    // is at 2620 or below starts a new page.
    const double margin = 0.09 * canvas->Width();
    if (static_cast<double>(rect.top) >= canvas->Height() - margin) {
        canvas->EndPage();
        canvas->StartPage();
        x = static_cast<int>(margin);
        y = static_cast<int>(margin);
        // Measured again because x and y have moved to the new page's margin.
        measure();
    }

    // The flags combine: with both horizontal centring and Right, the text moves left by one and a
    // half widths.
    if (alignment & PrintAlign::CentreHorizontally) {
        const int half = std::abs(rect.Width()) / 2;
        rect.left -= half;
        rect.right -= half;
    }
    if (alignment & PrintAlign::CentreVertically) {
        const int half = std::abs(rect.Height()) / 2;
        rect.top -= half;
        rect.bottom -= half;
    }
    if (alignment & PrintAlign::Right) {
        const int width = std::abs(rect.Width());
        rect.left -= width;
        rect.right -= width;
    }
    if (draw) canvas->DrawText(rect, text);
    // The same rectangle is also left in rect; x and y change only on a page break.
    return rect;
}
