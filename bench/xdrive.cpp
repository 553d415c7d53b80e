// talpi_xdrive: an X client that starts a program and follows its windows
// from outside, through the X server only: their creation and mapping
// (SubstructureNotify on the root window), every drawing into them (the
// DAMAGE extension reports each rectangle the moment the server has drawn
// it), clicks and keys through XTEST, and the process's CPU time and memory
// from /proc.  A window is the program's when its _NET_WM_PID is the
// started process or one of its descendants.
//
//   talpi_xdrive startup RUNS PROGRAM_A PROGRAM_B [NAME]
//       start each program RUNS times, in turn (after one warm-up start of
//       each); time from fork() to its first window mapped and painted
//       (figures named NAME.startup_..., xdrive.startup_... by default)
//   talpi_xdrive first-paint PROGRAM [ARGS...]
//       one start to the first painted window, then the program is ended
//       (for hyperfine)
//   talpi_xdrive phases RUNS PROGRAM [ARGS...]
//       start the program RUNS times to its first painted window, passing
//       it the time of the fork (TALPI_FORKED_AT_MS), and print what it says
//   talpi_xdrive idle-peak PROGRAM [ARGS...]
//       the first painted window, one second idle, then the peak resident
//       memory
//   talpi_xdrive game PROGRAM [ARGS...]
//       a whole game of TaLPiNeRCo played with the mouse and the keyboard:
//       start-up, the splash's click, level 1 left alone until its time-out
//       box (answered Yes), then every hot spot of the five levels, each
//       completion box, and the end screen's click that ends the program
//
// Each figure is printed as a line "RESULT xdrive.NAME=VALUE".
#include "levels/LevelTable.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// Milliseconds on CLOCK_MONOTONIC, which does not jump when the wall clock is set and has one
// origin for all processes of the machine. A time taken here can therefore be passed to a started
// program and compared with its own reading of that clock.
double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Run once by fail() before the exit. game() sets it to print the list of known windows; in the
// other modes it stays empty and fail() prints just its message.
std::function<void()> g_onFailure;

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "talpi_xdrive: %s\n", why.c_str());
    // The hook is emptied before it is called, so a failure raised while reporting cannot start
    // the report again.
    if (auto report = std::exchange(g_onFailure, nullptr))
        report();
    std::exit(2);
}

std::string g_prefix = "xdrive";

// Prints one figure under the current g_prefix. The flush sends the line out at once, so figures
// already measured are not lost or reordered against the started program's output if a later step
// fails.
void result(const char* name, double value)
{
    std::printf("RESULT %s.%s=%.3f\n", g_prefix.c_str(), name, value);
    std::fflush(stdout);
}

// Takes its own copy, because sorting must not disturb the caller's list, which is printed in the
// order of the runs. With an even count it gives the upper of the two middle values: 1, 2, 3, 4
// gives 3. An empty list gives -1.
double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// At 96 dots per inch a pixel is 15 twips. Rounded to the nearest pixel: 240 gives 16, and 100
// gives 7 (6.67 rounded up).
int px(float twips)
{
    return static_cast<int>(std::lround(twips / 15.0f));
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    // The comparisons are strict, so rectangles that just touch do not intersect: one covering x 0
    // to 10 and one starting at x 10 share no pixel.
    bool intersects(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// --- /proc ---------------------------------------------------------------

pid_t parentOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The second field of stat is the command name in parentheses, and it may itself hold spaces
    // or a closing parenthesis. Searching from the end of the line finds the one that really
    // closes it. A process that is gone gives an empty line and so parent 0.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    // Skips the parenthesis and the space after it, so that the first word read is the state and
    // the second the parent's pid.
    std::istringstream rest(line.substr(close + 2));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

// Kibibytes of a "VmHWM:"-like line of /proc/PID/status, or -1.
long statusKiB(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // A match at position 0 means that the line starts with the field's name. strtol then
        // skips the blanks before the number and stops at the unit after it.
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    }
    return -1;
}

// The process's CPU time (all its threads), in milliseconds: from the
// scheduler's nanosecond counts, and from utime + stime in clock ticks.
struct CpuTime {
    double schedMs = 0;
    double statMs = 0;
};

CpuTime cpuTime(pid_t pid)
{
    CpuTime t;
    const std::string base = "/proc/" + std::to_string(pid);
    {
        std::ifstream in(base + "/stat");
        std::string line;
        std::getline(in, line);
        const auto close = line.rfind(')');
        if (close != std::string::npos) {
            std::istringstream rest(line.substr(close + 2));
            std::vector<std::string> fields;
            std::string f;
            while (rest >> f)
                fields.push_back(f);
            // The list starts at the third field of stat, the state, so index 11 is field 14
            // (utime) and index 12 is field 15 (stime). With 100 clock ticks per second, a tick is
            // 10 ms, which is the finest step this count can show.
            if (fields.size() > 12) {
                const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
                t.statMs = (std::stod(fields[11]) + std::stod(fields[12])) * tick;
            }
        }
    }
    // Each thread has its own directory under task, and the first number of its schedstat is the
    // time it has run, in nanoseconds. A thread that ends between the listing and the read yields
    // no number and adds nothing.
    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream in(base + "/task/" + entry->d_name + "/schedstat");
            double ns = 0;
            if (in >> ns)
                t.schedMs += ns / 1e6;
        }
        closedir(tasks);
    }
    return t;
}

// --- the X side ------------------------------------------------------------

struct WindowInfo {
    double createdAt = -1;
    double mappedAt = -1;
    double firstDamageAt = -1;
    bool mapped = false;
    bool destroyed = false;
    pid_t pid = 0;  // 0: not known yet
};

// One drawing reported by the server. The area is relative to the window's own corner, not to the
// screen, so it can be compared with positions inside the window directly.
struct Damage {
    double at;
    xcb_window_t window;
    Rect area;
};

// Holds the X connection and one started program at a time. The event records and m_exited change
// while pump() runs, so code that waits must do so through idle() or waitFor(); a plain sleep
// would stamp the events late. The program's exit status and usage hold once exited() is true.
class Driver {
public:
    Driver()
    {
        // xcb_connect() returns a connection object even when it fails, so the error has to be
        // asked for separately.
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            fail("no X server (DISPLAY)");
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = m_screen->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        // Extension events are numbered from a base that the server assigns, so handle() needs
        // this base to recognise a DAMAGE event.
        m_damageEvent = damage->first_event;
        // The DAMAGE protocol wants the version negotiated before a client's other requests. The
        // reply's content is not used, but waiting for it completes the exchange.
        std::free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(m_c, &xcb_test_id);
        if (!test || !test->present)
            fail("the X server has no XTEST extension");
        // Reports creation and mapping of the root's direct children. It must be selected before
        // the first spawn(), since windows enter m_windows by their creation event alone.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_netWmPid = atom("_NET_WM_PID");
        m_netWmName = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        xcb_flush(m_c);
    }

    ~Driver() { xcb_disconnect(m_c); }

    // Starts the program; returns the time just before fork().
    double spawn(char** argv)
    {
        // Forgets the previous program's windows and drawings. References from info() and
        // positions in damage() taken before this call are no longer valid.
        m_windows.clear();
        m_damage.clear();
        m_exited = false;
        // Sends out what is still buffered, so that it appears before anything the new program
        // prints to the same output.
        std::fflush(nullptr);
        const double at = nowMs();
        m_child = fork();
        if (m_child == 0) {
            // For talpi_startup_phases; other programs ignore it.
            setenv("TALPI_FORKED_AT_MS", std::to_string(at).c_str(), 1);
            execvp(argv[0], argv);
            std::perror(argv[0]);
            // _exit() leaves without the exit handlers and static destructors of the copied parent
            // process. 127 is the shell's usual status for a command that could not be run.
            _exit(127);
        }
        if (m_child < 0)
            fail("fork failed");
        return at;
    }

    pid_t child() const { return m_child; }
    bool exited() const { return m_exited; }
    const rusage& usage() const { return m_usage; }
    int status() const { return m_status; }

    // Handles the X events that come within `timeoutMs`.
    void pump(int timeoutMs)
    {
        // Requests wait in xcb's buffer until flushed; without this the poll could wait for the
        // effect of a request never sent.
        xcb_flush(m_c);
        pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
        // A negative time would make poll() wait without limit, hence the floor of 0. Its result
        // is not needed: after a time-out the loop below simply finds no event.
        poll(&p, 1, std::max(0, timeoutMs));
        // One time serves for the whole batch read below, so events that are handled together
        // carry the same stamp.
        const double at = nowMs();
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
            handle(event, at);
            std::free(event);
        }
        if (xcb_connection_has_error(m_c))
            fail("the X connection broke");
        reap(false);
    }

    void idle(int ms)
    {
        const double until = nowMs() + ms;
        // Rounded up so that a remainder such as 0.4 ms waits 1 ms instead of spinning with a wait
        // of 0.
        while (nowMs() < until)
            pump(static_cast<int>(std::ceil(until - nowMs())));
    }

    // Tests the condition before the first wait, so something already true returns at once, and
    // again after each pump() before looking at the clock, so an event of the last slice still
    // counts. Gives false when the time is up.
    bool waitFor(const std::function<bool()>& done, int timeoutMs)
    {
        const double until = nowMs() + timeoutMs;
        while (!done()) {
            const double left = until - nowMs();
            if (left <= 0)
                return false;
            // The end of the process brings no X event that the poll could wake on, so slices of
            // at most 20 ms let pump() look for it regularly. With 3.2 ms left the slice is 4 ms.
            pump(static_cast<int>(std::min(20.0, std::ceil(left))));
        }
        return true;
    }

    // The program's first window drawn after `since` that passes `also`.
    xcb_window_t waitForPaintedWindow(double since, int timeoutMs,
                                      const std::function<bool(xcb_window_t)>& also = {})
    {
        xcb_window_t found = 0;
        waitFor(
            [&] {
                for (auto& [id, w] : m_windows) {
                    // The cheap tests come first, since isOurs() and the caller's test may ask the
                    // server. The order matters for isOurs() too: it remembers its first answer
                    // about the pid, so it is asked once the window is mapped and drawn. Because
                    // firstDamageAt never moves, a window first drawn before `since` is not found,
                    // even if it is drawn again.
                    if (w.firstDamageAt >= since && !w.destroyed && w.mapped && isOurs(id) && (!also || also(id))) {
                        found = id;
                        return true;
                    }
                }
                // The wait also ends when the program does; the result is then 0, as after a
                // time-out.
                return m_exited;
            },
            timeoutMs);
        return found;
    }

    // The reference stays good while other windows are added, but its values change as events come
    // in, and spawn() clears it. An unknown id gets a fresh entry whose times are all -1.
    const WindowInfo& info(xcb_window_t window) { return m_windows[window]; }

    // What is known of every window, for a failure's report.
    void dump()
    {
        for (auto& [id, w] : m_windows) {
            const Rect r = placeOf(id);
            std::fprintf(stderr, "  window 0x%x pid %d%s %s%s created %.1f mapped %.1f painted %.1f %dx%d+%d+%d \"%s\"\n",
                         id, pidOf(id), isOurs(id) ? " (ours)" : "", w.mapped ? "mapped" : "unmapped",
                         w.destroyed ? " destroyed" : "", w.createdAt, w.mappedAt, w.firstDamageAt, r.w, r.h, r.x,
                         r.y, titleOf(id).c_str());
        }
    }
    const std::vector<Damage>& damage() const { return m_damage; }

    bool isOurs(xcb_window_t window)
    {
        WindowInfo& w = m_windows[window];
        if (w.pid == 0)
            w.pid = pidOf(window);
        // Climbs from the window's process through its parents, so a program started through a
        // script counts too: with the script as 500 and its child 501 owning the window, 501 leads
        // to 500, the started process. A pid of -1, or a parent of 0 from a vanished process, ends
        // the climb.
        for (pid_t p = w.pid; p > 1; p = parentOf(p)) {
            if (p == m_child)
                return true;
        }
        return false;
    }

    pid_t pidOf(xcb_window_t window)
    {
        // Asks for one 32-bit unit, so a proper value is 4 bytes long. Without the property the
        // length is 0 and the result is -1.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, m_netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }

    std::string titleOf(xcb_window_t window)
    {
        // The UTF-8 title is tried first, then the older WM_NAME. A property that is absent or has
        // another type yields no bytes, which leads to the next kind.
        const std::pair<xcb_atom_t, xcb_atom_t> kinds[] = {{m_netWmName, m_utf8},
                                                           {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}};
        for (const auto& [name, type] : kinds) {
            xcb_get_property_reply_t* reply =
                xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, name, type, 0, 256), nullptr);
            std::string title;
            // Property bytes have no closing zero, so the length must be given. The 256 units
            // asked for are 1024 bytes at most.
            if (reply)
                title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                             static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
            if (!title.empty())
                return title;
        }
        return {};
    }

    // The window's inside, in root coordinates.
    Rect placeOf(xcb_window_t window)
    {
        Rect r;
        if (auto* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr)) {
            r.w = g->width;
            r.h = g->height;
            std::free(g);
        }
        // The geometry's own x and y are relative to the parent, which can be a window manager's
        // frame. Translating the window's point 0,0 to the root gives the true screen position. If
        // the window is gone, the fields stay 0.
        if (auto* t = xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0),
                                                      nullptr)) {
            r.x = t->dst_x;
            r.y = t->dst_y;
            std::free(t);
        }
        return r;
    }

    // One column of the window's pixels, 0xRRGGBB from the top.
    std::vector<uint32_t> column(xcb_window_t window, int x, int height)
    {
        std::vector<uint32_t> pixels;
        auto* image = xcb_get_image_reply(
            m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x), 0, 1,
                          static_cast<uint16_t>(height), ~0u),
            nullptr);
        if (!image)
            return pixels;
        const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        // Each pixel is read as 32 bits, and the mask drops the top byte, which carries no colour.
        // A request the server refuses gives an empty list.
        const int count = xcb_get_image_data_length(image) / 4;
        for (int i = 0; i < count; ++i)
            pixels.push_back(data[i] & 0xFFFFFF);
        std::free(image);
        return pixels;
    }

    void moveTo(int x, int y)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, static_cast<int16_t>(x),
                            static_cast<int16_t>(y), 0);
        xcb_flush(m_c);
    }

    // A left click at a point of the screen; returns the time the release
    // went to the server.
    double click(int x, int y)
    {
        moveTo(x, y);
        idle(30);
        if (auto* p = xcb_query_pointer_reply(m_c, xcb_query_pointer(m_c, m_root), nullptr)) {
            if (p->root_x != x || p->root_y != y)
                std::fprintf(stderr, "talpi_xdrive: the pointer is at %d,%d, not %d,%d\n", p->root_x, p->root_y, x, y);
            std::free(p);
        }
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_c);
        idle(10);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        // Taken before the flush, so whatever the release causes is stamped later than this.
        // Drawings handled during the press are stamped earlier, and callers can leave them out by
        // comparing with this time.
        const double at = nowMs();
        xcb_flush(m_c);
        return at;
    }

    // The keys go to whichever window has the input focus; no window is named here. answer() in
    // game() therefore sets the focus and tries again if a box stays open.
    void pressReturn()
    {
        const uint8_t key = keycodeOf(0xff0d);
        xcb_test_fake_input(m_c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_c);
    }

    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(m_c);
    }

    // Ends the program (the process that owns `window`, or the started one)
    // and waits for the started process.
    void end(pid_t pid)
    {
        // The window's owner can be a descendant of the started process, so it gets the signal,
        // while the wait is for the started one. The test for a positive pid matters: kill() with
        // -1 would signal every process the user may signal.
        kill(pid > 0 ? pid : m_child, SIGTERM);
        if (!waitFor([&] { return m_exited; }, 5000)) {
            kill(m_child, SIGKILL);
            // Blocks until the killed process is collected, so that the next spawn() does not
            // begin with the old one still running.
            reap(true);
        }
    }

    bool waitForExit(int timeoutMs) { return waitFor([&] { return m_exited; }, timeoutMs); }

private:
    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    // The keyboard mapping is one flat table with `per` keysyms for each keycode, starting at the
    // lowest keycode. With a lowest keycode of 8 and 7 keysyms per key, a match at entry 196 is k
    // = 28 and gives keycode 36. Setting k to count ends the outer loop as well.
    uint8_t keycodeOf(uint32_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const uint8_t first = setup->min_keycode;
        const int count = setup->max_keycode - first + 1;
        auto* map = xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, first, static_cast<uint8_t>(count)), nullptr);
        uint8_t found = 36;  // Return on the usual keymaps
        if (map) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
            const int per = map->keysyms_per_keycode;
            for (int k = 0; k < count; ++k) {
                for (int j = 0; j < per; ++j) {
                    if (syms[k * per + j] == keysym) {
                        found = static_cast<uint8_t>(first + k);
                        k = count;
                        break;
                    }
                }
            }
            std::free(map);
        }
        return found;
    }

    void handle(xcb_generic_event_t* event, double at)
    {
        // The top bit just marks events sent by another client. Errors arrive with type 0 and
        // match no branch, so a request about a window that has already vanished does no harm
        // here.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
            // Top-level windows are children of the root; those created inside another window are
            // not followed.
            if (e->parent != m_root)
                return;
            WindowInfo& w = m_windows[e->window];
            w.createdAt = at;
            // Its own map and unmap after a window manager has taken it in,
            // and every drawing into it.
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            // Once a window manager has put the window into its frame, it is no longer the root's
            // child, and the root's mask stops reporting its mapping.
            xcb_change_window_attributes(m_c, e->window, XCB_CW_EVENT_MASK, &mask);
            // Raw rectangles are reported as they are drawn, with no need to acknowledge earlier
            // ones. The flush follows at once because drawings made before the server has this
            // request are not reported.
            xcb_damage_create(m_c, xcb_generate_id(m_c), e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            xcb_flush(m_c);
        } else if (type == XCB_MAP_NOTIFY) {
            auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (auto it = m_windows.find(e->window); it != m_windows.end()) {
                it->second.mapped = true;
                // The same map can be reported through the root's mask and through the window's
                // own, and a window can be mapped again; the first time is the one kept.
                if (it->second.mappedAt < 0)
                    it->second.mappedAt = at;
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            if (auto it = m_windows.find(e->window); it != m_windows.end())
                it->second.mapped = false;
        } else if (type == XCB_DESTROY_NOTIFY) {
            auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
            if (auto it = m_windows.find(e->window); it != m_windows.end()) {
                it->second.destroyed = true;
                it->second.mapped = false;
            }
        } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
            auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            auto it = m_windows.find(e->drawable);
            if (it == m_windows.end())
                return;
            if (it->second.firstDamageAt < 0)
                it->second.firstDamageAt = at;
            // Appended in the order of arrival and not removed until the next spawn(), so a size
            // noted earlier can serve as the starting index for what came after.
            m_damage.push_back({at, e->drawable, {e->area.x, e->area.y, e->area.width, e->area.height}});
        }
    }

    void reap(bool block)
    {
        // Once collected, the pid may belong to another process, so it must not be waited for
        // again. m_child keeps its value, since isOurs() still compares with it.
        if (m_exited || m_child <= 0)
            return;
        int status = 0;
        rusage usage{};
        // wait4() returns the resource usage together with the status; both are available just
        // once, at this moment, and are therefore stored.
        const pid_t done = wait4(m_child, &status, block ? 0 : WNOHANG, &usage);
        if (done == m_child) {
            m_exited = true;
            m_status = status;
            m_usage = usage;
        }
    }

    xcb_connection_t* m_c = nullptr;
    xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_netWmPid = 0, m_netWmName = 0, m_utf8 = 0;
    std::map<xcb_window_t, WindowInfo> m_windows;
    std::vector<Damage> m_damage;
    pid_t m_child = -1;
    bool m_exited = false;
    int m_status = 0;
    rusage m_usage{};
};

// --- modes -----------------------------------------------------------------

struct Start {
    double paintedMs = -1;  // fork to the first window mapped and painted
    double mappedMs = -1;   // fork to that window's map
    double cpuMs = -1;      // the program's CPU time by then
};

// One start of a program to its first painted window; the program is then
// ended.
Start startOnce(Driver& x, char** argv, long* peakKiB = nullptr, int idleMs = 0)
{
    const double forkedAt = x.spawn(argv);
    const xcb_window_t window = x.waitForPaintedWindow(forkedAt, 20000);
    if (!window)
        fail(std::string("no painted window of ") + argv[0]);
    const pid_t pid = x.pidOf(window);
    const WindowInfo& w = x.info(window);
    // The CPU time is read straight after the first paint, before any idling adds to it. With the
    // fork at 1000.0 and the first drawing at 1085.5, paintedMs is 85.5.
    const Start s{w.firstDamageAt - forkedAt, w.mappedAt - forkedAt, cpuTime(pid).schedMs};
    if (idleMs > 0)
        x.idle(idleMs);
    // Must come after the idle time, which may raise the peak, and before end(), as the status
    // file does not outlive the process.
    if (peakKiB)
        *peakKiB = statusKiB(pid, "VmHWM:");
    x.end(pid);
    return s;
}

std::string baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The two programs are not interchangeable: A's figures are printed under the bare names and B's
// under the game names, whatever the files are called. The warm-up starts are not counted.
int startup(int runs, char* a, char* b)
{
    Driver x;
    char* argvA[] = {a, nullptr};
    char* argvB[] = {b, nullptr};
    std::vector<double> paintedA, paintedB, mappedA, mappedB, cpuA, cpuB;
    // A warm-up start of each: libraries and fonts in the page cache.
    startOnce(x, argvA);
    startOnce(x, argvB);
    for (int r = 0; r < runs; ++r) {
        // ABBA order, so that neither program always goes first.
        const bool aFirst = r % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            // In run 0 aFirst is true, so k = 0 starts A and k = 1 starts B. In run 1 it is false,
            // and k = 0 starts B.
            const bool isA = (k == 0) == aFirst;
            x.idle(150);
            const Start s = startOnce(x, isA ? argvA : argvB);
            (isA ? paintedA : paintedB).push_back(s.paintedMs);
            (isA ? mappedA : mappedB).push_back(s.mappedMs);
            (isA ? cpuA : cpuB).push_back(s.cpuMs);
        }
    }
    const auto line = [](const std::string& name, const std::vector<double>& v) {
        std::printf("  %-32s", name.c_str());
        for (double d : v)
            std::printf(" %6.1f", d);
        std::printf("\n");
    };
    const std::string nameA = baseName(a), nameB = baseName(b);
    std::printf("ms after fork(), %d starts each:\n", runs);
    line(nameA + ": painted", paintedA);
    line(nameB + ": painted", paintedB);
    line(nameA + ": mapped", mappedA);
    line(nameB + ": mapped", mappedB);
    line(nameA + ": CPU time by the paint", cpuA);
    line(nameB + ": CPU time by the paint", cpuB);
    result("startup_bare_ms", median(paintedA));
    result("startup_game_ms", median(paintedB));
    // The minimum stands beside the median as the start least disturbed by other work on the
    // machine.
    result("startup_bare_min_ms", *std::min_element(paintedA.begin(), paintedA.end()));
    result("startup_game_min_ms", *std::min_element(paintedB.begin(), paintedB.end()));
    result("map_bare_ms", median(mappedA));
    result("map_game_ms", median(mappedB));
    result("startup_bare_cpu_ms", median(cpuA));
    result("startup_game_cpu_ms", median(cpuB));
    return 0;
}

int idlePeak(char** argv)
{
    Driver x;
    long peak = -1;
    // startOnce() has waited for the program's end by the time it returns, so usage() is filled in
    // below. The first figure comes from /proc while the program still ran, the second from the
    // kernel's account at its exit.
    startOnce(x, argv, &peak, 1000);
    std::printf("peak resident memory after one second idle: %.1f MiB (VmHWM), %.1f MiB (the kernel's maxrss)\n",
                static_cast<double>(peak) / 1024, static_cast<double>(x.usage().ru_maxrss) / 1024);
    result("bare_peak_kib", static_cast<double>(peak));
    result("bare_maxrss_kib", static_cast<double>(x.usage().ru_maxrss));
    return 0;
}

int phases(int runs, char** argv)
{
    Driver x;
    for (int r = 0; r < runs; ++r) {
        // The 200 ms after the first paint leave the program time to print its own line before it
        // is ended.
        const Start s = startOnce(x, argv, nullptr, 200);
        std::printf("  (painted %.1f ms after fork as seen from outside)\n", s.paintedMs);
        std::fflush(stdout);
        x.idle(150);
    }
    return 0;
}

int firstPaint(char** argv)
{
    Driver x;
    startOnce(x, argv);
    return 0;
}

// A whole game, played as a person would.
int game(char** argv)
{
    Driver x;
    // From here on a failure also lists the known windows with their titles and times.
    g_onFailure = [&x] { x.dump(); };
    const double forkedAt = x.spawn(argv);

    // Start-up: the splash.
    const xcb_window_t splash = x.waitForPaintedWindow(forkedAt, 20000);
    if (!splash)
        fail("the splash did not show");
    std::printf("fork() to the splash painted: %.1f ms\n", x.info(splash).firstDamageAt - forkedAt);
    result("game_startup_ms", x.info(splash).firstDamageAt - forkedAt);
    const pid_t pid = x.pidOf(splash);
    x.idle(400);
    std::vector<std::pair<std::string, long>> resident;
    const auto noteResident = [&](const std::string& stage) {
        const long kib = statusKiB(pid, "VmRSS:");
        resident.push_back({stage, kib});
        result(("rss_" + stage + "_kib").c_str(), static_cast<double>(kib));
    };
    noteResident("splash");

    // The splash's play label: 240, 6120 twips, 4095 x 255.
    const Rect s = x.placeOf(splash);
    // The label starts at pixel 16,408 and is 17 pixels high, so the click lands at 76,416 inside
    // the splash, halfway down the label.
    const double clickedAt = x.click(s.x + px(240) + 60, s.y + px(6120) + px(255) / 2);
    // Puts the pointer in the screen's corner, away from where it clicked, before the next window
    // is awaited.
    x.moveTo(0, 0);
    // A width above 500 pixels tells the main window from smaller windows of the same process, and
    // the splash is excluded by its id.
    const xcb_window_t main = x.waitForPaintedWindow(clickedAt, 5000, [&](xcb_window_t w) {
        return w != splash && x.placeOf(w).w > 500;
    });
    if (!main)
        fail("the main window did not show after the splash's click");
    x.idle(800);
    const Rect m = x.placeOf(main);

    // The level screens sit at 0,0 of the client area under the menu bar:
    // the first black row of the window's left edge.
    const std::vector<uint32_t> edge = x.column(main, 3, std::min(m.h, 120));
    int menuBar = -1;
    for (std::size_t y = 0; y < edge.size(); ++y) {
        const uint32_t p = edge[y];
        // Near-black counts as black: 0x1f1f1f passes, 0x202020 does not. All three channels must
        // be dark.
        if ((p >> 16 & 0xff) < 0x20 && (p >> 8 & 0xff) < 0x20 && (p & 0xff) < 0x20) {
            menuBar = static_cast<int>(y);
            break;
        }
    }
    // Covers both a search without result, which leaves -1, and a dark row so near the top that no
    // menu bar would fit above it.
    if (menuBar < 5)
        fail("could not find the level screen under the menu bar");
    std::printf("main window %dx%d at %d,%d; level screen at 0,%d of it\n", m.w, m.h, m.x, m.y, menuBar);
    // The first drawing of the level screen's area after the click.
    const Rect levelArea{0, menuBar + 1, px(LevelTable(1).designWidth), px(LevelTable(1).designHeight) - 1};
    // The drawings are in order of time, so the first match is the earliest.
    for (const Damage& d : x.damage()) {
        if (d.window == main && d.at >= clickedAt && d.area.intersects(levelArea)) {
            std::printf("splash's click (XTEST) to the level screen's first drawing in the main window: %.1f ms\n",
                        d.at - clickedAt);
            result("splash_to_main_ms", d.at - clickedAt);
            break;
        }
    }
    noteResident("level1");

    // Level 1 left alone: its CPU time over ten seconds.
    const CpuTime c0 = cpuTime(pid);
    const double t0 = nowMs();
    x.idle(10000);
    const CpuTime c1 = cpuTime(pid);
    const double t1 = nowMs();
    std::printf("level 1 untouched for %.1f s: %.1f ms of CPU (scheduler), %.0f ms (utime+stime)\n",
                (t1 - t0) / 1e3, c1.schedMs - c0.schedMs, c1.statMs - c0.statMs);
    // Divided by the time measured, not by the 10 s asked for. 100 means one processor fully busy;
    // 50 ms of CPU over 10000 ms gives 0.5.
    result("idle_cpu_percent", (c1.schedMs - c0.schedMs) / (t1 - t0) * 100.0);
    result("idle_cpu_stat_percent", (c1.statMs - c0.statMs) / (t1 - t0) * 100.0);

    // ... until its time-out box.
    const auto titled = [&](const char* title) {
        return [&x, title](xcb_window_t w) { return x.titleOf(w) == title; };
    };
    const xcb_window_t timeOut = x.waitForPaintedWindow(clickedAt, 60000, titled("TaLPiNeRCo v1.0"));
    if (!timeOut)
        fail("level 1 showed no time-out box");
    // In milliseconds: a tickPeriod of 300 would give 30100. The error below keeps its sign, so a
    // box that comes late gives a positive percentage.
    const double expected = 100.0 + 100.0 * LevelTable(1).tickPeriod;
    const double clock = x.info(timeOut).firstDamageAt - clickedAt;
    std::printf("time-out box painted %.1f ms after the click that loads level 1 (mapped at %.1f ms); expected "
                "%.0f ms\n",
                clock, x.info(timeOut).mappedAt - clickedAt, expected);
    result("clock_ms", clock);
    result("clock_expected_ms", expected);
    result("clock_error_percent", (clock - expected) / expected * 100.0);

    // A box answered with its default button.
    const auto answer = [&](xcb_window_t box) {
        x.idle(200);
        x.pressReturn();
        // Closing is seen as an unmap or a destroy, both of which clear mapped. If neither comes
        // within 1.5 s, the box is given the focus directly and gets a second Return.
        if (!x.waitFor([&] { return !x.info(box).mapped; }, 1500)) {
            x.focus(box);
            x.idle(100);
            x.pressReturn();
            if (!x.waitFor([&] { return !x.info(box).mapped; }, 3000))
                fail("a box did not close on Return");
        }
    };
    answer(timeOut);  // Yes: level 1 again from the start
    x.idle(500);

    std::vector<double> finds;
    for (int level = 1; level <= 5; ++level) {
        const LevelRow& row = LevelTable(level);
        noteResident("level" + std::to_string(level) + "_playing");
        const int photoX = px(row.picRight.left), photoY = menuBar + px(row.picRight.top);
        for (const TwipPoint& spot : row.hotSpots) {
            // In the window's coordinates, as the drawings are, while the click below adds the
            // window's place on the screen. For a spot at left 1500, the marker spans 93 to 120
            // pixels from the photo's edge, and the click lands at 106, within it.
            const Rect marker{photoX + px(spot.left - 100), photoY + px(spot.top - 100), px(405), px(405)};
            // Noted before the click, so that the search skips all older drawings. The time test
            // in the search then drops those made while the pointer moved and the button went
            // down.
            const std::size_t seen = x.damage().size();
            const double at = x.click(m.x + photoX + px(spot.left) + 6, m.y + photoY + px(spot.top) + 6);
            double paintedAt = -1;
            x.waitFor(
                [&] {
                    for (std::size_t i = seen; i < x.damage().size(); ++i) {
                        const Damage& d = x.damage()[i];
                        if (d.window == main && d.at >= at && d.area.intersects(marker)) {
                            paintedAt = d.at;
                            return true;
                        }
                    }
                    return false;
                },
                2000);
            if (paintedAt < 0)
                fail("level " + std::to_string(level) + ": a find's marker was not painted");
            finds.push_back(paintedAt - at);
            x.idle(60);
        }
        const double completedAt = nowMs();
        // The box may have been painted already during the 60 ms pause after the last find, so the
        // search reaches 200 ms back. The previous level's box has the same title but was first
        // drawn well before that, so it is not taken again.
        const xcb_window_t done = x.waitForPaintedWindow(completedAt - 200, 5000, titled(":: - TaLPiNerCo v1.0"));
        if (!done)
            fail("level " + std::to_string(level) + " showed no completion box");
        answer(done);
        x.idle(600);
    }
    std::printf("click to marker painted on the X server, ms, 25 finds:");
    for (double f : finds)
        std::printf(" %.1f", f);
    std::printf("\n");
    result("find_median_ms", median(finds));
    result("find_max_ms", *std::max_element(finds.begin(), finds.end()));

    // The end screen; its photo's click ends the game.
    const xcb_window_t endScreen = x.waitForPaintedWindow(0, 5000, titled(":: - TaLPiNeRCo 1.0"));
    if (!endScreen)
        fail("the end screen did not show");
    x.idle(300);
    // Read while the program still runs; after the click below its entry in /proc goes away.
    const long peak = statusKiB(pid, "VmHWM:");
    noteResident("end");
    std::printf("resident memory, MiB:");
    for (const auto& [stage, kib] : resident)
        std::printf(" %s %.1f", stage.c_str(), static_cast<double>(kib) / 1024);
    std::printf("; peak %.1f (VmHWM at the end screen)\n", static_cast<double>(peak) / 1024);
    const Rect e = x.placeOf(endScreen);
    // A corner of the photo that no label covers.
    x.click(e.x + e.w - 40, e.y + e.h - 40);
    if (!x.waitForExit(10000))
        fail("the game did not end on the end screen's click");
    std::printf("the game ended on the end screen's click; peak resident memory %.1f MiB (the kernel's maxrss)\n",
                static_cast<double>(x.usage().ru_maxrss) / 1024);
    result("game_peak_kib", static_cast<double>(peak));
    result("game_maxrss_kib", static_cast<double>(x.usage().ru_maxrss));
    // As shells do, an end by a signal is given as 128 plus its number: signal 11 gives 139. A
    // normal end gives the program's own status.
    result("game_exit_status", WIFEXITED(x.status()) ? WEXITSTATUS(x.status()) : 128 + WTERMSIG(x.status()));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    // This mode takes an exact number of arguments, as its programs are started without any. The
    // other modes pass on the rest of argv, which ends with the null pointer that execvp() needs.
    if (mode == "startup" && (argc == 5 || argc == 6)) {
        if (argc == 6)
            g_prefix = argv[5];
        return startup(std::atoi(argv[2]), argv[3], argv[4]);
    }
    if (mode == "first-paint" && argc > 2)
        return firstPaint(argv + 2);
    if (mode == "phases" && argc > 3)
        return phases(std::atoi(argv[2]), argv + 3);
    if (mode == "idle-peak" && argc > 2)
        return idlePeak(argv + 2);
    if (mode == "game" && argc > 2)
        return game(argv + 2);
    // Reached for an unknown mode or a wrong number of arguments. The status 2 is the same as
    // after a failed measurement.
    std::fprintf(stderr,
                 "usage: talpi_xdrive startup RUNS PROGRAM_A PROGRAM_B [NAME]\n"
                 "       talpi_xdrive phases RUNS PROGRAM [ARGS...]\n"
                 "       talpi_xdrive first-paint|idle-peak|game PROGRAM [ARGS...]\n");
    return 2;
}
