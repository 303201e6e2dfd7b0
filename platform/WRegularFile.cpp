#include "platform/WRegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WString ErrorText(const char* operation, int errcode)
{
    return WString::Format("%s: %s", operation, std::strerror(errcode));
}

}  // namespace

WRegularFileRead ReadRegularFile(const WFilePath& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                                 WString& error)
{
    bytes.clear();
    error.Clear();
    // Non-blocking, so that a FIFO does not wait for a writer; the flag
    // matters no more once the file is known to be regular.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = ErrorText("open", errno);
        return WRegularFileRead::NotOpened;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = ErrorText("fstat", errno);
        close(fd);
        return WRegularFileRead::NotOpened;
    }
    if (!S_ISREG(st.st_mode)) {
        error = WString::Format("%s: nem szabályos fájl", path.c_str());
        close(fd);
        return WRegularFileRead::NotOpened;
    }
    bytes.resize(maxBytes);
    std::size_t got = 0;
    WRegularFileRead result = WRegularFileRead::Read;
    while (got < maxBytes) {
        const ssize_t n = read(fd, bytes.data() + got, maxBytes - got);
        if (n < 0) {
            const int errcode = errno;
            if (errcode == EINTR) continue;
            error = ErrorText("read", errcode);
            result = WRegularFileRead::ReadFailed;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    close(fd);
    return result;
}
