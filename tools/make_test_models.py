#!/usr/bin/python3
"""Writes the stand-in model set that the tests load, laid out like a real models folder:

  OUT/silero_vad.onnx                     the real Silero VAD (v5), copied
  OUT/nemo_en_titanet_small.onnx          stand-in speaker model (see speaker_model.py)
  OUT/sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8/
      encoder.int8.onnx decoder.int8.onnx joiner.int8.onnx tokens.txt
                                          stand-in recognizer (see transducer_model.py)

The speaker model's linear map is fitted here on synthetic voices, with the statistics
computed by sherpa-onnx itself, so the same inputs give the same bytes on every run.
"""

import argparse
import os
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import onnx

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sherpa_c  # noqa: E402
import speaker_model  # noqa: E402
import transducer_model  # noqa: E402
import voices  # noqa: E402

LDA_DIMS = 8
# Copies of every fitting sentence this much quieter, so level does not look like identity.
QUIET_GAIN = 0.1
RIDGE = 1e-3
# The build fails rather than hand the tests a model that cannot tell the test voices apart.
MIN_SAME = 0.6
MAX_DIFFERENT = 0.4


def synthesize_all(pairs, jobs):
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda p: voices.synthesize(*p), pairs))


def significant(a, digits=5):
    """Rounds to a few significant digits, so last-bit differences in the fit do not show."""
    a = np.asarray(a, dtype=np.float64)
    return np.array([float(f"{v:.{digits}g}") for v in a.flat]).reshape(a.shape)


def fit(stats, labels):
    """z-score, then the LDA_DIMS most discriminant directions (within-class whitening,
    with a small ridge, then the principal directions of the class means)."""
    mean = stats.mean(axis=0)
    scale = stats.std(axis=0) + 1e-6
    z = (stats - mean) / scale
    dim = z.shape[1]
    within = np.zeros((dim, dim))
    between = np.zeros((dim, dim))
    centre = z.mean(axis=0)
    for c in sorted(set(labels)):
        zc = z[labels == c]
        m = zc.mean(axis=0)
        within += (zc - m).T @ (zc - m)
        between += len(zc) * np.outer(m - centre, m - centre)
    within /= len(z)
    between /= len(z)
    within += RIDGE * np.trace(within) / dim * np.eye(dim)
    w, v = np.linalg.eigh(within)
    whiten = v / np.sqrt(w)
    bw, bv = np.linalg.eigh(whiten.T @ between @ whiten)
    order = np.argsort(bw)[::-1][:LDA_DIMS]
    directions = whiten @ bv[:, order]
    # Eigenvectors have no sign of their own: fix one.
    for j in range(directions.shape[1]):
        if directions[np.argmax(np.abs(directions[:, j])), j] < 0:
            directions[:, j] *= -1
    directions /= np.linalg.norm(directions, axis=0)
    projection = directions / scale[:, None]
    bias = -(mean / scale) @ directions
    return significant(projection), significant(bias)


def similarity_table(extractor, voice_list, sentences, jobs):
    clips = synthesize_all([(v, s) for v in voice_list for s in sentences], jobs)
    emb = np.array([extractor.embed(c) for c in clips])
    emb /= np.linalg.norm(emb, axis=1, keepdims=True)
    k = len(sentences)
    same, different = {}, {}
    for i, a in enumerate(voice_list):
        ea = emb[i * k:(i + 1) * k]
        s = ea @ ea.T
        same[a] = float(s[~np.eye(k, dtype=bool)].min())
        for j, b in enumerate(voice_list[i + 1:], i + 1):
            different[(a, b)] = float((ea @ emb[j * k:(j + 1) * k].T).max())
    return same, different


def write_speaker_model(out, library, jobs, work):
    pairs = [(v, s) for v in voices.TRAINING_VOICES for s in voices.TRAINING_SENTENCES]
    clips = synthesize_all(pairs, jobs)
    probe_path = os.path.join(work, "statistics.onnx")
    onnx.save(speaker_model.build(), probe_path)
    probe = sherpa_c.SpeakerExtractor(library, probe_path)
    stats, labels = [], []
    for (voice, _), clip in zip(pairs, clips):
        for gain in (1.0, QUIET_GAIN):
            stats.append(probe.embed(clip * np.float32(gain)))
            labels.append(voice)
    probe.close()
    projection, bias = fit(np.array(stats), np.array(labels))

    path = os.path.join(out, "nemo_en_titanet_small.onnx")
    onnx.save(speaker_model.build(projection, bias), path)

    extractor = sherpa_c.SpeakerExtractor(library, path)
    same, different = similarity_table(extractor, voices.TEST_VOICES, voices.TEST_SENTENCES[:4],
                                       jobs)
    extractor.close()
    worst_same = min(same.values())
    worst_different = max(different.values())
    print(f"make_test_models: test voices same >= {worst_same:.2f}, "
          f"different <= {worst_different:.2f}")
    if worst_same < MIN_SAME or worst_different > MAX_DIFFERENT:
        for v, s in same.items():
            print(f"  same {v}: {s:.2f}", file=sys.stderr)
        for (a, b), s in different.items():
            print(f"  {a} / {b}: {s:.2f}", file=sys.stderr)
        raise SystemExit("make_test_models: the stand-in speaker model does not separate "
                         "the test voices")


def write_transducer(out):
    folder = os.path.join(out, "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8")
    os.makedirs(folder)
    onnx.save(transducer_model.encoder(), os.path.join(folder, "encoder.int8.onnx"))
    onnx.save(transducer_model.decoder(), os.path.join(folder, "decoder.int8.onnx"))
    onnx.save(transducer_model.joiner(), os.path.join(folder, "joiner.int8.onnx"))
    with open(os.path.join(folder, "tokens.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(transducer_model.tokens())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="models folder to write")
    parser.add_argument("--vad", required=True, help="silero_vad_v5.onnx to copy")
    parser.add_argument("--sherpa-lib", required=True, help="libsherpa-onnx-c-api.so")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    out = os.path.abspath(args.out)
    partial = out + ".partial"
    shutil.rmtree(partial, ignore_errors=True)
    os.makedirs(partial)
    with tempfile.TemporaryDirectory() as work:
        shutil.copyfile(args.vad, os.path.join(partial, "silero_vad.onnx"))
        write_transducer(partial)
        write_speaker_model(partial, args.sherpa_lib, args.jobs, work)
    # Replace the folder whole, so a failed run never leaves a half-written model set.
    shutil.rmtree(out, ignore_errors=True)
    os.rename(partial, out)


if __name__ == "__main__":
    main()
