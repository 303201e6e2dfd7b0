// A file path as text, with the few operations the program needs.
#pragma once

#include "platform/WString.h"

class WFilePath {
public:
    WFilePath() = default;
    WFilePath(const char* path) : path_(path) {}
    WFilePath(const WString& path) : path_(path) {}

    const WString& Text() const { return path_; }
    const char* c_str() const { return path_.c_str(); }
    bool IsEmpty() const { return path_.IsEmpty(); }

    // The folder including its final separator ("/a/b/" of "/a/b/c.maf").
    WString Folder() const;
    // The last component ("c.maf").
    WString FileName() const;
    // The last component without its last extension ("hetfo.2024" of "hetfo.2024.maf").
    WString Title() const;
    // The last extension without its point, or empty.
    WString Extension() const;
    // Replaces (or adds) the last component's extension.
    void SetExtension(const WString& extension);
    // Replaces the last component's name before its extension; the folder
    // and the extension stay.
    void SetTitle(const WString& title);
    bool Exists() const;

    friend WFilePath operator+(const WFilePath& a, const char* b) { return WFilePath(a.path_ + b); }

    // The directory of the running executable, ending with '/'.
    static WFilePath ProgramFolder();

private:
    WString path_;
};
