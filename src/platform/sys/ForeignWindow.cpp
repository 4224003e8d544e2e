/*
 * Looks for an X window by exact title and can bring it to the front. Each public call opens its
 * own connection to the display named in DISPLAY, and that connection closes when the call
 * returns. findWindow searches each screen's window-manager client list, the root's children and
 * their children, reading titles from _NET_WM_NAME or WM_NAME. bringForward then maps and raises
 * the first match and asks the manager to activate it. Built without XCB, both calls return false.
 */
#include "ForeignWindow.h"

#ifdef ZUB_HAVE_XCB
#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace zub::sys {

#ifdef ZUB_HAVE_XCB

namespace {

struct FreeDeleter
{
    // Replies from xcb are allocated with malloc and belong to the caller, so they are released
    // with free.
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

struct ConnectionDeleter
{
    void operator()(xcb_connection_t *c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionDeleter>;

Connection connectToDisplay()
{
    // Only a display named in DISPLAY is searched; without one there is no X server to ask.
    if (!std::getenv("DISPLAY"))
        return {};
    // xcb_connect returns a connection object even on failure, so the error flag must be checked;
    // returning an empty pointer disconnects the failed connection.
    Connection c(xcb_connect(nullptr, nullptr));
    if (!c || xcb_connection_has_error(c.get()))
        return {};
    return c;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // With only_if_exists set to 0 the server creates a missing atom, so NONE comes back only when
    // the request fails.
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

QByteArray propertyBytes(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    if (property == XCB_ATOM_NONE)
        return {};
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 4096), nullptr));
    if (!reply || reply->format != 8)
        return {};
    const int length = xcb_get_property_value_length(reply.get());
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())), length);
}

QString windowTitle(xcb_connection_t *c, xcb_window_t w, xcb_atom_t netWmName, xcb_atom_t utf8)
{
    const QByteArray net = propertyBytes(c, w, netWmName, utf8);
    if (!net.isEmpty())
        return QString::fromUtf8(net);
    const QByteArray legacy = propertyBytes(c, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
    // WM_NAME is Latin-1 by definition; many clients put UTF-8 there all the same.
    const QString asUtf8 = QString::fromUtf8(legacy);
    // For example, a lone byte 0xE9 is invalid UTF-8 and decodes to U+FFFD, so the bytes are read
    // again as Latin-1 and give é.
    return asUtf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(legacy) : asUtf8;
}

QList<xcb_window_t> children(xcb_connection_t *c, xcb_window_t w)
{
    QList<xcb_window_t> result;
    XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree)
        return result;
    const xcb_window_t *list = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(list[i]);
    return result;
}

QList<xcb_window_t> managedClients(xcb_connection_t *c, xcb_window_t root)
{
    QList<xcb_window_t> result;
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    if (clientList == XCB_ATOM_NONE)
        return result;
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 65536), nullptr));
    if (!reply || reply->format != 32)
        return result;
    const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes and each window id takes four, so the count is the length divided by
    // 4.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        result.append(windows[i]);
    return result;
}

struct Found
{
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_window_t root = XCB_WINDOW_NONE;
};

Found findWindow(xcb_connection_t *c, const QString &title)
{
    const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem;
         xcb_screen_next(&it)) {
        // The root is returned with the match because the activation request has to be sent to
        // that screen's root.
        const xcb_window_t root = it.data->root;
        // Windows a window manager lists come first; then the root's children and, for
        // managers that wrap each client in a frame, the children of those frames.
        QList<xcb_window_t> candidates = managedClients(c, root);
        const QList<xcb_window_t> topLevel = children(c, root);
        candidates += topLevel;
        // A window can appear in more than one list; the first match ends the search, so a repeat
        // only costs another title read.
        for (xcb_window_t frame : topLevel)
            candidates += children(c, frame);
        for (xcb_window_t w : std::as_const(candidates)) {
            if (windowTitle(c, w, netWmName, utf8) == title)
                return {w, root};
        }
    }
    return {};
}

void bringForward(xcb_connection_t *c, const Found &found)
{
    // Normal state: a minimised (unmapped) window is mapped again and put above the others.
    xcb_map_window(c, found.window);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, found.window, XCB_CONFIG_WINDOW_STACK_MODE, &above);

    // A window manager decides who has the foreground: ask it the way pagers do.
    const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    if (active != XCB_ATOM_NONE) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = found.window;
        message.type = active;
        message.data.data32[0] = 2; // request from a pager-like tool: honoured by managers
        message.data.data32[1] = XCB_CURRENT_TIME;
        // Following EWMH, the request goes to the root with both substructure masks, so the window
        // manager, which selects them there, receives it.
        xcb_send_event(c, 0, found.root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    }
    // A round trip makes sure the server has acted before the caller goes on.
    XcbReply<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

} // namespace

bool foreignWindowExists(const QString &title)
{
    // A missing display, a failed connection or no match all give false.
    const Connection c = connectToDisplay();
    return c && findWindow(c.get(), title).window != XCB_WINDOW_NONE;
}

bool raiseForeignWindow(const QString &title)
{
    const Connection c = connectToDisplay();
    if (!c)
        return false;
    const Found found = findWindow(c.get(), title);
    if (found.window == XCB_WINDOW_NONE)
        return false;
    bringForward(c.get(), found);
    return true;
}

#else

bool foreignWindowExists(const QString &)
{
    return false;
}

bool raiseForeignWindow(const QString &)
{
    return false;
}

#endif

} // namespace zub::sys
