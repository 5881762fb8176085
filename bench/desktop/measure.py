"""The figures bench/desktop/run prints; see there."""

import os
import statistics
import sys
import time

top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(top, "tests", "e2e", "desktop"))
import desktop as d  # noqa: E402

LAUNCHES = 5
IDLE_SECONDS = 10.0
TICKS = os.sysconf("SC_CLK_TCK")
PAGE = 4096


def tree(pid):
    return [pid] + d.descendants(pid)


def rss_kib(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/statm", encoding="ascii") as f:
                total += int(f.read().split()[1]) * PAGE // 1024
        except OSError:
            pass
    return total


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat", encoding="ascii") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / TICKS
        except (OSError, IndexError, ValueError):
            pass
    return total


def names(pids):
    found = []
    for pid in pids:
        try:
            with open(f"/proc/{pid}/comm", encoding="ascii") as f:
                found.append(f.read().strip())
        except OSError:
            pass
    return found


def launch(display, **env):
    home = d.Home(display)
    start = time.monotonic()
    app = d.App(home, **env)
    app.wait_type("native")
    return home, app, time.monotonic() - start


def main():
    display = d.Display()
    try:
        times = []
        for _ in range(LAUNCHES):
            home, app, seconds = launch(display)
            times.append(seconds)
            app.stop()
            home.remove()
        print(f"launch to the page's \"loaded\": median {statistics.median(times) * 1000:.0f} ms "
              f"(min {min(times) * 1000:.0f}, max {max(times) * 1000:.0f}, {LAUNCHES} fresh "
              "data folders)")

        home, app, _ = launch(display)
        app.wait_type("ready")
        time.sleep(2.0)
        pids = tree(app.pid)
        before, wall = cpu_seconds(pids), time.monotonic()
        time.sleep(IDLE_SECONDS)
        idle_cpu = (cpu_seconds(pids) - before) / (time.monotonic() - wall)
        idle_rss = rss_kib(tree(app.pid))
        print(f"idle: resident {idle_rss / 1024:.0f} MiB over {len(pids)} processes "
              f"({', '.join(names(pids))}); CPU {idle_cpu * 100:.2f} % of one core "
              f"over {IDLE_SECONDS:.0f} s")
        app.stop()
        home.remove()

        wav = os.path.join(d.AUDIO, "conversation-5min.wav")
        home = d.Home(display)
        app = d.App(home, PELLOMAR_FEED=wav)
        app.wait_type("native")
        peak, samples, start = 0, 0, time.monotonic()
        # The feed is done when the page has the results of the whole file: its last segment
        # closes on the second of silence the engine feeds after it.
        while True:
            peak = max(peak, rss_kib(tree(app.pid)))
            samples += 1
            page = app.page()
            if any(m.get("type") == "error" for m in page):
                raise SystemExit("feeding failed: " + str([m for m in page if m["type"] == "error"]))
            results = [m for m in page if m.get("type") in ("heard", "rejected")]
            if results and time.monotonic() - start > 1.0 and app_idle(app, len(results)):
                break
            time.sleep(0.05)
        print(f"feeding {os.path.basename(wav)}: peak resident {peak / 1024:.0f} MiB "
              f"({samples} samples, {len(results)} results in "
              f"{time.monotonic() - start:.1f} s)")
        app.stop()
        home.remove()
    finally:
        display.stop()


_last = {"count": -1, "since": 0.0}


def app_idle(app, count):
    """True once the result count has not moved for a second."""
    now = time.monotonic()
    if count != _last["count"]:
        _last.update(count=count, since=now)
        return False
    return now - _last["since"] > 1.0


if __name__ == "__main__":
    main()
