"""pellomar-listen --mic end to end on a private audio server started here: the real engine
listening to a fake microphone, the virtual microphone it feeds, and capture restarts on route
changes and on the server going away and coming back.

Environment: PELLOMAR_LISTEN, PELLOMAR_TEST_MODELS, PELLOMAR_TEST_AUDIO, PELLOMAR_SOURCE_DIR,
PELLOMAR_FAKE_SOUND_CARD (tests/support/fake_sound_card.c).
"""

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

import numpy as np

SOURCE = os.environ["PELLOMAR_SOURCE_DIR"]
LISTEN = os.environ["PELLOMAR_LISTEN"]
MODELS = os.environ["PELLOMAR_TEST_MODELS"]
AUDIO = os.environ["PELLOMAR_TEST_AUDIO"]
FAKE_SOUND_CARD = os.environ["PELLOMAR_FAKE_SOUND_CARD"]
MIC_FRAGMENT = os.path.join(SOURCE, "mic", "pellomar-microphone.conf")
sys.path.insert(0, os.path.join(SOURCE, "tests", "support"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from audio_server import AudioServer, null_sink, stop_process  # noqa: E402
import listen_output as lo  # noqa: E402

WAIT = 10.0  # seconds any one step may take
DEBOUNCE = 0.5  # seconds from the last route change to the restart
RATE = 48000  # the virtual microphone's rate

SECOND_SPEAKER = null_sink("test-speaker-2", "Test speaker 2", 900)


def read_wav(path):
    with wave.open(path) as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        data = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float32) / 32768
        return data, w.getframerate()


def write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes((np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes())


def wait_for(condition, what, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.02)


def envelope(x, rate, frame=0.01):
    n = int(rate * frame)
    x = x[:len(x) // n * n].reshape(-1, n)
    return np.sqrt((x.astype(np.float64) ** 2).mean(axis=1))


class FakeSoundCard:
    """A card with a speaker and a headphones route and one sink, NAME-sink, on the server;
    switch() makes a route active as plugging headphones in or out does."""

    def __init__(self, server, name):
        self.sink = name + "-sink"
        self.process = server.spawn([FAKE_SOUND_CARD, name], stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, text=True)
        self._expect("ready")

    def _expect(self, line):
        got = self.process.stdout.readline().strip()
        if got != line:
            raise AssertionError(f"fake-sound-card said {got!r}, not {line!r}")

    def close(self):
        stop_process(self.process)
        self.process.stdin.close()
        self.process.stdout.close()

    def switch(self, route):
        self.process.stdin.write(route + "\n")
        self.process.stdin.flush()
        self._expect("route " + route)


def active_port(server, sink):
    """The sink's active port as the pulse side reports it: (name, type)."""
    for s in json.loads(server.run(["pactl", "-f", "json", "list", "sinks"]).stdout):
        if s["name"] == sink:
            types = {p["name"]: p.get("type") for p in s.get("ports", [])}
            return s.get("active_port"), types.get(s.get("active_port"))
    return None


class Listener:
    """pellomar-listen --mic --json on a server, its messages collected with their arrival
    times; with `debug`, its debug lines too, as messages of type "debug"."""

    def __init__(self, server, data, *args, debug=False):
        env = dict(server.env, XDG_CACHE_HOME=os.environ.get("XDG_CACHE_HOME", data))
        if debug:
            env["PELLOMAR_DEBUG"] = "1"
        self.process = server.spawn(
            [LISTEN, "--models", MODELS, "--data", data, "--mic", "--json", *args],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.messages = []  # (monotonic time, message)
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            message = (json.loads(line) if line.startswith("{")
                       else {"type": "debug", "text": line.rstrip("\n")})
            with self.lock:
                self.messages.append((time.monotonic(), message))

    def all(self):
        with self.lock:
            return list(self.messages)

    def listening(self, since=0.0):
        return [m["on"] for t, m in self.all() if m["type"] == "listening" and t >= since]

    def wait_listening(self, count, since=0.0, timeout=WAIT):
        """Until `count` listening-true messages arrived after `since`."""
        wait_for(lambda: self.listening(since).count(True) >= count,
                 f"{count} listening message(s)", timeout)

    def interrupt(self):
        """Ends it with SIGTERM; returns its exit status and standard error."""
        self.process.send_signal(signal.SIGTERM)
        status = self.process.wait(timeout=WAIT)
        self.reader.join(timeout=WAIT)
        stderr = self.process.stderr.read()
        self.process.stdout.close()
        self.process.stderr.close()
        return status, stderr


class Live(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="pellomar-live-test-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.data = os.path.join(self.scratch, "data")
        os.makedirs(self.data)

    def path(self, name):
        return os.path.join(self.scratch, name)

    def fake_mic(self, server, samples, rate, name="test-mic", priority=2000):
        wav = self.path(name + ".wav")
        write_wav(wav, samples, rate)
        props = (f'{{ media.class = "Audio/Source", node.name = "{name}", '
                 f'node.description = "Test microphone", priority.session = {priority} }}')
        player = server.spawn(["pw-play", "-P", props, wav], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        wait_for(lambda: name in server.run(["pactl", "list", "short", "sources"]).stdout,
                 f"the source {name}")
        return player

    def quiet_mic(self, server, name="test-mic", priority=2000):
        """A microphone that hears a faint hiss for a minute: no speech, never silent."""
        hiss = np.random.default_rng(7).normal(0, 0.001, 60 * 16000)
        return self.fake_mic(server, hiss, 16000, name, priority)

    def record(self, server, name):
        out = open(self.path(name), "wb")
        self.addCleanup(out.close)
        recorder = server.spawn(["parec", "-d", "pellomar-microphone", "--format=float32le",
                                 f"--rate={RATE}", "--channels=1", "--latency-msec=20"],
                                stdout=out)
        wait_for(lambda: server.run(["pactl", "list", "short", "source-outputs"]).stdout,
                 "the recorder")
        return recorder

    def test_conversation_heard_live_as_from_a_file_and_only_the_owner_reaches_the_mic(self):
        spoken, rate = read_wav(os.path.join(AUDIO, "conversation.wav"))
        with open(os.path.join(AUDIO, "conversation.json"), encoding="utf-8") as f:
            turns = json.load(f)["turns"]
        # Silence at the end closes the last segment while the microphone is still there.
        padded = np.concatenate([spoken, np.zeros(2 * rate, np.float32)])
        with AudioServer(fragments=[MIC_FRAGMENT]) as server:
            recorder = self.record(server, "heard.raw")
            listener = Listener(server, self.data)
            wait_for(lambda: any(m["type"] == "ready" for _, m in listener.all()), "ready",
                     timeout=60)
            # No microphone yet: it appears, and the route change starts capture.
            player = self.fake_mic(server, padded, rate)
            player.wait(timeout=len(padded) / rate + 30)
            status, stderr = listener.interrupt()
            self.assertEqual(status, 0, stderr)
            time.sleep(0.3)
            stop_process(recorder)
            after = self.record(server, "after.raw")
            time.sleep(0.5)
            stop_process(after)

        messages = [m for _, m in listener.all()]
        for m in messages:
            self.assertEqual(lo.shape_errors(m), [], m)
        self.assertEqual(messages[0], {"type": "ready", "enrolled": False, "learned": 0.0})
        kinds = [m["type"] for m in messages]
        self.assertEqual(kinds.count("enrolled"), 1)
        self.assertIn("listening", kinds)

        # As from a file: every turn in some segment; a leader from the first result on, then
        # every other voice rejected and the owner's alone accepted.
        classified = lo.classify(messages, turns)
        held = {id(t) for _, _, ts in classified for t in ts}
        for t in turns:
            self.assertIn(id(t), held, f"turn at {t['start']} s has no segment")
        for r, kind, _ in classified:
            if kind == "other":
                self.assertEqual(r["type"], "rejected", r["start"])
            else:
                self.assertEqual(r["type"], "heard", r["start"])

        # The virtual microphone: the owner's voice, a little later than the microphone.
        heard = np.fromfile(self.path("heard.raw"), "<f4")
        self.assertGreater(np.abs(heard).max(), 0.01, "the virtual microphone stayed silent")
        original = np.repeat(padded, RATE // rate)
        lag = self.lag(heard, original)
        # The voice is settled once the segment that sent "enrolled" is processed.
        last = None
        for m in messages:
            if m["type"] in ("heard", "rejected"):
                last = m
            elif m["type"] == "enrolled":
                break
        settled_at = last["start"] + last["duration"]
        later = [t for t in turns if t["start"] > settled_at + 1.0 and not t["joined"]]
        self.assertTrue([t for t in later if t["owner"]] and [t for t in later if not t["owner"]])
        frame = RATE // 100
        e_heard = envelope(heard, RATE)
        for t in later:
            where = f"turn at {t['start']} s"
            a, b = int((t["start"] + 0.3) * RATE), int((t["end"] - 0.3) * RATE)
            want = original[a:b]
            if t["owner"]:
                # Each turn at its own best lag near the overall one: buffering may drift a
                # little over the conversation.
                e_want = envelope(want, RATE)
                best, at = -1.0, lag
                for d in range(lag - RATE // 2, lag + RATE // 2, frame):
                    i = (a + d) // frame
                    got = e_heard[i:i + len(e_want)]
                    if i < 0 or len(got) < len(e_want):
                        continue
                    c = np.corrcoef(got, e_want)[0, 1]
                    if c > best:
                        best, at = c, d
                self.assertGreater(best, 0.8, where)
                got = heard[a + at:b + at]
                self.assertGreater(np.sqrt((got ** 2).mean()),
                                   0.5 * np.sqrt((want ** 2).mean()), where)
            else:
                self.assertEqual(np.abs(heard[a + lag:b + lag]).max(), 0.0, where)
        # pellomar gone: exact silence.
        after = np.fromfile(self.path("after.raw"), "<f4")
        self.assertGreater(len(after), RATE // 10)
        self.assertFalse(after.any(), "sound on the virtual microphone after pellomar quit")

    @staticmethod
    def lag(heard, original):
        """Samples by which `heard` follows `original`, from their loudness envelopes."""
        frame = RATE // 100
        e_h, e_o = envelope(heard, RATE), envelope(original, RATE)
        n = len(e_h) + len(e_o)
        corr = np.fft.irfft(np.fft.rfft(e_h, n) * np.conj(np.fft.rfft(e_o, n)), n)
        best = int(np.argmax(corr[:len(e_h)]))
        return best * frame

    def test_route_changes_restart_capture_once_after_the_last_change(self):
        with AudioServer(fragments=[MIC_FRAGMENT],
                         extra_config={"20-speaker-2.conf": SECOND_SPEAKER}) as server:
            card = FakeSoundCard(server, "test-card")
            self.addCleanup(card.close)
            self.quiet_mic(server)
            self.quiet_mic(server, "test-mic-2", 1500)
            listener = Listener(server, self.data, debug=True)
            listener.wait_listening(1, timeout=60)

            def pactl(*args):
                return lambda: server.run(["pactl", *args])

            # (name, changes made 0.3 s apart, echo cancellation after the restart)
            steps = (
                ("default sink", [pactl("set-default-sink", "test-speaker-2")], True),
                ("default source", [pactl("set-default-source", "test-mic-2")], True),
                ("two changes 0.3 s apart", [pactl("set-default-sink", "test-speaker"),
                                             pactl("set-default-sink", "test-speaker-2")], True),
                ("the card's speakers as the default sink",
                 [pactl("set-default-sink", card.sink)], True),
                ("headphones plugged into the card", [lambda: card.switch("headphones")], False),
            )
            for name, changes, voice in steps:
                with self.subTest(name):
                    began = time.monotonic()
                    for i, change in enumerate(changes):
                        if i:
                            time.sleep(0.3)
                        last = time.monotonic()
                        change()
                    listener.wait_listening(1, since=began)
                    time.sleep(1.5)  # room for a second restart that should not come
                    after = [(t, m) for t, m in listener.all() if t >= began]
                    events = [(t, m["on"]) for t, m in after if m["type"] == "listening"]
                    self.assertEqual([on for _, on in events], [False, True], events)
                    # Not before the debounce could have fired.
                    self.assertGreaterEqual(events[0][0], last + DEBOUNCE - 0.05)
                    print(f"\n{name}: restarted {events[0][0] - last:.3f} s after the change",
                          file=sys.stderr)
                    lines = [m["text"] for _, m in after
                             if m["type"] == "debug" and m["text"].startswith("mic: ")]
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn(f"echo cancellation {str(voice).lower()}", lines[0])
            self.assertEqual(active_port(server, card.sink),
                             ("analog-output-headphones", "Headphones"))
            # Nothing but the route matters: a volume change restarts nothing.
            began = time.monotonic()
            server.run(["pactl", "set-sink-volume", "test-speaker-2", "50%"])
            time.sleep(1.5)
            self.assertEqual(listener.listening(since=began), [])
            status, stderr = listener.interrupt()
            self.assertEqual(status, 0, stderr)

    def test_audio_server_going_away_and_coming_back_ends_with_listening_again(self):
        with AudioServer(fragments=[MIC_FRAGMENT]) as server:
            self.quiet_mic(server)
            listener = Listener(server, self.data)
            listener.wait_listening(1, timeout=60)
            began = time.monotonic()
            server.restart()
            self.quiet_mic(server)
            listener.wait_listening(1, since=began)
            self.assertIsNone(listener.process.poll())
            self.assertEqual(listener.listening()[-1], True)
            # Capturing from the new server, and feeding its virtual microphone.
            outputs = server.run(["pactl", "list", "short", "source-outputs"]).stdout
            inputs = server.run(["pactl", "list", "short", "sink-inputs"]).stdout
            self.assertTrue(outputs.strip(), "no capture stream on the new server")
            self.assertTrue(inputs.strip(), "no virtual microphone stream on the new server")
            status, stderr = listener.interrupt()
            self.assertEqual(status, 0, stderr)


if __name__ == "__main__":
    unittest.main()
