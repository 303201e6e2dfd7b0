#include "platform/WProfile.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include "platform/WAtomicFile.h"
#include "platform/WRegularFile.h"

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

void Tell(WString* problem, const WString& text)
{
    if (problem) *problem = text;
}

// The file's bytes, when it is a regular file of at most MaxProfileBytes that
// can be read whole; otherwise nothing, and problem says why unless the file
// is simply not there.
bool ReadSettingsText(const WFilePath& file, std::string& text, WString* problem)
{
    std::vector<std::uint8_t> bytes;
    WString error;
    const WRegularFileRead read = ReadRegularFile(file, MaxProfileBytes + 1, bytes, error);
    if (read == WRegularFileRead::NotOpened) {
        struct stat info {};
        const bool missing = stat(file.c_str(), &info) != 0 && errno == ENOENT;
        if (!missing) Tell(problem, error);
        return false;
    }
    if (read == WRegularFileRead::ReadFailed) {
        Tell(problem, error);
        return false;
    }
    if (bytes.size() > MaxProfileBytes) {
        Tell(problem, WString::Format("%s: nagyobb, mint %zu bájt", file.c_str(), MaxProfileBytes));
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// The file's lines without their line ends. For a write, lineEnd and
// byteOrderMark receive what the file has, so that it keeps them. False when
// a file is there but cannot be read (no lines then); a missing file has none.
bool ReadLines(const WFilePath& file, std::vector<std::string>& lines, WString* problem,
               std::string* lineEnd = nullptr, std::string* byteOrderMark = nullptr)
{
    lines.clear();
    std::string text;
    WString why;
    if (!ReadSettingsText(file, text, &why)) {
        Tell(problem, why);
        return why.IsEmpty();
    }
    if (text.starts_with(Utf8ByteOrderMark)) {
        text.erase(0, Utf8ByteOrderMark.size());
        if (byteOrderMark) *byteOrderMark = Utf8ByteOrderMark;
    }
    // A written file keeps the line ends it had; a new one gets CR LF.
    if (lineEnd && text.find('\n') != std::string::npos && text.find("\r\n") == std::string::npos) lineEnd->assign(1, '\n');
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

// "[name]" gives name; anything else gives nothing.
bool SectionName(std::string_view line, std::string_view& name)
{
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return false;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    name = Trim(line.substr(1, close - 1));
    return true;
}

// "key=value" gives both, trimmed; comments and lines without '=' give nothing.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return false;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return false;
    key = Trim(trimmed.substr(0, equals));
    value = Trim(trimmed.substr(equals + 1));
    return !key.empty();
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

WString WGetProfileString(const WFilePath& file, const WString& section, const WString& key,
                          const WString& defaultValue, WString* problem)
{
    Tell(problem, WString());
    std::vector<std::string> lines;
    ReadLines(file, lines, problem);
    bool inSection = false;
    bool sectionSeen = false;
    for (const std::string& line : lines) {
        std::string_view name, k, v;
        if (SectionName(line, name)) {
            // The first matching section wins: a later one of the same name is
            // not searched.
            if (inSection) break;
            inSection = !sectionSeen && SameName(name, section.Std());
            sectionSeen = sectionSeen || inSection;
        } else if (inSection && KeyValue(line, k, v) && SameName(k, key.Std())) {
            return WString(std::string(Unquote(v)));
        }
    }
    return defaultValue;
}

bool WWriteProfileString(const WFilePath& file, const WString& section, const WString& key,
                         const WString& value, WString* problem)
{
    Tell(problem, WString());
    std::string lineEnd = "\r\n";
    std::string byteOrderMark;
    // A file that is there but cannot be read is kept: a file of this one key
    // in its place would lose every other line.
    std::vector<std::string> lines;
    if (!ReadLines(file, lines, problem, &lineEnd, &byteOrderMark)) return false;
    const std::string entry = key.Std() + "=" + value.Std();

    long sectionLine = -1;
    long lastLineOfSection = -1;
    long keyLine = -1;
    for (std::size_t i = 0; i < lines.size() && keyLine < 0; ++i) {
        std::string_view name, k, v;
        if (SectionName(lines[i], name)) {
            if (sectionLine >= 0) break;
            if (SameName(name, section.Std())) sectionLine = lastLineOfSection = static_cast<long>(i);
        } else if (sectionLine >= 0) {
            if (!Trim(lines[i]).empty()) lastLineOfSection = static_cast<long>(i);
            if (KeyValue(lines[i], k, v) && SameName(k, key.Std())) keyLine = static_cast<long>(i);
        }
    }
    if (keyLine >= 0) {
        lines[static_cast<std::size_t>(keyLine)] = entry;
    } else if (sectionLine >= 0) {
        lines.insert(lines.begin() + lastLineOfSection + 1, entry);
    } else {
        lines.push_back("[" + section.Std() + "]");
        lines.push_back(entry);
    }

    std::string content = byteOrderMark;
    for (const std::string& line : lines) content += line + lineEnd;
    // The next read would refuse a larger file and lose the setting with all
    // the others; the file stays as it is.
    if (content.size() > MaxProfileBytes) {
        Tell(problem,
             WString::Format("%s: a beállítással nagyobb lenne, mint %zu bájt", file.c_str(), MaxProfileBytes));
        return false;
    }
    WAtomicFile out(file);
    if (!out.Open() || !out.Write(content.data(), content.size()) || !out.Commit()) {
        Tell(problem, out.ErrorText());
        return false;
    }
    return true;
}
