"""The real pellomar under Xvfb, on the private session bus this test runs on (dbus-run-session),
with the stand-in page and models: the bridge, feeding a file, the inbox, the tray item,
reminders, autostart, the lock-down, snapshots, the window and the single instance.

Most tests have no audio server, so capture cannot start and the "Listen" item must follow the
engine's answer, not the click; one listens on a private audio server with the virtual
microphone installed and a fake microphone.

Environment: see desktop.py; also PELLOMAR_LISTEN (pellomar-listen, the reference for what a fed
file gives), PELLOMAR_WEBDRIVER (WebKitWebDriver) and PELLOMAR_SOURCE_DIR.
"""

import fcntl
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import wave

SOURCE = os.environ.get("PELLOMAR_SOURCE_DIR", "")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE, "tests", "support"))
from audio_server import AudioServer  # noqa: E402
import desktop as d  # noqa: E402
import x11  # noqa: E402

DISPLAY = None
CONVERSATION = os.path.join(d.AUDIO, "conversation.wav")
MIC_FRAGMENT = os.path.join(SOURCE, "mic", "pellomar-microphone.conf")


def setUpModule():
    global DISPLAY
    DISPLAY = d.Display()


def tearDownModule():
    DISPLAY.stop()


def post(message):
    """Page script that posts one command."""
    return f"window.webkit.messageHandlers.pellomar.postMessage({json.dumps(message)});"


def log(what):
    """Page script that reports a JSON value of its own to the test."""
    return f"console.log('page: ' + JSON.stringify({what}));"


def schedule(ident, body, seconds):
    """Page script that schedules a reminder that many seconds ahead, its time in the plain
    internet form (no fraction)."""
    at = f"new Date(Date.now() + {seconds * 1000}).toISOString().replace(/\\.\\d+Z$/, 'Z')"
    return ("window.webkit.messageHandlers.pellomar.postMessage({cmd: 'schedule', "
            f"id: {json.dumps(ident)}, body: {json.dumps(body)}, at: {at}}});")


class Desktop(unittest.TestCase):
    def setUp(self):
        self.flatpak_before = os.path.exists("/.flatpak-info")
        self.home = d.Home(DISPLAY)
        self.addCleanup(self.home.remove)
        self.addCleanup(self.check_no_flatpak_info)

    def check_no_flatpak_info(self):
        # WebKit's sandbox started as root leaves this behind, and it breaks the audio server.
        if not self.flatpak_before and os.path.exists("/.flatpak-info"):
            os.remove("/.flatpak-info")
            self.fail("/.flatpak-info appeared while pellomar ran")

    def start(self, **env):
        app = d.App(self.home, **env)
        self.addCleanup(self.stop, app)
        return app

    def stop(self, app):
        self.assertEqual(app.stop(), [], "processes that did not end with the app")

    def service(self, kind):
        started = kind()
        self.addCleanup(started.stop)
        return started

    def x(self, screen=None):
        display = x11.Display((screen or DISPLAY).name)
        self.addCleanup(display.close)
        return display

    def window(self, display):
        return d.wait_until(lambda: (display.find("pellomar") or [None])[0], "the app's window")

    @staticmethod
    def drag(display, start, by, held=None):
        """Presses at a point of the screen, moves by an offset in steps, and lets go; with
        `held`, only once held() says the drag has been taken up (a window manager that takes it
        up late would otherwise miss the release). Returns once nothing holds the pointer any
        more, so the next press goes to the window, not to the end of this drag."""
        (x, y), (dx, dy) = start, by
        display.pointer(x, y)
        display.button(True)
        for k in range(1, 11):
            display.pointer(x + dx * k // 10, y + dy * k // 10)
            time.sleep(0.02)  # pacing for the motion events, nothing is timed
        try:
            if held:
                d.wait_until(held, "the drag taken up")
        finally:
            display.button(False)
        d.wait_until(display.pointer_free, "the drag over")

    @staticmethod
    def click(display, x, y, times=1):
        """Presses and lets go at a point of the screen, twice for a double click, paced as a
        hand would (a window manager's grab of each press comes between)."""
        display.pointer(x, y)
        for _ in range(times):
            for down in (True, False):
                display.button(down)
                time.sleep(0.04)


class Bridge(Desktop):
    def test_the_page_gets_the_queued_messages_then_native(self):
        # No models: the engine's error is queued before the page has loaded.
        os.remove(os.path.join(self.home.root, "Models"))
        app = self.start(PELLOMAR_JS=log("{type: 'injected', before: window.received.length}"))
        native = app.wait_type("native")
        page = [m for m in app.page() if m["type"] != "level"]
        self.assertEqual(page[0], {"type": "page_info", "charset": "UTF-8", "probe": 9,
                                   "origin": "pellomar://app"})
        self.assertEqual([m["type"] for m in page[1:4]], ["error", "injected", "native"])
        self.assertTrue(page[1]["text"].startswith("could not load the speech models: "))
        self.assertEqual(page[1]["kind"], "models")
        self.assertEqual(page[2]["before"], 1)
        self.assertEqual(native, {
            "type": "native", "platform": "linux", "listening": False, "enrolled": False,
            "strict": False, "strictLocked": False, "lowLatency": False, "lowLatencyRunning": False,
            "lowLatencyLocked": False, "autostart": False, "agents": [],
            "paths": {"mcp": os.path.join(os.path.dirname(d.APP), "pellomar-mcp"),
                      "inbox": os.path.join(self.home.data, "inbox.md"),
                      "micDriver": os.path.join(os.path.dirname(os.path.dirname(d.APP)), "share",
                                                "pellomar", "mic", "pellomar-microphone.conf"),
                      "fetchModels": f"{self.home.root}/scripts/fetch-models "
                                     f"{self.home.root}/Models",
                      "micInstalled": False, "micPending": False,
                      "micRestart": "systemctl --user restart pipewire pipewire-pulse"},
            "version": subprocess.run([d.APP, "--version"], capture_output=True,
                                      text=True).stdout.split()[1],
            "licences": [{"part": "pellomar", "licence": "none yet: all rights reserved"},
                         {"part": "sherpa-onnx", "licence": "Apache-2.0"},
                         {"part": "ONNX Runtime", "licence": "MIT"}]})
        self.assertTrue(os.path.exists(native["paths"]["mcp"]))
        self.assertEqual(os.stat(self.home.data).st_mode & 0o777, 0o700)

    def test_a_microphone_copy_the_server_has_not_loaded_is_pending(self):
        # The user's copy of the fragment, on a session whose audio server never loaded it.
        folder = os.path.join(self.home.config, "pipewire", "pipewire.conf.d")
        os.makedirs(folder)
        shutil.copy(MIC_FRAGMENT, folder)
        app = self.start()
        paths = app.wait_type("native")["paths"]
        self.assertEqual((paths["micInstalled"], paths["micPending"]), (False, True))
        self.assertEqual(paths["micRestart"], "systemctl --user restart pipewire pipewire-pulse")

    def test_the_page_comes_back_after_its_web_process_dies(self):
        app = self.start()
        app.wait_type("native")
        web = [p for p in d.descendants(app.pid) if d.process_name(p) == "WebKitWebProces"]
        self.assertEqual(len(web), 1)
        os.kill(web[0], signal.SIGKILL)
        app.wait_page(lambda m: m.get("type") == "native" and
                      [x["type"] for x in app.page()].count("native") == 2,
                      "the page loaded again")

    def test_a_missing_page_is_reported_once(self):
        shutil.rmtree(self.home.ui)
        app = self.start()
        # The engine goes on without the page.
        app.wait_for(lambda ls: any(l.startswith('event: {"enrolled":false') for l in ls),
                     "the engine ready")
        said = app.wait_for(lambda ls: [l for l in ls if "the page cannot be shown" in l],
                            "the warning")
        self.assertEqual(said, [f"pellomar: the page cannot be shown from {self.home.ui}: "
                                "pellomar://app/index.html: no such file"])

class Agents(Desktop):
    def test_an_agent_is_served_and_shown_while_the_app_holds_its_voice(self):
        app = self.start()
        app.wait_type("ready")
        # The app's engine holds the data folder's lock as the voiceprint's writer.
        folder = os.open(self.home.data, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, folder)
        with self.assertRaises(BlockingIOError):
            fcntl.flock(folder, fcntl.LOCK_EX | fcntl.LOCK_NB)

        mcp = os.path.join(os.path.dirname(d.APP), "pellomar-mcp")
        requests = "".join(json.dumps(r) + "\n" for r in (
            {"jsonrpc": "2.0", "id": 1, "method": "initialize",
             "params": {"clientInfo": {"name": "desk"}}},
            {"jsonrpc": "2.0", "id": 2, "method": "tools/call",
             "params": {"name": "get_inbox", "arguments": {}}}))
        try:
            served = subprocess.run([mcp], input=requests, capture_output=True, text=True,
                                    env=self.home.env(), timeout=30)
        except subprocess.TimeoutExpired:
            self.fail("pellomar-mcp waited beside the running app")
        self.assertEqual(served.returncode, 0, served.stderr)
        self.assertEqual([json.loads(l)["id"] for l in served.stdout.splitlines()], [1, 2])
        # The page's agent list follows agents.json.
        app.wait_page(lambda m: m.get("type") == "agents" and m["names"] == ["desk"],
                      "the agent on the page")


class FedFile(Desktop):
    # Plays the whole conversation in real time: its own ctest entry runs it beside the rest.
    def test_a_fed_file_gives_ready_then_its_results_in_order_and_packets(self):
        reference = subprocess.run(
            [os.environ["PELLOMAR_LISTEN"], "--models", d.MODELS, "--data",
             tempfile.mkdtemp(dir=self.home.dir), CONVERSATION],
            capture_output=True, text=True, check=True).stdout.splitlines()
        expected = [(m["type"], m["start"], m["text"]) for m in map(json.loads, reference)
                    if m["type"] in ("heard", "rejected")]
        self.assertGreater(len(expected), 3)
        self.assertIn("heard", [e[0] for e in expected])

        app = self.start(PELLOMAR_FEED=",," + CONVERSATION + ",")
        # With the virtual microphone's feeder the file is fed in real time, so this takes as
        # long as the conversation.
        app.wait_page(lambda m: m.get("type") in ("heard", "rejected") and
                      (m["type"], m["start"], m["text"]) == expected[-1], "the last result",
                      timeout=300)
        page = [m for m in app.page() if m["type"] not in ("level", "page_info")]
        results = [(m["type"], m["start"], m["text"]) for m in page
                   if m["type"] in ("heard", "rejected")]
        self.assertEqual(results, expected)
        kinds = [m["type"] for m in page]
        self.assertLess(kinds.index("ready"), kinds.index(expected[0][0]))
        self.assertEqual(kinds.count("ready"), 1)
        self.assertEqual(page[kinds.index("ready")]["needed"], 20)
        self.assertNotIn("error", kinds)
        for m in page:
            if m["type"] in ("heard", "rejected"):
                self.assertEqual(set(m) - {"score"},
                                 {"type", "text", "start", "duration", "gate_ms", "asr_ms"})

        # The stand-in page keeps each result with text as a packet.
        texts = [t for kind, _, t in expected if kind == "heard" and t]
        jsonl = os.path.join(self.home.data, "inbox.jsonl")
        d.wait_until(lambda: os.path.exists(jsonl) and
                     len(d.read_lines(jsonl)) == len(texts),
                     "a packet per result in inbox.jsonl")
        with open(jsonl, encoding="utf-8") as f:
            self.assertEqual([json.loads(l)["raw_clean"] for l in f], texts)
        with open(os.path.join(self.home.data, "inbox.md"), encoding="utf-8") as f:
            markdown = f.read()
        for t in texts:
            self.assertIn(t, markdown)


class Sandbox(Desktop):
    @unittest.skipUnless(os.geteuid() == 0, "every other test already runs as an ordinary user")
    def test_an_ordinary_user_gets_the_page_from_sandboxed_web_processes(self):
        nobody = 65534
        self.home.give_to(nobody)
        app = d.App(self.home, user=nobody)
        self.addCleanup(self.stop, app)
        native = app.wait_type("native")
        self.assertEqual(native["paths"]["inbox"], os.path.join(self.home.data, "inbox.md"))
        self.assertEqual(app.page()[0]["charset"], "UTF-8")
        below = d.descendants(app.pid)
        self.assertIn("bwrap", [d.process_name(p) for p in below])
        app.wait_type("ready")


class TrayItem(Desktop):
    def test_the_menu_opens_the_window_and_its_check_mark_follows_the_engine(self):
        watcher = self.service(d.Watcher)
        display = self.x()
        app = self.start()
        app.wait_type("native")
        tray = d.Tray(*watcher.item())
        self.assertEqual(tray.labels(), ["Open pellomar", "Listen", "-", "Quit"])
        self.assertEqual(str(tray.properties["IconName"]), "pellomar-tray")
        icons = str(tray.properties["IconThemePath"])
        self.assertTrue(os.path.isfile(os.path.join(icons, "pellomar-tray.svg")), icons)
        self.assertEqual(tray.items()["Listen"][1].get("toggle-type"), "checkmark")
        self.assertFalse(tray.checked("Listen"))

        # Without an audio server the engine answers with an error: the click alone checks
        # nothing.
        tray.click("Listen")
        error = app.wait_type("error")
        self.assertTrue(error["text"] == "no access to the microphone" or
                        error["text"].startswith("the microphone did not start: "), error)
        self.assertEqual(error["kind"], "microphone")
        self.assertFalse(tray.checked("Listen"))
        self.assertNotIn("listening", [m["type"] for m in app.page()])

        # Closing the window hides it; the app goes on, and the menu shows it again.
        window = self.window(display)
        display.ask_to_close(window)
        d.wait_until(lambda: not display.geometry(window)[4], "the window hidden")
        self.assertIsNone(app.proc.poll())
        windows = sorted(display.find("pellomar"))
        tray.click("Open pellomar")
        d.wait_until(lambda: display.geometry(window)[4], "the window shown again")
        self.assertEqual(sorted(display.find("pellomar")), windows)

        tray.click("Quit")
        self.assertEqual(app.wait_exit(), 0)


class Listening(Desktop):
    def fake_mic(self, server, seconds):
        """A microphone that says the conversation's first `seconds`, between silences: the
        one before lets capture start, the one after closes the last segment."""
        with wave.open(CONVERSATION) as w:
            rate = w.getframerate()
            speech = w.readframes(int(seconds * rate))
            silence = bytes(w.getsampwidth() * w.getnchannels() * rate * 3 // 2)
            path = os.path.join(self.home.dir, "mic.wav")
            with wave.open(path, "wb") as out:
                out.setparams(w.getparams())
                out.writeframes(silence + speech + silence)
        server.spawn(["pw-play", "-P", '{ media.class = "Audio/Source", node.name = "test-mic", '
                      'priority.session = 2000 }', path],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        d.wait_until(lambda: "test-mic" in server.run(["pactl", "list", "short", "sources"]).stdout,
                     "the fake microphone")

    @staticmethod
    def feeding(server):
        """Whether something plays into the virtual microphone's own sink."""
        sinks = [l.split("\t") for l in server.run(["pactl", "list", "short", "sinks"]).stdout
                 .splitlines()]
        ours = [s[0] for s in sinks if s[1] == "pellomar-microphone-input"]
        inputs = [l.split("\t") for l in server.run(["pactl", "list", "short", "sink-inputs"])
                  .stdout.splitlines()]
        return any(i[1] in ours for i in inputs)

    def test_the_trays_listen_item_listens_to_the_microphone_and_feeds_the_virtual_one(self):
        server = AudioServer(fragments=[MIC_FRAGMENT])
        server.start()
        self.addCleanup(server.stop)
        self.fake_mic(server, 4.5)  # the owner's first turn
        watcher = self.service(d.Watcher)
        # The feeder comes with the models: the page asks for "native" again once they are in.
        again = post({"cmd": "loaded"})
        app = self.start(PULSE_SERVER=server.env["PULSE_SERVER"], PELLOMAR_JS=(
            "if (!window.again) { window.again = true;"
            " if (window.received.some(m => m.type === 'ready')) " + again +
            " else { const show = window.pellomarNative; window.pellomarNative = m => {"
            " show(m); if (m.type === 'ready') " + again + " }; } }"))
        natives = app.wait_for(lambda ls: [m for m in app.page(ls) if m["type"] == "native"][1:],
                               "native after ready")
        self.assertTrue(natives[0]["paths"]["micInstalled"])
        tray = d.Tray(*watcher.item())
        self.assertFalse(tray.checked("Listen"))

        tray.click("Listen")
        app.wait_page(lambda m: m == {"type": "listening", "on": True}, "listening")
        d.wait_until(lambda: tray.checked("Listen"), "the check mark")
        d.wait_until(lambda: self.feeding(server), "the virtual microphone fed")
        heard = app.wait_page(lambda m: m.get("type") in ("heard", "rejected") and m["text"],
                              "a result from the microphone")
        self.assertEqual(heard["type"], "heard")  # the first voice is the owner's

        tray.click("Listen")
        app.wait_page(lambda m: m == {"type": "listening", "on": False}, "listening stopped")
        d.wait_until(lambda: not tray.checked("Listen"), "the check mark off")
        d.wait_until(lambda: not self.feeding(server), "the virtual microphone no longer fed")
        self.assertNotIn("error", [m["type"] for m in app.page()])


class SingleInstance(Desktop):
    def test_a_second_start_shows_the_running_windows_instead(self):
        self.service(d.Watcher)  # a tray to come back from: closing only hides the window
        display = self.x()
        first = self.start()
        first.wait_type("native")
        window = self.window(display)
        display.ask_to_close(window)
        d.wait_until(lambda: not display.geometry(window)[4], "the window hidden")

        windows = sorted(display.find("pellomar"))
        second = self.start()
        self.assertEqual(second.wait_exit(), 0)
        self.assertEqual(second.page(), [])
        d.wait_until(lambda: display.geometry(window)[4], "the first window shown again")
        self.assertEqual(sorted(display.find("pellomar")), windows)
        self.assertIsNone(first.proc.poll())


class Reminders(Desktop):
    def test_a_reminder_a_second_ahead_is_notified_and_reaches_the_page(self):
        daemon = self.service(d.NotificationDaemon)
        text = "tea <b>time</b> & <img src='file:///etc/hostname'>"
        app = self.start(PELLOMAR_JS=schedule("tea", text, 1))
        fired = app.wait_type("reminder_fired")
        self.assertEqual(fired, {"type": "reminder_fired", "id": "tea", "body": text})
        shown = d.wait_until(daemon.shown, "the notification")
        self.assertEqual(len(shown), 1)
        summary, body, hints = shown[0]
        # The daemon reads markup: the page's text reaches it escaped, shown as it is.
        self.assertEqual((summary, body), ("pellomar reminder",
                                           "tea &lt;b&gt;time&lt;/b&gt; &amp; &lt;img "
                                           "src=&apos;file:///etc/hostname&apos;&gt;"))
        self.assertEqual(str(hints["sound-name"]), "message-new-instant")
        self.assertEqual([m["type"] for m in app.page()].count("reminder_fired"), 1)

    def test_a_pending_reminder_is_shown_after_a_restart(self):
        daemon = self.service(d.NotificationDaemon)
        app = self.start(PELLOMAR_JS=schedule("call", "call back", 4))
        app.wait_type("native")
        pending = os.path.join(self.home.data, "reminders.json")
        d.wait_until(lambda: os.path.exists(pending), "the pending reminder kept")
        self.stop(app)
        self.assertEqual(os.stat(pending).st_mode & 0o777, 0o600)
        self.assertEqual(daemon.shown(), [])
        with open(pending, encoding="utf-8") as f:
            due = json.load(f)["pending"][0]["due"]
        time.sleep(max(0.0, due - time.time()) + 0.5)  # it falls due while the app is closed

        again = self.start()
        fired = again.wait_type("reminder_fired")
        self.assertEqual(fired, {"type": "reminder_fired", "id": "call", "body": "call back"})
        self.assertEqual(d.wait_until(daemon.shown, "the notification")[0][:2],
                         ("pellomar reminder", "call back"))

    def test_without_a_notification_service_the_page_still_gets_it(self):
        app = self.start(PELLOMAR_JS=post({"cmd": "schedule", "body": "no daemon"}))
        fired = app.wait_type("reminder_fired")
        self.assertEqual(fired["body"], "no daemon")
        self.assertRegex(fired["id"], r"^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-"
                                      r"[0-9A-F]{12}$")
        app.wait_for(lambda ls: any("reminders cannot be shown" in l for l in ls),
                     "the warning on standard error")


class Autostart(Desktop):
    """Driven through the stand-in page's buttons by WebDriver, in the real window."""

    def driver(self, app, port):
        app.wait_type("native")
        driver = d.WebDriver(port)
        self.addCleanup(driver.stop)
        driver.start()
        return driver

    def test_the_buttons_write_and_remove_the_autostart_entry(self):
        port = d.free_port()
        app = self.start(PELLOMAR_AUTOMATION="", WEBKIT_INSPECTOR_SERVER=f"127.0.0.1:{port}")
        driver = self.driver(app, port)
        self.assertEqual(driver.run("return location.href"), "pellomar://app/index.html")
        entry = os.path.join(self.home.config, "autostart", "pellomar.desktop")
        driver.click("button[data-cmd='{\"cmd\":\"autostart\",\"on\":true}']")
        d.wait_until(lambda: os.path.exists(entry), "the autostart entry")
        with open(entry, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(f'\nExec="{d.APP}"\n', text)
        self.assertTrue(text.startswith("[Desktop Entry]\nType=Application\n"))
        driver.click("button[data-cmd='{\"cmd\":\"autostart\",\"on\":false}']")
        d.wait_until(lambda: not os.path.exists(entry), "the autostart entry removed")

        # A folder in the entry's place: the page hears why, once.
        os.makedirs(entry)
        driver.click("button[data-cmd='{\"cmd\":\"autostart\",\"on\":true}']")
        error = app.wait_type("error")
        self.assertTrue(error["text"].startswith("open at login: "), error)
        self.assertEqual(error["kind"], "autostart")
        self.assertIn("pellomar.desktop", error["text"])
        driver.click("#inbox-add")  # a later command: nothing more about autostart
        d.wait_until(lambda: os.path.exists(os.path.join(self.home.data, "inbox.jsonl")),
                     "the packet")
        self.assertEqual([m["type"] for m in app.page()].count("error"), 1)

    def test_automation_is_off_unless_asked_for(self):
        port = d.free_port()
        app = self.start(WEBKIT_INSPECTOR_SERVER=f"127.0.0.1:{port}")
        app.wait_type("native")
        driver = d.WebDriver(port)
        self.addCleanup(driver.stop)
        # Refused sessions are never answered: a session starts in well under a second when
        # automation is on, so five seconds of silence means no.
        with self.assertRaises((d.WebDriverError, TimeoutError)):
            driver.start(timeout=5)


class MissingModels(Desktop):
    """The real page, where a build puts it, and no models anywhere: the page says how to fetch
    them, and everything that needs no model works."""

    # The real page logs nothing: this notes each message it gets after "loaded".
    NOTE_MESSAGES = ("(() => { const show = window.pellomarNative; window.pellomarNative = (m) => "
                     "{ console.log('page: ' + JSON.stringify(m)); return show(m); }; })();")

    def test_the_page_names_the_fetch_command_and_the_rest_works(self):
        os.makedirs(self.home.data, mode=0o700)
        with open(os.path.join(self.home.data, "agents.json"), "w", encoding="utf-8") as f:
            json.dump({"desk": time.strftime("%Y-%m-%dT%H:%M:%S.000Z", time.gmtime())}, f)
        # The user's models folder is there, and empty; the installed one is missing.
        os.makedirs(os.path.join(self.home.data, "Models"))
        port = d.free_port()
        shot = os.path.join(self.home.dir, "window.png")
        app = self.start(PELLOMAR_ROOT=None, PELLOMAR_JS=self.NOTE_MESSAGES,
                         PELLOMAR_AUTOMATION="", WEBKIT_INSPECTOR_SERVER=f"127.0.0.1:{port}",
                         PELLOMAR_SNAPSHOT=shot, PELLOMAR_FPS="4")
        native = app.wait_type("native")
        app.wait_for(lambda ls: any(l.startswith('event: {"text":"could not load the speech '
                                                 'models: ') for l in ls), "the models' error")
        # A build tree: the command is the script itself, by its real path.
        command = native["paths"]["fetchModels"]
        self.assertEqual(command, os.path.realpath(
            os.path.join(os.path.dirname(d.APP), "pellomar-fetch-models")))
        self.assertTrue(command.endswith("/scripts/fetch-models"), command)
        self.assertEqual(native["agents"], ["desk"])

        driver = d.WebDriver(port)
        self.addCleanup(driver.stop)
        driver.start()
        shown = ("const $ = (id) => document.getElementById(id); return {"
                 "title: $('error').hidden ? null : $('error-text').textContent, "
                 "hint: $('error-hint').textContent, "
                 "command: $('error-command-row').hidden ? null : $('error-command').textContent, "
                 "status: $('status-line').textContent, agents: $('agents').textContent, "
                 "teach: $('teach').hidden ? null : [$('teach').disabled, $('teach').title]}")
        page = d.wait_until(lambda: (lambda p: p if p["title"] else None)(driver.run(shown)),
                            "the models' hint")
        self.assertEqual(page["title"], "The speech models are missing")
        self.assertIn("Fetch them once", page["hint"])
        self.assertEqual(page["command"], command)
        self.assertEqual(page["status"], "Not ready")
        # Teaching records for the models: it waits, and says why.
        self.assertEqual(page["teach"][0], True)
        self.assertIn("speech models", page["teach"][1])
        self.assertIn("desk", page["agents"])
        # A frame of the window with the hint in it.
        since = time.time()
        d.wait_until(lambda: os.path.exists(shot) and os.path.getmtime(shot) > since + 0.3,
                     "a snapshot with the hint")
        if os.environ.get("PELLOMAR_SCREENSHOTS"):
            os.makedirs(os.environ["PELLOMAR_SCREENSHOTS"], exist_ok=True)
            shutil.copy(shot, os.path.join(os.environ["PELLOMAR_SCREENSHOTS"],
                                           "missing-models.png"))

        # The inbox, reminders and autostart need no model.
        driver.run(post({"cmd": "inbox_add", "item": {
            "id": "p1", "ts": "2025-06-18T09:30:00.000Z", "summary": "call [person 1] back",
            "raw_clean": "call [person 1] back"}}))
        inbox = os.path.join(self.home.data, "inbox.md")
        d.wait_until(lambda: os.path.exists(inbox) and
                     "call [person 1] back" in "\n".join(d.read_lines(inbox)),
                     "the packet in inbox.md")
        driver.run(schedule("tea", "tea time", 1))
        self.assertEqual(app.wait_type("reminder_fired"),
                         {"type": "reminder_fired", "id": "tea", "body": "tea time"})
        d.wait_until(lambda: "tea time" in driver.run("return document.getElementById('fired')"
                                                      ".textContent"), "the reminder on the page")
        driver.run("document.getElementById('tab-settings').click()")
        driver.click("#autostart")
        d.wait_until(lambda: os.path.exists(os.path.join(self.home.config, "autostart",
                                                         "pellomar.desktop")),
                     "the autostart entry")


class Strict(Desktop):
    def test_the_strict_switch_is_answered_kept_and_locked_by_the_environment(self):
        app = self.start(PELLOMAR_JS=post({"cmd": "strict", "on": True}))
        self.assertEqual(app.wait_type("strict"),
                         {"type": "strict", "on": True, "locked": False, "needed": 36})
        settings = os.path.join(self.home.data, "settings.json")
        self.assertEqual(d.read_json(settings), {"strict": True})
        self.assertEqual(os.stat(settings).st_mode & 0o777, 0o600)
        self.stop(app)
        app = self.start()
        self.assertTrue(app.wait_type("native")["strict"])
        self.stop(app)
        # The environment wins: the page cannot turn it off, and the kept choice stays.
        app = self.start(PELLOMAR_STRICT="1", PELLOMAR_JS=post({"cmd": "strict", "on": False}))
        native = app.wait_type("native")
        self.assertEqual((native["strict"], native["strictLocked"]), (True, True))
        self.assertEqual(app.wait_type("strict"),
                         {"type": "strict", "on": True, "locked": True, "needed": 36})
        self.assertEqual(d.read_json(settings), {"strict": True})


class Storage(Desktop):
    def test_the_pages_own_storage_survives_a_restart(self):
        script = ("localStorage.count = String(Number(localStorage.count || 0) + 1);" +
                  log("{type: 'count', n: localStorage.count}"))
        for n in ("1", "2"):
            app = self.start(PELLOMAR_JS=script)
            self.assertEqual(app.wait_type("count")["n"], n)
            self.stop(app)
        self.assertTrue(os.path.isdir(os.path.join(self.home.data, "web")))


class Requests(http.server.BaseHTTPRequestHandler):
    seen = []

    def do_GET(self):  # noqa: N802
        Requests.seen.append(self.path)
        body = ("<script>" + post({"cmd": "inbox_add", "item": {"id": "foreign"}}) +
                "</script>").encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class LockDown(Desktop):
    def test_the_page_is_granted_nothing(self):
        script = (
            "const said = {type: 'granted'};"
            "const done = () => { if (Object.keys(said).length === 4) " +
            log("said")[:-1] + "; };"
            "Notification.requestPermission().then(p => { said.notification = p; done(); });"
            "navigator.geolocation.getCurrentPosition(() => { said.geolocation = 'granted'; done(); },"
            " e => { said.geolocation = e.code; done(); });"
            "(navigator.mediaDevices ? navigator.mediaDevices.getUserMedia({audio: true})"
            " : Promise.reject(new Error('none'))).then(() => { said.microphone = 'granted'; done(); },"
            " () => { said.microphone = 'refused'; done(); });")
        app = self.start(PELLOMAR_JS=script)
        self.assertEqual(app.wait_type("granted"), {"type": "granted", "notification": "denied",
                                                    "geolocation": 1, "microphone": "refused"})

    def test_requests_that_climb_out_of_the_ui_folder_fail(self):
        ui = os.path.dirname(self.home.ui)
        with open(os.path.join(ui, "secret.txt"), "w", encoding="utf-8") as f:
            f.write("secret")
        os.makedirs(os.path.join(ui, "dist-private"))
        with open(os.path.join(ui, "dist-private", "key.txt"), "w", encoding="utf-8") as f:
            f.write("key")
        urls = ["pellomar://app/standin.css", "pellomar://app/../secret.txt",
                "pellomar://app/..%2fsecret.txt", "pellomar://app/%2e%2e%2fsecret.txt",
                "pellomar://app/..%2fdist-private%2fkey.txt", "pellomar://app/missing.js"]
        script = ("Promise.all(" + json.dumps(urls) + ".map(u => fetch(u).then("
                  "r => r.text().then(t => [u, r.status, t.length]), e => [u, 'failed']))).then("
                  "r => " + log("{type: 'fetched', results: r}")[:-1] + ");")
        app = self.start(PELLOMAR_JS=script)
        results = {u: rest for u, *rest in app.wait_type("fetched")["results"]}
        self.assertEqual(results["pellomar://app/standin.css"][0], 200)
        for u in urls[1:]:
            self.assertEqual(results[u], ["failed"], u)

    def test_foreign_frames_never_load_and_never_post(self):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Requests)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        Requests.seen = []
        http_page = f"http://127.0.0.1:{server.server_address[1]}/frame"
        file_page = os.path.join(self.home.dir, "frame.html")
        with open(file_page, "w", encoding="utf-8") as f:
            f.write("<script>" + post({"cmd": "inbox_add", "item": {"id": "file"}}) + "</script>")
        data_page = "data:text/html," + "<script>" + post(
            {"cmd": "inbox_add", "item": {"id": "data"}}) + "</script>"
        frames = [http_page, "file://" + file_page, data_page]
        script = (
            "for (const src of " + json.dumps(frames) + ") {"
            " const f = document.createElement('iframe'); f.src = src;"
            " document.body.appendChild(f); }"
            "const s = document.createElement('iframe');"
            "s.srcdoc = " + json.dumps("<script>" + post({"cmd": "inbox_add",
                                                           "item": {"id": "srcdoc"}}) +
                                       "</script>") + "; document.body.appendChild(s);"
            "window.open(" + json.dumps(http_page + "?window") + ");"
            # Loads that are no navigation: only the content policy stops these.
            "const img = new Image(); img.src = " + json.dumps(http_page + "?img") + ";"
            "document.body.appendChild(img);"
            "const inline = document.createElement('script');"
            "inline.textContent = " + json.dumps(post({"cmd": "inbox_add",
                                                     "item": {"id": "inline"}})) + ";"
            "document.body.appendChild(inline);"
            "setTimeout(() => { location.href = " + json.dumps(http_page + "?main") + "; }, 300);"
            "setTimeout(() => { location.href = " + json.dumps("file://" + file_page) + "; }, 600);"
            "setTimeout(() => " + log("{type: 'still_here', href: location.href}")[:-1] +
            ", 1500);")
        app = self.start(PELLOMAR_JS=script)
        still = app.wait_type("still_here")
        self.assertEqual(still["href"], "pellomar://app/index.html")
        self.assertEqual(Requests.seen, [])
        self.assertFalse(os.path.exists(os.path.join(self.home.data, "inbox.jsonl")))
        # Only the page itself ever said "loaded".
        self.assertEqual([m["type"] for m in app.page()].count("native"), 1)


class TitleBar(Desktop):
    def test_the_pages_title_bar_moves_the_window_but_not_its_holes_or_the_page(self):
        display = self.x()
        app = self.start()
        app.wait_type("native")
        window = self.window(display)
        x, y, width, _, _ = display.geometry(window)

        # The page's own: below its 28-pixel title bar, from y = 28 on, and its button at the
        # bar's right end. Each offset differs, so a wrong move shows in where the window ends.
        self.drag(display, (x + 100, y + 200), (30, 20))
        self.drag(display, (x + width - 18, y + 14), (-40, 25))
        self.drag(display, (x + 100, y + 28), (15, -35))
        self.drag(display, (x + 100, y + 10), (60, 40))
        d.wait_until(lambda: display.geometry(window)[:2] == (x + 60, y + 40),
                     "the window moved with the pointer, and only then")


def with_window_manager(test):
    """A display of its own for the test, with a real window manager on it."""
    screen = d.Display()
    test.addCleanup(screen.stop)
    test.home.display = screen
    manager = d.Process(["openbox", "--sm-disable"], env=test.home.env())
    test.addCleanup(manager.stop)
    test.screen = test.x(screen)
    d.wait_until(test.screen.window_manager, "the window manager")


class WindowManager(Desktop):
    """On a display of its own with a real window manager, which the other tests' bare Xvfb
    lacks: only a window manager maximises a window, and it does the resizing when asked."""

    def setUp(self):
        super().setUp()
        with_window_manager(self)

    def test_a_double_press_on_the_title_bar_maximises_and_restores_and_the_edges_resize(self):
        app = self.start()
        app.wait_type("native")
        window = self.window(self.screen)
        d.wait_until(lambda: self.screen.geometry(window)[4], "the window shown")
        frame = self.screen.geometry(window)
        x, y, width, height, _ = frame

        def frame_is(want):
            return lambda: self.screen.geometry(window)[:4] == want

        def until(want, what):
            d.wait_until(frame_is(want), f"{what}: {want}, from {frame[:4]}")

        def shape_at(px, py):
            self.screen.pointer(px, py)
            return self.screen.cursor()

        # The pointer shows where the edges are, and the page's own shape comes back inside.
        for (px, py), shape in (((x + width - 2, y + height - 2), "se-resize"),
                                ((x + 1, y + 300), "w-resize"), ((x + 200, y), "n-resize")):
            d.wait_until(lambda: shape_at(px, py) == shape, f"{shape} at {px - x},{py - y}")
        d.wait_until(lambda: not shape_at(x + 200, y + 300).endswith("-resize"),
                     "the page's pointer inside")

        self.click(self.screen, x + 100, y + 10, times=2)
        until((0, 0, 1280, 1024), "the window maximised")
        # Maximised, the window's edges are the screen's, and resize nothing.
        time.sleep(0.2)  # room for a shape that should not come
        self.assertFalse(shape_at(1279, 1023).endswith("-resize"))
        self.drag(self.screen, (1279, 1023), (-40, -30))
        self.click(self.screen, 100, 10, times=2)
        until((x, y, width, height), "the window restored")

        # The bottom-right corner, then the left edge, which moves the window too.
        for start, by, want, what in (
                ((x + width - 2, y + height - 2), (40, 30), (x, y, width + 40, height + 30),
                 "the window resized from its corner"),
                ((x + 1, y + height // 2), (-30, 0), (x - 30, y, width + 70, height + 30),
                 "the window resized from its left edge")):
            try:
                self.drag(self.screen, start, by, held=frame_is(want))
            except AssertionError:
                raise AssertionError(f"{what}: {want}, from {frame[:4]}, after the last step "
                                     f"{self.screen.geometry(window)[:4]}") from None
            until(want, what)


REAL_UI = os.path.join(os.path.dirname(d.APP), "..", "share", "pellomar", "UI")
NOTE_MESSAGES = MissingModels.NOTE_MESSAGES


class RealPage(Desktop):
    """The real page on the stand-in models, driven by WebDriver in the real window."""

    def setUp(self):
        super().setUp()
        shutil.rmtree(self.home.ui)
        os.symlink(os.path.realpath(REAL_UI), self.home.ui)

    def drive(self, **env):
        port = d.free_port()
        app = self.start(PELLOMAR_AUTOMATION="", WEBKIT_INSPECTOR_SERVER=f"127.0.0.1:{port}",
                         PELLOMAR_JS=NOTE_MESSAGES, **env)
        app.wait_type("native")
        driver = d.WebDriver(port)
        self.addCleanup(driver.stop)
        driver.start()
        return app, driver


class Inbox(RealPage):
    def test_search_finds_packets_in_the_whole_inbox_and_delete_takes_one_from_both_files(self):
        app, driver = self.drive()
        for ident, summary in (("p1", "buy milk"), ("p2", "call [person 1] back"),
                               ("p3", "more milk, oat")):
            driver.run(post({"cmd": "inbox_add", "item": {
                "id": ident, "ts": "2025-06-18T09:30:00.000Z", "summary": summary}}))
        jsonl = os.path.join(self.home.data, "inbox.jsonl")
        md = os.path.join(self.home.data, "inbox.md")
        d.wait_until(lambda: os.path.exists(jsonl) and len(d.read_lines(jsonl)) == 3, "3 packets")
        driver.run("document.getElementById('tab-inbox').click();"
                   "const i = document.getElementById('inbox-search'); i.value = 'MILK';"
                   "i.dispatchEvent(new Event('input'));")
        shown = ("return [...document.querySelectorAll('#packets .summary')]"
                 ".map((e) => e.textContent)")
        # The page holds none of them: what it shows came from the native search.
        self.assertEqual(d.wait_until(lambda: driver.run(shown) or None, "the packets found"),
                         ["more milk, oat", "buy milk"])
        self.assertEqual(app.wait_type("inbox_found")["q"], "MILK")

        driver.click("#packets [data-delete='p3']")
        d.wait_until(lambda: driver.run("return document.getElementById('confirm').open"),
                     "the confirmation")
        driver.click("#confirm-ok")
        self.assertEqual(app.wait_type("inbox_deleted"),
                         {"type": "inbox_deleted", "id": "p3", "deleted": True})
        lines = [json.loads(l)["id"] for l in d.read_lines(jsonl)]
        self.assertEqual(lines, ["p1", "p2"])
        text = "\n".join(d.read_lines(md))
        self.assertNotIn("oat", text)
        self.assertIn("buy milk", text)
        self.assertIn("call [person 1] back", text)
        d.wait_until(lambda: driver.run(shown) == ["buy milk"], "the packet gone from the list")


class Demo(RealPage):
    def test_the_demo_says_so_and_keeps_to_its_own_data_folder(self):
        app, driver = self.drive(PELLOMAR_DEMO="1",
                                 PELLOMAR_FEED=os.path.join(d.AUDIO, "conversation.wav"))
        app.wait_type("heard")
        shown = ("const $ = (id) => document.getElementById(id); return {"
                 "banner: $('demo-banner').hidden ? null : $('demo-banner').textContent, "
                 "status: $('status-line').textContent, note: $('mic-note').textContent, "
                 "autostart: $('autostart').disabled, agents: !$('agents-demo').hidden, "
                 "config: $('host-config').textContent}")
        page = driver.run(shown)
        self.assertTrue(page["banner"].startswith("Demo"), page)
        self.assertEqual(page["status"], "Demo")
        self.assertNotEqual(page["note"], "Listening is off.")
        self.assertTrue(page["autostart"])
        self.assertTrue(page["agents"])
        self.assertIn(json.dumps(self.home.data_home), page["config"])
        # Asked anyway, the demo writes no autostart entry.
        driver.run(post({"cmd": "autostart", "on": True}))
        driver.run(post({"cmd": "inbox_search", "q": "x"}))
        app.wait_type("inbox_found")
        self.assertFalse(os.path.exists(os.path.join(self.home.config, "autostart")))


    def test_no_label_wraps_in_the_window_at_its_size(self):
        # The window's own fonts: a label on two lines spills out of its button's fixed height.
        app, driver = self.drive(PELLOMAR_DEMO="1",
                                 PELLOMAR_FEED=os.path.join(d.AUDIO, "conversation.wav"))
        app.wait_type("enroll_progress")
        wrapped = ("return [...document.querySelectorAll('button')].filter(b => b.offsetParent)"
                   ".flatMap(b => { const walk = document.createTreeWalker(b, NodeFilter.SHOW_TEXT);"
                   " const range = document.createRange(); let lines = 1;"
                   " for (let n = walk.nextNode(); n; n = walk.nextNode()) { if (!n.textContent.trim())"
                   " continue; range.selectNodeContents(n); lines = Math.max(lines,"
                   " [...range.getClientRects()].filter(r => r.width > 0).length); }"
                   " return lines > 1 || b.scrollWidth > b.clientWidth + 1 ? [b.id || b.textContent"
                   ".trim()] : []; })")
        for tab in ("listen", "inbox", "agents", "settings"):
            driver.run(f"document.getElementById('tab-{tab}').click()")
            if tab == "listen":
                d.wait_until(lambda: driver.run(
                    "return ['forget', 'teach'].every(id => document.getElementById(id)"
                    ".offsetParent)"), "both of the voice card's buttons")
            self.assertEqual(driver.run(wrapped), [], tab)


class Terminate(RealPage):
    def test_sigterm_in_the_demo_quits_with_status_zero(self):
        app = self.start(PELLOMAR_DEMO="1", PELLOMAR_FEED=CONVERSATION, PELLOMAR_JS=NOTE_MESSAGES)
        app.wait_type("heard")
        os.kill(app.pid, signal.SIGTERM)
        # Torn down in the wrong order it crashed on the way out (SIGSEGV, -11).
        self.assertEqual(app.wait_exit(), 0, "\n".join(app.output()[-20:]))


class Closing(RealPage):
    """Under a window manager: closing hides the window while a tray host can bring it back, and
    quits when there is none."""

    def setUp(self):
        super().setUp()
        with_window_manager(self)

    def press_and_quit(self, app, driver, css):
        # The app that quits may take WebDriver's answer to the press along with it.
        try:
            driver.click(css)
        except (d.WebDriverError, OSError):
            pass
        self.assertEqual(app.wait_exit(), 0)

    def test_without_a_tray_host_closing_the_window_quits(self):
        app, _ = self.drive()
        window = self.window(self.screen)
        d.wait_until(lambda: self.screen.geometry(window)[4], "the window shown")
        self.screen.ask_to_close(window)
        self.assertEqual(app.wait_exit(), 0)

    def test_without_a_tray_host_the_pages_close_control_quits(self):
        app, driver = self.drive()
        self.press_and_quit(app, driver, "#window-close")

    def test_with_a_tray_host_closing_hides_and_the_pages_quit_quits(self):
        watcher = self.service(d.Watcher)
        app, driver = self.drive()
        tray = d.Tray(*watcher.item())
        self.assertIn("Quit", tray.labels())
        window = self.window(self.screen)
        d.wait_until(lambda: self.screen.geometry(window)[4], "the window shown")
        self.screen.ask_to_close(window)
        d.wait_until(lambda: not self.screen.geometry(window)[4], "the window hidden")
        self.assertIsNone(app.proc.poll())
        tray.click("Open pellomar")
        d.wait_until(lambda: self.screen.geometry(window)[4], "the window shown again")
        driver.run("document.getElementById('tab-settings').click()")
        self.press_and_quit(app, driver, "#quit")


class Snapshots(Desktop):
    def test_numbered_snapshots_and_a_path_that_is_no_format(self):
        pattern = os.path.join(self.home.dir, "shot-%03d.png")
        app = self.start(PELLOMAR_SNAPSHOT=pattern, PELLOMAR_FPS="10")
        app.wait_type("native")
        for n in range(3):
            shot = pattern.replace("%03d", f"{n:03d}")
            d.wait_until(lambda: os.path.exists(shot) and os.path.getsize(shot) > 1000, shot)
            with open(shot, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.stop(app)

        literal = os.path.join(self.home.dir, "shot-%s-%n.png")
        app = self.start(PELLOMAR_SNAPSHOT=literal, PELLOMAR_FPS="10")
        d.wait_until(lambda: os.path.exists(literal), "the snapshot under its literal name")


class Window(Desktop):
    def test_size_from_the_environment_and_the_frame_kept_across_launches(self):
        display = self.x()
        app = self.start(PELLOMAR_WINDOW="600,900")
        app.wait_type("native")
        self.assertEqual(display.geometry(self.window(display))[2:], (600, 900, True))
        self.stop(app)
        self.assertFalse(os.path.exists(os.path.join(self.home.data, "window.json")))

        app = self.start()
        app.wait_type("native")
        window = self.window(display)
        x, y, width, height, _ = display.geometry(window)
        self.assertEqual((width, height), (440, 760))
        self.assertEqual((x, y), ((1280 - 440) // 2, (1024 - 760) // 2))  # centred
        display.move(window, 50, 60, 480, 700)
        frames = os.path.join(self.home.data, "window.json")
        d.wait_until(lambda: os.path.exists(frames) and
                     d.read_json(frames)["PellomarMain"]["width"] == 480,
                     "the frame saved")
        self.stop(app)

        app = self.start()
        app.wait_type("native")
        self.assertEqual(display.geometry(self.window(display)), (50, 60, 480, 700, True))


def load_tests(loader, tests, pattern):
    """PELLOMAR_DESKTOP_TESTS=fed runs only the real-time fed file, =rest all but it."""
    part = os.environ.get("PELLOMAR_DESKTOP_TESTS", "")
    if not part:
        return tests
    chosen = unittest.TestSuite()
    for suite in tests:
        for case in suite:
            if isinstance(case, FedFile) == (part == "fed"):
                chosen.addTest(case)
    return chosen


if __name__ == "__main__":
    unittest.main()
