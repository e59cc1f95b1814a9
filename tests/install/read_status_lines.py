"""Reads vemo's status lines over AT-SPI as a screen reader does.

Usage: read_status_lines.py READY_FILE EXPECTED
Listens for name changes and writes READY_FILE once vemo is known to send it events;
then waits (a minute at most) until a status line named EXPECTED is announced, walks the
application's tree and prints every status line, one a line. Exits 1 when the line never
came."""
import sys

import pyatspi
from gi.repository import GLib

ready_file, expected = sys.argv[1], sys.argv[2]
announced = []
heard = []


def vemo():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "vemo":
            return app
    return None


def all_of(node, role, found):
    for child in node:
        if child is None:
            continue
        if child.getRole() == role:
            found.append(child)
        all_of(child, role, found)
    return found


def on_name(event):
    if event.source.getRole() == pyatspi.ROLE_STATUS_BAR and event.source.name == expected:
        announced.append(event.source.name)
        pyatspi.Registry.stop()


def on_focus(event):
    # An application learns of a new listener on the bus in its own time: until one of
    # its events reaches us, an announcement could be lost.
    if heard or event.host_application is None or event.host_application.name != "vemo":
        return
    heard.append(True)
    open(ready_file, "w").close()


asked = [0]


def ask_for_an_event():
    """Moves vemo's focus from one button to the next, so that vemo sends us an event;
    again until one comes."""
    if heard:
        return False
    app = vemo()
    buttons = all_of(app, pyatspi.ROLE_PUSH_BUTTON, []) if app is not None else []
    if buttons:
        buttons[asked[0] % len(buttons)].queryComponent().grabFocus()
        asked[0] += 1
    return True


def status_lines(node, found):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_STATUS_BAR:
            found.append(child.name)
        status_lines(child, found)
    return found


pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
GLib.timeout_add(200, ask_for_an_event)
GLib.timeout_add_seconds(60, pyatspi.Registry.stop)
pyatspi.Registry.start()
if not announced:
    print("no status line announced as «%s»" % expected, file=sys.stderr)
    sys.exit(1)
print("\n".join(status_lines(vemo(), [])))
