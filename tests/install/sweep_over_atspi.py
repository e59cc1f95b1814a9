"""Reads every window of vemo over AT-SPI as a screen reader does, and counts its announcements.

Usage: sweep_over_atspi.py
vemo runs with the sample theme loaded and its main window in front. Driving it with
xdotool, this opens each of its windows and prints every control a reader would stop on
without a name, as "sans nom : WINDOW: ROLE (where)"; after F9, a stimulation, a refused
list and an F8 step it checks that each status line that changed is announced once, and
none that did not. Exits 1 on any fault, each said on the standard error."""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

# A reader speaks these by their name: an empty one is a control it cannot tell. A status
# line may be blank; a table's cells are walked by walk_diagram.py.
NAMED = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT,
         pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX,
         pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_SLIDER, pyatspi.ROLE_IMAGE,
         pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_CHART, pyatspi.ROLE_CANVAS, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_LINK, pyatspi.ROLE_DOCUMENT_FRAME}
MAIN_TITLE = "Vemo v2.2s -["  # with a theme loaded
GIVE_UP = 10  # seconds without the awaited event: vemo never sent it
faults = []
events = []  # what vemo sent: (kind, role, name or value, index in parent)
waiting = []


def vemo():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "vemo":
            return app
    return None


def on_event(event):
    if event.host_application is None or event.host_application.name != "vemo":
        return
    source = event.source
    role = source.getRole()
    if event.type.startswith("window:activate"):
        events.append(("window", role, str(event.any_data), -1))
    elif event.type.startswith("object:state-changed:focused"):
        if event.detail1:
            events.append(("focus", role, source.name, -1))
    elif event.type.startswith("object:property-change:accessible-name"):
        if role == pyatspi.ROLE_STATUS_BAR:
            events.append(("status", role, source.name, source.getIndexInParent()))
    elif event.type.startswith("object:property-change:accessible-description"):
        if role == pyatspi.ROLE_FRAME:
            events.append(("description", role, str(event.any_data), -1))
    if waiting and waiting[0]():
        waiting.clear()
        pyatspi.Registry.stop()


def until(condition, what):
    """Runs the event loop until `condition` holds; GIVE_UP seconds without it is a fault."""
    if condition():
        return True
    waiting[:] = [condition]
    gave_up = []

    def too_long():
        waiting.clear()
        gave_up.append(True)
        faults.append("jamais venu : " + what)
        pyatspi.Registry.stop()
        return False

    guard = GLib.timeout_add_seconds(GIVE_UP, too_long)
    pyatspi.Registry.start()
    if not gave_up:
        GLib.source_remove(guard)
    return not gave_up


def heard(kind, test, start):
    return lambda: any(k == kind and test(role, value) for k, role, value, _ in events[start:])


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--clearmodifiers", text], check=True)


def active_window():
    app = vemo()
    for window in app if app is not None else []:
        if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
            return window
    return None


def opened(start, title, what):
    """The window titled `title` once vemo says it became active since event `start`."""
    if not until(heard("window", lambda role, name: name.startswith(title), start), what):
        return None
    return active_window()


def all_of(node, roles, found):
    for child in node:
        if child is None:
            continue
        if child.getRole() in roles:
            found.append(child)
        if child.getRole() != pyatspi.ROLE_TABLE:
            all_of(child, roles, found)
    return found


def unnamed(node, window, found):
    for child in node:
        if child is None:
            continue
        role = child.getRole()
        focusable = child.getState().contains(pyatspi.STATE_FOCUSABLE)
        if (role in NAMED or focusable) and role != pyatspi.ROLE_STATUS_BAR and not child.name.strip():
            x, y, w, h = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            found.append("%s: %s (%d, %d, %d x %d)" % (window, child.getRoleName(), x, y, w, h))
        if role != pyatspi.ROLE_TABLE:
            unnamed(child, window, found)
    return found


def sweep(window, title):
    if window is None:
        return
    found = unnamed(window, title, [])
    if not window.name.strip():
        found.append("%s: la fenêtre (%s)" % (title, window.getRoleName()))
    print("%s : %d commandes lues" % (title, len(all_of(window, NAMED, []))))
    for line in found:
        print("sans nom : " + line)
    faults.extend("sans nom : " + line for line in found)


def settle(window, back_to=None):
    """Waits until every event vemo sent so far has come: it sends the focus given to one of
    the window's buttons after them. Gives the focus to `back_to` again after."""
    buttons = [b for b in all_of(window, {pyatspi.ROLE_PUSH_BUTTON}, [])
               if b.getState().contains(pyatspi.STATE_SHOWING) and b.getState().contains(pyatspi.STATE_FOCUSABLE)
               and not b.getState().contains(pyatspi.STATE_FOCUSED)]
    start = len(events)
    buttons[0].queryComponent().grabFocus()
    until(heard("focus", lambda role, name: role == pyatspi.ROLE_PUSH_BUTTON and name == buttons[0].name, start),
          "le focus sur " + buttons[0].name)
    if back_to is not None:
        start = len(events)
        back_to.queryComponent().grabFocus()
        until(heard("focus", lambda role, name: role == back_to.getRole(), start), "le focus rendu")


def status_lines(main):
    return {line.getIndexInParent(): line.name for line in all_of(main, {pyatspi.ROLE_STATUS_BAR}, [])}


def announced_once(what, main, before, start):
    """Each status line that changed since `before` announced once with its new text, none
    other announced, and the window's description changed once."""
    after = status_lines(main)
    said = [(index, value) for kind, _, value, index in events[start:] if kind == "status"]
    for index, line in after.items():
        count = sum(1 for k, _ in said if k == index)
        expected = 0 if before.get(index) == line else 1
        if count != expected or any(k == index and value != line for k, value in said):
            faults.append("%s : ligne d'état «%s» annoncée %d fois, attendu %d" % (what, line, count, expected))
    descriptions = sum(1 for kind, _, _, _ in events[start:] if kind == "description")
    if descriptions != 1:
        faults.append("%s : description de la fenêtre changée %d fois" % (what, descriptions))
    print("%s : %s" % (what, " | ".join(value for _, value in said)))


def command(what, main, act, first, title=None):
    """Runs `act`, waits for the status line `first` (and the window `title` it opens, whose
    text entry keeps the focus), then counts what was announced. Returns that window."""
    before = status_lines(main)
    start = len(events)
    act()
    until(heard("status", lambda role, value: value.startswith(first), start), "l'état de " + what)
    window, entry = main, None
    if title is not None:
        window = opened(start, title, "la fenêtre " + title)
        if window is None:
            return None
        entries = all_of(window, {pyatspi.ROLE_TEXT}, [])
        entry = entries[0] if entries else None
    settle(window, entry)
    announced_once(what, main, before, start)
    return window


def ready(main):
    """vemo learns of a new listener in its own time: it is heard once one of its events
    comes, which moving its focus between buttons asks for, again until one does."""
    buttons = all_of(main, {pyatspi.ROLE_PUSH_BUTTON}, [])
    asked = [0]

    def ask():
        if events:
            return False
        buttons[asked[0] % len(buttons)].queryComponent().grabFocus()
        asked[0] += 1
        return True

    GLib.timeout_add(200, ask)
    return until(lambda: bool(events), "un événement de vemo")


def visit(act, title, close=("Escape",)):
    """Opens a window with `act`, reads it, closes it with `close`; whether the main window
    came back."""
    start = len(events)
    act()
    sweep(opened(start, title, "la fenêtre " + title), title)
    start = len(events)
    keys(*close)
    return opened(start, MAIN_TITLE, "le retour de " + title) is not None


def stimulation(main, what, entry, first):
    """F10, its prompt announced; then `entry` typed and confirmed, its answer announced."""
    dialog = command("F10, " + what, main, lambda: keys("F10"), "Saisie et exécution", "Donnez votre liste")
    if dialog is None:
        return
    sweep(dialog, "Donnez votre liste")

    def enter():
        keys("ctrl+a")
        typed(entry)
        keys("alt+o")

    command(what, main, enter, first)


def main():
    for kind in ("window:activate", "object:state-changed:focused", "object:property-change:accessible-name",
                 "object:property-change:accessible-description"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    main_window = active_window()
    if main_window is None or not ready(main_window):
        print("vemo n'a rien fait entendre", file=sys.stderr)
        sys.exit(1)
    sweep(main_window, "principale")

    command("F9", main_window, lambda: keys("F9"), "Apprentissage terminé.")
    stimulation(main_window, "stimulation", "lit;commode;tapis;", "Généralisation des résultats")
    stimulation(main_window, "liste refusée", "lit commode", "il manque un point virgule")

    windows = (
        (("F11",), "Examen des cycles", "Escape"),
        (("F7",), "Réseau de neurones", "Escape"),
        (("alt+p", "i"), "A propos de Vemo", "Return"),
        (("alt+p", "p"), "Personnalisation", "Return"),
        (("alt+r", "o"), "Options", "Escape"),
        (("alt+t", "n"), "Création d'un thème", "Escape"),
        (("alt+t", "s"), "Edition des symboles", "Escape"),
        (("alt+t", "l"), "Edition des listes", "Escape"),
        (("alt+t", "e"), "Edition des exemples", "Escape"),
        (("alt+t", "d"), "Edition du descriptif", "Escape"),
        (("F1",), "Vemo v2.2s pour OS/2", "Escape"),  # the help
        (("alt+r", "r"), "Attention", "Escape"),  # a message box
    )
    for opening, title, closing in windows:
        # A window left open takes the keys meant for the next ones: the sweep ends there.
        if not visit(lambda: keys(*opening), title, (closing,)):
            break
    else:
        # The stepped run: its first step announced once, and its view read while it goes on.
        view = command("F8", main_window, lambda: keys("F8"), "Apprentissage pas à pas", "Réseau de neurones")
        sweep(view, "Réseau de neurones, pas à pas")
    if faults:
        print("\n".join(faults), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
