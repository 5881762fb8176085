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
    """A tar.bz2 laid out as the release's: one top folder, the model files and a few more.
    A member is a file's content or an entry made by `entry`; an absolute name stays as it is."""
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w:bz2") as tar:
        for name, data in members.items():
            name = name if name.startswith("/") else f"{ASR}/{name}"
            if isinstance(data, tarfile.TarInfo):
                data.name = name
                tar.addfile(data)
            else:
                info = tarfile.TarInfo(name)
                info.size = len(data)
                tar.addfile(info, io.BytesIO(data))
    return out.getvalue()


def entry(kind, target=""):
    """An archive member with no content: a link to target, a pipe..."""
    info = tarfile.TarInfo()
    info.type, info.linkname = kind, target
    return info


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

    def fetch(self, *args, expect=0, env=None, wrapper=(), timeout=120):
        with subprocess.Popen(
            [*wrapper, SCRIPT, *args], env={**self.env(), **(env or {})}, text=True,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True,
        ) as run:
            try:
                _, err = run.communicate(timeout=timeout)
            except subprocess.TimeoutExpired:
                # Its curl too, or it would hold the lock against the next run.
                os.killpg(run.pid, signal.SIGKILL)
                raise
        self.assertEqual(run.returncode, expect, err)
        return err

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

    def test_a_mirror_without_digests_is_held_to_the_known_ones(self):
        # The stand-in models are not the release's files: the known digests refuse them.
        before = self.previous()
        (self.www / "SHA256SUMS").unlink()
        shutil.rmtree(self.downloads())
        err = self.fetch(expect=1)
        self.assertIn("SHA256SUMS cannot be read", err)
        self.assertIn(".onnx is damaged: its SHA-256 is", err.splitlines()[-1])
        self.assertEqual(tree(self.models()), before)

    def test_an_archive_with_links_or_paths_out_of_the_folder_is_refused(self):
        outside = self.tmp / "outside"
        outside.mkdir()
        tokens = outside / "tokens.txt"
        shutil.copy(STANDIN / ASR / "tokens.txt", tokens)
        cases = [
            # (the member, what it is, what the error says of it)
            ("tokens.txt", entry(tarfile.SYMTYPE, str(tokens)), "is a symbolic link"),
            ("tokens.txt", entry(tarfile.LNKTYPE, str(tokens)), "is a hard link"),
            ("test_wavs/up", entry(tarfile.SYMTYPE, "../../.."), "is a symbolic link"),
            ("test_wavs/pipe", entry(tarfile.FIFOTYPE), "is not a file or a folder"),
            ("../../evil.txt", b"x", "leads out of the folder"),
            (str(outside / "evil.txt"), b"x", "is an absolute path"),
        ]
        before = self.previous()
        for name, data, error in cases:
            member = name if name.startswith("/") else f"{ASR}/{name}"
            with self.subTest(member=member, error=error):
                members = release_members()
                members[name] = data
                self.serve(ARCHIVE, archive(members))
                err = self.fetch(expect=1)
                self.assertIn(f"{member} {error}", err.splitlines()[-1])
                self.assertTrue(err.splitlines()[-1].startswith("fetch-models: "))
                self.assertEqual(tree(self.models()), before)
                self.assertNoLeftovers()
                self.assertEqual(list(outside.iterdir()), [tokens])
                self.assertFalse((self.downloads() / f"{ASR}.tar.bz2").exists())

    def test_no_room_to_unpack_keeps_the_download_for_the_next_run(self):
        before = self.previous()
        # What a run that stopped before unpacking leaves.
        for f in ("asr-models/silero_vad.onnx",
                  "speaker-recongition-models/nemo_en_titanet_small.onnx", ARCHIVE):
            shutil.copy(self.www / f, self.downloads())
        # A full file system needs privileges to make. A file size limit fails the same writes
        # in the same place: tar's, once a model file it unpacks outgrows the limit, with EFBIG
        # (SIGXFSZ ignored, as a full disk sends no signal). SHA256SUMS still fits under it.
        largest = max((STANDIN / ASR / f).stat().st_size for f in ASR_FILES)
        blocks = (largest - 1) // 1024  # ulimit -f counts blocks of 1024 bytes
        self.assertGreater(blocks * 1024, (self.www / "SHA256SUMS").stat().st_size)
        limit = ["bash", "-c", 'trap "" XFSZ; ulimit -f "$1"; shift; exec "$@"', "-", str(blocks)]
        self.log.write_text("")
        err = self.fetch(expect=1, wrapper=limit)
        last = err.splitlines()[-1]
        self.assertIn(f"fetch-models: not enough room in {self.models().parent}", last)
        self.assertRegex(last, r"the models need \d+\.\d MB there")
        self.assertNotIn("damaged", err)
        self.assertTrue((self.downloads() / f"{ASR}.tar.bz2").exists())
        self.assertEqual(tree(self.models()), before)
        self.assertNoLeftovers()

        err = self.fetch()
        self.assertIn(f"reusing the downloaded {ASR}.tar.bz2", err)
        self.assertEqual(self.archive_requests(), [])
        self.assertComplete(self.models())

    def test_a_server_that_stops_sending_is_given_up(self):
        half = len(self.good_archive) // 2
        cases = [
            # (the mode, the URL that stalls, how much of the archive is kept)
            ("SHA256SUMS: stall 0", "SHA256SUMS", None),
            (f"stall {half}", ARCHIVE, half),
        ]
        before = self.previous()
        part = self.downloads() / f"{ASR}.tar.bz2.part"
        for mode, path, kept in cases:
            with self.subTest(url=path):
                self.mode(mode)
                err = self.fetch(expect=1, env={"PELLOMAR_FETCH_STALL_SECONDS": "1"}, timeout=60)
                last = err.splitlines()[-1]
                self.assertTrue(last.startswith("fetch-models: "))
                self.assertIn(f"{self.base}/{path}", last)
                self.assertIn("the server stopped sending", last)
                self.assertEqual(tree(self.models()), before)
                self.assertNoLeftovers()
                if kept is not None:
                    self.assertIn("the partial download is kept", err)
                    self.assertEqual(part.stat().st_size, kept)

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
