// Message, question, diagnostic-line, hint, help and print-text helpers that
// every window of the program uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WCanvas.h"
#include "platform/WString.h"

class WForm;
class WStatusBar;

// The one formatting buffer of ShowMessage, AskQuestion and LogLine: a text is
// cut at MessageBufferSize - 1 bytes, after its last whole character.
constexpr std::size_t MessageBufferSize = 3000;

// Kind 0: warning ("Figyelmeztetés", stop icon); any other kind: information
// ("Információ", information icon). OK only; always true.
bool ShowMessage(int kind, const char* format, ...) W_PRINTF(2, 3);
// "Kérdés" with OK and Cancel and the question icon; true when OK is chosen.
bool AskQuestion(const char* format, ...) W_PRINTF(1, 2);
// Appends a line to the communication log window while that window exists;
// otherwise the line is formatted and dropped. Always true.
bool LogLine(const char* format, ...) W_PRINTF(1, 2);

// A tool button's hint from its menu text: '&' dropped, the TAB before the
// shortcut becoming " (" and a closing ")" added.
void MenuTextToHint(const WString& menuText, WString& hint);
// Writes newHint to display when it differs from the hint shown.
void SetStatusHint(const WString& newHint, WString& shownHint, WStatusBar* display);
// Opens topic of the program's help file, owned by owner.
void ShowHelpTopic(WForm* owner, int topic);

// Alignment flags of PrintTextAt.
namespace PrintAlign {
enum : std::uint8_t { CentreHorizontally = 1, CentreVertically = 2, Right = 4 };
}

// Places (draw true) or only measures a text on the printer canvas at point,
// starting a new page when its top would lie at or below H - 0.09 W; then the
// point moves to the new page's margin. Without a canvas: an empty rectangle.
WRect PrintTextAt(WRect& rect, WPrinterCanvas* canvas, const WString& text, int& x, int& y,
                  std::uint8_t alignment, const WString& fontDescription, bool draw);

// The printer font descriptions of the printouts.
extern const WString PrinterTitleFont;
extern const WString PrinterLabelFont;
extern const WString PrinterValueFont;
extern const WString PrinterHeadingFont;
