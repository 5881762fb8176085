"""The desktop app from the unpacked Debian package under Xvfb, on the private session bus this
test runs on (dbus-run-session): with an empty data folder, no models and no development root,
it finds its own page in usr/share/pellomar/UI and shows it, with the error that the models
could not be loaded. A snapshot of the window is kept in PELLOMAR_PACKAGE_DIR.

Environment: PELLOMAR_PACKAGE_DIR and those of tests/e2e/desktop/desktop.py, whose classes run
the display and the app.
"""

import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e",
                                "desktop"))
import desktop as d  # noqa: E402

PACKAGE_DIR = os.environ.get("PELLOMAR_PACKAGE_DIR", "")

# Runs in the page after it has loaded: reports what it shows, a few times a second, until the
# test has seen enough. Add here what a further check needs to read from the page.
REPORT = """
(() => {
  const text = (id) => { const e = document.getElementById(id); return e ? e.textContent : null; };
  const shown = (id) => { const e = document.getElementById(id); return !!e && !e.hidden; };
  let n = 0;
  const report = () => {
    console.log('page: ' + JSON.stringify({
      type: 'shown', href: location.href, title: document.title,
      status: text('status-line'), error: shown('error') ? text('error-text') : null,
      detail: shown('error-detail') ? text('error-detail') : null,
      hint: shown('error-hint') ? text('error-hint') : null,
      command: shown('error-command-row') ? text('error-command') : null,
      tabs: [...document.querySelectorAll('[role=tab]')].map((t) => t.id),
    }));
    if (++n < 100) setTimeout(report, 200);
  };
  report();
})();
"""


class PackagedApp(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        debs = glob.glob(os.path.join(PACKAGE_DIR, "*.deb"))
        assert len(debs) == 1, debs
        cls.root = tempfile.mkdtemp(prefix="pellomar-deb-")
        subprocess.run(["dpkg-deb", "-x", debs[0], cls.root], check=True)
        cls.display = d.Display()

    @classmethod
    def tearDownClass(cls):
        cls.display.stop()
        shutil.rmtree(cls.root, ignore_errors=True)

    def setUp(self):
        self.home = d.Home(self.display)
        self.addCleanup(self.home.remove)
        self.shot = os.path.join(PACKAGE_DIR, "packaged-app.png")
        if os.path.exists(self.shot):
            os.remove(self.shot)
        # No development root and no library path: the program finds everything from where
        # it is, as it does when installed.
        self.app = d.App(self.home, program=os.path.join(self.root, "usr/bin/pellomar"),
                         PELLOMAR_ROOT=None, LD_LIBRARY_PATH=None, PELLOMAR_JS=REPORT,
                         PELLOMAR_SNAPSHOT=self.shot)
        self.addCleanup(self.stop)

    def stop(self):
        self.assertEqual(self.app.stop(), [], "processes that did not end with the app")

    def models_missing_hint(self, page):
        """What the page tells a user of the package whose models are not there yet: the
        installed fetch command, here by its full path as the unpacked bin/ is not on PATH."""
        self.assertTrue(page["hint"], page)
        self.assertEqual(os.path.realpath(page["command"]),
                         os.path.realpath(os.path.join(self.root, "usr/bin/pellomar-fetch-models")))

    def wait_shown(self, check, what):
        return self.app.wait_page(lambda m: m.get("type") == "shown" and check(m), what)

    def test_the_page_loads_from_the_package_and_says_the_models_are_missing(self):
        page = self.wait_shown(lambda m: m["error"] and m["command"], "the page showing an error")
        self.assertEqual(page["href"], "pellomar://app/index.html")
        self.assertEqual(page["title"], "pellomar")
        self.assertEqual(page["tabs"], ["tab-listen", "tab-inbox", "tab-agents", "tab-settings"])
        print("page:", json.dumps(page))
        self.assertIn("speech models", page["error"], page)
        # Looked for beside the program, in the package's own empty folder, not in the build.
        self.assertIn(os.path.join(self.root, "usr/share/pellomar/Models", ""), page["detail"])
        self.models_missing_hint(page)
        d.wait_until(lambda: os.path.exists(self.shot) and os.path.getsize(self.shot) > 1000,
                     "the window's snapshot")
        with open(self.shot, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    unittest.main()
