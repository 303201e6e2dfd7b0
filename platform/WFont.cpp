#include "platform/WFont.h"

#include <QFont>
#include <charconv>
#include <string_view>
#include <vector>

#include "platform/WQtText.h"

namespace {

constexpr int PointsPerInch = 72;
constexpr int ScreenPixelsPerInch = 96;  // the device-independent pixel
constexpr std::string_view CharSetWord = "CharSet=";

std::vector<std::string_view> SplitAtPoints(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t point = text.find('.', start);
        const std::size_t end = point == std::string_view::npos ? text.size() : point;
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool ParseInt(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool IsFace(const WString& face, QStringView name)
{
    return ToQString(face).compare(name, Qt::CaseInsensitive) == 0;
}

// The faces the program names, as the Liberation and monospace faces that
// share their metrics. Face names match in any letter case, as the system's
// font mapper matches them ("Times new roman").
QString ResolveFace(const WString& face)
{
    if (IsFace(face, u"MS Sans Serif") || IsFace(face, u"Arial") || IsFace(face, u"Microsoft Sans Serif"))
        return QStringLiteral("Liberation Sans");
    if (IsFace(face, u"Times New Roman")) return QStringLiteral("Liberation Serif");
    if (IsFace(face, u"Courier New")) return QStringLiteral("Liberation Mono");
    if (IsFace(face, u"Fixedsys")) return QStringLiteral("monospace");
    return ToQString(face);
}

}  // namespace

WFontDescription ParseFontDescription(const WString& description)
{
    WFontDescription result;
    const std::vector<std::string_view> parts = SplitAtPoints(description.Std());
    std::size_t next = 0;
    int size = 0;
    if (next < parts.size() && ParseInt(parts[next], size)) {
        if (size > 0) result.pointSize = size;
        ++next;
    }
    if (next < parts.size()) result.face = WString(parts[next++]);
    for (; next < parts.size(); ++next) {
        const std::string_view word = parts[next];
        if (word == "Bold") result.bold = true;
        else if (word == "Italic") result.italic = true;
        else if (word == "Underline") result.underline = true;
        else if (word.starts_with(CharSetWord)) ParseInt(word.substr(CharSetWord.size()), result.charSet);
    }
    return result;
}

QString ToolkitFaceName(const WString& face)
{
    return ResolveFace(face);
}

QFont WFont::ToQFont(int pixelHeight) const
{
    QFont font(ResolveFace(description_.face));
    if (IsFace(description_.face, u"Fixedsys")) font.setStyleHint(QFont::TypeWriter);
    // Screen fonts are sized in device-independent pixels, as a 96-dpi
    // display sizes the point sizes, so dialog units do not follow the
    // desktop's font resolution setting or the scale factor.
    const int pixels = pixelHeight > 0 ? pixelHeight
                                       : (description_.pointSize * ScreenPixelsPerInch + PointsPerInch / 2) /
                                             PointsPerInch;
    font.setPixelSize(pixels > 0 ? pixels : 1);
    font.setBold(description_.bold);
    font.setItalic(description_.italic);
    font.setUnderline(description_.underline);
    return font;
}
