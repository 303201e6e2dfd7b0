// Replacing a file all at once: the bytes go into a temporary file beside the
// target, which takes the target's place only when Commit succeeds. Until then,
// and whenever anything fails, the target keeps its old content.
//
// A target that exists and that the user may not write (for root: that has
// no write bit at all) is refused at Open, and stays as it was; so is one
// that is not a regular file once its links are followed (a FIFO, a device,
// a socket, a folder), at Open and again just before the rename.
// A replaced file keeps its permission bits (and its owner, where allowed); a
// new one gets 0666 less the umask. A target that is a symbolic link is
// written through the link: the link stays and its target is replaced.
#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/WFilePath.h"
#include "platform/WString.h"

class WAtomicFile {
public:
    explicit WAtomicFile(const WFilePath& target);
    ~WAtomicFile();  // discards what was not committed
    WAtomicFile(const WAtomicFile&) = delete;
    WAtomicFile& operator=(const WAtomicFile&) = delete;

    // Creates the temporary file; false (with ErrorText) when it cannot or
    // the target may not be written.
    bool Open();
    // False once any write has failed; later writes then fail too.
    bool Write(const void* data, std::size_t size);
    // Flushes the bytes to the disk and renames the temporary file into the
    // target's place; false leaves the target untouched.
    bool Commit();
    // Removes the temporary file; the target is untouched.
    void Discard();

    // What failed last, for a diagnostic line.
    const WString& ErrorText() const { return error_; }

private:
    bool Fail(const char* operation);
    bool NotARegularFile();
    bool TargetStillReplaceable();

    WFilePath target_;
    WString finalPath_;  // the target with its symbolic links followed
    WString tempPath_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    WString error_;
};
