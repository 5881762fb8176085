"""The Linux audio layer end to end: the virtual microphone (mic/), the output device that
plays into it, and microphone capture, each on a private audio server started here.

Environment: PELLOMAR_AUDIO_PROBE (tests/audio/audio_probe.cpp), PELLOMAR_SOURCE_DIR.
"""

import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import numpy as np

SOURCE = os.environ["PELLOMAR_SOURCE_DIR"]
PROBE = os.environ["PELLOMAR_AUDIO_PROBE"]
MIC_FRAGMENT = os.path.join(SOURCE, "mic", "pellomar-microphone.conf")
sys.path.insert(0, os.path.join(SOURCE, "tests", "support"))
from audio_server import AudioServer, null_sink, process_gone, stop_process  # noqa: E402

RATE = 48000
WAIT = 5.0  # seconds any one step may take


def probe(env, *args):
    result = subprocess.run([PROBE, *args], env=env, stdin=subprocess.DEVNULL,
                            capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        raise AssertionError(f"audio-probe {' '.join(args)} failed ({result.returncode}): "
                             f"{result.stderr}")
    return json.loads(result.stdout)


def noise(frames, channels=1, seed=1):
    """Deterministic noise with no sample exactly zero, so silence marks where it ends."""
    x = np.random.default_rng(seed).uniform(0.05, 0.9, (frames, channels))
    signs = np.random.default_rng(seed + 1).choice([-1.0, 1.0], (frames, channels))
    return (x * signs).astype("<f4")


def write_wav(path, frames, rate):
    """A 32-bit float WAV file of (frames, channels) samples."""
    data = np.ascontiguousarray(frames, "<f4").tobytes()
    channels = frames.shape[1]
    fmt = struct.pack("<HHIIHH", 3, channels, rate, rate * 4 * channels, 4 * channels, 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def wait_for(condition, what):
    deadline = time.monotonic() + WAIT
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.02)


def short_list(server, kind):
    """Rows of `pactl list short KIND`, each split at tabs."""
    out = server.run(["pactl", "list", "short", kind]).stdout
    return [line.split("\t") for line in out.splitlines() if line]


def defaults(server):
    info = server.run(["pactl", "info"]).stdout
    found = {}
    for line in info.splitlines():
        key, _, value = line.partition(": ")
        if key in ("Default Sink", "Default Source"):
            found[key] = value
    return found.get("Default Sink"), found.get("Default Source")


class Scratch(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="pellomar-audio-test-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", self.scratch]))

    def path(self, name):
        return os.path.join(self.scratch, name)

    def fake_mic(self, server, frames, rate, name="test-mic", priority=2000, default=True):
        """A microphone that plays `frames`, then 0.2 s of silence (the server drops the last
        partial period), once something records it; the default source once this returns,
        unless `default` is false."""
        wav = self.path(name + ".wav")
        padded = np.concatenate([frames, np.zeros((rate // 5, frames.shape[1]), "<f4")])
        write_wav(wav, padded, rate)
        props = (f'{{ media.class = "Audio/Source", node.name = "{name}", '
                 f'node.description = "Test microphone", priority.session = {priority} }}')
        player = server.spawn(["pw-play", "-P", props, wav], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        wait_for(lambda: any(row[1] == name for row in short_list(server, "sources")),
                 f"the source {name}")
        if default:
            wait_for(lambda: defaults(server)[1] == name, f"{name} as the default source")
        return player

    def no_server_env(self, kind):
        """An environment whose audio server is missing: no socket, or one nobody answers."""
        runtime = self.path("runtime-" + kind)
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("PULSE_", "PIPEWIRE_", "DBUS_")) and k != "DISPLAY"}
        env.update(XDG_RUNTIME_DIR=runtime, HOME=runtime, XDG_CONFIG_HOME=runtime)
        sock = os.path.join(runtime, "native")
        if kind == "refused":
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.bind(sock)  # bound, never listening: connecting is refused
            self.addCleanup(s.close)
        env["PULSE_SERVER"] = "unix:" + sock
        return env

    def check_recorder_hears_exactly_what_is_played(self, server):
        """A recorder on pellomar-microphone gets exactly what the probe plays into it, and
        exact silence before and after."""
        recording = self.path("recording.raw")
        with open(recording, "wb") as out:
            recorder = server.spawn(
                ["parec", "-d", "pellomar-microphone", "--format=float32le",
                 f"--rate={RATE}", "--channels=1", "--latency-msec=20"], stdout=out)
        wait_for(lambda: short_list(server, "source-outputs"), "the recorder")
        time.sleep(0.3)  # silence while nothing plays

        # Longer than the ring holds, so it is fed in pieces and wraps around.
        signal = noise(3 * RATE // 2)[:, 0]
        signal.tofile(self.path("signal.raw"))
        played = probe(server.env, "play", self.path("signal.raw"))
        self.assertTrue(played["started"], played)
        self.assertEqual((played["fed"], played["left"]), (len(signal), 0))
        self.assertEqual(played["pullsAfterStop"], 0)

        time.sleep(0.3)  # silence after the program has quit
        stop_process(recorder)
        heard = np.fromfile(recording, "<f4")
        sound = np.flatnonzero(heard)
        self.assertGreater(len(sound), 0, "the recorder heard nothing")
        # A loaded machine may let the ring run dry for a moment, which plays silence
        # (the ring's rule); every sample that did play must be the signal's, in order.
        self.assertTrue(np.array_equal(heard[sound], signal[signal != 0]),
                        "the recorder did not get the samples bit for bit")
        self.assertGreater(sound[0], RATE // 10, "no silence before the signal")
        self.assertGreater(len(heard) - sound[-1], RATE // 10,
                           "no silence after the program quit")


class VirtualMicrophone(Scratch):
    def test_device_is_a_mono_float_source_and_never_a_default_beside_real_devices(self):
        with AudioServer(fragments=[MIC_FRAGMENT]) as server:
            sources = {row[1]: row for row in short_list(server, "sources")}
            sinks = {row[1]: row for row in short_list(server, "sinks")}
            self.assertIn("pellomar-microphone", sources)
            self.assertEqual(sources["pellomar-microphone"][3], "float32le 1ch 48000Hz")
            self.assertIn("pellomar-microphone-input", sinks)
            self.assertEqual(sinks["pellomar-microphone-input"][3], "float32le 1ch 48000Hz")
            self.assertEqual(probe(server.env, "installed"), {"installed": True})

            own = ("pellomar-microphone", "pellomar-microphone-input",
                   "pellomar-microphone-input.monitor")
            self.assertEqual(defaults(server), ("test-speaker", "test-speaker.monitor"))
            player = self.fake_mic(server, noise(RATE), RATE)
            # The microphone going away leaves the speaker's monitor, not pellomar's device.
            stop_process(player)
            wait_for(lambda: defaults(server)[1] != "test-mic", "a new default source")
            self.assertNotIn(defaults(server)[1], own)
            self.assertNotIn(defaults(server)[0], own)

    def test_install_and_remove_commands_add_and_take_away_the_device(self):
        def command(config, *args):
            subprocess.run([os.path.join(SOURCE, "mic", "install"), *args], check=True,
                           env={**os.environ, "XDG_CONFIG_HOME": config},
                           capture_output=True, timeout=WAIT)

        for name, steps, installed in (("install", [()], True),
                                       ("install, remove", [(), ("--remove",)], False)):
            with self.subTest(name), AudioServer(
                    prepare=lambda config: [command(config, *step) for step in steps]) as server:
                self.assertEqual(probe(server.env, "installed"), {"installed": installed})

    def test_missing_device_or_server_starts_nothing(self):
        with AudioServer() as server:
            for name, env in (("no device", server.env),
                              ("no server", self.no_server_env("none"))):
                with self.subTest(name):
                    self.assertEqual(probe(env, "installed"), {"installed": False})
                    signal = self.path("signal.raw")
                    noise(100).tofile(signal)
                    played = probe(env, "play", signal)
                    self.assertFalse(played["started"])
                    self.assertNotEqual(played["failure"], "")
            self.assertEqual(short_list(server, "sink-inputs"), [])

    def test_recorder_hears_exactly_what_is_played_and_silence_before_and_after(self):
        with AudioServer(fragments=[MIC_FRAGMENT]) as server:
            self.check_recorder_hears_exactly_what_is_played(server)

class PlainPulseAudio(Scratch):
    """The pair of modules made at start on a plain PulseAudio server. No PulseAudio daemon
    runs here: PipeWire's pulse server implements the same two modules, and the probe takes it
    for a plain PulseAudio server."""

    @staticmethod
    def modules(server):
        return [row[1] for row in short_list(server, "modules")
                if len(row) > 1 and row[1] in ("module-null-sink", "module-remap-source")]

    def test_start_makes_the_device_once_and_it_stays_when_pellomar_quits(self):
        with AudioServer() as server:
            # As PipeWire itself, with no fragment: only "not installed".
            self.assertEqual(probe(server.env, "prepare"),
                             {"present": False, "loaded": False, "failure": ""})
            self.assertEqual(self.modules(server), [])

            self.assertEqual(probe(server.env, "prepare", "pulseaudio"),
                             {"present": True, "loaded": True, "failure": ""})
            # The probe has quit: what it loaded is still there.
            self.assertEqual(self.modules(server), ["module-null-sink", "module-remap-source"])
            self.assertEqual(probe(server.env, "installed"), {"installed": True})
            sources = {row[1]: row for row in short_list(server, "sources")}
            sinks = {row[1]: row for row in short_list(server, "sinks")}
            self.assertEqual(sources["pellomar-microphone"][3], "float32le 1ch 48000Hz")
            self.assertEqual(sinks["pellomar-microphone-input"][3], "float32le 1ch 48000Hz")
            described = [(d["name"], d["description"]) for kind in ("sources", "sinks")
                         for d in json.loads(server.run(["pactl", "-f", "json", "list",
                                                         kind]).stdout)]
            self.assertIn(("pellomar-microphone", "pellomar Microphone"), described)
            self.assertIn(("pellomar-microphone-input",
                           "pellomar Microphone input (pellomar only)"), described)
            self.assertEqual(defaults(server), ("test-speaker", "test-speaker.monitor"))

            # A second start finds the device and loads nothing more.
            self.assertEqual(probe(server.env, "prepare", "pulseaudio"),
                             {"present": True, "loaded": False, "failure": ""})
            self.assertEqual(self.modules(server), ["module-null-sink", "module-remap-source"])

            self.check_recorder_hears_exactly_what_is_played(server)


class Microphone(Scratch):
    def capture(self, env, seconds=5.0):
        """The probe's result, with what it recorded as (frames, channels) samples."""
        result = probe(env, "capture", self.path("captured.raw"), str(seconds))
        if "frames" in result:
            samples = np.fromfile(self.path("captured.raw"), "<f4")
            result["samples"] = samples.reshape(-1, result["channels"])
        return result

    def test_capture_gets_the_microphone_at_its_own_rate_and_channels(self):
        # At the server's own rate the path is exact; another rate goes through its
        # resampler twice (to the graph's rate and back), so only nearly.
        for rate, channels, exact in ((48000, 2, True), (48000, 1, True), (44100, 1, False)):
            with self.subTest(rate=rate, channels=channels), \
                    AudioServer(fragments=[MIC_FRAGMENT]) as server:
                spoken = noise(rate, channels, seed=rate + channels)
                if not exact:  # something a resampler keeps: a slow tone
                    t = np.arange(rate)[:, None] / rate
                    spoken = (0.5 * np.sin(2 * np.pi * 300 * t) + 0.2).astype("<f4")
                self.fake_mic(server, spoken, rate)
                got = self.capture(server.env)
                self.assertEqual((got["rate"], got["channels"], got["source"]),
                                 (rate, channels, "test-mic"), got)
                self.assertEqual(got["description"],
                                 f"float32 {channels} ch {rate} Hz from Test microphone")
                self.assertFalse(got["callAfterRemoveTap"])
                # Fragments sized in time, 24 ms, whatever the rate.
                fragment = int(rate * 0.024)
                self.assertEqual((got["smallestBuffer"], got["largestBuffer"]),
                                 (fragment, fragment))
                heard = got["samples"]
                start = np.flatnonzero(heard[:, 0])[0]
                if exact:
                    self.assertTrue(np.array_equal(heard[start:start + rate], spoken))
                else:
                    ref = spoken[1000:rate - 1000, 0]
                    errors = [np.abs(heard[lag:lag + len(ref), 0] - ref).max()
                              for lag in range(start, start + 2000)]
                    self.assertLess(min(errors), 0.01)

    def test_capture_records_the_default_source_unless_it_is_its_own_device_or_a_monitor(self):
        none_found = "there is no microphone, only outputs' monitors and pellomar's own " \
                     "virtual microphone"
        main, lesser = ("test-mic", 2000), ("test-mic-2", 1500)
        # (name, stand-in speaker, microphones, default source set by hand, recorded source
        # or the failure)
        cases = (
            ("only pellomar's device, the default", False, [], None, none_found),
            ("only a monitor, the default", True, [], None, none_found),
            ("pellomar's device chosen as default", True, [main], "pellomar-microphone",
             "test-mic"),
            ("a monitor chosen as default", True, [main], "test-speaker.monitor", "test-mic"),
            ("the lesser microphone chosen as default", True, [main, lesser], "test-mic-2",
             "test-mic-2"),
        )
        for name, speaker, mics, default, expected in cases:
            with self.subTest(name), AudioServer(fragments=[MIC_FRAGMENT],
                                                 speaker=speaker) as server:
                spoken = {}
                for seed, (mic, priority) in enumerate(mics):
                    spoken[mic] = noise(RATE // 2, seed=seed)
                    self.fake_mic(server, spoken[mic], RATE, mic, priority, default=seed == 0)
                if default:
                    server.run(["pactl", "set-default-source", default])
                    wait_for(lambda: defaults(server)[1] == default, "the default source")
                got = self.capture(server.env)
                if expected not in spoken:
                    self.assertEqual(got.get("failure"), expected, got)
                    self.assertEqual(short_list(server, "source-outputs"), [])
                    continue
                self.assertEqual(got["source"], expected, got)
                heard = got["samples"]
                start = np.flatnonzero(heard[:, 0])[0]
                self.assertTrue(np.array_equal(heard[start:start + RATE // 2],
                                               spoken[expected]))

    def test_capture_is_not_moved_to_another_source_when_its_microphone_goes(self):
        with AudioServer(fragments=[MIC_FRAGMENT]) as server:
            mic = self.fake_mic(server, noise(3 * RATE), RATE)
            capture = server.spawn([PROBE, "capture", self.path("captured.raw"), "2", "full"],
                                   stdout=subprocess.PIPE, text=True)
            wait_for(lambda: ["test-mic", "RUNNING"] in
                     [[row[1], row[-1]] for row in short_list(server, "sources")],
                     "the capture stream to run")
            stop_process(mic)
            # The server would otherwise move the stream to the new default: the speaker's
            # monitor.
            wait_for(lambda: not short_list(server, "source-outputs"), "the stream to end")
            deadline = time.monotonic() + 0.5
            while time.monotonic() < deadline and capture.poll() is None:
                self.assertEqual(short_list(server, "source-outputs"), [])
                time.sleep(0.05)
            out, _ = capture.communicate(timeout=WAIT)
            self.assertEqual(json.loads(out)["source"], "test-mic")

    def test_no_connection_without_a_server(self):
        for kind in ("none", "refused"):
            with self.subTest(kind):
                env = self.no_server_env(kind)
                self.assertEqual(probe(env, "connect"), {"connected": False})
                self.assertEqual(self.capture(env), {"connected": False})

    def test_output_reaches_the_microphone_except_through_bluetooth(self):
        bluetooth = null_sink("test-headset", "Test headset", 2000,
                              '      device.api = "bluez5"\n      device.bus = "bluetooth"\n')
        for name, extra, expected in (
                ("speaker", {}, {"reachesMic": True, "output": "Test speaker"}),
                ("bluetooth", {"20-headset.conf": bluetooth},
                 {"reachesMic": False, "output": "Test headset"})):
            with self.subTest(name), AudioServer(fragments=[MIC_FRAGMENT],
                                                 extra_config=extra) as server:
                self.assertEqual(probe(server.env, "route"), expected)


# An echo path that no room makes: whatever the stand-in speaker plays comes back, mono and
# delayed by the loopback's buffering, as the default microphone.
ECHO_PATH = """\
context.modules = [
  { name = libpipewire-module-loopback
    args = {
      node.description = "Test echo path"
      audio.position = [ MONO ]
      capture.props = {
        node.name = "test-echo-path"
        stream.capture.sink = true
        target.object = "test-speaker"
      }
      playback.props = {
        node.name = "test-mic"
        node.description = "Test microphone"
        media.class = "Audio/Source"
        priority.session = 2000
      }
    }
  }
]
"""


class EchoCancellation(Scratch):
    SECONDS = 10.0
    PERIOD = 0.8  # of the bursts: 0.5 s of noise, 0.3 s of silence

    def bursts(self, seconds):
        frames = int(seconds * RATE)
        on = (np.arange(frames) % int(self.PERIOD * RATE)) < RATE // 2
        x = np.random.default_rng(3).normal(0.0, 0.15, frames) * on
        return x.astype("<f4")[:, None]

    def test_voice_processing_removes_the_speakers_echo_from_the_microphone(self):
        energy = {}
        for voice in (False, True):
            with self.subTest(voice=voice), AudioServer(
                    fragments=[MIC_FRAGMENT], extra_config={"20-echo.conf": ECHO_PATH}) as server:
                wait_for(lambda: defaults(server) == ("test-speaker", "test-mic"),
                         "the speaker and the echo path as defaults")
                wav = self.path("bursts.wav")
                write_wav(wav, self.bursts(self.SECONDS + 4), RATE)
                server.spawn(["pw-play", "--target", "test-speaker", wav],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                args = ["capture", self.path("captured.raw"), str(self.SECONDS), "full"]
                got = probe(server.env, *(args + ["voice"] if voice else args))
                self.assertEqual((got["echoCancelling"], got["source"]), (voice, "test-mic"),
                                 got)
                heard = np.fromfile(self.path("captured.raw"), "<f4")
                # The last whole periods, long after the canceller has adapted.
                window = int(5 * self.PERIOD * RATE)
                self.assertGreater(len(heard), window + RATE)
                energy[voice] = float(np.sum(np.square(heard[-window:], dtype=np.float64)))
        self.assertGreater(energy[False], 0.01 * window, "the echo path carried nothing")
        reduction = 10 * np.log10(energy[False] / max(energy[True], 1e-12))
        print(f"\necho reduced by {reduction:.1f} dB on the private audio server",
              file=sys.stderr)
        self.assertGreaterEqual(reduction, 10.0)

    def test_voice_processing_refused_leaves_the_plain_microphone(self):
        # 22.05 kHz has no whole 10 ms steps, which the canceller needs.
        rate = 22050
        with AudioServer(fragments=[MIC_FRAGMENT]) as server:
            spoken = noise(rate, seed=5)
            self.fake_mic(server, spoken, rate)
            got = probe(server.env, "capture", self.path("captured.raw"), "5", "voice")
            self.assertFalse(got["echoCancelling"], got)
            self.assertEqual((got["rate"], got["source"]), (rate, "test-mic"), got)
            heard = np.fromfile(self.path("captured.raw"), "<f4")
            self.assertGreater(np.count_nonzero(heard), rate // 2)

class Harness(unittest.TestCase):
    def test_stopping_the_server_ends_every_process_it_started(self):
        with AudioServer(fragments=[MIC_FRAGMENT]) as server:
            child = server.spawn(["sleep", "60"])
            pids = server.pids()
            self.assertIn(child.pid, pids)
            root = server.root
        for pid in pids:
            self.assertTrue(process_gone(pid), pid)
        self.assertFalse(os.path.exists(root))


if __name__ == "__main__":
    unittest.main()
