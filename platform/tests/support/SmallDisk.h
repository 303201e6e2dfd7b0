// A folder with only a few KiB free, for what a full disk does to a file
// being written. Where the test may mount one (as root), a tmpfs of that size
// is mounted on a folder of its own; elsewhere the process may write no file
// past that many bytes (RLIMIT_FSIZE, with SIGXFSZ ignored, so that such a
// write fails with EFBIG instead of ending the process). Both are undone when
// it goes; How() says which one the test ran on.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <vector>

#include "TempFolder.h"

class SmallDisk {
public:
    enum class Means { Best, FileSizeLimit };

    explicit SmallDisk(int kibibytes, Means means = Means::Best) : kibibytes_(kibibytes)
    {
        if (means == Means::Best && Mount()) return;
        LimitFileSize();
    }
    ~SmallDisk()
    {
        if (mounted_ && umount2(folder_.Path().c_str(), MNT_DETACH) != 0)
            ADD_FAILURE() << "could not unmount the small disk: " << std::strerror(errno);
        if (limited_) {
            if (setrlimit(RLIMIT_FSIZE, &savedLimit_) != 0)
                ADD_FAILURE() << "could not restore the file size limit: " << std::strerror(errno);
            sigaction(SIGXFSZ, &savedAction_, nullptr);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    std::string File(const std::string& name) const { return folder_.File(name); }
    std::vector<std::string> Names() const { return folder_.Names(); }
    const std::string& How() const { return how_; }

private:
    bool Mount()
    {
        const std::string options = "size=" + std::to_string(kibibytes_) + "k";
        if (mount("tmpfs", folder_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            mountError_ = std::strerror(errno);
            return false;
        }
        mounted_ = true;
        how_ = "a tmpfs of " + std::to_string(kibibytes_) + " KiB";
        return true;
    }
    void LimitFileSize()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        if (getrlimit(RLIMIT_FSIZE, &savedLimit_) != 0 || sigaction(SIGXFSZ, &ignore, &savedAction_) != 0) {
            ADD_FAILURE() << "no small disk: " << std::strerror(errno);
            return;
        }
        rlimit small = savedLimit_;
        small.rlim_cur = static_cast<rlim_t>(kibibytes_) * 1024;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
            ADD_FAILURE() << "no small disk: " << std::strerror(errno);
            sigaction(SIGXFSZ, &savedAction_, nullptr);
            return;
        }
        limited_ = true;
        how_ = "files of at most " + std::to_string(kibibytes_) + " KiB" +
               (mountError_.empty() ? std::string() : " (no tmpfs: " + mountError_ + ")");
    }

    int kibibytes_;
    TempFolder folder_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit savedLimit_{};
    struct sigaction savedAction_ {};
    std::string mountError_;
    std::string how_ = "no small disk";
};
