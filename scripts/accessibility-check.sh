#!/usr/bin/env bash
# A manual check of what a screen reader finds over AT-SPI: starts the program
# (default build/kdv520) in a virtual display with its own accessibility bus,
# opens the parameter editor from the main window's menu, and checks the page
# tab list, a tab's press, a check box's toggle and the tool buttons' names.
# Not part of the test suite: it needs a D-Bus session and takes some seconds.
set -euo pipefail

program="$(realpath "${1:-build/kdv520}")"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
# A program folder of its own, so no settings file of a build is touched.
cp "$program" "$folder/kdv520"
[ -f "$(dirname "$program")/NDQ2000.hlp" ] && cp "$(dirname "$program")/NDQ2000.hlp" "$folder/"

cat > "$folder/check.py" <<'PY'
import os, subprocess, sys, time
import pyatspi

env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", ASAN_OPTIONS="detect_leaks=0",
           KDV520_COM1="/dev/null", KDV520_COM2="/dev/null")
program = subprocess.Popen([sys.argv[1]], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
faults = []

def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)

def find(root, role, name=None, showing=False):
    for n in nodes(root):
        if n.getRoleName() == role and (name is None or n.name.startswith(name)) and \
                (not showing or n.getState().contains(pyatspi.STATE_SHOWING)):
            return n
    return None

def wait(look, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = look()
        if found:
            return found
        time.sleep(0.3)
    return None

def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        faults.append("%s %r has no %s action (%s)" % (node.getRoleName(), node.name, action, names))
        return
    actions.doAction(names.index(action))
    time.sleep(1)

def expect(condition, what):
    print(("ok    " if condition else "FAULT ") + what)
    if not condition:
        faults.append(what)

try:
    app = wait(lambda: next((a for a in pyatspi.Registry.getDesktop(0) if a and a.name == "kdv520"), None))
    if not app:
        sys.exit("the program did not appear on the accessibility bus")
    # The port warning and the About box.
    while (ok := wait(lambda: find(app, "push button", "OK"), 5)):
        act(ok, "Press")
    act(wait(lambda: find(app, "menu item", "Méréssorozatok összeállítása")), "Press")
    tablist = wait(lambda: find(app, "page tab list"))
    expect(tablist is not None, "the editor shows a page tab list")
    tabs = [c for c in tablist if c.getRoleName() == "page tab"] if tablist else []
    expect(len(tabs) == 11, "it has eleven page tabs: %s" % [t.name for t in tabs])
    if len(tabs) == 11:
        expect(tabs[6].name == "  Reflexiós csillapítás", "tab 6 is named by its caption")
        act(tabs[6], "Press")
        selected = [i for i, t in enumerate(tabs) if t.getState().contains(pyatspi.STATE_SELECTED)]
        expect(selected == [6], "pressing tab 6 selects it alone: %s" % selected)
        check = find(app, "check box", "Reflexiós csillapítás mérése", showing=True)
        expect(check is not None, "tab 6 shows its page")
        if check:
            act(check, "Toggle")
            expect(check.getState().contains(pyatspi.STATE_CHECKED), "the toggle ticks the box")
            expect(tabs[6].name == "* Reflexiós csillapítás", "and stars the tab: %r" % tabs[6].name)
            end = find(app, "text", "Végfrekvencia", showing=True)
            expect(end is not None and end.getState().contains(pyatspi.STATE_ENABLED),
                   "and enables the end frequency box")
    buttons = [n for n in nodes(app) if n.getRoleName() == "push button"]
    expect(len(buttons) >= 14 and all(b.name for b in buttons),
           "every tool button has a name: %s" % [b.name for b in buttons])
finally:
    program.kill()
sys.exit(1 if faults else 0)
PY

dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
  '/usr/libexec/at-spi-bus-launcher --launch-immediately & sleep 2; /usr/bin/python3 "$1/check.py" "$1/kdv520"' \
  _ "$folder"
