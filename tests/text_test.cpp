// Text at the program's edges: formatting, the message cut, Windows-1250.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/WCodePage.h"
#include "platform/WFilePath.h"
#include "platform/WString.h"

namespace {

std::size_t FormatCut(char* buffer, std::size_t size, const char* format, ...) W_PRINTF(3, 4);
// Packs its variable arguments into a va_list for FormatIntoBuffer, so the tests can call it like
// printf.
std::size_t FormatCut(char* buffer, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::size_t n = FormatIntoBuffer(buffer, size, format, args);
    va_end(args);
    return n;
}

TEST(WStringFormat, WritesAPointUnderAHungarianLocale)
{
    // The name is copied before the next setlocale call, which may overwrite the returned string.
    // If the Hungarian locale is missing, nothing was changed, so the skip needs no restore.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "hu_HU.UTF-8")) GTEST_SKIP() << "hu_HU.UTF-8 locale not installed";
    // That locale's decimal separator is a comma, so both results show that formatting ignores the
    // locale.
    EXPECT_EQ(WString::Format("%.1f", 12.5), "12.5");
    char buffer[16];
    FormatCut(buffer, sizeof buffer, "%.2f", 0.25);
    EXPECT_STREQ(buffer, "0.25");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(WStringFormat, CutNeverSplitsACharacter)
{
    struct Case {
        const char* text;
        std::size_t size;  // buffer size, zero included
        const char* expected;
    };
    // The size includes the terminating zero, so size 4 leaves three bytes of text. A multibyte
    // character that does not fit whole is left out, and size 1 leaves an empty string.
    const Case cases[] = {
        {"abc", 10, "abc"},
        {"abcdef", 4, "abc"},
        {"\xC3\xA1\xC3\xA9", 4, "\xC3\xA1"},      // "áé" into 3 bytes: only "á" fits
        {"\xC3\xA1\xC3\xA9", 5, "\xC3\xA1\xC3\xA9"},
        {"a\xE2\x82\xAC", 4, "a"},                // "a€": the euro sign needs 3 bytes
        {"x", 1, ""},
    };
    for (const Case& c : cases) {
        char buffer[16];
        FormatCut(buffer, c.size, "%s", c.text);
        EXPECT_STREQ(buffer, c.expected) << c.text << " into " << c.size;
    }
}

TEST(CodePage1250, EveryByteRoundTrips)
{
    std::string all;
    // Every byte value, zero and unassigned ones included, must come back unchanged.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

TEST(CodePage1250, HungarianLettersAndUnmappedCharacters)
{
    EXPECT_EQ(Cp1250ToUtf8("\xE1\xE9\xF5\xFB\xD5\xDB"), "áéőűŐŰ");
    EXPECT_EQ(Utf8ToCp1250("Kábel ő"), "K\xE1" "bel \xF5");
    // Each character without a Windows-1250 byte becomes one question mark, not one per byte.
    // RestrictToCp1250 keeps the text in UTF-8 and keeps the euro sign, which Windows-1250 has.
    EXPECT_EQ(Utf8ToCp1250("日本"), "??");
    EXPECT_EQ(RestrictToCp1250("a€b日"), "a€b?");
    EXPECT_EQ(Cp1250ToUtf8("\x81"), "\xC2\x81");  // unassigned byte keeps its value
}

TEST(FilePath, NewTitleKeepsFolderAndExtension)
{
    // SetTitle replaces the name before the last extension. A dot in a folder name is not an
    // extension, only the last dot of the file name counts, and a path without a slash becomes the
    // title alone.
    const struct {
        const char* path;
        const char* title;
        const char* result;
    } cases[] = {
        {"/p/Szabvany/N\xC3\xA9vtelen", "abc", "/p/Szabvany/abc"},
        {"/p/Szabvany/N\xC3\xA9vtelen", "", "/p/Szabvany/"},
        {"/p/a.b/regi.smf", "uj", "/p/a.b/uj.smf"},
        {"/p/ket.pont.tmf", "x", "/p/x.tmf"},
        {"! NINCS ELMENTVE !", "abc", "abc"},
        {"", "abc", "abc"},
    };
    for (const auto& c : cases) {
        WFilePath path(c.path);
        path.SetTitle(c.title);
        EXPECT_EQ(path.Text(), c.result) << c.path;
    }
}

}  // namespace
