// What the benchmarks that run the main window in probe processes share:
// starting a probe and reading its figures, the process's peak memory,
// elapsed seconds, and a responder that answers every box with OK (medians
// come from AlternatedRuns.h).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/AlternatedRuns.h"
#include "platform/WMessageBox.h"
#include "platform/WTestResponder.h"

// The process's peak resident memory, kB.
inline double PeakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    return 0;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Answers the start-up's About box, any port warning and the decoding's
// boxes at once. Made with a path, a file dialog chooses what that path holds
// when the dialog opens; without one, a file dialog is cancelled.
class AnswerEverything : public WTestResponder {
public:
    AnswerEverything() = default;
    explicit AnswerEverything(const std::string& fileDialogPath) : fileDialogPath_(&fileDialogPath) {}

    WDialogAnswer Answer(const WShownDialog& shown) override
    {
        WDialogAnswer answer;
        answer.button = IDOK;
        if (shown.kind == WShownKind::FileDialog && fileDialogPath_) {
            answer.accepted = true;
            answer.path = *fileDialogPath_;
        }
        return answer;
    }

private:
    const std::string* fileDialogPath_ = nullptr;
};

// Runs this program again with arguments (a probe process) and hands each
// "name value" line it prints to take; false when it cannot start or fails.
template <class Take>
bool ReadProbe(const std::string& arguments, Take take)
{
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe " + arguments;
    std::FILE* out = popen(command.c_str(), "r");
    if (!out) return false;
    char name[32];
    double value = 0;
    while (std::fscanf(out, "%31s %lf", name, &value) == 2) take(std::string(name), value);
    return pclose(out) == 0;
}
