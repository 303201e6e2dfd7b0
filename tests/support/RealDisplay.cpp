#include "support/RealDisplay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;

// Far beyond what either needs on a busy machine; only a server that will
// never come is waited for this long.
constexpr int ServerStartMs = 20000;
constexpr auto WindowManagerStart = 20s;
constexpr auto PollStep = 20ms;
constexpr const char* ScreenSize = "1280x1024x24";

// Runs the program with its arguments; the child keeps only keepFd of the
// descriptors above the standard ones. -1 when it could not be started.
pid_t Spawn(const std::vector<std::string>& command, int keepFd = -1)
{
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: quiet, in a process group of its own so that a test's
    // signals do not reach it.
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    const long open = sysconf(_SC_OPEN_MAX);
    for (int fd = STDERR_FILENO + 1; fd < open && fd < 1024; ++fd)
        if (fd != keepFd) close(fd);
    execvp(argv[0], argv.data());
    _exit(127);
}

void Stop(pid_t& pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);  // at once when it has ended already
    pid = -1;
}

// Runs the command to its end; why not when it failed, else empty.
std::string RunToEnd(const std::vector<std::string>& command)
{
    pid_t pid = Spawn(command);
    if (pid <= 0) return command[0] + " could not be started";
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return command[0] + " could not be started (is the " + command[0] + " package installed?)";
    return command[0] + " failed: " + command[1];
}

bool Exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// A reply of the server, freed as the protocol library allocates them.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_window_t RootOf(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The whole property (up to far more than a window list holds), any type.
Reply<xcb_get_property_reply_t> PropertyOf(xcb_connection_t* c, xcb_window_t window, const char* name)
{
    constexpr std::uint32_t MaxLongs = 1 << 16;
    const Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    if (!atom) return nullptr;
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, MaxLongs), nullptr));
}

Reply<xcb_query_tree_reply_t> TreeOf(xcb_connection_t* c, xcb_window_t window)
{
    return Reply<xcb_query_tree_reply_t>(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
}

}  // namespace

RealDisplay::RealDisplay()
{
    char pattern[] = "/tmp/kdv520-display-XXXXXX";
    if (!mkdtemp(pattern)) {
        problem_ = std::string("no folder for the display: ") + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    int ready[2];
    if (pipe(ready) != 0) {
        problem_ = std::string("no pipe for the display: ") + std::strerror(errno);
        return;
    }
    // The server picks a free display itself and writes its number when it
    // takes connections.
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", ScreenSize, "-nolisten",
                     "tcp", "-noreset"},
                    ready[1]);
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    while (server_ > 0 && poll(&wait, 1, ServerStartMs) == 1) {
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(ready[0]);
    if (server_ <= 0 || number.empty()) {
        problem_ = "Xvfb could not be started (is the xvfb package installed?)";
        Stop(server_);
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The toolkit's scale stays 1: the grabs are compared in device pixels.
    unsetenv("QT_SCALE_FACTOR");
}

RealDisplay::~RealDisplay()
{
    if (connection_) xcb_disconnect(connection_);
    StopWindowManager();
    Stop(server_);
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::string RealDisplay::StartWindowManager()
{
    if (!Ready()) return problem_;
    if (windowManager_ > 0) return {};
    // openbox runs its start-up command once it manages the screen.
    const std::string mark = folder_ + "/managing";
    std::filesystem::remove(mark);
    windowManager_ = Spawn({"openbox", "--sm-disable", "--startup", "touch " + mark});
    const auto deadline = std::chrono::steady_clock::now() + WindowManagerStart;
    while (windowManager_ > 0 && !std::filesystem::exists(mark)) {
        if (Exited(windowManager_)) windowManager_ = -1;
        else if (std::chrono::steady_clock::now() > deadline) Stop(windowManager_);
        else std::this_thread::sleep_for(PollStep);
    }
    if (windowManager_ > 0) return {};
    return "openbox could not be started (is the openbox package installed?)";
}

void RealDisplay::StopWindowManager()
{
    Stop(windowManager_);
}

std::string RealDisplay::Activate(unsigned long window)
{
    if (!Ready()) return problem_;
    const std::string id = std::to_string(window);
    return RunToEnd({"xdotool", windowManager_ > 0 ? "windowactivate" : "windowfocus", "--sync", id});
}

std::string RealDisplay::InputProblem()
{
    if (!Ready()) return problem_;
    if (!Connection()) return "no connection of the test's own to the display";
    return RunToEnd({"xdotool", "version"});
}

std::string RealDisplay::PressKeys(const std::string& keys)
{
    if (!Ready()) return problem_;
    return RunToEnd({"xdotool", "key", "--clearmodifiers", keys});
}

std::string RealDisplay::Click(unsigned long window, int x, int y)
{
    if (!Ready()) return problem_;
    return RunToEnd({"xdotool", "mousemove", "--window", std::to_string(window), "--sync", std::to_string(x),
                     std::to_string(y), "click", "1"});
}

xcb_connection_t* RealDisplay::Connection()
{
    if (!Ready()) return nullptr;
    if (!connection_) {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            xcb_disconnect(connection_);
            connection_ = nullptr;
        }
    }
    return connection_;
}

std::vector<unsigned long> RealDisplay::RootValues(const char* property)
{
    xcb_connection_t* c = Connection();
    if (!c) return {};
    const Reply<xcb_get_property_reply_t> reply = PropertyOf(c, RootOf(c), property);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<unsigned long>(values, values + count);
}

unsigned long RealDisplay::ActiveWindow()
{
    if (windowManager_ > 0) {
        const std::vector<unsigned long> active = RootValues("_NET_ACTIVE_WINDOW");
        return active.empty() ? 0 : active.front();
    }
    xcb_connection_t* c = Connection();
    if (!c) return 0;
    const Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return 0;
    // The keyboard may be on a window inside a top-level one: its ancestor
    // below the root is the top-level window.
    const xcb_window_t root = RootOf(c);
    for (xcb_window_t window = focus->focus; window != root;) {
        const Reply<xcb_query_tree_reply_t> tree = TreeOf(c, window);
        if (!tree) return 0;
        if (tree->parent == root) return window;
        window = tree->parent;
    }
    return 0;
}

std::vector<unsigned long> RealDisplay::StackingOrder()
{
    if (windowManager_ > 0) return RootValues("_NET_CLIENT_LIST_STACKING");
    xcb_connection_t* c = Connection();
    if (!c) return {};
    // Without a window manager the program's windows are the root's own
    // children, listed from the bottom up; the unmapped ones are not shown.
    const Reply<xcb_query_tree_reply_t> tree = TreeOf(c, RootOf(c));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    std::vector<unsigned long> shown;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) shown.push_back(children[i]);
    }
    return shown;
}

std::string RealDisplay::Title(unsigned long window)
{
    xcb_connection_t* c = Connection();
    if (!c) return {};
    const Reply<xcb_get_property_reply_t> reply = PropertyOf(c, static_cast<xcb_window_t>(window), "_NET_WM_NAME");
    if (!reply || reply->format != 8) return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(text, text + xcb_get_property_value_length(reply.get()));
}

RealDisplay& TheRealDisplay()
{
    static RealDisplay display;
    return display;
}
