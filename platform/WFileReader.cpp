/*
 * Reads a regular file through a POSIX descriptor. Open runs once and records the size. Skip and
 * Read then work from the current position. Every failure returns false and leaves "operation:
 * path: reason" in error_, built by Fail. The destructor closes the descriptor.
 */
#include "platform/WFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// The most one read call is asked for; the system moves no more at once.
constexpr std::size_t MaxReadBytes = std::size_t{1} << 30;

}  // namespace

WFileReader::WFileReader(const WFilePath& path) : path_(path) {}

WFileReader::~WFileReader()
{
    if (fd_ >= 0) close(fd_);
}

bool WFileReader::Fail(const char* operation, int errcode)
{
    error_ = WString::Format("%s: %s: %s", operation, path_.c_str(), std::strerror(errcode));
    return false;
}

bool WFileReader::Open()
{
    // A second Open keeps the descriptor and its position.
    if (fd_ >= 0) return true;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved first because close may overwrite it.
        const int errcode = errno;
        return Fail("open", errcode);
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int errcode = errno;
        close(fd);
        return Fail("fstat", errcode);
    }
    // Directories, FIFOs and devices are rejected with a message of their own.
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        error_ = WString::Format("%s: nem szabályos fájl", path_.c_str());
        return false;
    }
    // A regular file never blocks; reads of it go on as usual.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int errcode = errno;
        close(fd);
        return Fail("fcntl", errcode);
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool WFileReader::Skip(std::uint64_t count)
{
    if (fd_ < 0) return Fail("lseek", EBADF);
    // off_t is signed, so a larger count would become negative.
    if (count > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return Fail("lseek", EOVERFLOW);
    // Moves relative to the current position. lseek accepts a position past the end, and a later
    // Read then gets 0 bytes.
    if (lseek(fd_, static_cast<off_t>(count), SEEK_CUR) < 0) {
        const int errcode = errno;
        return Fail("lseek", errcode);
    }
    return true;
}

bool WFileReader::Read(void* buffer, std::size_t count, std::size_t& got)
{
    // On failure, got still holds the bytes read before the error.
    got = 0;
    if (fd_ < 0) return Fail("read", EBADF);
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    while (got < count) {
        const ssize_t n = read(fd_, bytes + got, std::min(count - got, MaxReadBytes));
        if (n < 0) {
            const int errcode = errno;
            // A read interrupted by a signal is retried.
            if (errcode == EINTR) continue;
            return Fail("read", errcode);
        }
        // At end of file the call still succeeds: asking for 100 bytes with 60 left returns true
        // with got 60.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}
