// Brings the toolkit up for code that runs windows outside the run operation
// (the tests' main). WExeApplication::Run uses an existing toolkit when there
// is one.
#pragma once

#include <memory>

class QApplication;

class WToolkitScope {
public:
    WToolkitScope(int& argc, char** argv);
    ~WToolkitScope();
    WToolkitScope(const WToolkitScope&) = delete;
    WToolkitScope& operator=(const WToolkitScope&) = delete;

private:
    std::unique_ptr<QApplication> application_;
};
