# SPDX-License-Identifier: MIT
# Reads the running program through AT-SPI as a screen reader does, while
# the keys go in through the display: the panel's active descendant follows
# the current jumper, a jumper's checked state reads back fresh, the key
# hint is the description of the jumper entered on alone, the base address
# box tells the address the jumpers give as its description, and the IRQ
# list reads its choice as its text and tells a new one as its active item.
# Orca speaks from exactly these: tests/e2e/orca.sh listens to it.
#   atspi_probe.py PROGRAM_NAME base|irq
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PATIENCE = 60
events = []


def pump(seconds=0.0):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.05)


def until(what, test):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        pump()
        found = test()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"atspi: waited in vain for {what}")


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def find(app, role, name):
    for node in walk(app):
        try:
            if node.get_role_name() == role and node.get_name() == name and node.get_state_set().contains(
                    Atspi.StateType.SHOWING):
                return node
        except GLib.Error:
            continue
    return None


def text_of(node):
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def on_event(event):
    events.append((event.type, event.source, event.any_data, event.detail1))


def main():
    Atspi.init()
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:active-descendant-changed")
    listener.register("object:state-changed:checked")
    listener.register("object:state-changed:focused")
    listener.register("object:property-change:accessible-description")
    app = until("the program on the accessibility bus", lambda: application(sys.argv[1]))

    if sys.argv[2] == "irq":
        combo = until("the IRQ list, named", lambda: find(app, "combo box", "IRQ"))
        until("the IRQ jumpers, named", lambda: find(app, "panel", "IRQ jumpers"))
        keys("Tab")
        until("the list to take the focus", lambda: combo.get_state_set().contains(Atspi.StateType.FOCUSED))
        if text_of(combo) != "IRQ 5":
            sys.exit(f"atspi: the list reads {text_of(combo)!r}, not its choice IRQ 5")
        events.clear()
        keys("Down")
        until("IRQ 6 told as the list's active item", lambda: any(
            t == "object:active-descendant-changed" and s.get_name() == "IRQ" and d is not None
            and d.get_name() == "IRQ 6" for t, s, d, _ in events))
        if text_of(combo) != "IRQ 6":
            sys.exit(f"atspi: after Down the list reads {text_of(combo)!r}")
        print("atspi: the IRQ list reads and tells its choice")
        return

    # The Base Address popup is open, its panel focused.
    edit = until("the base address box, named", lambda: find(app, "text", "Base address (hex)"))
    a4 = until("A4, a checked check box", lambda: find(app, "check box", "A4"))
    if not a4.get_state_set().contains(Atspi.StateType.CHECKED):
        sys.exit("atspi: A4 is not installed at the start")

    until("the base address jumpers, named", lambda: find(app, "panel", "Base address jumpers"))
    a3 = until("A3, the jumper entered on", lambda: find(app, "check box", "A3"))
    if "Arrow keys" not in (a3.get_description() or ""):
        sys.exit(f"atspi: A3, entered on, does not tell the keys: {a3.get_description()!r}")

    for key, name in (("Right", "A4"), ("Left", None), ("Right", "A4")):
        events.clear()
        keys(key)
        until(f"{name or 'the jumper before A4'} to be announced as the active descendant", lambda: any(
            t == "object:active-descendant-changed" and d is not None
            and (d.get_name() == name if name else d.get_name() not in ("A4", ""))
            for t, _, d, _ in events))
    if not a4.get_state_set().contains(Atspi.StateType.FOCUSED):
        sys.exit("atspi: A4, the current jumper, does not read as focused")

    keys("space")
    until("A4's checked state to change", lambda: any(
        t.startswith("object:state-changed:checked") and s.get_name() == "A4" and n == 0 for t, s, _, n in events))
    if a4.get_state_set().contains(Atspi.StateType.CHECKED):
        sys.exit("atspi: A4 still reads checked after Space removed it")
    description = a4.get_description() or ""
    if "installed" in description or "removed" in description:
        sys.exit(f"atspi: A4's description speaks of its state: {description!r}")
    if edit.get_name() != "Base address (hex)":
        sys.exit("atspi: the box lost its name")
    hinted = [j.get_name() for j in (a3, a4) if j.get_description()]
    if hinted:
        sys.exit(f"atspi: the key hint is still told after moving, by {hinted}")

    # Typed at the panel, the address goes into the box; the address the
    # jumpers give is told as the box's new description, as text.
    events.clear()
    keys("2", "A", "5")
    until("the box to tell 'The jumpers give 2A0'", lambda: any(
        t == "object:property-change:accessible-description" and s.get_name() == "Base address (hex)"
        and d == "The jumpers give 2A0" for t, s, d, _ in events))
    print("atspi: the active descendant and the checked state read true")


main()
