// A real X display for the tests that look at what a window shows on screen:
// an Xvfb server of its own and, when asked, the openbox window manager on it.
// Offscreen a widget renders on demand whether or not it was ever painted;
// only a server's pixels tell what the user sees.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct xcb_connection_t;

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
    // Why real input cannot be given, or what the server tells of its
    // windows cannot be read; empty when both can.
    std::string InputProblem();
    // Presses and releases keys named as xdotool names them ("ctrl+d").
    std::string PressKeys(const std::string& keys);
    // Moves the pointer to x, y inside the window and clicks the left button.
    std::string Click(unsigned long window, int x, int y);

    // What the server tells of the top-level windows, through a connection
    // of the test's own, as the window manager or the server itself keeps
    // it. The active window: the window manager's when one runs, else the
    // top-level window that has the keyboard; 0 when none.
    unsigned long ActiveWindow();
    // The shown top-level windows, from the bottom of the stack to its top.
    std::vector<unsigned long> StackingOrder();
    // The window's title as the window manager reads it.
    std::string Title(unsigned long window);

private:
    // The connection, made on first use; null when it cannot be made.
    xcb_connection_t* Connection();
    // A property of the root window as 32-bit values; empty when it has none.
    std::vector<unsigned long> RootValues(const char* property);

    std::string problem_;
    std::string folder_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    xcb_connection_t* connection_ = nullptr;
};

// The one display of the test process, made by its main.
RealDisplay& TheRealDisplay();
