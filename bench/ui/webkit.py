"""The page in the real window, WebKitGTK under Xvfb: navigation start to "loaded" and to the
packet maker ready, the first phrase of a fresh window, then every phrase of the four tables
through the built packer. For each UI folder named; see bench/ui/run."""

import json
import os
import shutil
import statistics
import subprocess
import sys

top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(top, "tests", "e2e", "desktop"))
import desktop as d  # noqa: E402

LAUNCHES = 5


def script(*args):
    return subprocess.run(["node", os.path.join(top, "ui", "bench", "webkit-script.mjs"), *args],
                          check=True, capture_output=True, text=True).stdout


def run(display, ui, injected):
    home = d.Home(display)
    try:
        shutil.rmtree(home.ui)
        shutil.copytree(ui, home.ui)
        app = d.App(home, PELLOMAR_JS=injected)
        try:
            return app.wait_type("bench", timeout=600)
        finally:
            app.stop()
    finally:
        home.remove()


def figures(display, ui):
    print(f"\npage in {ui}, in WebKitGTK (the desktop window, under Xvfb)")
    first = script("--first")
    fresh = [run(display, ui, first) for _ in range(LAUNCHES)]
    median = lambda key: statistics.median(f[key] for f in fresh if f.get(key) is not None)
    print(f"  navigation start to \"loaded\" reaching the app ({LAUNCHES} fresh windows): "
          f"median {median('injectedAt'):.1f} ms (DOM interactive {median('interactive'):.1f} ms)")
    ready = [f["packerAt"] for f in fresh if f.get("packerAt") is not None]
    print("  navigation start to the packet maker ready (packer.js run): "
          + (f"median {statistics.median(ready):.1f} ms" if ready else "before \"loaded\" was seen"))
    print(f"  first phrase of a fresh window (goal at most 300 ms): median {median('first'):.1f} ms, "
          f"max {max(f['first'] for f in fresh):.1f} ms")
    f = run(display, ui, script())
    print(f"  phrase to packet ({f['runs']} runs): first {f['first']:.1f} ms; then median "
          f"{f['median']:.2f} ms (goal at most 10 ms), p95 {f['p95']:.2f} ms, max {f['max']:.1f} ms")
    print(f"  with the Spanish words fetched, \"Coche\" stays: {f['probe']}")
    s = f["slowest"]
    print(f"    slowest of the first round: {s['ms']:.1f} ms ({s['lang']}: {json.dumps(s['text'], ensure_ascii=False)})")


def main():
    display = d.Display()
    try:
        for ui in sys.argv[1:]:
            figures(display, os.path.abspath(ui))
    finally:
        display.stop()


if __name__ == "__main__":
    main()
