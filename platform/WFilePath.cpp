/*
 * Splits path text at the last '/' and at the last '.' of the last component. The getters return
 * substrings, and the setters edit the text in place through Std(). ProgramFolder reads the
 * /proc/self/exe link.
 */
#include "platform/WFilePath.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

std::size_t NameStart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // For "/a/b/c.maf" the slash is at 4, so the name starts at 5. Without a slash the name starts
    // at 0.
    return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the last extension's point in the last component, or npos. A
// leading point (".profile") is no extension.
std::size_t ExtensionPoint(const std::string& path)
{
    const std::size_t start = NameStart(path);
    const std::size_t point = path.find_last_of('.');
    // This also rejects points in the folder part: in "/a.b/c" the point is at 2 and the name
    // starts at 5, so the result is npos.
    if (point == std::string::npos || point <= start) return std::string::npos;
    return point;
}

}  // namespace

WString WFilePath::Folder() const
{
    const std::string& p = path_.Std();
    return WString(p.substr(0, NameStart(p)));
}

WString WFilePath::FileName() const
{
    const std::string& p = path_.Std();
    return WString(p.substr(NameStart(p)));
}

WString WFilePath::Title() const
{
    const std::string& p = path_.Std();
    const std::size_t start = NameStart(p);
    const std::size_t point = ExtensionPoint(p);
    // For "hetfo.2024.maf" the start is 0 and the point is 10, so the length is 10.
    return WString(p.substr(start, point == std::string::npos ? std::string::npos : point - start));
}

WString WFilePath::Extension() const
{
    const std::string& p = path_.Std();
    const std::size_t point = ExtensionPoint(p);
    // For "c." the point exists but the extension is empty.
    return point == std::string::npos ? WString() : WString(p.substr(point + 1));
}

void WFilePath::SetExtension(const WString& extension)
{
    std::string& p = path_.Std();
    const std::size_t point = ExtensionPoint(p);
    if (point != std::string::npos) p.erase(point);
    // "c.maf" with "txt" becomes "c.txt", and with an empty extension it becomes "c".
    if (!extension.IsEmpty()) p += "." + extension.Std();
}

void WFilePath::SetTitle(const WString& title)
{
    std::string& p = path_.Std();
    const std::size_t start = NameStart(p);
    const std::size_t point = ExtensionPoint(p);
    // For "/a/c.maf" and the title "d", the start is 3 and the point is 4, so one character is
    // replaced, giving "/a/d.maf".
    p.replace(start, (point == std::string::npos ? p.size() : point) - start, title.Std());
}

bool WFilePath::Exists() const
{
    std::error_code error;
    // The error_code overload reports failures as false instead of throwing.
    return std::filesystem::exists(path_.Std(), error);
}

WFilePath WFilePath::ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the result is relative to the working directory.
    if (error) return WFilePath("./");
    return WFilePath(WString(exe.parent_path().string() + "/"));
}
