"""Reads vemo's status lines over AT-SPI as a screen reader does.

Usage: read_status_lines.py READY_FILE EXPECTED
Listens for name changes, writes READY_FILE once listening, and waits (a minute at
most) until a status line named EXPECTED is announced; then walks the application's
tree and prints every status line, one a line. Exits 1 when the line never came."""
import sys

import pyatspi
from gi.repository import GLib

ready_file, expected = sys.argv[1], sys.argv[2]
announced = []


def on_name(event):
    if event.source.getRole() == pyatspi.ROLE_STATUS_BAR and event.source.name == expected:
        announced.append(event.source.name)
        pyatspi.Registry.stop()


def status_lines(node, found):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_STATUS_BAR:
            found.append(child.name)
        status_lines(child, found)
    return found


pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
open(ready_file, "w").close()
GLib.timeout_add_seconds(60, pyatspi.Registry.stop)
pyatspi.Registry.start()
if not announced:
    print("no status line announced as «%s»" % expected, file=sys.stderr)
    sys.exit(1)
desktop = pyatspi.Registry.getDesktop(0)
for app in desktop:
    if app is not None and app.name == "vemo":
        print("\n".join(status_lines(app, [])))
        sys.exit(0)
print("vemo is not on the accessibility bus", file=sys.stderr)
sys.exit(1)
