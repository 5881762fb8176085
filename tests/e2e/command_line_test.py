"""Every program's --help and --version from the build tree, the virtual microphone's scripts'
--help, and pellomar-listen's account of missing models: the folder, all of its files or some
of them.

Environment: PELLOMAR_BIN (the build's bin folder), PELLOMAR_VERSION (the project's),
PELLOMAR_TEST_MODELS, PELLOMAR_TEST_AUDIO, PELLOMAR_SOURCE_DIR.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

BIN = os.environ.get("PELLOMAR_BIN", "")
VERSION = os.environ.get("PELLOMAR_VERSION", "")
MODELS = os.environ.get("PELLOMAR_TEST_MODELS", "")
AUDIO = os.environ.get("PELLOMAR_TEST_AUDIO", "")
SOURCE = os.environ.get("PELLOMAR_SOURCE_DIR", "")

PROGRAMS = ("pellomar", "pellomar-listen", "pellomar-mcp", "pellomar-fetch-models",
            "pellomar-model-check")


def bare_env(home):
    # No display and no session: --help must not start the app to print.
    return {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CACHE_HOME": os.path.join(home, "cache"), "XDG_STATE_HOME": os.path.join(home, "state")}


def ask(argv, env):
    # stdin stays open: pellomar-mcp must answer --help without waiting for a request.
    proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, env=env)
    try:
        out, err = proc.communicate(timeout=20)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        raise AssertionError(f"{argv} did not end by itself")
    return proc.returncode, out, err


def check_help_and_version(test, bin_folder, version, env):
    for program in PROGRAMS:
        for argument in ("--help", "--version"):
            with test.subTest(program=program, argument=argument):
                path = os.path.join(bin_folder, program)
                status, out, err = ask([path, argument], env)
                test.assertEqual(status, 0, out + err)
                test.assertEqual(err, "")
                if argument == "--version":
                    test.assertEqual(out, f"{program} {version}\n")
                else:
                    test.assertTrue(out.startswith(f"usage: {program}"), out)
                    test.assertIn("--version", out)


def models_cases(root):
    """(name, folder as given or None for the default, files it holds, what the error says)"""
    every = ["silero_vad.onnx", "nemo_en_titanet_small.onnx"] + [
        "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8/" + f
        for f in ("encoder.int8.onnx", "decoder.int8.onnx", "joiner.int8.onnx", "tokens.txt")]
    missing = os.path.join(root, "missing")
    empty = os.path.join(root, "empty")
    partial = os.path.join(root, "partial")
    most = os.path.join(root, "most")
    return [
        ("missing folder", missing, None, f"no models folder at {missing} (given with --models)"),
        ("empty folder", empty, [],
         f"could not load the speech models: no speech models in {empty} (given with --models)"),
        ("only the voice-activity model", partial, every[:1],
         f"could not load the speech models: the models folder {partial} lacks "
         "nemo_en_titanet_small.onnx and "
         "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8/ (given with --models)"),
        ("one recognizer file missing", most, every[:-1],
         f"could not load the speech models: the models folder {most} lacks sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8/tokens.txt "
         "(given with --models)"),
    ]


def check_missing_models(test, listen, fetch, env, root):
    clip = os.path.join(AUDIO, "voices", "flite-slt-0.wav")
    for name, folder, files, said in models_cases(root):
        with test.subTest(name):
            if files is not None:
                os.makedirs(folder, exist_ok=True)
                for f in files:
                    os.makedirs(os.path.dirname(os.path.join(folder, f)), exist_ok=True)
                    open(os.path.join(folder, f), "w").close()
            status, out, err = ask([listen, "--json", "--models", folder, clip], env)
            test.assertEqual(status, 2, out + err)
            test.assertIn(said, out)
            test.assertIn(f"give one with --models DIR, or fetch the models with {fetch} {folder}",
                          out)


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="pellomar-cli-")
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)

    def test_every_program_prints_its_help_and_version_and_ends(self):
        check_help_and_version(self, BIN, VERSION, bare_env(self.home))

    def test_missing_models_name_the_folder_and_the_script_that_fetches_them(self):
        fetch = os.path.join(SOURCE, "scripts", "fetch-models")
        check_missing_models(self, os.path.join(BIN, "pellomar-listen"), fetch,
                             bare_env(self.home), self.home)

    def test_the_listen_help_names_the_fetch_command_of_where_it_runs(self):
        _, out, _ = ask([os.path.join(BIN, "pellomar-listen"), "--help"], bare_env(self.home))
        self.assertIn("The models are fetched with: " + os.path.join(SOURCE, "scripts", "fetch-models"),
                      out)
        self.assertNotIn("scripts/fetch-models DIR", out)

    def test_the_microphone_scripts_print_their_help_and_change_nothing(self):
        env = dict(bare_env(self.home), XDG_CONFIG_HOME=os.path.join(self.home, "config"))
        for script in ("install", "remove"):
            for arguments in (["--help"], ["-h"], ["--restart", "--help"], ["--system", "--help"]):
                with self.subTest(script=script, arguments=arguments):
                    status, out, err = ask([os.path.join(SOURCE, "mic", script), *arguments], env)
                    self.assertEqual((status, err), (0, ""), out)
                    self.assertTrue(out.startswith(f"usage: {script}"), out)
                    self.assertEqual(os.listdir(self.home), [])
        status, _, err = ask([os.path.join(SOURCE, "mic", "install"), "--bogus"], env)
        self.assertEqual(status, 2)
        self.assertTrue(err.startswith("usage: install"), err)

    def test_the_source_tree_script_reports_the_project_version(self):
        status, out, _ = ask([os.path.join(SOURCE, "scripts", "fetch-models"), "--version"],
                             bare_env(self.home))
        self.assertEqual((status, out), (0, f"pellomar-fetch-models {VERSION}\n"))


if __name__ == "__main__":
    unittest.main()
