"""Synthetic voices for the stand-in models and the test audio.

Every voice is a Debian speech synthesiser (espeak-ng or flite) with fixed settings, so the
same text gives the same samples on every run. Samples come back as 16 kHz mono float32.
"""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 16000

# Voices the speaker stand-in is fitted on. Many espeak variants sound alike to it; the
# pool is wide so that the fitted map learns what tells voices apart, not one pair.
TRAINING_VOICES = [
    "espeak:en-us",
    "espeak:en-us+f1",
    "espeak:en-us+f2",
    "espeak:en-us+f3",
    "espeak:en-us+f4",
    "espeak:en-us+m1",
    "espeak:en-us+m3",
    "espeak:en-us+m4",
    "espeak:en-us+m7",
    "espeak:en-us+klatt",
    "espeak:en-us+klatt4",
    "espeak:en-gb",
    "espeak:en+f2",
    "espeak:en+m5",
    "espeak:en-gb-scotland",
    "espeak:en-gb-scotland+m7",
    "espeak:en-gb-x-rp+f4",
    "espeak:en-gb-x-gbclan",
    "espeak:en-gb-x-gbcwmd+m2",
    "espeak:en-029",
    "espeak:en-us-nyc+m6",
    "espeak:en-us+grandma",
    "flite:slt",
    "flite:rms",
    "flite:awb",
    "flite:kal16",
]

# The voices of the test audio: the owner and the visitors. Chosen from the pool above
# among the pairs the stand-in keeps well apart (see tools/README.md for the figures).
OWNER_VOICE = "flite:slt"
VISITOR_VOICES = ["espeak:en-us", "espeak:en-gb-scotland+m7", "espeak:en-us+f3"]
TEST_VOICES = [OWNER_VOICE] + VISITOR_VOICES

# Fitting sentences: never used in the test audio.
TRAINING_SENTENCES = [
    "The birch canoe slid along the smooth planks by the river.",
    "Glue the sheet to the dark blue background before it dries.",
    "It is easy to tell the depth of a well on a clear day.",
    "These days a chicken leg is a rare dish at our table.",
    "Rice is often served in round bowls with a wooden spoon.",
    "The juice of lemons makes a fine punch for the summer party.",
    "The box was thrown beside the parked truck in the lane.",
    "The hogs were fed chopped corn and garbage every morning.",
    "Four hours of steady work faced us after the long lunch.",
    "A large size in stockings is hard to sell in this town.",
    "The boy was there when the sun rose over the grey hills.",
    "A rod is used to catch pink salmon in the cold stream.",
    "The source of the huge river is the clear spring above.",
    "Kick the ball straight and follow through with your leg.",
    "Help the woman get back to her feet after the fall.",
    "A pot of tea helps to pass the evening by the fire.",
    "Smoky fires lack flame and heat and fill the room with haze.",
    "The soft cushion broke the fall of the sleepy old man.",
    "The salt breeze came across the sea and cooled the deck.",
    "The girl at the booth sold fifty bonds before noon.",
    "The small pup gnawed a hole in the sock on the stairs.",
    "The fish twisted and turned on the bent hook in the boat.",
    "Press the pants and sew a button on the vest tonight.",
    "The swan dive was far short of perfect, said the judge.",
    "The beauty of the view stunned the young boy at the top.",
    "Two blue fish swam in the tank beside the window.",
    "Her purse was full of useless trash and old receipts.",
    "The colt reared and threw the tall rider into the mud.",
    "It snowed, rained, and hailed the same morning in March.",
    "Read verse out loud for pleasure on a quiet Sunday.",
]

# Sentences for the test audio, none of them seen while fitting.
TEST_SENTENCES = [
    "Please remember to water the plants on the balcony this evening.",
    "The meeting with the builders moved to Thursday at ten.",
    "I think we should paint the hallway a lighter shade of green.",
    "Send the invoice to the accountant before the end of the month.",
    "My sister arrives on the late train, so keep the porch light on.",
    "The library closes early on Saturdays during the summer.",
    "Order more coffee beans and a new filter for the machine.",
    "Ask the neighbours whether they saw the cat this afternoon.",
]


def _run(cmd):
    subprocess.run(cmd, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def _read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == RATE
        data = w.readframes(w.getnframes())
    return np.frombuffer(data, dtype="<i2").astype(np.float32) / 32768.0


def synthesize(voice, text):
    """16 kHz mono float32 samples of `text` spoken by `voice` ("espeak:NAME" or "flite:NAME")."""
    engine, name = voice.split(":", 1)
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        out = os.path.join(tmp, "out.wav")
        if engine == "espeak":
            _run(["espeak-ng", "-v", name, "-w", raw, text])
        elif engine == "flite":
            _run(["flite", "-voice", name, "-t", text, "-o", raw])
        else:
            raise ValueError(f"unknown voice {voice}")
        # -D: no dither, so the same text gives the same samples every time.
        _run(["sox", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", out])
        return _read_wav(out)


def trim(samples, floor=1e-3):
    """Cuts leading and trailing near-silence (synthesisers pad their output)."""
    loud = np.flatnonzero(np.abs(samples) > floor)
    if loud.size == 0:
        return samples[:0]
    return samples[loud[0]:loud[-1] + 1]


def rms_db(samples):
    return 10.0 * np.log10(float(np.mean(np.square(samples, dtype=np.float64))) + 1e-20)


def at_level(samples, db):
    """Scales samples so that their RMS level is `db` dB below full scale."""
    return (samples * np.float32(10.0 ** ((db - rms_db(samples)) / 20.0))).astype(np.float32)


def write_wav(path, samples):
    """16-bit PCM, 16 kHz mono; clipped, rounded, no dither."""
    pcm = np.clip(np.round(samples * 32767.0), -32768, 32767).astype("<i2")
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def file_name(voice):
    """A voice as a file-name part: "espeak:en-gb-scotland+m7" -> "espeak-en-gb-scotland-m7"."""
    return voice.replace(":", "-").replace("+", "-")
