#!/usr/bin/python3
"""Writes the synthetic test audio (16 kHz mono, 16-bit PCM) into OUT:

  voices/<voice>-<i>.wav          held-out sentences of each test voice, at one level
  conversation.wav + .json        ~80 s: the owner ~70 % of the speech and louder, visitors
                                  between, one owner turn joined to a visitor's by 0.1 s
  conversation-5min.wav + .json   the same kind, about five minutes, for benchmarks
  conversation-visitor-first.wav + .json
                                  ~130 s: a visitor talks first for about 25 s, then the
                                  owner dominates
  conversation-joined.wav + .json ~110 s: every third owner turn joined to a visitor's
  conversation-louder-visitor.wav + .json
                                  ~120 s: one visitor 6 dB louder than the owner, who says
                                  more, but under twice as much
  live-gate.wav + .json           owner ~4 s, visitor ~3 s, owner ~4 s, short pauses
  enroll/owner-<i>.wav            owner clips of 2 to 4 s
  silence.wav, noise.wav          2 s of digital silence; 2 s of white noise at -60 dBFS

Each manifest lists every turn as {"speaker", "owner", "start", "end", "joined"} (seconds
of speech, without the synthesiser's own padding), plus "owner_voice" and "voices".
"""

import argparse
import json
import os
import shutil
import sys
from concurrent.futures import ThreadPoolExecutor

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import voices  # noqa: E402

RATE = voices.RATE
# Real rooms put the owner nearest the microphone.
OWNER_DB = -20.0
VISITOR_DB = -28.0
LEAD_IN = 0.5      # seconds of silence before the first turn
TAIL = 1.5         # and after the last, so the detector closes it
PAUSES = [1.1, 0.9, 1.4, 1.0, 1.2, 0.9, 1.6, 1.0]  # between turns; the detector needs 0.5
JOIN_GAP = 0.1     # inside a joined pair: too short for the detector to cut

# What the owner says: notes to self, the kind of thing the inbox is for.
OWNER_LINES = [
    "Note for tomorrow: call the plumber about the kitchen sink.",
    "Remind me to renew the car insurance before Friday.",
    "I need to finish the quarterly report and send it to Maria.",
    "Add oat milk, lemons and rye bread to the shopping list.",
    "The train to the conference leaves at seven forty in the morning.",
    "Idea for the garden: plant tomatoes along the south fence this spring.",
    "Book a table for four at the Italian place on Saturday night.",
    "Ask the bank why the transfer from last week has not arrived.",
    "Pick up the dry cleaning on the way home from work.",
    "The password for the guest network should be changed this month.",
    "Write back to the school about the trip in June.",
    "Check whether the warranty on the dishwasher is still valid.",
    "Move the dentist appointment to the first week of next month.",
    "Draft a short thank you note for the team after the launch.",
    "Look up train times to the coast for the long weekend.",
    "Buy a birthday present for Tom, maybe a good pair of gloves.",
    "The printer upstairs needs a new cartridge and some paper.",
    "Send the photos from the wedding to my aunt before Sunday.",
    "Find out how much it costs to repair the bicycle brakes.",
    "Tell the landlord that the heating in the bedroom is broken again.",
    "Start reading the book that Anna lent me last winter.",
    "Plan the menu for the dinner party on the twelfth.",
]

# What the people around the owner say.
VISITOR_LINES = [
    "Do you want a cup of coffee while you work on that?",
    "I saw your brother at the market this morning.",
    "The delivery van is parked right outside the front door.",
    "Could you help me carry these boxes down to the cellar?",
    "The football match starts at half past eight tonight.",
    "Have you seen my blue umbrella anywhere in the hall?",
    "I think it is going to rain for the rest of the afternoon.",
    "The neighbours are having a barbecue again this weekend.",
    "Dinner will be ready in about twenty minutes.",
    "Someone from the garage phoned while you were out.",
]

# Short owner lines for enrollment.
ENROLL_LINES = [
    "This is my voice, speaking clearly.",
    "Good morning, it is a bright day outside.",
    "Please keep only what I say.",
    "One more sentence to learn my voice.",
]

# The 80 s conversation, turn by turn: "O" the owner, a visitor's index otherwise.
# A "+" joins a turn to the next one by JOIN_GAP. The first 25 s or so is the owner's, so
# the election has a clear leader early.
CONVERSATION = ["O", "O", "O", "O", "O", "O", "0", "O", "1", "O", "O+", "0", "O", "2", "1",
                "O", "O", "2", "O", "0"]


# A visitor holds the floor for the first 25 s or so; the owner then says more than twice as
# much as that visitor, other visitors between.
VISITOR_FIRST = ["0"] * 9 + ["O", "O", "O", "1", "O", "O", "O", "O", "2", "O", "O", "O", "O",
                             "0", "O", "O", "O", "O", "1", "O", "O", "O", "O", "O"]

# Every third owner turn is joined to the visitor turn after it.
JOINED = ["O", "O", "O+", "0", "O", "O", "O+", "1", "O", "O", "O+", "2", "O", "O", "O+", "0",
          "O", "O", "O+", "1", "O", "O", "O+", "2", "O", "O", "O+", "0"]

# One visitor louder than the owner (at LOUD_DB), talking first and then about every other
# turn: the owner says more, but under twice as much, so loudness keeps that visitor ahead in
# a weighted election.
LOUDER_VISITOR = ["0", "0", "O", "O", "0", "O", "0", "O", "O", "0", "O", "1", "O", "0", "O",
                  "0", "O", "O", "0", "O", "2", "O", "0", "O", "0", "O", "O", "0", "O", "0",
                  "O"]
LOUD_DB = -14.0


def five_minute_script():
    """The same pattern, about five minutes long: mostly the owner, visitors in between,
    a joined pair in every round."""
    script = ["O", "O", "O", "O", "O", "O"]
    rounds = [["0", "O", "O", "1", "O", "O+", "2", "O", "1"],
              ["1", "O", "O", "O+", "0", "O", "2", "O", "0"]]
    for r in range(7):
        script += rounds[r % 2]
    return script


class Lines:
    """Hands out lines in order, wrapping round when a long script needs more."""

    def __init__(self, lines):
        self.lines, self.next = lines, 0

    def take(self):
        line = self.lines[self.next % len(self.lines)]
        self.next += 1
        return line


def speaker_of(token):
    return voices.OWNER_VOICE if token.rstrip("+") == "O" else voices.VISITOR_VOICES[int(token.rstrip("+"))]


def turn_audio(jobs, pairs):
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda p: voices.trim(voices.synthesize(*p)), pairs))


def conversation(script, jobs, loud=()):
    """Samples and manifest for a script of turns; the visitors in `loud` speak at LOUD_DB,
    and then every turn records its level as "db"."""
    owner_lines, visitor_lines = Lines(OWNER_LINES), Lines(VISITOR_LINES)
    pairs = []
    for token in script:
        voice = speaker_of(token)
        text = owner_lines.take() if voice == voices.OWNER_VOICE else visitor_lines.take()
        pairs.append((voice, text))
    clips = turn_audio(jobs, pairs)

    pieces, turns = [np.zeros(int(LEAD_IN * RATE), np.float32)], []
    t = LEAD_IN
    for i, (token, (voice, _), clip) in enumerate(zip(script, pairs, clips)):
        owner = voice == voices.OWNER_VOICE
        level = OWNER_DB if owner else (LOUD_DB if token.rstrip("+") in loud else VISITOR_DB)
        clip = voices.at_level(clip, level)
        joined = token.endswith("+") or (i > 0 and script[i - 1].endswith("+"))
        start = t
        pieces.append(clip)
        t += len(clip) / RATE
        turns.append({"speaker": voice, "owner": owner, "start": round(start, 4),
                      "end": round(t, 4), "joined": joined})
        if loud:
            turns[-1]["db"] = level
        if i + 1 < len(script):
            gap = JOIN_GAP if token.endswith("+") else PAUSES[i % len(PAUSES)]
        else:
            gap = TAIL
        n = int(round(gap * RATE))
        pieces.append(np.zeros(n, np.float32))
        t += n / RATE
    samples = np.concatenate(pieces)
    used = sorted({v for v, _ in pairs}, key=lambda v: (v != voices.OWNER_VOICE, v))
    manifest = {"owner_voice": voices.OWNER_VOICE, "voices": used,
                "duration": round(len(samples) / RATE, 4), "turns": turns}
    return samples, manifest


def check(script, manifest):
    """The properties the tests rely on; a change of sentences or voices must keep them."""
    turns = manifest["turns"]
    speech = sum(t["end"] - t["start"] for t in turns)
    owner = sum(t["end"] - t["start"] for t in turns if t["owner"])
    assert 0.62 <= owner / speech <= 0.8, f"owner share {owner / speech:.2f}"
    joined = [t for t in turns if t["joined"]]
    assert joined and all(t["end"] - t["start"] >= 2.0 for t in joined), "joined turns too short"
    first = [t for t in turns if t["start"] < 25.0]
    first_owner = sum(t["end"] - t["start"] for t in first if t["owner"])
    first_all = sum(t["end"] - t["start"] for t in first)
    assert first_owner / first_all >= 0.85, "the start is not mostly the owner"
    for token, a, b in zip(script, turns, turns[1:]):
        gap = b["start"] - a["end"]
        if token.endswith("+"):
            assert gap <= 0.15 and a["owner"] != b["owner"], f"join at {a['end']}"
        else:
            assert gap >= 0.8, f"gap of {gap:.2f} s at {a['end']}"
    assert all(t["end"] - t["start"] < 15.0 for t in turns)


def speech_of(turns, who):
    return sum(t["end"] - t["start"] for t in turns if who(t))


def check_gaps(script, turns):
    for token, a, b in zip(script, turns, turns[1:]):
        gap = b["start"] - a["end"]
        if token.endswith("+"):
            assert gap <= 0.15 and a["owner"] != b["owner"], f"join at {a['end']}"
        else:
            assert gap >= 0.8, f"gap of {gap:.2f} s at {a['end']}"


def check_visitor_first(script, manifest):
    turns = manifest["turns"]
    check_gaps(script, turns)
    lead = turns[:9]
    assert all(not t["owner"] for t in lead) and 22.0 <= speech_of(lead, lambda t: True) <= 30.0
    owner = speech_of(turns, lambda t: t["owner"])
    visitor = speech_of(turns, lambda t: t["speaker"] == voices.VISITOR_VOICES[0])
    assert owner >= 2.2 * visitor, f"owner {owner:.1f} s, first visitor {visitor:.1f} s"


def check_joined(script, manifest):
    turns = manifest["turns"]
    check_gaps(script, turns)
    joined_owner = [t for t in turns if t["joined"] and t["owner"]]
    assert len(joined_owner) == sum(1 for t in script if t == "O+")
    assert all(t["end"] - t["start"] >= 1.5 for t in turns if t["joined"])


def check_louder_visitor(script, manifest):
    turns = manifest["turns"]
    check_gaps(script, turns)
    owner = speech_of(turns, lambda t: t["owner"])
    loud = speech_of(turns, lambda t: t["db"] == LOUD_DB)
    # More than the loud visitor, under twice as much: a dominance of 2 by plain speech is
    # never reached, and loudness weighs the visitor ahead.
    assert 1.4 * loud <= owner < 2.0 * loud, f"owner {owner:.1f} s, loud visitor {loud:.1f} s"


def write_json(path, value):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def live_gate(jobs):
    """Owner, visitor, owner: each one sentence chosen for its length, 0.4 s apart."""
    candidates = [(voices.OWNER_VOICE, line) for line in OWNER_LINES[:8]]
    candidates += [(voices.VISITOR_VOICES[0], line) for line in VISITOR_LINES]
    clips = turn_audio(jobs, candidates)
    owner = [(abs(len(c) / RATE - 4.0), i) for i, c in enumerate(clips[:8])]
    visitor = [(abs(len(c) / RATE - 3.0), i) for i, c in enumerate(clips[8:], 8)]
    first, second = [i for _, i in sorted(owner)[:2]]
    order = [first, min(visitor)[1], second]
    pieces, turns, t = [np.zeros(int(LEAD_IN * RATE), np.float32)], [], LEAD_IN
    for k, i in enumerate(order):
        voice = candidates[i][0]
        is_owner = voice == voices.OWNER_VOICE
        clip = voices.at_level(clips[i], OWNER_DB if is_owner else VISITOR_DB)
        pieces.append(clip)
        turns.append({"speaker": voice, "owner": is_owner, "start": round(t, 4),
                      "end": round(t + len(clip) / RATE, 4), "joined": False})
        t += len(clip) / RATE
        n = int(round((0.4 if k < 2 else TAIL) * RATE))
        pieces.append(np.zeros(n, np.float32))
        t += n / RATE
    samples = np.concatenate(pieces)
    return samples, {"owner_voice": voices.OWNER_VOICE,
                     "voices": [voices.OWNER_VOICE, voices.VISITOR_VOICES[0]],
                     "duration": round(len(samples) / RATE, 4), "turns": turns}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    partial = out + ".partial"
    shutil.rmtree(partial, ignore_errors=True)
    os.makedirs(partial)

    held_out = voices.TEST_SENTENCES[:5]
    pairs = [(v, s) for v in voices.TEST_VOICES for s in held_out]
    for k, clip in enumerate(turn_audio(args.jobs, pairs)):
        voice, i = pairs[k][0], k % len(held_out)
        voices.write_wav(os.path.join(partial, "voices", f"{voices.file_name(voice)}-{i}.wav"),
                         voices.at_level(clip, OWNER_DB))

    for name, script in (("conversation", CONVERSATION),
                         ("conversation-5min", five_minute_script())):
        samples, manifest = conversation(script, args.jobs)
        check(script, manifest)
        voices.write_wav(os.path.join(partial, f"{name}.wav"), samples)
        write_json(os.path.join(partial, f"{name}.json"), manifest)

    for name, script, loud, checked in (
            ("conversation-visitor-first", VISITOR_FIRST, (), check_visitor_first),
            ("conversation-joined", JOINED, (), check_joined),
            ("conversation-louder-visitor", LOUDER_VISITOR, ("0",), check_louder_visitor)):
        samples, manifest = conversation(script, args.jobs, loud)
        checked(script, manifest)
        voices.write_wav(os.path.join(partial, f"{name}.wav"), samples)
        write_json(os.path.join(partial, f"{name}.json"), manifest)

    samples, manifest = live_gate(args.jobs)
    voices.write_wav(os.path.join(partial, "live-gate.wav"), samples)
    write_json(os.path.join(partial, "live-gate.json"), manifest)

    enroll = turn_audio(args.jobs, [(voices.OWNER_VOICE, line) for line in ENROLL_LINES])
    for i, clip in enumerate(enroll):
        assert 2.0 <= len(clip) / RATE <= 4.0, f"enroll clip {i}: {len(clip) / RATE:.2f} s"
        voices.write_wav(os.path.join(partial, "enroll", f"owner-{i}.wav"),
                         voices.at_level(clip, OWNER_DB))

    voices.write_wav(os.path.join(partial, "silence.wav"), np.zeros(2 * RATE, np.float32))
    noise = np.random.RandomState(7).standard_normal(2 * RATE).astype(np.float32) * 0.001
    voices.write_wav(os.path.join(partial, "noise.wav"), noise)

    shutil.rmtree(out, ignore_errors=True)
    os.rename(partial, out)


if __name__ == "__main__":
    main()
