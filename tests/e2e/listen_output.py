"""Reading pellomar-listen's output against a conversation manifest.

Shared by the end-to-end test and the listen benchmark. A manifest lists every turn as
{"speaker", "owner", "start", "end", "joined"} in seconds of the file.
"""

import json
import os
import pty
import subprocess
import tempfile

# Keys of each message kind: required, and optional.
SHAPES = {
    "level": ({"rms"}, set()),
    "speech": ({"on"}, set()),
    "heard": ({"text", "start", "duration", "gate_ms", "asr_ms", "spans"}, {"score"}),
    "rejected": ({"text", "start", "duration", "gate_ms", "asr_ms", "spans"}, {"score"}),
    # Strict mode says what holds the voice back, and whether a settling is a re-election.
    "enroll_progress": ({"seconds", "needed"}, {"leader", "rival", "lead_needed"}),
    "enrolled": ({"windows"}, {"again"}),
    "dropped": ({"start", "duration", "reason"}, set()),
    "ready": ({"enrolled", "learned"}, set()),
    "listening": ({"on"}, set()),
    "error": ({"text"}, set()),
}

# Speech shorter than this inside a segment does not make it that speaker's.
MIN_OVERLAP = 0.3


def run(listen, args, **kw):
    """Runs pellomar-listen; returns (messages, stdout text, stderr text, exit status)."""
    done = subprocess.run([listen] + args, capture_output=True, text=True, **kw)
    messages = [json.loads(line) for line in done.stdout.splitlines()]
    return messages, done.stdout, done.stderr, done.returncode


def run_on_terminal(listen, args, **kw):
    """Runs pellomar-listen with a terminal as standard output; returns (stdout text, stderr
    text, exit status). Both must be UTF-8."""
    main, child = pty.openpty()
    with tempfile.TemporaryFile() as err:
        proc = subprocess.Popen([listen] + args, stdin=subprocess.DEVNULL, stdout=child,
                                stderr=err, **kw)
        os.close(child)
        chunks = []
        while True:
            try:
                chunk = os.read(main, 65536)
            except OSError:  # EIO: the program closed its side
                break
            if not chunk:
                break
            chunks.append(chunk)
        status = proc.wait()
        os.close(main)
        err.seek(0)
        stderr = err.read().decode("utf-8")
    # The terminal turns each line feed into a carriage return and a line feed.
    return b"".join(chunks).decode("utf-8").replace("\r\n", "\n"), stderr, status


def shape_errors(message):
    """What is wrong with one message's keys and value types; empty when nothing."""
    kind = message.get("type")
    if kind not in SHAPES:
        return [f"unknown type {kind!r}"]
    required, optional = SHAPES[kind]
    keys = set(message) - {"type"}
    errors = []
    if required - keys:
        errors.append(f"{kind}: missing {sorted(required - keys)}")
    if keys - required - optional:
        errors.append(f"{kind}: unexpected {sorted(keys - required - optional)}")
    number = (int, float)
    for key, value in message.items():
        if key in ("on", "enrolled") and not isinstance(value, bool):
            errors.append(f"{kind}.{key} is not a boolean")
        elif key in ("gate_ms", "asr_ms", "windows") and (
                not isinstance(value, int) or isinstance(value, bool)):
            errors.append(f"{kind}.{key} is not an integer")
        elif key in ("rms", "start", "duration", "score", "seconds", "needed", "learned") and (
                not isinstance(value, number) or isinstance(value, bool)):
            errors.append(f"{kind}.{key} is not a number")
        elif key == "text" and not isinstance(value, str):
            errors.append(f"{kind}.text is not a string")
        elif key == "spans" and not (isinstance(value, list) and all(
                isinstance(s, list) and len(s) == 2 and s[0] <= s[1] for s in value)):
            errors.append(f"{kind}.spans is not a list of [start, end] pairs")
    return errors


def results(messages):
    return [m for m in messages if m["type"] in ("heard", "rejected")]


def overlap(a0, a1, b0, b1):
    return max(0.0, min(a1, b1) - max(a0, b0))


def turns_in(result, turns):
    """The turns a result's segment holds at least MIN_OVERLAP seconds of."""
    s0 = result["start"]
    s1 = s0 + result["duration"]
    return [t for t in turns if overlap(s0, s1, t["start"], t["end"]) >= MIN_OVERLAP]


def classify(messages, turns):
    """Each result with its kind: "owner" (only the owner), "other" (no owner speech) or
    "mixed" (both), and the turns it holds."""
    out = []
    for r in results(messages):
        held = turns_in(r, turns)
        owners = [t["owner"] for t in held]
        kind = "mixed" if (any(owners) and not all(owners)) else (
            "owner" if owners and all(owners) else "other")
        out.append((r, kind, held))
    return out


def accuracy(messages, turns):
    """(owner segments accepted, owner segments, other segments rejected, other segments).
    A segment holding the owner and another voice counts as the owner's."""
    owner = accepted = other = rejected = 0
    for r, kind, _ in classify(messages, turns):
        if kind == "other":
            other += 1
            rejected += r["type"] == "rejected"
        else:
            owner += 1
            accepted += r["type"] == "heard"
    return accepted, owner, rejected, other


def speech_of(turns, owner):
    return sum(t["end"] - t["start"] for t in turns if t["owner"] == owner)


def kept_intervals(messages):
    """The owner spans of kept segments, in seconds of the file."""
    return [(r["start"] + a, r["start"] + b)
            for r in results(messages) if r["type"] == "heard" for a, b in r["spans"]]


def speech_in(intervals, turns, owner):
    """Seconds of the owner's (or the other voices') speech inside the intervals."""
    return sum(overlap(a, b, t["start"], t["end"])
               for t in turns if t["owner"] == owner for a, b in intervals)


def speech_kept(messages, turns):
    """(owner speech kept, visitor speech passed, owner speech inside any segment), each a
    share of that speech, counted from the first second."""
    kept = kept_intervals(messages)
    segments = [(r["start"], r["start"] + r["duration"]) for r in results(messages)]
    owner, visitor = speech_of(turns, True), speech_of(turns, False)
    return (speech_in(kept, turns, True) / owner, speech_in(kept, turns, False) / visitor,
            speech_in(segments, turns, True) / owner)
