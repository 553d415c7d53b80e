#include "platform/WindowLists.h"

#include "platform/X11.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace {

// Adds the two states to those the window already has.  Qt keeps states
// it does not manage itself when it writes its own, just before the map.
void addSkipStates(QWidget* window)
{
    xcb_connection_t* connection = x11::connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = x11::atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states = x11::property(connection, id, state, XCB_ATOM_ATOM);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = x11::atom(connection, name);
        if (std::find(states.begin(), states.end(), atom) == states.end())
            states.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

// A window sees its Show event after it has its native window and before
// that window is mapped: the states are there when the window manager
// takes the window on.
class SkipOnShow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            addSkipStates(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void KeepOutOfWindowLists(QWidget* window)
{
    if (!window || !x11::connection())
        return;
    window->installEventFilter(new SkipOnShow(window));
}
