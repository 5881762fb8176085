"""The Debian package as a user gets it: what it holds and where, its control fields, lintian and
the desktop validators on it, the programs run from a plain unpacked copy with no library path
or other environment set up for them, and an install and purge that leave nothing behind.

Each ctest test runs one class. Environment: PELLOMAR_PACKAGE_DIR (the folder holding the one
.deb), PELLOMAR_TEST_MODELS, PELLOMAR_TEST_AUDIO.
"""

import glob
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

PACKAGE_DIR = os.environ.get("PELLOMAR_PACKAGE_DIR", "")
MODELS = os.environ.get("PELLOMAR_TEST_MODELS", "")
AUDIO = os.environ.get("PELLOMAR_TEST_AUDIO", "")
APP_ID = "org.pellomar.Pellomar"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
PROGRAMS = ("pellomar", "pellomar-mcp", "pellomar-listen")
VERSION = os.environ.get("PELLOMAR_VERSION", "")
BUNDLED = ("libsherpa-onnx-c-api.so", "libonnxruntime.so")


def the_package():
    debs = glob.glob(os.path.join(PACKAGE_DIR, "*.deb"))
    if len(debs) != 1:
        raise AssertionError(f"expected one package in {PACKAGE_DIR}, found {debs}")
    return debs[0]


def run(argv, **kw):
    return subprocess.run(argv, capture_output=True, text=True, timeout=300, **kw)


def unpack(test):
    """The package's files in a fresh folder, removed after the test."""
    root = tempfile.mkdtemp(prefix="pellomar-deb-")
    test.addCleanup(shutil.rmtree, root, ignore_errors=True)
    subprocess.run(["dpkg-deb", "-x", the_package(), root], check=True)
    return root


def bare_env(home):
    """Only a path and a throwaway home: no library path, nothing of the build's."""
    return {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_DATA_HOME": os.path.join(home, "data")}


def elf_files(root):
    found = []
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                if f.read(4) == b"\x7fELF":
                    found.append(path)
    return sorted(found)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


class Contents(unittest.TestCase):
    def test_the_layout(self):
        root = unpack(self)
        usr = os.path.join(root, "usr")
        self.assertEqual(sorted(os.listdir(root)), ["usr"])
        expected = [f"bin/{p}" for p in PROGRAMS + ("pellomar-fetch-models",)]
        expected += [f"lib/pellomar/{lib}" for lib in BUNDLED]
        expected += [
            "libexec/pellomar/pellomar-model-check",
            "share/pellomar/UI/index.html",
            "share/pellomar/mic/pellomar-microphone.conf",
            "share/pellomar/mic/install",
            "share/pipewire/pipewire.conf.d/pellomar-microphone.conf",
            f"share/applications/{APP_ID}.desktop",
            f"share/metainfo/{APP_ID}.metainfo.xml",
            f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
            "share/doc/pellomar/copyright",
            "share/doc/pellomar/changelog.gz",
        ]
        for path in expected:
            self.assertTrue(os.path.isfile(os.path.join(usr, path)), path)
        # The models folder is there for the downloader, and empty: no models ship.
        self.assertEqual(os.listdir(os.path.join(usr, "share/pellomar/Models")), [])
        for size in ICON_SIZES:
            icon = os.path.join(usr, f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
            self.assertEqual(png_size(icon), (size, size), icon)
        for program in PROGRAMS + ("pellomar-fetch-models",):
            self.assertTrue(os.access(os.path.join(usr, "bin", program), os.X_OK), program)

    def test_the_programs_find_the_bundled_libraries_relative_to_themselves(self):
        root = unpack(self)
        private = os.path.join(root, "usr/lib/pellomar")
        wanted = {"bin": "$ORIGIN/../lib/pellomar", "libexec": "$ORIGIN/../../lib/pellomar",
                  "lib": "$ORIGIN"}
        for path in elf_files(root):
            dynamic = run(["readelf", "-d", path]).stdout
            paths = [line.split("[", 1)[1].rstrip("]") for line in dynamic.splitlines()
                     if "(RUNPATH)" in line or "(RPATH)" in line]
            top = os.path.relpath(path, os.path.join(root, "usr")).split(os.sep)[0]
            self.assertEqual(paths, [wanted[top]], path)
            resolved = {}
            for line in run(["ldd", path], env={"PATH": "/usr/bin:/bin"}).stdout.splitlines():
                name, _, where = line.strip().partition(" => ")
                resolved[name] = where.rsplit(" (", 1)[0]
            self.assertEqual([n for n, w in resolved.items() if w == "not found"], [], path)
            for lib in set(BUNDLED) & set(resolved):
                self.assertEqual(os.path.realpath(resolved[lib]), os.path.join(private, lib), path)

    def test_the_control_fields(self):
        fields = run(["dpkg-deb", "-f", the_package()]).stdout
        control = dict(line.split(": ", 1) for line in fields.splitlines() if ": " in line)
        print("Depends:", control["Depends"])
        self.assertEqual(control["Package"], "pellomar")
        self.assertEqual(control["Architecture"], "amd64")
        depends = [d.split()[0] for d in control["Depends"].split(", ")]
        # From the libraries linked: the desktop's, the audio server's, the C++ runtime's.
        for package in ("libc6", "libstdc++6", "libwebkit2gtk-4.1-0", "libgtk-3-0", "libpulse0",
                        "libsoxr0", "libsndfile1"):
            self.assertIn(package, depends)
        # Nothing names the bundled libraries or the build: they come inside.
        self.assertFalse([d for d in depends if "sherpa" in d or "onnx" in d], depends)


class Validators(unittest.TestCase):
    def test_the_launcher_entry_and_the_metainfo_as_installed(self):
        root = unpack(self)
        share = os.path.join(root, "usr/share")
        checks = [
            ["desktop-file-validate", os.path.join(share, f"applications/{APP_ID}.desktop")],
            ["appstreamcli", "validate", "--no-net", "--pedantic",
             os.path.join(share, f"metainfo/{APP_ID}.metainfo.xml")],
            # The metainfo with the launcher entry and the icons it names.
            ["appstreamcli", "validate-tree", "--no-net", root],
        ]
        for argv in checks:
            result = run(argv)
            print("$", " ".join(os.path.basename(a) if a.startswith(root) else a for a in argv))
            print(result.stdout + result.stderr, end="")
            self.assertEqual(result.returncode, 0, argv)
            # desktop-file-validate prints nothing when all is well, hints included.
            if argv[0] == "desktop-file-validate":
                self.assertEqual(result.stdout + result.stderr, "")


class Lintian(unittest.TestCase):
    def test_no_errors(self):
        result = run(["lintian", "--fail-on", "error", "--display-info", "--show-overrides",
                      "--tag-display-limit", "0", the_package()])
        print(result.stdout + result.stderr, end="")
        self.assertEqual(result.returncode, 0)


class InstallPurge(unittest.TestCase):
    def test_an_install_and_a_purge_leave_nothing(self):
        root = tempfile.mkdtemp(prefix="pellomar-dpkg-")
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        admin = os.path.join(root, "var/lib/dpkg")
        for folder in ("updates", "info", "triggers"):
            os.makedirs(os.path.join(admin, folder))
        open(os.path.join(admin, "status"), "w").close()
        log = os.path.join(root, "dpkg.log")

        def dpkg(*args):
            # The private database knows no other package: the dependencies are not checked.
            result = run(["dpkg", f"--root={root}", f"--admindir={admin}", f"--log={log}",
                          "--force-depends", "--force-not-root", *args])
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            return result.stdout

        before = self.files(root)
        dpkg("--install", the_package())
        listed = dpkg("--listfiles", "pellomar").split()
        for path in ("/usr/bin/pellomar", "/usr/lib/pellomar/libonnxruntime.so",
                     "/usr/share/pipewire/pipewire.conf.d/pellomar-microphone.conf"):
            self.assertIn(path, listed)
            self.assertTrue(os.path.isfile(root + path), path)
        dpkg("--purge", "pellomar")
        left = self.files(root) - before
        left = {p for p in left if not p.startswith("var/lib/dpkg/") and p != "dpkg.log"}
        self.assertEqual(left, set())

    @staticmethod
    def files(root):
        found = set()
        for folder, dirs, files in os.walk(root):
            for name in dirs + files:
                found.add(os.path.relpath(os.path.join(folder, name), root))
        return found


class Unpacked(unittest.TestCase):
    def setUp(self):
        self.root = unpack(self)
        self.bin = os.path.join(self.root, "usr/bin")
        self.home = tempfile.mkdtemp(prefix="pellomar-home-")
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)

    def test_pellomar_mcp_answers_initialize_and_lists_its_tools(self):
        lines = [
            {"jsonrpc": "2.0", "id": 1, "method": "initialize",
             "params": {"protocolVersion": "2025-06-18", "capabilities": {},
                        "clientInfo": {"name": "package-test", "version": "1"}}},
            {"jsonrpc": "2.0", "method": "notifications/initialized"},
            {"jsonrpc": "2.0", "id": 2, "method": "tools/list"},
        ]
        result = run([os.path.join(self.bin, "pellomar-mcp")], env=bare_env(self.home),
                     input="".join(json.dumps(l) + "\n" for l in lines), cwd=self.home)
        self.assertEqual(result.returncode, 0, result.stderr)
        answers = {a["id"]: a for a in map(json.loads, result.stdout.splitlines())}
        self.assertEqual(answers[1]["result"]["serverInfo"]["name"], "pellomar")
        tools = [t["name"] for t in answers[2]["result"]["tools"]]
        self.assertIn("get_inbox", tools)

    def test_pellomar_listen_hears_a_clip_with_the_bundled_sherpa_onnx(self):
        data = os.path.join(self.home, "pellomar")
        clip = os.path.join(AUDIO, "voices", "flite-slt-0.wav")
        result = run([os.path.join(self.bin, "pellomar-listen"), "--json", "--models", MODELS,
                      "--data", data, clip], env=bare_env(self.home), cwd=self.home)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        events = [json.loads(l) for l in result.stdout.splitlines()]
        self.assertEqual(events[0]["type"], "ready", events[0])
        self.assertTrue(any(e.get("type") in ("heard", "rejected") for e in events), result.stdout)
        # The models were checked by the unpacked checker, whose verdicts are kept in the home.
        self.assertTrue(glob.glob(os.path.join(self.home, ".cache", "pellomar", "*.json")),
                        os.listdir(self.home))

    def test_every_program_prints_its_help_and_version_and_ends(self):
        programs = [os.path.join(self.bin, p) for p in PROGRAMS + ("pellomar-fetch-models",)]
        programs.append(os.path.join(self.root, "usr/libexec/pellomar/pellomar-model-check"))
        for program in programs:
            name = os.path.basename(program)
            for argument in ("--help", "--version"):
                with self.subTest(program=name, argument=argument):
                    # stdin stays open: pellomar-mcp must not wait for a request to answer.
                    proc = subprocess.Popen([program, argument], stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                            text=True, env=bare_env(self.home), cwd=self.home)
                    out, err = proc.communicate(timeout=20)
                    self.assertEqual((proc.returncode, err), (0, ""), out)
                    if argument == "--version":
                        self.assertEqual(out, f"{name} {VERSION}\n")
                    else:
                        self.assertTrue(out.startswith(f"usage: {name}"), out)
        # Installed, the help names the installed command, not the source tree's script.
        listen = run([os.path.join(self.bin, "pellomar-listen"), "--help"],
                     env=dict(bare_env(self.home), PATH=self.bin + ":/usr/bin:/bin"))
        self.assertIn("The models are fetched with: pellomar-fetch-models\n", listen.stdout)
        self.assertNotIn("scripts/", listen.stdout)

    def test_missing_models_say_how_to_fetch_them_whatever_is_missing(self):
        # The installed folder is there and empty, as the package ships it.
        installed = os.path.join(self.root, "usr/share/pellomar/Models")
        self.assertEqual(os.listdir(installed), [])
        user = os.path.join(self.home, "data", "pellomar", "Models")
        clip = os.path.join(AUDIO, "voices", "flite-slt-0.wav")
        env = dict(bare_env(self.home), PATH=self.bin + ":/usr/bin:/bin")
        partial = os.path.join(self.home, "partial")
        os.makedirs(partial)
        open(os.path.join(partial, "silero_vad.onnx"), "w").close()
        cases = [
            ("the empty installed folder", [],
             f"could not load the speech models: no speech models in {installed} (the installed folder; the user's models folder "
             f"{user} holds none either): give one with --models DIR, or fetch the models with "
             "pellomar-fetch-models"),
            ("a folder given that is not there", ["--models", os.path.join(self.home, "none")],
             f"no models folder at {self.home}/none (given with --models): give one with "
             f"--models DIR, or fetch the models with pellomar-fetch-models {self.home}/none"),
            ("a folder given with only the voice-activity model", ["--models", partial],
             f"could not load the speech models: the models folder {partial} lacks "
             "nemo_en_titanet_small.onnx and "
             "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8/ (given with --models): give one with "
             f"--models DIR, or fetch the models with pellomar-fetch-models {partial}"),
        ]
        for name, arguments, said in cases:
            with self.subTest(name):
                result = run([os.path.join(self.bin, "pellomar-listen"), *arguments, clip],
                             env=env, cwd=self.home)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertEqual(result.stderr, f"pellomar-listen: {said}\n")


class MicCopies(unittest.TestCase):
    """mic/install and mic/remove beside the package's own copy of the fragment, which every
    user's server loads: never a second copy, and a remove that says what stays."""

    def setUp(self):
        self.root = unpack(self)
        self.mic = os.path.join(self.root, "usr/share/pellomar/mic")
        self.package_copy = os.path.join(self.root, "usr/share/pipewire/pipewire.conf.d")
        self.home = tempfile.mkdtemp(prefix="pellomar-home-")
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        self.user_copy = os.path.join(self.home, "config/pipewire/pipewire.conf.d/pellomar-microphone.conf")

    def script(self, name, *args):
        env = dict(bare_env(self.home), XDG_CONFIG_HOME=os.path.join(self.home, "config"))
        result = run([os.path.join(self.mic, name), *args], env=env, cwd=self.home)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout

    def test_the_scripts_print_their_help_and_change_nothing(self):
        os.makedirs(os.path.dirname(self.user_copy))
        shutil.copy(os.path.join(self.mic, "pellomar-microphone.conf"), self.user_copy)
        for name in ("install", "remove"):
            for arguments in (["--help"], ["--restart", "--help"]):
                with self.subTest(name=name, arguments=arguments):
                    said = self.script(name, *arguments)
                    self.assertTrue(said.startswith(f"usage: {name}"), said)
                    # The second copy that a plain install or remove would take away stays.
                    self.assertTrue(os.path.exists(self.user_copy))

    def test_install_beside_the_package_copy_makes_no_second_one(self):
        said = self.script("install")
        self.assertIn(f"already installed for every user in {self.package_copy}", said)
        self.assertIn("systemctl --user restart pipewire pipewire-pulse", said)
        self.assertFalse(os.path.exists(self.user_copy))

    def test_install_takes_away_a_second_copy_made_before(self):
        os.makedirs(os.path.dirname(self.user_copy))
        shutil.copy(os.path.join(self.mic, "pellomar-microphone.conf"), self.user_copy)
        said = self.script("install")
        self.assertIn("the second copy in", said)
        self.assertFalse(os.path.exists(self.user_copy))

    def test_remove_says_the_package_copy_stays(self):
        for user_copy in (False, True):
            with self.subTest(user_copy=user_copy):
                if user_copy:
                    os.makedirs(os.path.dirname(self.user_copy), exist_ok=True)
                    shutil.copy(os.path.join(self.mic, "pellomar-microphone.conf"), self.user_copy)
                said = self.script("remove")
                self.assertNotIn("was not installed", said)
                self.assertIn(f"stays installed for every user in {self.package_copy}", said)
                self.assertEqual("removed from" in said, user_copy)
                self.assertFalse(os.path.exists(self.user_copy))

    def test_without_the_package_copy_the_user_copy_comes_and_goes(self):
        os.remove(os.path.join(self.package_copy, "pellomar-microphone.conf"))
        self.assertIn("installed in", self.script("install"))
        self.assertTrue(os.path.isfile(self.user_copy))
        self.assertIn("removed from", self.script("remove"))
        self.assertIn("was not installed", self.script("remove"))


if __name__ == "__main__":
    unittest.main()
