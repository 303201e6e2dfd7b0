// A real X display for the tests that look at what a window shows on screen:
// an Xvfb server of its own and, when asked, the openbox window manager on it.
// Offscreen a widget renders on demand whether or not it was ever painted;
// only a server's pixels tell what the user sees.
#pragma once

#include <string>
#include <sys/types.h>

class RealDisplay {
public:
    // Starts the server and points the toolkit at it (DISPLAY, the xcb
    // platform); to be made before the toolkit. When the server cannot be
    // started, the toolkit stays offscreen and Problem() says why.
    RealDisplay();
    ~RealDisplay();
    RealDisplay(const RealDisplay&) = delete;
    RealDisplay& operator=(const RealDisplay&) = delete;

    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    // The window manager, started and waited for until it manages the
    // screen; why not when it cannot be started, else empty.
    std::string StartWindowManager();
    void StopWindowManager();

    // Real input through the server, as a user's keyboard gives it (xdotool
    // over XTest): the toolkit sees the server's own events with their
    // times, which a window manager's focus rules go by. Each waits for
    // xdotool to end; why not when it could not be run, else empty.
    // The window takes the keyboard: activated through the window manager
    // when one runs, else focused directly.
    std::string Activate(unsigned long window);
    // Why real input cannot be given; empty when it can.
    std::string InputProblem() const;
    // Presses and releases keys named as xdotool names them ("ctrl+d").
    std::string PressKeys(const std::string& keys);

private:
    std::string problem_;
    std::string folder_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
};

// The one display of the test process, made by its main.
RealDisplay& TheRealDisplay();
