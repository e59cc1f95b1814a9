"""Hears the weights of vemo's diagram over AT-SPI as a screen reader does.

Usage: walk_diagram.py READY_FILE COUNT
Gives the weight diagram the focus until the cell under its cursor is heard getting it,
then writes READY_FILE; prints the name of each cell that gets the focus, one a line,
until COUNT were heard (a minute at most). Exits 1 when fewer came."""
import sys

import pyatspi
from gi.repository import GLib

ready_file, count = sys.argv[1], int(sys.argv[2])
heard = []


def find(node, role, name):
    for child in node:
        if child is None:
            continue
        if child.getRole() == role and child.name.startswith(name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def vemo():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "vemo":
            return app
    return None


def on_focus(event):
    if event.detail1 != 1 or event.source.getRole() != pyatspi.ROLE_TABLE_CELL:
        return
    if event.host_application is None or event.host_application.name != "vemo":
        return
    if not heard:
        open(ready_file, "w").close()
    heard.append(event.source.name)
    if len(heard) >= count:
        pyatspi.Registry.stop()


def ask_for_the_diagram():
    """Gives the diagram the focus, again until its first weight is heard: vemo learns of
    a new listener in its own time."""
    if heard:
        return False
    app = vemo()
    diagram = find(app, pyatspi.ROLE_TABLE, "poids du réseau") if app is not None else None
    if diagram is not None:
        diagram.queryComponent().grabFocus()
    return True


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
GLib.timeout_add(200, ask_for_the_diagram)
GLib.timeout_add_seconds(60, pyatspi.Registry.stop)
pyatspi.Registry.start()
print("\n".join(heard))
if len(heard) < count:
    print("%d weights heard of %d" % (len(heard), count), file=sys.stderr)
    sys.exit(1)
