#include "platform/WAtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Symbolic links followed before giving up, as the system's own limit.
constexpr int MaxLinkDepth = 40;
constexpr mode_t NewFileMode = 0666;
constexpr mode_t PermissionBits = 07777;
constexpr mode_t AnyWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// A dot, the program's letters and the six characters mkstemp fills in.
constexpr const char* TempNamePattern = ".kdvXXXXXX";

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path with every symbolic link of its last component followed; a
// dangling link gives the path it points to, which is then created.
bool FollowLinks(std::string& path)
{
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
        const ssize_t n = readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return false;
        link.resize(static_cast<std::size_t>(n));
        path = !link.empty() && link[0] == '/' ? link : FolderOf(path) + link;
    }
    errno = ELOOP;
    return false;
}

mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

WAtomicFile::WAtomicFile(const WFilePath& target) : target_(target) {}

WAtomicFile::~WAtomicFile()
{
    Discard();
}

bool WAtomicFile::Fail(const char* operation)
{
    const int errcode = errno;
    error_ = WString::Format("%s: %s", operation, std::strerror(errcode));
    failed_ = true;
    return false;
}

bool WAtomicFile::NotARegularFile()
{
    error_ = WString::Format("%s: nem szabályos fájl", finalPath_.c_str());
    failed_ = true;
    return false;
}

// The target may have become something else since the open; the last look
// before the rename keeps the window as short as it can be.
bool WAtomicFile::TargetStillReplaceable()
{
    struct stat now {};
    if (lstat(finalPath_.c_str(), &now) != 0) return errno == ENOENT || Fail("lstat");
    return S_ISREG(now.st_mode) || NotARegularFile();
}

bool WAtomicFile::Open()
{
    Discard();
    failed_ = false;
    error_.Clear();
    std::string path = target_.Text().Std();
    if (!FollowLinks(path)) return Fail("readlink");
    finalPath_ = WString(path);
    // The rename would replace a file the user may not write; such a target
    // is refused as a file that cannot be opened for writing. Root may write
    // anything, so a file without any write bit is refused for root too.
    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    // The rename would put a regular file in the place of a FIFO, a device
    // or a socket (as root, of a system node reached through a link).
    if (exists && !S_ISREG(old.st_mode)) return NotARegularFile();
    if (exists) {
        const bool permitted = faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
        const int errcode = permitted ? EACCES : errno;
        if (!permitted || (old.st_mode & AnyWriteBits) == 0) {
            errno = errcode;
            return Fail("access");
        }
    }

    // The temporary name has a fixed short length, so that it fits wherever
    // the target's name does.
    std::string temp = FolderOf(path) + TempNamePattern;
    const int fd = mkstemp(temp.data());
    if (fd < 0) return Fail("mkstemp");
    tempPath_ = WString(temp);

    if (exists) {
        // Root may give the file back to its owner; anyone else keeps it.
        if (fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
        if (fchmod(fd, old.st_mode & PermissionBits) != 0) {
            Fail("fchmod");
            close(fd);
            Discard();
            return false;
        }
    } else if (fchmod(fd, NewFileMode & ~CurrentUmask()) != 0) {
        Fail("fchmod");
        close(fd);
        Discard();
        return false;
    }

    file_ = fdopen(fd, "wb");
    if (!file_) {
        Fail("fdopen");
        close(fd);
        Discard();
        return false;
    }
    return true;
}

bool WAtomicFile::Write(const void* data, std::size_t size)
{
    if (!file_ || failed_) return false;
    if (size == 0) return true;
    if (std::fwrite(data, 1, size, file_) != size) return Fail("write");
    return true;
}

bool WAtomicFile::Commit()
{
    if (!file_ || failed_) return false;
    bool ok = std::fflush(file_) == 0 || Fail("write");
    ok = ok && (fsync(fileno(file_)) == 0 || Fail("fsync"));
    const int closed = std::fclose(file_);
    file_ = nullptr;
    ok = ok && (closed == 0 || Fail("close"));
    ok = ok && TargetStillReplaceable();
    ok = ok && (std::rename(tempPath_.c_str(), finalPath_.c_str()) == 0 || Fail("rename"));
    if (!ok) {
        Discard();
        return false;
    }
    tempPath_.Clear();
    return true;
}

void WAtomicFile::Discard()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.IsEmpty()) {
        unlink(tempPath_.c_str());
        tempPath_.Clear();
    }
}
