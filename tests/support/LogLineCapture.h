// Collects the lines LogLine writes while it exists, in place of the log
// window, for tests of the folders below the main window.
#pragma once

#include <string>
#include <vector>

#include "common/Messages.h"

class LogLineCapture {
public:
    LogLineCapture()
    {
        Lines().clear();
        SetLogLineSink([](const WString& line) { Lines().push_back(line.Std()); });
    }
    ~LogLineCapture() { SetLogLineSink(nullptr); }
    LogLineCapture(const LogLineCapture&) = delete;
    LogLineCapture& operator=(const LogLineCapture&) = delete;

    const std::vector<std::string>& lines() const { return Lines(); }
    void Clear() { Lines().clear(); }

private:
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
};
