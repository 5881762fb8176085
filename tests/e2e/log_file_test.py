"""The log file of pellomar-listen --mic, the real program with no audio server to reach: the
error it showed is kept in $XDG_STATE_HOME/pellomar/pellomar.log, nothing it heard is, and a
log at its bound moves aside to pellomar.log.1 rather than grow.

Environment: PELLOMAR_LISTEN, PELLOMAR_TEST_MODELS.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

LISTEN = os.environ.get("PELLOMAR_LISTEN", "")
MODELS = os.environ.get("PELLOMAR_TEST_MODELS", "")
LIMIT = 1 << 20


class ListenLog(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="pellomar-log-")
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        self.runtime = os.path.join(self.home, "run")
        os.makedirs(self.runtime, mode=0o700)
        self.state = os.path.join(self.home, "state")
        self.log = os.path.join(self.state, "pellomar", "pellomar.log")

    def listen_until_the_error(self):
        env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
               "XDG_STATE_HOME": self.state, "XDG_DATA_HOME": os.path.join(self.home, "data"),
               "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
               # No server there: capture fails, which is what the log must keep.
               "PULSE_SERVER": "unix:" + os.path.join(self.runtime, "no-server")}
        proc = subprocess.Popen([LISTEN, "--json", "--mic", "--models", MODELS], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        lines = []
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            line = proc.stdout.readline()
            if not line:
                break
            lines.append(line)
            if '"type":"error"' in line:
                break
        proc.send_signal(signal.SIGTERM)
        out, err = proc.communicate(timeout=60)
        self.assertEqual(proc.returncode, 0, "".join(lines) + out + err)
        errors = [l for l in lines if '"type":"error"' in l]
        self.assertTrue(errors, "".join(lines) + err)
        return errors

    def test_the_error_shown_is_kept_in_the_log(self):
        self.listen_until_the_error()
        with open(self.log) as f:
            logged = f.read().splitlines()
        self.assertTrue(logged)
        for line in logged:
            self.assertRegex(line, r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ pellomar-listen (warning|error): ")
        self.assertTrue(any(" error: no access to the microphone" in l for l in logged), logged)
        self.assertEqual(os.stat(self.log).st_mode & 0o777, 0o600)

    def test_a_full_log_moves_aside_instead_of_growing(self):
        os.makedirs(os.path.dirname(self.log), mode=0o700)
        old = "2026-01-01T00:00:00Z pellomar warning: an old line\n"
        with open(self.log, "w") as f:
            f.write(old * ((LIMIT - 10) // len(old)))
        before = os.path.getsize(self.log)
        self.listen_until_the_error()
        self.assertEqual(os.path.getsize(self.log + ".1"), before)
        self.assertLess(os.path.getsize(self.log), 4096)
        with open(self.log) as f:
            self.assertIn("no access to the microphone", f.read())


if __name__ == "__main__":
    unittest.main()
