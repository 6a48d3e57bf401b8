#!/usr/bin/python3
"""Acts on a top-level X window by its title, for the program's window tests.

    x_window.py close TITLE [SECONDS]    wait for the window to be shown, then send it the window
                                         manager's close request (WM_DELETE_WINDOW) at once
    x_window.py destroy TITLE [SECONDS]  wait for the window to be shown, then destroy it
    x_window.py destroy-made TITLE SECONDS DELAY_MS
                                         wait for a window of that title to be made (shown or
                                         not), wait DELAY_MS more, then destroy every window of
                                         that title there is then (or, when there is none, the next one made)
    x_window.py wait TITLE [SECONDS]     wait for the window to be shown; print its id
    x_window.py gone TITLE [SECONDS]     wait until no window of that title is shown
    x_window.py wm - [SECONDS]           wait until a window manager has taken over the screen
                                         (its check window named on the root, naming itself)

Exits 0 on success, 1 when the wait runs out. Uses Debian's python3-xlib.
"""
import sys
import time

from Xlib import X, display, error, protocol


def all_windows(window, depth=0):
    """The window's descendants: a window manager puts top-level windows inside frames."""
    try:
        children = window.query_tree().children
    except error.XError:
        return []
    found = list(children)
    if depth < 3:
        for w in children:
            found += all_windows(w, depth + 1)
    return found


def shown_windows(d, title, shown_only=True):
    found = []
    for w in all_windows(d.screen().root):
        try:
            if shown_only and w.get_attributes().map_state != X.IsViewable:
                continue
            name = w.get_full_property(d.intern_atom("_NET_WM_NAME"), 0)
            text = name.value.decode("utf-8", "replace") if name else (w.get_wm_name() or "")
        except error.XError:
            continue  # the window went away meanwhile
        if isinstance(text, bytes):
            text = text.decode("latin-1")
        if text == title:
            found.append(w)
    return found


def window_manager_ready(d):
    check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
    try:
        on_root = d.screen().root.get_full_property(check, X.AnyPropertyType)
        if not on_root or not on_root.value:
            return False
        child = d.create_resource_object("window", on_root.value[0])
        on_child = child.get_full_property(check, X.AnyPropertyType)
        return bool(on_child and on_child.value and on_child.value[0] == on_root.value[0])
    except error.XError:
        return False


def main():
    action, title = sys.argv[1], sys.argv[2]
    limit = float(sys.argv[3]) if len(sys.argv) > 3 else 60.0
    d = display.Display()
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if action == "wm":
            if window_manager_ready(d):
                return 0
            time.sleep(0.05)
            continue
        if action == "destroy-made":
            if not shown_windows(d, title, shown_only=False):
                time.sleep(0.002)
                continue
            time.sleep(float(sys.argv[4]) / 1000.0)
            # The program may be between two windows then (it makes its window again for the
            # renderer): the next one is looked for.
            again = end
            windows = shown_windows(d, title, shown_only=False)
            while not windows and time.monotonic() < again:
                time.sleep(0.002)
                windows = shown_windows(d, title, shown_only=False)
            for w in windows:
                w.destroy()
            d.sync()
            return 0 if windows else 1
        windows = shown_windows(d, title)
        if action == "gone":
            if not windows:
                return 0
        elif windows:
            w = windows[0]
            if action == "close":
                protocols = d.intern_atom("WM_PROTOCOLS")
                delete = d.intern_atom("WM_DELETE_WINDOW")
                event = protocol.event.ClientMessage(
                    window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
                w.send_event(event, event_mask=0)
            elif action == "destroy":
                w.destroy()
            elif action == "wait":
                print(w.id)
            d.sync()
            return 0
        time.sleep(0.005)
    return 1


if __name__ == "__main__":
    sys.exit(main())
