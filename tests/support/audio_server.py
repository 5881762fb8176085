"""A private audio server for tests: PipeWire, WirePlumber and pipewire-pulse in a throwaway
runtime, configuration and state folder, with no D-Bus and no device monitors, so neither the
developer's own audio server nor a real sound card is ever touched.

    with AudioServer(fragments=[MIC_FRAGMENT], speaker=True) as server:
        server.run(["pactl", "info"])            # a tool, against this server only
        player = server.spawn(["pw-play", ...])  # stopped, by its pid, when the server stops

Everything it starts is stopped by process id, in reverse order, when the block ends.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

PROBE_TIMEOUT = 5.0  # seconds a daemon may take to become ready
STOP_TIMEOUT = 5.0  # seconds a process may take to end after SIGTERM

# Overrides for WirePlumber 0.4. They must sort after its own 50-... settings and before
# 90-enable-all.lua, which enables whatever is configured by then.
WIREPLUMBER_MAIN = """\
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
alsa_monitor.properties["alsa.reserve"] = false
default_access.properties["enable-flatpak-portal"] = false
"""
WIREPLUMBER_BLUETOOTH = "bluez_monitor.enabled = false\n"
NO_DBUS = "context.properties = { support.dbus = false }\n"

def null_sink(name, description, priority, extra=""):
    """A config fragment for a speaker that is no sound card; `extra` adds properties."""
    return f"""\
context.objects = [
  {{ factory = adapter
    args = {{
      factory.name = support.null-audio-sink
      node.name = "{name}"
      node.description = "{description}"
      media.class = "Audio/Sink"
      audio.position = [ FL FR ]
{extra}      priority.session = {priority}
      object.linger = true
    }}
  }}
]
"""


# A speaker that is no sound card: it keeps the server from making pellomar's own devices the
# defaults for want of anything else.
SPEAKER = null_sink("test-speaker", "Test speaker", 1000)


class AudioServerError(RuntimeError):
    pass


def process_gone(pid):
    """Whether the process has ended. A zombie counts as ended: PID 1 may reap it late."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as f:
            stat = f.read()
    except FileNotFoundError:
        return True
    # The state follows the command name, which is in parentheses and may hold blanks.
    return stat[stat.rindex(")") + 2] in "ZX"


def stop_process(process):
    """Ends a process we started, by its pid: SIGTERM, then SIGKILL, then reaps it."""
    if process.poll() is not None:
        return
    try:
        process.send_signal(signal.SIGTERM)
        process.wait(timeout=STOP_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=STOP_TIMEOUT)


class AudioServer:
    def __init__(self, fragments=(), speaker=True, extra_config=None, prepare=None):
        """fragments: PipeWire config files loaded as drop-ins (for example the virtual
        microphone's); speaker: whether a stand-in speaker exists; extra_config: more drop-in
        text by file name; prepare: called with the private configuration folder (the
        servers' XDG_CONFIG_HOME) before they start."""
        self.fragments = list(fragments)
        self.speaker = speaker
        self.extra_config = dict(extra_config or {})
        self.prepare = prepare
        self.root = None
        self.env = None
        self._daemons = []  # in start order
        self._children = []  # started by the test through spawn()

    # ---- set-up

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *_):
        self.stop()

    def start(self):
        if os.path.exists("/.flatpak-info"):
            raise AudioServerError(
                "/.flatpak-info exists: PipeWire would treat every client as a sandboxed app "
                "and the graph deadlocks; remove the file (a sandbox started as root can leave "
                "it behind) and run again")
        for tool in ("pipewire", "wireplumber", "pipewire-pulse", "pactl", "pw-metadata"):
            if shutil.which(tool) is None:
                raise AudioServerError(f"{tool} is missing: run scripts/install-deps")
        self.root = tempfile.mkdtemp(prefix="pellomar-audio-")
        runtime = self._folder("runtime")
        os.chmod(runtime, 0o700)
        config = self._folder("config")
        self._folder("state")
        self._folder("home")

        pipewire = os.path.join(config, "pipewire", "pipewire.conf.d")
        self._write(os.path.join(pipewire, "00-private.conf"), NO_DBUS)
        self._write(os.path.join(config, "pipewire", "pipewire-pulse.conf.d", "00-private.conf"),
                    NO_DBUS)
        if self.speaker:
            self._write(os.path.join(pipewire, "10-test-speaker.conf"), SPEAKER)
        for name, text in self.extra_config.items():
            self._write(os.path.join(pipewire, name), text)
        for fragment in self.fragments:
            shutil.copy(fragment, os.path.join(pipewire, "50-" + os.path.basename(fragment)))
        if self.prepare:
            self.prepare(config)
        # Clients never start a server of their own.
        self._write(os.path.join(config, "pulse", "client.conf"), "autospawn = no\n")
        for part, text in (("main.lua.d", WIREPLUMBER_MAIN),
                           ("bluetooth.lua.d", WIREPLUMBER_BLUETOOTH)):
            self._write(os.path.join(config, "wireplumber", part, "80-private.lua"), text)

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("PULSE_", "PIPEWIRE_", "DBUS_", "WIREPLUMBER_"))}
        # The pulse socket is named outright, so no client falls back on a server that the
        # X display or the user's own configuration points to.
        env.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config,
                   XDG_STATE_HOME=os.path.join(self.root, "state"),
                   HOME=os.path.join(self.root, "home"),
                   PULSE_SERVER="unix:" + os.path.join(runtime, "pulse", "native"))
        self.env = env
        self._start_daemons()

    def _start_daemons(self):
        runtime = self.env["XDG_RUNTIME_DIR"]
        self._daemon(["pipewire"], lambda: os.path.exists(os.path.join(runtime, "pipewire-0")))
        self._daemon(["wireplumber"], self._wireplumber_ready)
        # pactl run before the socket exists makes the pulse folder itself, which the
        # starting server then refuses.
        pulse = os.path.join(runtime, "pulse", "native")
        self._daemon(["pipewire-pulse"],
                     lambda: os.path.exists(pulse) and self._succeeds(["pactl", "info"]))

    def _folder(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        return path

    @staticmethod
    def _write(path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def _log(self, name):
        return open(os.path.join(self.root, name + ".log"), "wb")

    def _daemon(self, argv, ready):
        with self._log(argv[0]) as log:
            process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT)
        self._daemons.append(process)
        deadline = time.monotonic() + PROBE_TIMEOUT
        while not ready():
            if process.poll() is not None:
                raise AudioServerError(f"{argv[0]} ended with status {process.returncode}:\n"
                                       + self.daemon_log(argv[0]))
            if time.monotonic() > deadline:
                raise AudioServerError(f"{argv[0]} was not ready within {PROBE_TIMEOUT} s:\n"
                                       + self.daemon_log(argv[0]))
            time.sleep(0.02)

    def daemon_log(self, name):
        try:
            with open(os.path.join(self.root, name + ".log"), encoding="utf-8",
                      errors="replace") as f:
                return f.read()[-4000:]
        except OSError:
            return ""

    def _succeeds(self, argv):
        try:
            return subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=PROBE_TIMEOUT).returncode == 0
        except subprocess.TimeoutExpired:
            return False

    def _wireplumber_ready(self):
        # WirePlumber publishes the "default" metadata once its policy runs.
        try:
            out = subprocess.run(["pw-metadata", "-n", "default", "0"], env=self.env,
                                 stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                 timeout=PROBE_TIMEOUT).stdout
        except subprocess.TimeoutExpired:
            return False
        return "default" in out

    # ---- use

    def run(self, argv, timeout=PROBE_TIMEOUT, check=True, **kwargs):
        """Runs a program against this server and returns its CompletedProcess (text)."""
        result = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=timeout, **kwargs)
        if check and result.returncode != 0:
            raise AudioServerError(f"{' '.join(argv)} failed ({result.returncode}): "
                                   f"{result.stderr.strip()}")
        return result

    def spawn(self, argv, **kwargs):
        """Starts a program against this server; it is stopped when the server stops."""
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(argv, **kwargs)
        self._children.append(process)
        return process

    def pids(self):
        """Every process running for this server, daemons first."""
        return [p.pid for p in self._daemons + self._children]

    def restart(self):
        """Stops the daemons and starts them again on the same folders, as a user restarting
        the audio server does; programs started through spawn() keep running."""
        for process in reversed(self._daemons):
            stop_process(process)
        self._daemons = []
        runtime = self.env["XDG_RUNTIME_DIR"]
        # A socket left behind would pass for the new server's readiness.
        for socket in (os.path.join(runtime, "pipewire-0"),
                       os.path.join(runtime, "pulse", "native")):
            if os.path.exists(socket):
                os.remove(socket)
        state = os.path.join(self.root, "state")
        shutil.rmtree(state, ignore_errors=True)
        os.makedirs(state)
        self._start_daemons()

    # ---- tear-down

    def stop(self):
        for process in reversed(self._children + self._daemons):
            stop_process(process)
        self._children, self._daemons = [], []
        if self.root:
            shutil.rmtree(self.root, ignore_errors=True)
            self.root = None
