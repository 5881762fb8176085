"""pellomar-listen end to end: the real program, the real sherpa-onnx library and the stand-in
models on the synthetic conversation, checked against its manifest.

Environment: PELLOMAR_LISTEN (the program), PELLOMAR_TEST_MODELS, PELLOMAR_TEST_AUDIO.
"""

import json
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import listen_fixture as lf  # noqa: E402
import listen_output as lo  # noqa: E402

LISTEN = os.environ["PELLOMAR_LISTEN"]
MODELS = os.environ["PELLOMAR_TEST_MODELS"]
AUDIO = os.environ["PELLOMAR_TEST_AUDIO"]
CONVERSATION = os.path.join(AUDIO, "conversation.wav")
SENTENCE = os.path.join(AUDIO, "voices", "flite-slt-0.wav")  # one segment of the owner
GATE_LINE = re.compile(r'\{"t":\d+,"dur":\d+\.\d\d,"score":(-?\d+\.\d{3}|null),'
                       r'"accepted":(true|false),"learning":(true|false)\}\n')
CELL = 0.5  # owner spans are cut on half-second cells


FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
STRICT_LINE = re.compile(r'\{"t":\d+,"dur":\d+\.\d\d,"score":(-?\d+\.\d{3}|null),'
                         r'"accepted":(true|false),"learning":(true|false),'
                         r'"start":\d+\.\d\d,"held":(true|false)'
                         r'(,"dropped":true(,"reason":"unsettled")?)?\}\n')


def manifest(name="conversation"):
    with open(os.path.join(AUDIO, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


class Scratch(unittest.TestCase):
    def setUp(self):
        self.data = tempfile.mkdtemp(prefix="pellomar-listen-")
        self.addCleanup(shutil.rmtree, self.data)

    def listen(self, *args, models=MODELS, data=None):
        return lo.run(LISTEN, ["--models", models, "--data", data or self.data, *args])

    def listen_on_terminal(self, *args, models=MODELS, data=None):
        return lo.run_on_terminal(LISTEN,
                                  ["--models", models, "--data", data or self.data, *args])

    def another_data_folder(self):
        data = tempfile.mkdtemp(prefix="pellomar-listen-")
        self.addCleanup(shutil.rmtree, data)
        return data

    def models_copy(self, name="models"):
        models = os.path.join(self.data, name)
        shutil.copytree(MODELS, models)
        return models

    def assertShapes(self, messages):
        for m in messages:
            self.assertEqual(lo.shape_errors(m), [], m)


class Conversation(Scratch):
    """One run over the conversation, learning the voice from nothing."""

    def test_owner_is_elected_and_only_the_owner_is_kept(self):
        turns = manifest()["turns"]
        messages, _, stderr, status = self.listen(CONVERSATION)
        self.assertEqual(status, 0, stderr)
        self.assertEqual(stderr, "")
        self.assertShapes(messages)
        self.assertEqual(messages[0], {"type": "ready", "enrolled": False, "learned": 0.0})
        self.assertEqual([m["type"] for m in messages].count("enrolled"), 1)
        self.assertNotIn("level", {m["type"] for m in messages}, "levels only with --levels")

        # No speech is lost: every turn lies in some segment.
        classified = lo.classify(messages, turns)
        held = [id(t) for _, _, ts in classified for t in ts]
        for t in turns:
            self.assertIn(id(t), held, f"turn at {t['start']} s has no segment")

        # The election has a leader from the first result on; from then on every segment of
        # another voice is rejected and every segment of the owner's alone is accepted.
        for r, kind, _ in classified:
            where = f"segment at {r['start']} s"
            if kind == "other":
                self.assertEqual(r["type"], "rejected", where)
                self.assertEqual((r["text"], r["asr_ms"], r["spans"]), ("", 0, []), where)
                self.assertIn("score", r, where)
            elif kind == "owner":
                self.assertEqual(r["type"], "heard", where)
                self.assertNotEqual(r["text"], "", where)
                self.assertEqual(r["spans"], [[0.0, r["duration"]]], where)

        # The owner turn joined to another voice: one segment, only the owner's span.
        mixed = [(r, ts) for r, kind, ts in classified if kind == "mixed"]
        self.assertEqual(len(mixed), 1, [r["start"] for r, _ in mixed])
        r, ts = mixed[0]
        self.assertTrue(all(t["joined"] for t in ts))
        owner = next(t for t in ts if t["owner"])
        other = next(t for t in ts if not t["owner"])
        self.assertEqual(r["type"], "heard")
        self.assertNotEqual(r["text"], "")
        self.assertEqual(len(r["spans"]), 1, r["spans"])
        lo_, hi = (r["start"] + s for s in r["spans"][0])
        self.assertGreaterEqual(lo_, owner["start"] - CELL)
        self.assertLessEqual(hi, other["start"] + CELL, "the span runs into the other voice")
        self.assertGreaterEqual(lo.overlap(lo_, hi, owner["start"], owner["end"]),
                                0.6 * (owner["end"] - owner["start"]))

        self.check_gate_log(messages)

    def check_gate_log(self, messages):
        with open(os.path.join(self.data, "gate.jsonl"), encoding="utf-8") as f:
            lines = f.readlines()
        rs = lo.results(messages)
        self.assertEqual(len(lines), len(rs))
        # The line of the segment that sent "enrolled" is the first no longer learning.
        kinds = [m["type"] for m in messages if m["type"] in ("heard", "rejected", "enrolled")]
        settled_at = kinds.index("enrolled") - 1
        for i, (line, r) in enumerate(zip(lines, rs)):
            self.assertRegex(line, GATE_LINE)
            self.assertTrue(GATE_LINE.fullmatch(line), line)
            entry = json.loads(line)
            self.assertEqual(entry["dur"], round(r["duration"], 2))
            self.assertEqual(entry["accepted"], r["type"] == "heard")
            if "score" in r:
                self.assertAlmostEqual(entry["score"], r["score"], delta=0.0006)
            else:
                self.assertIsNone(entry["score"])
            self.assertEqual(entry["learning"], i < settled_at, line)


class UsualModeUnchanged(Scratch):
    """With strict mode off, every event and gate.jsonl line (timing aside) is what the
    build before strict mode existed wrote: the fixtures were made by it."""

    def test_events_and_gate_lines_match_the_fixtures(self):
        plain = {k: v for k, v in os.environ.items() if not k.startswith("PELLOMAR_")}
        runs = [("conversation", plain), ("conversation-visitor-first", plain),
                ("conversation-joined", plain), ("conversation-louder-visitor", plain),
                ("conversation-joined", dict(plain, PELLOMAR_STRICT="0"))]
        for name, env in runs:
            with self.subTest(name=name, strict=env.get("PELLOMAR_STRICT")):
                with open(os.path.join(FIXTURES, f"usual-{name}.jsonl"), encoding="utf-8") as f:
                    expected = f.read().splitlines()
                got = lf.record(LISTEN, MODELS, os.path.join(AUDIO, name + ".wav"), env=env)
                self.assertEqual(got, expected)


class StrictMode(Scratch):
    """--strict on conversations where the usual mode lets visitors in: a visitor first, and
    owner turns joined to visitors'."""

    def test_visitors_stay_out_and_the_owners_early_speech_is_kept(self):
        for name in ("conversation-visitor-first", "conversation-joined"):
            with self.subTest(name=name):
                data = self.another_data_folder()
                turns = manifest(name)["turns"]
                messages, _, stderr, status = self.listen("--strict", os.path.join(
                    AUDIO, name + ".wav"), data=data)
                self.assertEqual(status, 0, stderr)
                self.assertShapes(messages)
                owner, visitor, segmented = lo.speech_kept(messages, turns)
                self.assertLessEqual(visitor, 0.02)
                # The detector trims onsets and ends (about 6 % of the owner's speech here),
                # the same in both modes; of what it cut, strict mode keeps nearly all.
                self.assertGreaterEqual(owner / segmented, 0.95)
                self.assertGreaterEqual(owner, 0.85)
                self.check_strict_gate_log(messages, data)

    def test_nothing_held_is_lost_unsaid_and_learning_stays_within_its_target(self):
        # live-gate: 8 s of the owner, never enough to settle (the detector cuts it in two);
        # visitor-first settles.
        for name, settles in (("live-gate", False), ("conversation-visitor-first", True)):
            with self.subTest(name=name):
                data = self.another_data_folder()
                messages, _, stderr, status = self.listen("--strict", os.path.join(
                    AUDIO, name + ".wav"), data=data)
                self.assertEqual(status, 0, stderr)
                self.assertShapes(messages)
                for m in messages:
                    if m["type"] == "enroll_progress":
                        self.assertLessEqual(m["seconds"], m["needed"], m)
                settled = [m for m in messages if m["type"] == "enrolled"]
                self.assertEqual(len([m for m in settled if not m.get("again")]),
                                 1 if settles else 0)
                dropped = [m for m in messages if m["type"] == "dropped"]
                with open(os.path.join(data, "gate.jsonl"), encoding="utf-8") as f:
                    entries = [json.loads(line) for line in f]
                # Every segment has its line: decided, or let go with its reason.
                self.assertEqual(len(entries), len(lo.results(messages)) + len(dropped))
                if not settles:
                    self.assertEqual(lo.results(messages), [])
                    self.assertGreaterEqual(len(dropped), 2)
                    self.assertTrue(all(m["reason"] == "unsettled" for m in dropped))
                    self.assertTrue(all(e.get("reason") == "unsettled" for e in entries))
                    text = self.listen_on_terminal("--strict", os.path.join(
                        AUDIO, name + ".wav"), data=self.another_data_folder())[0]
                    summary = text.strip().splitlines()[-1]
                    n = len(dropped)
                    self.assertIn(f"{n} not decided ({n} before the voice settled)", summary)

    def check_strict_gate_log(self, messages, data):
        with open(os.path.join(data, "gate.jsonl"), encoding="utf-8") as f:
            lines = f.readlines()
        for line in lines:
            self.assertTrue(STRICT_LINE.fullmatch(line), line)
        entries = [json.loads(line) for line in lines]
        decided = [e for e in entries if not e.get("dropped")]
        rs = lo.results(messages)
        # A line for every decided segment, in the order of the results, with its start.
        self.assertEqual(len(decided), len(rs))
        for entry, r in zip(decided, rs):
            self.assertEqual(entry["start"], round(r["start"], 2))
            self.assertEqual(entry["accepted"], r["type"] == "heard")
        # Held segments were decided late, all at once, oldest first, with their own starts;
        # nothing was accepted before the voice settled.
        kinds = [m["type"] for m in messages if m["type"] in ("heard", "rejected", "enrolled")]
        settled_at = kinds.index("enrolled")
        held = [e for e in decided if e["held"]]
        self.assertGreater(len(held), 5)
        self.assertEqual(decided[:len(held)], held)
        self.assertEqual(len(held), settled_at)
        starts = [e["start"] for e in held]
        self.assertEqual(starts, sorted(starts))
        self.assertTrue(all(not e["learning"] for e in decided))


class Enrolment(Scratch):
    def test_enrolled_voice_is_stored_settled_and_used(self):
        clips = sorted(os.path.join(AUDIO, "enroll", f)
                       for f in os.listdir(os.path.join(AUDIO, "enroll")))
        messages, _, stderr, status = self.listen("--enroll", *clips, "--threshold", "0.5")
        self.assertEqual(status, 0, stderr)
        self.assertEqual([m["type"] for m in messages], ["ready", "ready"])
        self.assertEqual(messages[1], {"type": "ready", "enrolled": True, "learned": 0.0})
        with open(os.path.join(self.data, "voiceprint.json"), encoding="utf-8") as f:
            voiceprint = json.load(f)
        self.assertEqual(set(voiceprint), {"centroid", "windows", "threshold"})
        self.assertEqual(voiceprint["threshold"], 0.5)

        turns = manifest()["turns"]
        messages, _, stderr, status = self.listen(CONVERSATION)
        self.assertEqual(status, 0, stderr)
        self.assertEqual(messages[0]["enrolled"], True)
        kinds = {m["type"] for m in messages}
        self.assertFalse(kinds & {"enroll_progress", "enrolled"})
        accepted, owner, rejected, other = lo.accuracy(messages, turns)
        self.assertEqual((accepted, rejected), (owner, other))

        # --reset forgets it again.
        messages, _, _, status = self.listen("--reset")
        self.assertEqual(status, 0)
        self.assertEqual(messages[-1], {"type": "ready", "enrolled": False, "learned": 0.0})
        self.assertFalse(os.path.exists(os.path.join(self.data, "voiceprint.json")))


class Failures(Scratch):
    def test_unreadable_files_are_named_before_the_models_load_and_the_rest_still_run(self):
        bad = os.path.join(self.data, "notes.wav")
        with open(bad, "w") as f:
            f.write("not a sound file")
        missing = os.path.join(self.data, "missing.flac")
        messages, _, stderr, status = self.listen(bad, SENTENCE, missing)
        self.assertEqual(status, 1)
        self.assertShapes(messages)
        said = [f"could not read {bad}: format not recognised",
                f"could not read {missing}: there is no such file"]
        self.assertEqual(messages[:3], [{"type": "error", "text": said[0]},
                                        {"type": "error", "text": said[1]},
                                        {"type": "ready", "enrolled": False, "learned": 0.0}])
        for text in said:
            self.assertIn(text, stderr)
        self.assertEqual(len(lo.results(messages)), 1)

    def test_models_that_cannot_load_stop_the_run(self):
        models = os.path.join(self.data, "models")
        shutil.copytree(MODELS, models)
        os.remove(os.path.join(models, "nemo_en_titanet_small.onnx"))
        messages, _, stderr, status = self.listen(CONVERSATION, models=models)
        self.assertEqual(status, 2)
        self.assertEqual(len(messages), 1)
        self.assertEqual(messages[0]["type"], "error")
        self.assertTrue(messages[0]["text"].startswith("could not load the speech models: "))
        self.assertIn("nemo_en_titanet_small.onnx", messages[0]["text"])
        self.assertIn("could not load the speech models", stderr)

    def test_bad_command_line_prints_nothing_on_standard_output(self):
        for args in (["--threshold", "0.5"], ["--enroll", "a.wav"], ["--bogus"], []):
            _, stdout, stderr, status = lo.run(LISTEN, args)
            self.assertEqual((status, stdout), (2, ""), args)
            self.assertIn("usage:", stderr)

    def test_missing_models_folder_says_where_it_looked_and_the_ways_out(self):
        build = os.path.dirname(os.path.dirname(os.path.realpath(LISTEN)))
        nowhere = os.path.join(self.data, "no-models")
        # A user's folder without models: the installed one is looked in next.
        env = {k: v for k, v in os.environ.items() if k != "PELLOMAR_ROOT"}
        env["XDG_DATA_HOME"] = os.path.join(self.data, "xdg")
        os.makedirs(os.path.join(env["XDG_DATA_HOME"], "pellomar", "Models"))
        for args, looked in ((["--models", nowhere], nowhere),
                             ([], os.path.join(build, "share", "pellomar", "Models"))):
            with self.subTest(looked):
                messages, _, stderr, status = lo.run(
                    LISTEN, [*args, "--data", self.data, SENTENCE], env=env)
                self.assertEqual(status, 2, stderr)
                self.assertEqual([m["type"] for m in messages], ["error"])
                for part in (looked, "--models DIR", "scripts/fetch-models"):
                    self.assertIn(part, messages[0]["text"])
                    self.assertIn(part, stderr)

    def test_the_users_models_folder_comes_before_the_installed_one(self):
        env = {k: v for k, v in os.environ.items() if k != "PELLOMAR_ROOT"}
        env["XDG_DATA_HOME"] = os.path.join(self.data, "xdg")
        os.makedirs(os.path.join(env["XDG_DATA_HOME"], "pellomar"))
        os.symlink(MODELS, os.path.join(env["XDG_DATA_HOME"], "pellomar", "Models"))
        messages, _, stderr, status = lo.run(LISTEN, ["--data", self.data, SENTENCE], env=env)
        self.assertEqual(status, 0, stderr)
        self.assertIn("heard", [m["type"] for m in messages])


class ForPeople(Scratch):
    """On a terminal the output is a transcript; JSON lines on request."""

    SEGMENT = re.compile(r"(\d+):(\d\d)  (owner|other)  ( *-?\d\.\d\d| *—)  (.*)")
    SUMMARY = re.compile(r"(\d+) segments? kept \((\d+\.\d) s of speech\), (\d+) rejected, "
                         r"in \d+\.\d s")

    def test_transcript_on_a_terminal_tells_the_same_as_the_json(self):
        messages, _, stderr, status = self.listen(CONVERSATION)
        self.assertEqual(status, 0, stderr)
        out, stderr, status = self.listen_on_terminal(CONVERSATION,
                                                      data=self.another_data_folder())
        self.assertEqual((status, stderr), (0, ""))
        lines = out.splitlines()
        self.assertFalse(any(line.startswith("{") for line in lines), lines[:3])

        segments = [self.SEGMENT.fullmatch(line) for line in lines]
        segments = [m for m in segments if m]
        rs = lo.results(messages)
        self.assertEqual(len(segments), len(rs), lines[:3])
        for m, r in zip(segments, rs):
            minutes, seconds, who, score, text = m.groups()
            self.assertEqual(int(minutes) * 60 + int(seconds), int(r["start"]), m.group(0))
            self.assertEqual(who, "owner" if r["type"] == "heard" else "other")
            shown = f"{r['score']:.2f}".replace("-0.00", "0.00") if "score" in r else "—"
            self.assertEqual(score.strip(), shown)
            if r["type"] == "heard":
                self.assertEqual(text, r["text"])

        progress = [m for m in messages if m["type"] == "enroll_progress"]
        learning = [line for line in lines if line.startswith("learning the owner's voice: ")]
        self.assertEqual(learning, [f"learning the owner's voice: {int(p['seconds'])} of 20 s"
                                    for p in progress])
        self.assertEqual(lines.count("owner's voice settled"), 1)

        summary = self.SUMMARY.fullmatch(lines[-1])
        self.assertTrue(summary, lines[-1])
        kept = [r for r in rs if r["type"] == "heard"]
        speech = sum(hi - lo_ for r in kept for lo_, hi in r["spans"])
        self.assertEqual(summary.groups(), (str(len(kept)), f"{speech:.1f}",
                                            str(len(rs) - len(kept))))

    def test_several_files_each_under_its_name(self):
        visitor = os.path.join(AUDIO, "voices", "espeak-en-us-0.wav")
        out, _, status = self.listen_on_terminal(SENTENCE, visitor)
        self.assertEqual(status, 0, out)
        heads = [line for line in out.splitlines()
                 if line.endswith(":") or self.SEGMENT.fullmatch(line)]
        self.assertEqual([h if h.endswith(":") else self.SEGMENT.fullmatch(h).group(3)
                          for h in heads], [SENTENCE + ":", "owner", visitor + ":", "other"])

    def test_json_lines_on_request_and_levels_only_when_asked(self):
        out, _, status = self.listen_on_terminal("--json", SENTENCE)
        self.assertEqual(status, 0)
        messages = [json.loads(line) for line in out.splitlines()]
        self.assertShapes(messages)
        self.assertEqual(len(lo.results(messages)), 1)
        self.assertNotIn("level", {m["type"] for m in messages})

        messages, _, _, status = self.listen("--levels", SENTENCE)
        self.assertEqual(status, 0)
        self.assertShapes(messages)
        self.assertGreater([m["type"] for m in messages].count("level"), 10)

    def test_help_lists_the_events_and_a_typical_threshold(self):
        done = subprocess.run([LISTEN, "--help"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0)
        stdout = done.stdout
        for kind in lo.SHAPES.keys() - {"listening"}:  # a headless run has no microphone
            self.assertRegex(stdout, rf"\n  {kind} ")
        self.assertRegex(stdout, r"--threshold T.*\n(.*\n)*.*typical")


def float_wav(path, samples, rate=16000):
    """Writes 32-bit float mono samples as a WAV file; the wave module writes only integers."""
    data = struct.pack(f"<{len(samples)}f", *samples)
    fmt = struct.pack("<HHIIHH", 3, 1, rate, rate * 4, 4, 32)  # 3: IEEE float
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


class FailuresAreNotSuccesses(Scratch):
    """What could not be done is said, and the exit status is not 0."""

    def enroll_clips(self):
        return sorted(os.path.join(AUDIO, "enroll", f)
                      for f in os.listdir(os.path.join(AUDIO, "enroll")))

    def test_a_voiceprint_that_cannot_be_stored_or_removed(self):
        # A folder in its place, with something in it: root, too, can neither replace nor
        # remove it.
        os.makedirs(os.path.join(self.data, "voiceprint.json", "kept"))
        for args, says in ((["--enroll", *self.enroll_clips(), "--threshold", "0.5"],
                            "could not store the voiceprint: "),
                           (["--reset"], "could not forget the stored voice: ")):
            with self.subTest(args[0]):
                messages, _, stderr, status = self.listen(*args)
                self.assertEqual(status, 1, stderr)
                self.assertIn(says, stderr)
                self.assertEqual([m["type"] for m in messages], ["ready", "error"])
                self.assertTrue(messages[1]["text"].startswith(says), messages[1])

    def test_clips_without_speech_are_refused(self):
        nan = os.path.join(self.data, "nan.wav")
        float_wav(nan, [float("nan")] * 48000)
        infinite = os.path.join(self.data, "inf.wav")
        float_wav(infinite, [float("inf"), float("-inf")] * 24000)
        for clip in (os.path.join(AUDIO, "silence.wav"), nan, infinite):
            with self.subTest(os.path.basename(clip)):
                messages, _, stderr, status = self.listen("--enroll", clip, "--threshold", "0.5")
                self.assertEqual(status, 1, stderr)
                self.assertEqual([m["type"] for m in messages], ["ready", "error"])
                self.assertIn("speech", messages[1]["text"])
                self.assertIn("could not enroll", stderr)
                self.assertFalse(os.path.exists(os.path.join(self.data, "voiceprint.json")))

    def test_threshold_outside_minus_one_to_one_is_a_bad_command_line(self):
        for t in ("1.5", "-1.01"):
            _, stdout, stderr, status = self.listen("--enroll", SENTENCE, "--threshold", t)
            self.assertEqual((status, stdout), (2, ""), t)
            self.assertIn("from -1 to 1", stderr)
        messages, _, stderr, status = self.listen("--enroll", *self.enroll_clips(),
                                                  "--threshold", "-1")
        self.assertEqual(status, 0, stderr)

    def test_output_that_cannot_be_written(self):
        with open("/dev/full", "w") as full:
            done = subprocess.run([LISTEN, "--models", MODELS, "--data", self.data, SENTENCE],
                                  stdout=full, stderr=subprocess.PIPE, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("could not write the output", done.stderr)


class TextThatIsNotUtf8(Scratch):
    """A name or a model file in another encoding reaches the output as valid UTF-8, each bad
    byte shown as U+FFFD, and the files after it still run."""

    def test_bad_bytes_in_error_texts_are_replaced(self):
        # os.fsdecode keeps the Latin-1 bytes, which the program receives unchanged.
        latin1 = os.path.join(self.data, os.fsdecode(b"caf\xe9.wav"))
        with open(latin1, "wb") as f:
            f.write(b"not a sound file")
        no_speaker = self.models_copy(os.fsdecode(b"mod\xe8les"))
        os.remove(os.path.join(no_speaker, "nemo_en_titanet_small.onnx"))
        bad_tokens = self.models_copy()
        rand = random.Random(7)
        with open(os.path.join(bad_tokens, "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8",
                               "tokens.txt"), "wb") as f:
            f.write(bytes(rand.randrange(256) for _ in range(400)))
        cases = [
            # name, files, models, exit status, what the error shows
            ("sound file", [latin1, SENTENCE], MODELS, 1, "caf\ufffd.wav"),
            ("models folder", [SENTENCE], no_speaker, 2, "mod\ufffdles"),
            ("tokens", [SENTENCE], bad_tokens, 2, "could not load the speech models"),
        ]
        for name, files, models, status, shown in cases:
            with self.subTest(name):
                messages, _, stderr, code = self.listen(*files, models=models)
                self.assertEqual(code, status, stderr)
                self.assertShapes(messages)
                errors = [m["text"] for m in messages if m["type"] == "error"]
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(shown, errors[0])
                self.assertIn(shown, stderr)
                self.assertEqual(len(lo.results(messages)), 1 if status == 1 else 0)

                out, _, code = self.listen_on_terminal(*files, models=models)
                self.assertEqual(code, status, out)
                self.assertIn(shown, out)


if __name__ == "__main__":
    unittest.main()
