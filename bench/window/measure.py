"""The figures bench/window/run prints; see there."""

import argparse
import json
import shutil
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import wave

top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
args = argparse.ArgumentParser()
args.add_argument("--build", default=os.path.join(top, "build"))
args.add_argument("--bin")
args.add_argument("--ui")
args.add_argument("--audio")
args.add_argument("--repeat", type=int, default=1)
args.add_argument("--idle-seconds", type=float, default=20.0)
args.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                  help="more environment for the app, to try a setting")
args.add_argument("--perf", metavar="DIR",
                  help="also record each listening process with perf, into DIR/<case>-<process>.data")
args.add_argument("--only", choices=("headless", "shown", "hidden"), action="append",
                  help="measure only these listening cases (with the headless floor)")
args.add_argument("--drop", action="append", default=[], metavar="TYPE",
                  help="the page ignores the engine's messages of this type (level, speech, "
                       "heard...), to see what drawing them costs")
opts = args.parse_args()
BUILD = os.path.abspath(opts.build)
BIN = os.path.abspath(opts.bin or os.path.join(BUILD, "bin"))
UI = os.path.abspath(opts.ui or os.path.join(BUILD, "share", "pellomar", "UI"))
AUDIO = os.path.abspath(opts.audio or os.path.join(BUILD, "test-audio", "conversation.wav"))
os.environ.update(PELLOMAR_TEST_MODELS=os.path.join(BUILD, "test-models"),
                  PELLOMAR_TEST_AUDIO=os.path.join(BUILD, "test-audio"), PELLOMAR_STANDIN=UI)
sys.path.insert(0, os.path.join(top, "tests", "e2e", "desktop"))
sys.path.insert(0, os.path.join(top, "tests", "support"))
import desktop as d  # noqa: E402
import x11  # noqa: E402
from audio_server import AudioServer, stop_process  # noqa: E402

APP_ENV = dict(e.split("=", 1) for e in opts.env)
TICKS = os.sysconf("SC_CLK_TCK")
PAGE = 4096
GOALS = {"shown": 1.5, "hidden": 1.1}  # the app listening against the headless engine
MEMORY_GOAL = 1.2  # the web process after 1000 transcripts against after 100


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS
    except (OSError, IndexError, ValueError):
        return 0.0


def rss_mib(pid):
    try:
        with open(f"/proc/{pid}/statm", encoding="ascii") as f:
            return int(f.read().split()[1]) * PAGE / 2**20
    except OSError:
        return 0.0


def kind(pid):
    name = d.process_name(pid) or ""
    if name.startswith("WebKitWebProces"):
        return "web"
    if name.startswith("WebKitNetworkPr"):
        return "network"
    return "main"


class Window:
    """CPU % of a core and resident memory of groups of processes, from now until end()."""

    def __init__(self, groups):
        self.groups = groups  # name -> pids
        self.cpu = {p: cpu_seconds(p) for ps in groups.values() for p in ps}
        self.rss = {n: sum(rss_mib(p) for p in ps) for n, ps in groups.items()}
        self.start = time.monotonic()

    def end(self):
        wall = time.monotonic() - self.start
        return {n: {"cpu": 100 * sum(cpu_seconds(p) - self.cpu[p] for p in ps) / wall,
                    "rss": (self.rss[n], sum(rss_mib(p) for p in ps))}
                for n, ps in self.groups.items()}, wall


def app_groups(app):
    groups = {"main": [app.pid], "web": [], "network": []}
    for pid in d.descendants(app.pid):
        groups[kind(pid)].append(pid)
    return groups


def mic_file(folder):
    """The conversation between silences: the one before lets capture start, the one after
    closes its last segment."""
    path = os.path.join(folder, "mic.wav")
    with wave.open(AUDIO) as w, wave.open(path, "wb") as out:
        silence = bytes(w.getsampwidth() * w.getnchannels() * w.getframerate() * 3 // 2)
        out.setparams(w.getparams())
        out.writeframes(silence + w.readframes(w.getnframes()) + silence)
    return path


def start_mic(server, path):
    # The graph runs at 48 kHz, so the microphone does as a sound card's would.
    player = server.spawn(["pw-play", "-P", '{ media.class = "Audio/Source", node.name = "test-mic",'
                           ' priority.session = 2000 }', path],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    d.wait_until(lambda: "test-mic" in server.run(["pactl", "list", "short", "sources"]).stdout,
                 "the fake microphone")
    return player


def capturing(server):
    return bool(server.run(["pactl", "list", "short", "source-outputs"]).stdout.strip())


def profile(case, groups):
    """perf recording each process group but the server's, when asked for."""
    if not opts.perf:
        return []
    os.makedirs(opts.perf, exist_ok=True)
    recorders = []
    for name, pids in groups.items():
        if name == "server" or not pids:
            continue
        out = os.path.join(opts.perf, f"{case}-{name}.data")
        recorders.append(subprocess.Popen(
            ["perf", "record", "-q", "-F", "499", "-g", "-o", out, "-p", ",".join(map(str, pids))],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    return recorders


def listen_through(server, player, groups, case):
    """From the start of capture until the microphone has said all of it."""
    d.wait_until(lambda: capturing(server), "capture started")
    groups = dict(groups(), server=server.pids())
    recorders = profile(case, groups)
    window = Window(groups)
    player.wait(timeout=d.PATIENCE + wave_seconds())
    figures = window.end()
    for recorder in recorders:
        recorder.send_signal(signal.SIGINT)
        recorder.wait(timeout=60)
    return figures


def wave_seconds():
    with wave.open(AUDIO) as w:
        return w.getnframes() / w.getframerate() + 3


# Posts "listen" once the models and the packer are in, and, for the hidden case, once the page
# knows it is hidden: what the app does at start stays out of what listening costs, as the
# headless engine's model loading does, and no level goes to a window about to hide.
LISTEN_WHEN_SETTLED = """(() => { if (window.benchListen) return; window.benchListen = true;
  let ready = document.getElementById('voice-text').textContent !== 'Loading the speech models\u2026';
  const show = window.pellomarNative;
  const drop = new Set(DROP);
  window.pellomarNative = (m) => {
    if (m && drop.has(m.type)) return;
    show(m); if (m && m.type === 'ready') ready = true;
  };
  const wait = setInterval(() => {
    if (!ready || !globalThis.pellomarPacker || (HIDDEN && !document.hidden)) return;
    clearInterval(wait);
    window.webkit.messageHandlers.pellomar.postMessage({ cmd: 'listen' });
  }, 100);
})();"""


def headless(server, folder):
    player = start_mic(server, mic_file(folder))
    data = tempfile.mkdtemp(dir=folder)
    listener = d.Process([os.path.join(BUILD, "bin", "pellomar-listen"), "--mic", "--models",
                          os.path.join(BUILD, "test-models"), "--data", data], env=server.env)
    try:
        figures, wall = listen_through(server, player, lambda: {"main": [listener.pid]},
                                       "headless")
    finally:
        listener.stop()
        stop_process(player)
    return figures, wall


def app_listening(server, display, hidden):
    home = d.Home(display)
    # Closing hides the window only where a tray host shows that pellomar still runs.
    watcher = d.Watcher() if hidden else None
    player = start_mic(server, mic_file(home.dir))
    app = d.App(home, program=os.path.join(BIN, "pellomar"), PULSE_SERVER=server.env["PULSE_SERVER"],
                PELLOMAR_DEBUG=None,
                PELLOMAR_JS=LISTEN_WHEN_SETTLED.replace("HIDDEN", "true" if hidden else "false")
                .replace("DROP", json.dumps(opts.drop)),
                **APP_ENV)
    screen = x11.Display(display.name)
    try:
        window = d.wait_until(lambda: next((w for w in screen.find("pellomar")
                                            if screen.geometry(w)[4]), None), "the app's window")
        if hidden:
            watcher.item()
            screen.ask_to_close(window)
            d.wait_until(lambda: not screen.geometry(window)[4], "the window hidden")
        return listen_through(server, player, lambda: app_groups(app),
                              "hidden" if hidden else "shown")
    finally:
        screen.close()
        app.stop()
        stop_process(player)
        if watcher:
            watcher.stop()
        home.remove()


def app_idle(display):
    home = d.Home(display)
    app = d.App(home, program=os.path.join(BIN, "pellomar"), PELLOMAR_DEBUG=None)
    try:
        time.sleep(8.0)  # the page loaded, the models in
        window = Window(app_groups(app))
        time.sleep(opts.idle_seconds)
        return window.end()
    finally:
        app.stop()
        home.remove()


def bare(display):
    home = d.Home(display)
    view = d.Process([sys.executable, os.path.join(top, "bench", "window", "bare_view.py")],
                     env=home.env(PELLOMAR_DEBUG=None))
    try:
        view.wait_for(lambda ls: "loaded" in ls, "the bare view's page")
        time.sleep(2.0)
        groups = {"main": [view.pid], "web": [], "network": []}
        for pid in d.descendants(view.pid):
            groups[kind(pid)].append(pid)
        window = Window(groups)
        time.sleep(opts.idle_seconds)
        return window.end()
    finally:
        view.stop()
        home.remove()


# Feeds the page transcripts, as the engine's "heard" messages, each its own thought, and says
# when 100 and then 1000 have gone in, waiting a moment after each for the page to settle.
FEED = """(() => { if (window.benchFeed) return; window.benchFeed = true;
  const names = ['Anna', 'Marta', 'Jonas', 'the landlord', 'Dr. Weber', 'Tom'];
  const things = ['the report', 'the van', 'the invoice', 'the kitchen paint', 'the tickets', 'the keys'];
  const days = ['tomorrow at 10', 'on Friday', 'next Monday', 'by the end of the month', 'tonight', 'on the 3rd'];
  const say = (n) => `I'll call ${names[n % 6]} about ${things[(n >> 1) % 6]} ${days[(n >> 2) % 6]}, reference ${n}.`;
  const log = (v) => console.log('page: ' + JSON.stringify({ bench: v }));
  let n = 0;
  const step = () => {
    window.pellomarNative({ type: 'heard', text: say(n), start: n * 10, duration: 3, gate_ms: 40, asr_ms: 220, score: 0.8 });
    n += 1;
    if (n === 100 || n === 1000) { log(n); if (n === 1000) return; setTimeout(step, 8000); return; }
    setTimeout(step, 40);
  };
  step();
})();"""


def transcripts(display):
    home = d.Home(display)
    app = d.App(home, program=os.path.join(BIN, "pellomar"), PELLOMAR_JS=FEED)
    try:
        rss = {}
        for count in (100, 1000):
            app.wait_page(lambda m, c=count: m.get("bench") == c, f"{count} transcripts fed",
                          timeout=600)
            time.sleep(6.0)  # what they set off has been done
            rss[count] = sum(rss_mib(p) for p in app_groups(app)["web"])
        return rss
    finally:
        app.stop()
        home.remove()


def median_run(runs):
    """The run whose total CPU is the median one."""
    def total(run):
        figures, _ = run if isinstance(run, tuple) else (run, 0)
        return sum(g["cpu"] for n, g in figures.items() if n != "server")
    ranked = sorted(runs, key=total)
    return ranked[len(ranked) // 2]


def describe(figures):
    parts = []
    for name in ("main", "web", "network", "server"):
        if name in figures and (name in ("main", "server") or figures[name]["cpu"] or
                                figures[name]["rss"][1]):
            g = figures[name]
            label = {"main": "main", "web": "WebKitWebProcess", "network": "WebKitNetworkProcess",
                     "server": "audio server"}[name]
            rss = f", {g['rss'][0]:.0f} -> {g['rss'][1]:.0f} MiB" if name != "server" else ""
            parts.append(f"{label} {g['cpu']:.2f} %{rss}")
    return "; ".join(parts)


def own(figures):
    return sum(g["cpu"] for n, g in figures.items() if n != "server")


def main():
    display = d.Display()
    print(f"app {os.path.join(BIN, 'pellomar')}, page {UI}; microphone: "
          f"{os.path.basename(AUDIO)} ({wave_seconds():.0f} s with silences) at 48 kHz; "
          f"medians of {opts.repeat}" +
          (f"; the page ignores {', '.join(opts.drop)} messages" if opts.drop else ""))
    everything = not opts.only
    try:
        if everything:
            floors = median_run([bare(display) for _ in range(opts.repeat)])
            print(f"floor, bare WebKitGTK window on an empty page, idle: {own(floors[0]):.2f} % "
                  f"({describe(floors[0])})")
        with AudioServer() as server:
            folder = tempfile.mkdtemp()
            try:
                engine = median_run([headless(server, folder) for _ in range(opts.repeat)])
            finally:
                shutil.rmtree(folder, ignore_errors=True)
            floor = own(engine[0])
            print(f"floor, headless engine pellomar-listen --mic, listening: {floor:.2f} % "
                  f"({describe(engine[0])}, over {engine[1]:.0f} s)")
            for state in ("shown", "hidden"):
                if not everything and state not in opts.only:
                    continue
                run = median_run([app_listening(server, display, state == "hidden")
                                  for _ in range(opts.repeat)])
                total = own(run[0])
                print(f"app listening, window {state}: {total:.2f} % = "
                      f"{total / floor:.2f} x the headless engine (goal <= {GOALS[state]} x) "
                      f"({describe(run[0])}, over {run[1]:.0f} s)")
        if not everything:
            return
        idle = median_run([app_idle(display) for _ in range(opts.repeat)])
        print(f"app idle, window shown: {own(idle[0]):.2f} % (floor, bare window: "
              f"{own(floors[0]):.2f} %) ({describe(idle[0])})")
        rss = transcripts(display)
        print(f"web process after 100 transcripts: {rss[100]:.0f} MiB, after 1000: "
              f"{rss[1000]:.0f} MiB = {rss[1000] / rss[100]:.2f} x (goal <= {MEMORY_GOAL} x)")
    finally:
        display.stop()


if __name__ == "__main__":
    main()
