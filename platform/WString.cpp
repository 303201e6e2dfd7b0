/*
 * Does printf-style formatting under the "C" locale. FormatToString switches the calling thread to
 * a shared "C" locale only for its own calls. Sprintf, Format and FormatIntoBuffer wrap it, and
 * FormatIntoBuffer also cuts the result on a UTF-8 character boundary.
 */
#include "platform/WString.h"

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace {

// A process-wide "C" locale used only while formatting, so that a Hungarian
// user locale never turns "12.5" into "12,5".
locale_t CLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

class ScopedCLocale {
public:
    // uselocale changes only the calling thread's locale; the destructor puts back the one it
    // returned.
    ScopedCLocale() : previous_(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

std::string FormatToString(const char* format, va_list args)
{
    ScopedCLocale cLocale;
    va_list copy;
    // The sizing call consumes its va_list, so it runs on a copy and the real write gets args
    // untouched.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A format error (negative) and an empty text both give an empty string.
    if (needed <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(needed));
}

}  // namespace

std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text.size();
    std::size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the
    // character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

std::size_t FormatIntoBuffer(char* buffer, std::size_t size, const char* format, va_list args)
{
    if (size == 0) return 0;
    const std::string full = FormatToString(format, args);
    // size - 1 leaves room for the terminating zero.
    const std::size_t length = Utf8PrefixLength(full, size - 1);
    full.copy(buffer, length);
    buffer[length] = '\0';
    return length;
}

WString& WString::Sprintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    text_ = FormatToString(format, args);
    va_end(args);
    return *this;
}

WString WString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WString result(FormatToString(format, args));
    va_end(args);
    return result;
}
