// Fonts from description strings: size, face and optional style words and
// character set joined by points ("8.MS Sans Serif", "16.Times New Roman.Bold",
// "8.MS Sans Serif.CharSet=238"). "MS Sans Serif" and "Arial" map to
// Liberation Sans, "Times New Roman" to Liberation Serif, "Fixedsys" to a
// monospace face; face names match in any letter case.
#pragma once

#include "platform/WString.h"

class QFont;
class QString;

struct WFontDescription {
    int pointSize = 8;
    WString face;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int charSet = 0;
};

// Parses a description; unknown words are ignored.
WFontDescription ParseFontDescription(const WString& description);

class WFont {
public:
    WFont() = default;
    explicit WFont(const WString& description) : description_(ParseFontDescription(description)) {}
    void SetUnderline(bool on) { description_.underline = on; }
    void SetBold(bool on) { description_.bold = on; }
    const WFontDescription& Description() const { return description_; }

    // The toolkit font; pixelHeight > 0 sets the height in device units
    // (printer canvases), else the point size is used.
    QFont ToQFont(int pixelHeight = 0) const;

private:
    WFontDescription description_;
};

// The toolkit face that stands in for a face the program names.
QString ToolkitFaceName(const WString& face);
