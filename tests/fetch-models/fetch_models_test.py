"""scripts/fetch-models against a stand-in release server on the loopback address, serving the
stand-in models laid out as the real releases are: the download, its resumption, the checks,
and that no run, broken or interrupted, leaves a half-written models folder.

Environment: PELLOMAR_FETCH_MODELS (the script), PELLOMAR_TEST_MODELS (the stand-in models),
PELLOMAR_MODEL_CHECK (the model checker).
"""

import hashlib
import io
import os
import shutil
import signal
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest
from pathlib import Path

SCRIPT = os.environ["PELLOMAR_FETCH_MODELS"]
STANDIN = Path(os.environ["PELLOMAR_TEST_MODELS"])
CHECK = os.environ["PELLOMAR_MODEL_CHECK"]
SERVER = Path(__file__).with_name("release_server.py")
ASR = "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8"
ASR_FILES = ["encoder.int8.onnx", "decoder.int8.onnx", "joiner.int8.onnx", "tokens.txt"]
ARCHIVE = f"asr-models/{ASR}.tar.bz2"
MODEL_FILES = ["silero_vad.onnx", "nemo_en_titanet_small.onnx"] + [f"{ASR}/{f}" for f in ASR_FILES]


def archive(members):
    """A tar.bz2 laid out as the release's: one top folder, the model files and a few more."""
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w:bz2") as tar:
        for name, data in members.items():
            info = tarfile.TarInfo(f"{ASR}/{name}")
            info.size = len(data)
            tar.addfile(info, io.BytesIO(data))
    return out.getvalue()


def release_members():
    members = {f: (STANDIN / ASR / f).read_bytes() for f in ASR_FILES}
    # Sound that does not compress, so that the archive is big enough to be cut partway.
    members["test_wavs/0.wav"] = os.urandom(1 << 20)
    members["README.md"] = b"stand-in\n"
    return members


def tree(folder):
    """Every file below the folder with its content's digest."""
    return {
        str(p.relative_to(folder)): hashlib.sha256(p.read_bytes()).hexdigest()
        for p in sorted(Path(folder).rglob("*"))
        if p.is_file()
    }


class FetchModelsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = Path(tempfile.mkdtemp(prefix="fetch-models-test-"))
        cls.www = cls.tmp / "www"
        cls.good_archive = archive(release_members())
        port_file = cls.tmp / "port"
        cls.log = cls.tmp / "requests.log"
        cls.www.mkdir()
        cls.server = subprocess.Popen(
            [sys.executable, "-B", str(SERVER), str(cls.www), str(port_file), str(cls.log)]
        )
        deadline = time.monotonic() + 10
        while not port_file.exists():
            if time.monotonic() > deadline or cls.server.poll() is not None:
                raise RuntimeError("the release server did not start")
            time.sleep(0.02)
        cls.base = f"http://127.0.0.1:{port_file.read_text()}"

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(timeout=10)
        shutil.rmtree(cls.tmp)

    def setUp(self):
        # A fresh home, and the release as published, digests included.
        self.home = self.tmp / f"home-{self.id().rsplit('.', 1)[1]}"
        self.home.mkdir()
        shutil.rmtree(self.www)
        (self.www / "asr-models").mkdir(parents=True)
        (self.www / "speaker-recongition-models").mkdir()
        shutil.copy(STANDIN / "silero_vad.onnx", self.www / "asr-models")
        shutil.copy(STANDIN / "nemo_en_titanet_small.onnx", self.www / "speaker-recongition-models")
        self.serve(ARCHIVE, self.good_archive)
        self.mode("")
        self.log.write_text("")

    def serve(self, path, data, listed=None):
        """Serves data at path; SHA256SUMS lists the digest of `listed` for it (by default of
        data itself, none when False)."""
        (self.www / path).write_bytes(data)
        lines = []
        for p in sorted(self.www.rglob("*")):
            rel = str(p.relative_to(self.www))
            if not p.is_file() or rel.startswith(".") or rel == "SHA256SUMS":
                continue
            content = p.read_bytes() if rel != path or listed is None else listed
            if content is not False:
                lines.append(f"{hashlib.sha256(content).hexdigest()}  {rel}\n")
        (self.www / "SHA256SUMS").write_text("".join(lines))

    def mode(self, text):
        (self.www / ".mode").write_text(text)

    def env(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "PELLOMAR_"))}
        env.update(HOME=str(self.home), PELLOMAR_MODELS_URL=self.base, PELLOMAR_MODEL_CHECK=CHECK)
        return env

    def models(self):
        return self.home / ".local/share/pellomar/Models"

    def downloads(self):
        return self.home / ".cache/pellomar/downloads"

    def fetch(self, *args, expect=0):
        run = subprocess.run(
            [SCRIPT, *args], env=self.env(), capture_output=True, text=True, timeout=120
        )
        self.assertEqual(run.returncode, expect, run.stderr)
        return run.stderr

    def assertComplete(self, folder):
        got = tree(folder)
        self.assertEqual(sorted(got), sorted(MODEL_FILES))
        for f in MODEL_FILES:
            self.assertEqual(got[f], hashlib.sha256((STANDIN / f).read_bytes()).hexdigest(), f)

    def assertNoLeftovers(self):
        self.assertEqual(
            sorted(p.name for p in self.models().parent.iterdir()), ["Models"], "staging left"
        )

    def previous(self):
        """A models folder from an earlier run, with a mark to tell it from a new one."""
        self.fetch()
        (self.models() / "earlier").write_text("the earlier folder\n")
        return tree(self.models())

    def archive_requests(self):
        return [line.split(" ", 1)[1].strip() for line in self.log.read_text().splitlines()
                if line.startswith(f"/{ARCHIVE} ")]

    def test_fetches_into_the_users_folder_and_replaces_an_earlier_one(self):
        err = self.fetch()
        self.assertComplete(self.models())
        self.assertIn(f"models are in {self.models()}", err)
        # The data folder holds the inbox too: private when this made it.
        self.assertEqual(self.models().parent.stat().st_mode & 0o777, 0o700)
        self.assertEqual(list(self.downloads().iterdir()), [self.downloads() / ".lock"])
        self.assertNoLeftovers()

        # Again, over the first: the new folder replaces it whole.
        (self.models() / "earlier").write_text("x")
        self.fetch()
        self.assertComplete(self.models())
        self.assertNoLeftovers()

        # An explicit folder wins over the user's.
        other = self.home / "elsewhere" / "M"
        self.fetch(str(other))
        self.assertComplete(other)

    def test_a_broken_download_continues_on_the_next_run(self):
        before = self.previous()
        half = len(self.good_archive) // 2
        self.mode(f"cut {half}")
        err = self.fetch(expect=1)
        self.assertIn("the partial download is kept", err)
        self.assertEqual(tree(self.models()), before)
        self.assertNoLeftovers()
        part = self.downloads() / f"{ASR}.tar.bz2.part"
        self.assertEqual(part.stat().st_size, half)

        self.mode("")
        self.log.write_text("")
        err = self.fetch()
        self.assertIn(f"continuing {ASR}.tar.bz2 from byte {half}", err)
        self.assertEqual(self.archive_requests(), [f"bytes={half}-"])
        # The files done before the break were not fetched again.
        self.assertIn("reusing the downloaded silero_vad.onnx", err)
        self.assertComplete(self.models())
        self.assertFalse(part.exists())

    def test_a_server_that_ignores_the_range_gets_the_whole_file_again(self):
        self.mode(f"cut {len(self.good_archive) // 3}")
        self.fetch(expect=1)
        self.mode("no-range")
        self.log.write_text("")
        err = self.fetch()
        self.assertIn("downloading it again", err)
        self.assertEqual(self.archive_requests()[-1], "-")
        self.assertComplete(self.models())

    def test_a_damaged_download_is_refused_and_the_earlier_folder_kept(self):
        members = release_members()
        del members["joiner.int8.onnx"]
        bad_tokens = release_members()
        bad_tokens["tokens.txt"] = b"<blk> 0\na 1\n"
        cases = [
            # (what is served, whether SHA256SUMS lists it, the error)
            (self.good_archive[:-100], self.good_archive, "its SHA-256 is"),
            (self.good_archive[:-100], False, "it is not a whole bzip2 file"),
            (b"BZh9" + os.urandom(5000), False, "it is not a whole bzip2 file"),
            (archive(members), None, f"{ASR}/joiner.int8.onnx is not in it"),
            (archive(bad_tokens), None, "the blank token is not the last"),
        ]
        before = self.previous()
        for data, listed, error in cases:
            with self.subTest(error=error, digest=listed is not False):
                self.serve(ARCHIVE, data, listed)
                err = self.fetch(expect=1)
                # One line says what was wrong.
                self.assertIn(error, err.splitlines()[-1])
                self.assertTrue(err.splitlines()[-1].startswith("fetch-models: "))
                self.assertEqual(tree(self.models()), before)
                self.assertNoLeftovers()

        # A model that does not load: the speaker model in the voice-activity model's place.
        # The earlier runs' complete downloads go, or this would reuse them.
        shutil.rmtree(self.downloads())
        self.serve(ARCHIVE, self.good_archive)
        self.serve("asr-models/silero_vad.onnx", (STANDIN / "nemo_en_titanet_small.onnx").read_bytes())
        err = self.fetch(expect=1)
        self.assertIn("silero_vad.onnx does not load", err)
        self.assertEqual(tree(self.models()), before)

    def test_an_interrupted_run_leaves_the_earlier_folder(self):
        before = self.previous()
        self.mode("slow")
        part = self.downloads() / f"{ASR}.tar.bz2.part"
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGKILL):
            with self.subTest(signal=sig.name):
                run = subprocess.Popen([SCRIPT], env=self.env(), stderr=subprocess.PIPE,
                                       start_new_session=True)
                try:
                    deadline = time.monotonic() + 30
                    while not (part.exists() and part.stat().st_size > 0):
                        self.assertLess(time.monotonic(), deadline, "no download began")
                        time.sleep(0.02)
                    os.kill(run.pid, sig)
                    run.wait(timeout=10)
                finally:
                    # After a SIGKILL its curl is still running: the run's own group goes.
                    try:
                        os.killpg(run.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                    run.stderr.close()
                self.assertNotEqual(run.returncode, 0)
                self.assertEqual(tree(self.models()), before)
                if sig != signal.SIGKILL:
                    self.assertNoLeftovers()
        # The next run clears what the killed one left, and continues its download.
        self.mode("")
        self.fetch()
        self.assertComplete(self.models())
        self.assertNoLeftovers()

    def test_a_swap_killed_halfway_is_undone_by_the_next_run(self):
        # Killed outright between the swap's two renames: the earlier folder is only aside.
        before = self.previous()
        self.models().rename(self.models().parent / ".Models.old-Xy12ab")
        self.serve(ARCHIVE, b"not an archive", listed=False)
        self.fetch(expect=1)
        self.assertEqual(tree(self.models()), before)
        self.assertNoLeftovers()


if __name__ == "__main__":
    unittest.main()
