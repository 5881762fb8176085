"""What the desktop end-to-end tests run the real pellomar in: a headless X display, the private
session bus the test runs on, a notification daemon stand-in, a status-notifier watcher, and a
throwaway home whose development root holds the stand-in page and models. Every process started
here is stopped by its process id.

Environment: PELLOMAR_APP (the program), PELLOMAR_STANDIN (the stand-in page),
PELLOMAR_TEST_MODELS, PELLOMAR_TEST_AUDIO, and DBUS_SESSION_BUS_ADDRESS (dbus-run-session).
"""

import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import dbus

HERE = os.path.dirname(os.path.abspath(__file__))
APP = os.environ.get("PELLOMAR_APP", "")
STANDIN = os.environ.get("PELLOMAR_STANDIN", "")
MODELS = os.environ.get("PELLOMAR_TEST_MODELS", "")
AUDIO = os.environ.get("PELLOMAR_TEST_AUDIO", "")
# Generous: these only stop a hung test, nothing is timed.
PATIENCE = 60.0


def process_state(pid):
    """The one-letter state of a process, or None once it is gone (a zombie counts as gone:
    the init process here reaps late)."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return None
    return None if state in ("Z", "X") else state


def process_name(pid):
    try:
        with open(f"/proc/{pid}/comm", encoding="ascii", errors="replace") as f:
            return f.read().strip()
    except OSError:
        return None


def descendants(pid):
    """Every living process below pid."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return [p for p in found if process_state(p)]


def stop_pids(pids, grace=10.0):
    """SIGTERM, then SIGKILL whatever is still there after the grace time. Returns those that
    needed the kill."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline and any(process_state(p) for p in pids):
        time.sleep(0.05)
    killed = [p for p in pids if process_state(p)]
    for pid in killed:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    return killed


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Process:
    """A child process whose output lines are collected as they come."""

    def __init__(self, argv, env=None, cwd=None, pass_fds=(), user=None):
        self.argv = argv
        self.lines = []  # (stream, line)
        self.changed = threading.Condition()
        self.proc = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     pass_fds=pass_fds, start_new_session=True,
                                     user=user, group=user, extra_groups=[] if user else None)
        self.readers = [threading.Thread(target=self._read, args=(s, n), daemon=True)
                        for s, n in ((self.proc.stdout, "out"), (self.proc.stderr, "err"))]
        for r in self.readers:
            r.start()

    @property
    def pid(self):
        return self.proc.pid

    def _read(self, stream, name):
        for raw in stream:
            with self.changed:
                self.lines.append((name, raw.decode("utf-8", "replace").rstrip("\n")))
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def output(self, stream=None):
        with self.changed:
            return [l for s, l in self.lines if stream is None or s == stream]

    def wait_for(self, find, what, timeout=PATIENCE):
        """Waits until find(lines) returns something truthy, and returns it."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                found = find([l for _, l in self.lines])
                if found:
                    return found
                if self.proc.poll() is not None and not any(r.is_alive() for r in self.readers):
                    break
                left = deadline - time.monotonic()
                if left <= 0:
                    break
                self.changed.wait(min(left, 0.2))
        tail = "\n".join(l for _, l in self.lines[-40:])
        raise AssertionError(f"{what}: not seen ({os.path.basename(self.argv[0])} "
                             f"exit {self.proc.poll()})\n{tail}")

    def wait_exit(self, timeout=PATIENCE):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        """Stops the process, then waits for what it started to end with it; kills whatever
        does not. Returns the pids that had to be killed."""
        killed = []
        if self.proc.poll() is None:
            below = descendants(self.pid)
            killed = stop_pids([self.pid])
            killed += stop_pids_left(below)
        self.proc.wait()
        for r in self.readers:
            r.join(5)
        self.proc.stdout.close()
        self.proc.stderr.close()
        return killed


def stop_pids_left(pids, grace=10.0):
    """Waits for processes that should end by themselves; stops those that do not."""
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline and any(process_state(p) for p in pids):
        time.sleep(0.05)
    left = [p for p in pids if process_state(p)]
    stop_pids(left)
    return left


class Display:
    """Xvfb on a display number it picks itself."""

    def __init__(self):
        read, write = os.pipe()
        self.process = Process(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start: " + "\n".join(self.process.output()))
            number += chunk
        os.close(read)
        self.name = ":" + number.decode().strip()

    def stop(self):
        self.process.stop()


def session_bus():
    return dbus.SessionBus()


def name_owned(name):
    try:
        return bool(session_bus().name_has_owner(name))
    except dbus.DBusException:
        return False


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def wait_until(check, what, timeout=PATIENCE):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"{what}: not seen")


class NotificationDaemon:
    """python3-dbusmock's notification daemon, which records every notification shown."""

    NAME = "org.freedesktop.Notifications"

    def __init__(self):
        self.process = Process([sys.executable, "-m", "dbusmock", "--session", "--template",
                                "notification_daemon"])
        wait_until(lambda: name_owned(self.NAME), "the notification daemon on the bus")
        self.mock = dbus.Interface(
            session_bus().get_object(self.NAME, "/org/freedesktop/Notifications"),
            "org.freedesktop.DBus.Mock")

    def shown(self):
        """(summary, body, hints) of each notification shown so far."""
        return [(str(args[3]), str(args[4]), {str(k): v for k, v in args[6].items()})
                for _, method, args in self.mock.GetCalls() if method == "Notify"]

    def stop(self):
        self.process.stop()
        wait_until(lambda: not name_owned(self.NAME), "the notification daemon gone")


class Watcher:
    """The status-notifier watcher stand-in: where the tray item registers."""

    def __init__(self):
        self.process = Process([sys.executable, os.path.join(HERE, "status_notifier_watcher.py")])
        self.process.wait_for(lambda ls: "ready" in ls, "the watcher ready")

    def item(self, after=0):
        """(bus name, object path) of the next tray item registered."""
        def find(lines):
            items = [l.split() for l in lines if l.startswith("item ")]
            return items[after] if len(items) > after else None
        _, name, path = self.process.wait_for(find, "a tray item registered")
        return name, path

    def stop(self):
        self.process.stop()


class Tray:
    """A tray item as a panel sees it: its properties, and its menu over dbusmenu."""

    def __init__(self, name, path):
        bus = session_bus()
        item = bus.get_object(name, path)
        self.properties = dbus.Interface(item, dbus.PROPERTIES_IFACE).GetAll(
            "org.kde.StatusNotifierItem")
        self.menu = dbus.Interface(bus.get_object(name, self.properties["Menu"]),
                                   "com.canonical.dbusmenu")

    def items(self):
        """{label: (id, properties)} of the menu's top level."""
        _, (_, _, children) = self.menu.GetLayout(0, -1, dbus.Array([], signature="s"))
        found = {}
        for child in children:
            ident, props, _ = child
            label = str(props.get("label", "")) if props.get("type") != "separator" else "-"
            found[label] = (int(ident), {str(k): v for k, v in props.items()})
        return found

    def labels(self):
        _, (_, _, children) = self.menu.GetLayout(0, -1, dbus.Array([], signature="s"))
        return [str(c[1].get("label", "-")) for c in children]

    def checked(self, label):
        return int(self.items()[label][1].get("toggle-state", 0)) == 1

    def click(self, label):
        ident = self.items()[label][0]
        self.menu.Event(ident, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))


class Home:
    """A throwaway home: data, configuration and runtime folders, and a development root whose
    ui/dist is the stand-in page and whose Models are the stand-in models."""

    def __init__(self, display):
        self.dir = tempfile.mkdtemp(prefix="pellomar-desktop-")
        self.root = os.path.join(self.dir, "root")
        self.ui = os.path.join(self.root, "ui", "dist")
        os.makedirs(os.path.dirname(self.ui))
        shutil.copytree(STANDIN, self.ui)
        os.symlink(MODELS, os.path.join(self.root, "Models"))
        self.data_home = os.path.join(self.dir, "data")
        self.config = os.path.join(self.dir, "config")
        self.runtime = os.path.join(self.dir, "runtime")
        for d in (self.data_home, self.config, self.runtime):
            os.makedirs(d, mode=0o700)
        self.data = os.path.join(self.data_home, "pellomar")
        self.display = display

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("PELLOMAR_") and k not in ("PULSE_SERVER", "PIPEWIRE_REMOTE")}
        env.update({
            "HOME": self.dir, "XDG_DATA_HOME": self.data_home, "XDG_CONFIG_HOME": self.config,
            "XDG_CACHE_HOME": os.path.join(self.dir, "cache"), "XDG_RUNTIME_DIR": self.runtime,
            "DISPLAY": self.display.name, "NO_AT_BRIDGE": "1", "GTK_A11Y": "none",
            "WEBKIT_DISABLE_DMABUF_RENDERER": "1", "GDK_BACKEND": "x11",
            "PELLOMAR_ROOT": self.root, "PELLOMAR_DEBUG": "1",
        })
        env.update({k: v for k, v in extra.items() if v is not None})
        for k, v in extra.items():
            if v is None:
                env.pop(k, None)
        return env

    def give_to(self, uid):
        """Hands the whole home to another user."""
        for folder, dirs, files in os.walk(self.dir):
            for name in [folder] + [os.path.join(folder, n) for n in dirs + files]:
                os.lchown(name, uid, uid)

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


PAGE_LINE = re.compile(r"CONSOLE LOG page: (\{.*\})$")


class App(Process):
    """The real pellomar (PELLOMAR_APP unless another program is named), its page's messages
    read from its console lines."""

    def __init__(self, home, user=None, program=None, **env):
        super().__init__([program or APP], env=home.env(**env), cwd=home.dir, user=user)

    def page(self, lines=None):
        """Every message the page got, and its own notes, in order."""
        found = []
        for line in self.output() if lines is None else lines:
            m = PAGE_LINE.search(line)
            if m:
                found.append(json.loads(m.group(1)))
        return found

    def wait_page(self, match, what, timeout=PATIENCE):
        """Waits for a page message for which match(message) holds; returns it."""
        def find(lines):
            for message in self.page(lines):
                if match(message):
                    return message
            return None
        return self.wait_for(find, what, timeout)

    def wait_type(self, kind, timeout=PATIENCE):
        return self.wait_page(lambda m: m.get("type") == kind, f'page message "{kind}"', timeout)


class WebDriver:
    """WebKitWebDriver attached to a running pellomar started in automation mode, spoken to in
    plain W3C WebDriver over HTTP."""

    def __init__(self, inspector_port):
        self.port = free_port()
        self.process = Process([os.environ.get("PELLOMAR_WEBDRIVER", "WebKitWebDriver"),
                                f"--port={self.port}"])
        wait_until(self._listening, "WebKitWebDriver listening")
        self.inspector = f"127.0.0.1:{inspector_port}"
        self.session = None

    def _listening(self):
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", self.port)) == 0

    def call(self, method, path, body=None, timeout=PATIENCE):
        import urllib.error
        import urllib.request
        request = urllib.request.Request(
            f"http://127.0.0.1:{self.port}{path}", method=method,
            data=None if body is None else json.dumps(body).encode(),
            headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.loads(answer.read())["value"]
        except urllib.error.HTTPError as error:
            raise WebDriverError(json.loads(error.read())["value"]) from None

    def start(self, timeout=PATIENCE):
        value = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"targetAddress": self.inspector}}}}, timeout)
        self.session = value["sessionId"]
        return value

    def run(self, script, *args):
        return self.call("POST", f"/session/{self.session}/execute/sync",
                         {"script": script, "args": list(args)})

    def click(self, css):
        element = self.call("POST", f"/session/{self.session}/element",
                            {"using": "css selector", "value": css})
        self.call("POST", f"/session/{self.session}/element/{next(iter(element.values()))}/click",
                  {})

    def stop(self):
        if self.session:
            try:
                self.call("DELETE", f"/session/{self.session}")
            except (WebDriverError, OSError):
                pass
        self.process.stop()


class WebDriverError(Exception):
    pass
