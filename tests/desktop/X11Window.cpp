#include "desktop/X11Window.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace x11 {
namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

std::vector<std::uint32_t> read(xcb_window_t window, const char* property)
{
    std::vector<std::uint32_t> result;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
        nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        result.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return result;
}

}  // namespace

QStringList atomNames(WId window, const char* property)
{
    QStringList names;
    for (const std::uint32_t value : read(static_cast<xcb_window_t>(window), property)) {
        xcb_get_atom_name_reply_t* reply =
            xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), value), nullptr);
        if (reply)
            names << QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
    }
    return names;
}

std::vector<std::uint32_t> values(WId window, const char* property)
{
    return read(static_cast<xcb_window_t>(window), property);
}

std::vector<WId> clientList()
{
    std::vector<WId> clients;
    for (const std::uint32_t id : read(root(), "_NET_CLIENT_LIST"))
        clients.push_back(id);
    return clients;
}

WId activeWindow()
{
    const std::vector<std::uint32_t> active = read(root(), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

void requestClose(WId window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = atom("_NET_CLOSE_WINDOW");
    message.data.data32[0] = XCB_CURRENT_TIME;
    message.data.data32[1] = 2;  // from a pager
    xcb_send_event(connection(), 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection());
}

}  // namespace x11
