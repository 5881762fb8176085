"""pellomar-listen --enroll-mic end to end on a private audio server started here: the owner
reads aloud into a fake microphone, the voice is enrolled from that, and the next run passes
the owner's first turn to the virtual microphone and keeps a visitor's off it.

Environment: as live_listen_test.py.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from live_listen_test import (  # noqa: E402
    AUDIO, LISTEN, MIC_FRAGMENT, MODELS, RATE, WAIT, AudioServer, envelope, read_wav,
    stop_process, wait_for, write_wav)

READ_SECONDS = 12  # what --enroll-mic records


def owner_reading():
    """The owner's held-out sentences and enrolment clips, 0.4 s apart, three times over: the
    recording starts wherever the player is once the models have loaded."""
    names = sorted(f for f in os.listdir(os.path.join(AUDIO, "voices")) if f.startswith("flite-slt"))
    clips = [os.path.join(AUDIO, "voices", n) for n in names]
    clips += [os.path.join(AUDIO, "enroll", n) for n in sorted(os.listdir(os.path.join(AUDIO, "enroll")))]
    parts = []
    for path in clips:
        samples, rate = read_wav(path)
        assert rate == 16000
        parts += [samples, np.zeros(int(0.4 * rate), np.float32)]
    once = np.concatenate(parts)
    return np.concatenate([once] * 3), 16000


class EnrollMic(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="pellomar-enroll-mic-test-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.data = os.path.join(self.scratch, "data")
        os.makedirs(self.data)

    def path(self, name):
        return os.path.join(self.scratch, name)

    def fake_mic(self, server, samples, rate, name="test-mic"):
        wav = self.path(name + ".wav")
        write_wav(wav, samples, rate)
        props = (f'{{ media.class = "Audio/Source", node.name = "{name}", '
                 f'node.description = "Test microphone", priority.session = 2000 }}')
        player = server.spawn(["pw-play", "-P", props, wav], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        self.addCleanup(stop_process, player)
        wait_for(lambda: name in server.run(["pactl", "list", "short", "sources"]).stdout,
                 f"the source {name}")
        return player

    def enroll(self, server, seconds):
        """pellomar-listen --enroll-mic SECONDS --json: its exit status, messages, stderr."""
        env = dict(server.env, XDG_CACHE_HOME=os.environ.get("XDG_CACHE_HOME", self.data))
        run = subprocess.run([LISTEN, "--models", MODELS, "--data", self.data, "--json",
                              "--enroll-mic", str(seconds)], env=env, stdin=subprocess.DEVNULL,
                             timeout=seconds + 90, capture_output=True, text=True)
        messages = [json.loads(line) for line in run.stdout.splitlines()]
        return run.returncode, messages, run.stderr

    def test_too_little_speech_fails_with_status_1_and_stores_nothing(self):
        hiss = np.random.default_rng(7).normal(0, 0.001, 30 * 16000)
        with AudioServer(fragments=[MIC_FRAGMENT]) as server:
            self.fake_mic(server, hiss, 16000)
            status, messages, stderr = self.enroll(server, 3)
        self.assertEqual(status, 1, stderr)
        kinds = [m["type"] for m in messages]
        self.assertEqual(kinds[0], "ready")
        self.assertIn("recording", kinds)
        self.assertEqual(kinds[-1], "error")
        self.assertIn("speech in the recording", messages[-1]["text"])
        self.assertFalse(os.path.exists(os.path.join(self.data, "voiceprint.json")))

    def test_enrolled_from_the_microphone_the_owners_next_turn_passes_the_virtual_microphone(self):
        reading, rate = owner_reading()
        spoken, gate_rate = read_wav(os.path.join(AUDIO, "live-gate.wav"))
        with open(os.path.join(AUDIO, "live-gate.json"), encoding="utf-8") as f:
            turns = json.load(f)["turns"]
        padded = np.concatenate([spoken, np.zeros(2 * gate_rate, np.float32)])
        with AudioServer(fragments=[MIC_FRAGMENT]) as server:
            reader = self.fake_mic(server, reading, rate, "reading-mic")
            status, messages, stderr = self.enroll(server, READ_SECONDS)
            self.assertEqual(status, 0, stderr)
            stop_process(reader)

            # The voice known from the start: no election, and the first turn already passes.
            heard_raw = open(self.path("heard.raw"), "wb")
            self.addCleanup(heard_raw.close)
            recorder = server.spawn(["parec", "-d", "pellomar-microphone", "--format=float32le",
                                     f"--rate={RATE}", "--channels=1", "--latency-msec=20"],
                                    stdout=heard_raw)
            wait_for(lambda: server.run(["pactl", "list", "short", "source-outputs"]).stdout,
                     "the recorder")
            env = dict(server.env, XDG_CACHE_HOME=os.environ.get("XDG_CACHE_HOME", self.data))
            listener = server.spawn([LISTEN, "--models", MODELS, "--data", self.data, "--mic",
                                     "--json"], env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True)
            first = json.loads(listener.stdout.readline())
            self.assertEqual(first, {"type": "ready", "enrolled": True, "learned": 0.0})
            player = self.fake_mic(server, padded, gate_rate)
            player.wait(timeout=len(padded) / gate_rate + 30)
            listener.terminate()
            out, err = listener.communicate(timeout=WAIT)
            self.assertEqual(listener.returncode, 0, err)
            time.sleep(0.3)
            stop_process(recorder)

        kinds = [m["type"] for m in messages]
        self.assertEqual(kinds[0], "ready")
        progress = [m for m in messages if m["type"] == "recording"]
        self.assertEqual(progress[0], {"type": "recording", "seconds": 0.0, "needed": READ_SECONDS})
        self.assertEqual(progress[-1]["seconds"], READ_SECONDS)
        self.assertEqual(messages[-1], {"type": "ready", "enrolled": True, "learned": 0.0})
        with open(os.path.join(self.data, "voiceprint.json"), encoding="utf-8") as f:
            voiceprint = json.load(f)
        self.assertEqual(sorted(voiceprint), ["centroid", "threshold", "windows"])
        self.assertGreaterEqual(voiceprint["windows"], 2)

        listened = [json.loads(line) for line in out.splitlines()]
        results = [m for m in listened if m["type"] in ("heard", "rejected")]
        # The visitor, 0.4 s after the owner, may share the owner's segment, never a span.
        self.assertEqual([m["type"] for m in results][0], "heard", results)
        shift = results[0]["start"] - turns[0]["start"]
        spans = [(m["start"] + lo, m["start"] + hi) for m in results if m["type"] == "heard"
                 for lo, hi in m["spans"]]
        visitor = (turns[1]["start"] + shift + 0.5, turns[1]["end"] + shift - 0.5)
        self.assertFalse([s for s in spans if s[0] < visitor[1] and s[1] > visitor[0]], results)
        self.assertEqual(len(spans), 2, results)
        self.assertNotIn("enroll_progress", [m["type"] for m in listened])

        heard = np.fromfile(self.path("heard.raw"), "<f4")
        self.assertGreater(np.abs(heard).max(), 0.01, "the virtual microphone stayed silent")
        original = np.repeat(padded, RATE // gate_rate)
        frame = RATE // 100
        e_h, e_o = envelope(heard, RATE), envelope(original, RATE)
        n = len(e_h) + len(e_o)
        corr = np.fft.irfft(np.fft.rfft(e_h, n) * np.conj(np.fft.rfft(e_o, n)), n)
        lag = int(np.argmax(corr[:len(e_h)])) * frame
        owner, visitor = turns[0], turns[1]
        # The gate opens within its first windows of the owner's first turn.
        a, b = int((owner["start"] + 1.5) * RATE) + lag, int((owner["end"] - 0.3) * RATE) + lag
        want = original[a - lag:b - lag]
        got = heard[a:b]
        self.assertEqual(len(got), len(want))
        self.assertGreater(np.sqrt((got ** 2).mean()), 0.5 * np.sqrt((want ** 2).mean()))
        # Only 0.4 s after the owner: the gate closes within as many windows as it opens in.
        a, b = int((visitor["start"] + 1.5) * RATE) + lag, int((visitor["end"] - 0.3) * RATE) + lag
        self.assertEqual(np.abs(heard[a:b]).max(), 0.0, "the visitor reached the virtual microphone")


if __name__ == "__main__":
    unittest.main()
