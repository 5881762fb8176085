#!/usr/bin/env python3
"""What pellomar-listen decides on a conversation, without its timing: every event but the
milliseconds it took, then every gate.jsonl line but its time stamp. The usual mode's record is
kept as a fixture, so that a change that moves any decision, score or text shows.

usage: tests/e2e/listen_fixture.py BUILD OUT_DIR NAME...   (writes OUT_DIR/usual-NAME.jsonl;
       run it only when the usual mode is meant to change)
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

TIMING = {"gate_ms", "asr_ms"}


def record(listen, models, wav, extra_args=(), env=None):
    """The timing-free record of one run from nothing: a list of JSON texts."""
    data = tempfile.mkdtemp(prefix="pellomar-fixture-")
    try:
        done = subprocess.run([listen, *extra_args, "--models", models, "--data", data, wav],
                              capture_output=True, text=True, env=env)
        if done.returncode != 0:
            raise RuntimeError(f"pellomar-listen failed ({done.returncode}): {done.stderr}")
        lines = []
        for line in done.stdout.splitlines():
            event = json.loads(line)
            lines.append(json.dumps({k: v for k, v in event.items() if k not in TIMING}))
        with open(os.path.join(data, "gate.jsonl"), encoding="utf-8") as f:
            for line in f:
                entry = json.loads(line)
                del entry["t"]
                lines.append(json.dumps({"gate": entry}))
        return lines
    finally:
        shutil.rmtree(data)


def main():
    build, out, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    env = {k: v for k, v in os.environ.items() if not k.startswith("PELLOMAR_")}
    for name in names:
        lines = record(os.path.join(build, "bin", "pellomar-listen"),
                       os.path.join(build, "test-models"),
                       os.path.join(build, "test-audio", name + ".wav"), env=env)
        with open(os.path.join(out, f"usual-{name}.jsonl"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
