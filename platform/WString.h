// A UTF-8 text with printf-style formatting that always writes a decimal point,
// whatever the user's locale.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#define W_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

// An empty WString (and WFilePath) is constant-initialised where the compiler
// evaluates the standard library's constexpr string (g++ 12, the program's
// compiler; not clang 14, which builds only the fuzz targets): a global
// declared W_CONSTINIT can be filled by another unit's static object whatever
// the order of the units.
#if !defined(__clang__) && defined(__cpp_lib_constexpr_string) && __cpp_lib_constexpr_string >= 201907L
#define W_CONSTINIT constinit
#else
#define W_CONSTINIT
#endif

class WString {
public:
    WString() = default;
    WString(const char* text) : text_(text ? text : "") {}
    WString(std::string text) : text_(std::move(text)) {}
    WString(std::string_view text) : text_(text) {}

    // printf-style; the result replaces the text.
    WString& Sprintf(const char* format, ...) W_PRINTF(2, 3);
    static WString Format(const char* format, ...) W_PRINTF(1, 2);

    const char* c_str() const { return text_.c_str(); }
    const std::string& Std() const { return text_; }
    std::string& Std() { return text_; }
    std::size_t Length() const { return text_.size(); }  // in bytes
    bool IsEmpty() const { return text_.empty(); }
    void Clear() { text_.clear(); }

    WString& operator+=(const WString& other) { text_ += other.text_; return *this; }
    WString& operator+=(const char* other) { text_ += other; return *this; }
    WString& operator+=(char c) { text_ += c; return *this; }
    friend WString operator+(WString a, const WString& b) { a += b; return a; }
    friend WString operator+(WString a, const char* b) { a += b; return a; }
    friend bool operator==(const WString& a, const WString& b) { return a.text_ == b.text_; }
    friend bool operator==(const WString& a, const char* b) { return a.text_ == b; }
    friend bool operator<(const WString& a, const WString& b) { return a.text_ < b.text_; }

private:
    std::string text_;
};

// Formats into buffer (size bytes, zero included) with the C locale's number
// format. A text that does not fit is cut after its last whole UTF-8 character.
// Returns the number of bytes written, without the terminating zero.
std::size_t FormatIntoBuffer(char* buffer, std::size_t size, const char* format, va_list args);

// The longest prefix of text of at most maxBytes bytes that ends on a character
// boundary.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);
