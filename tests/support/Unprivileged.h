#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

// While alive, the process acts as an unprivileged user, so that a folder's
// missing write permission holds for a test run as root too.
class Unprivileged {
public:
    Unprivileged()
    {
        if (geteuid() == 0) switched_ = seteuid(NobodyId) == 0;
    }
    ~Unprivileged()
    {
        if (switched_ && seteuid(0) != 0) ADD_FAILURE() << "could not become root again";
    }

private:
    static constexpr uid_t NobodyId = 65534;
    bool switched_ = false;
};
