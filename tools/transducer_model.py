"""The stand-in speech recognizer: a token-and-duration transducer in the form sherpa-onnx
loads as "nemo_transducer".

It knows no language. The encoder marks 80 ms frames whose level is above an absolute
floor and near the loudest frame, and counts speech onsets (a quiet frame followed by a
loud one) with a running sum. The decoder's state counts the words emitted so far; the
joiner emits the next word of a fixed list while fewer words than onsets have been
emitted, and blank otherwise, always advancing one frame. Speech thus becomes one word
per onset, and silence or low noise becomes empty text.
"""

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

FEAT_DIM = 80
SUBSAMPLING = 8
WORDS = [
    "alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel",
    "india", "juliett", "kilo", "lima", "mike", "november", "oscar", "papa",
]
VOCAB = len(WORDS)          # without the blank, as the model's metadata counts it
DURATIONS = [0, 1, 2, 3, 4]
LEVEL_FLOOR = -12.0         # mean log-mel level: speech 40 dB down is above it, low noise below
LEVEL_RANGE = 6.0           # frames this far below the loudest do not count as speech
ENCODER_DIM = 2
OPSET = 17


def _const(name, value, dtype=np.float32):
    return numpy_helper.from_array(np.asarray(value, dtype=dtype), name)


def _model(graph, meta=None):
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", OPSET)],
                              producer_name="pellomar-tools", producer_version="1")
    model.ir_version = 8
    for k, v in (meta or {}).items():
        model.metadata_props.append(onnx.StringStringEntryProto(key=k, value=v))
    onnx.checker.check_model(model)
    return model


def encoder():
    n = helper.make_node
    inits = [
        _const("floor", LEVEL_FLOOR), _const("range", LEVEL_RANGE),
        _const("pool_pads", [0, 0, 1, 0, 0, 0], np.int64),
        _const("zero", [0], np.int64), _const("minus_one", [-1], np.int64),
        _const("axis_time", [2], np.int64), _const("axis_time_scalar", 2, np.int64),
        _const("sub", SUBSAMPLING - 1, np.int64), _const("subsampling", SUBSAMPLING, np.int64),
    ]
    nodes = [
        n("ReduceMean", ["audio_signal"], ["level"], axes=[1], keepdims=1),
        n("ReduceMax", ["level"], ["loudest"], axes=[2], keepdims=1),
        n("Sub", ["loudest", "range"], ["near_at"]),
        n("Greater", ["level", "floor"], ["above_floor"]),
        n("GreaterOrEqual", ["level", "near_at"], ["near_loudest"]),
        n("And", ["above_floor", "near_loudest"], ["loud_b"]),
        n("Cast", ["loud_b"], ["loud"], to=TensorProto.FLOAT),
        # One output frame per SUBSAMPLING input frames, loud if any of them is.
        n("MaxPool", ["loud"], ["speech"], kernel_shape=[SUBSAMPLING], strides=[SUBSAMPLING],
          pads=[0, SUBSAMPLING - 1]),
        # Onsets: a speech frame whose predecessor (silence before the first) is not.
        n("Pad", ["speech", "pool_pads"], ["speech_padded"]),
        n("Slice", ["speech_padded", "zero", "minus_one", "axis_time"], ["before"]),
        n("Sub", ["speech", "before"], ["rise"]),
        n("Relu", ["rise"], ["onset"]),
        n("CumSum", ["onset", "axis_time_scalar"], ["onsets"]),
        n("Concat", ["onsets", "speech"], ["outputs"], axis=1),
        n("Add", ["length", "sub"], ["length_up"]),
        n("Div", ["length_up", "subsampling"], ["encoded_lengths"]),
    ]
    graph = helper.make_graph(
        nodes, "encoder",
        [helper.make_tensor_value_info("audio_signal", TensorProto.FLOAT, ["B", FEAT_DIM, "T"]),
         helper.make_tensor_value_info("length", TensorProto.INT64, ["B"])],
        [helper.make_tensor_value_info("outputs", TensorProto.FLOAT, ["B", ENCODER_DIM, "U"]),
         helper.make_tensor_value_info("encoded_lengths", TensorProto.INT64, ["B"])],
        inits)
    return _model(graph, {
        "vocab_size": str(VOCAB),
        "subsampling_factor": str(SUBSAMPLING),
        "normalize_type": "NA",
        "pred_rnn_layers": "1",
        "pred_hidden": "1",
        "feat_dim": str(FEAT_DIM),
        "model_type": "EncDecRNNTBPEModel",
        "version": "1",
        "url": "stand-in for tests of parakeet-tdt-0.6b-v3: one word per speech onset",
        "comment": "stand-in for tests: knows no language",
    })


def decoder():
    """State: the number of words emitted. A blank target (the start) leaves it unchanged."""
    n = helper.make_node
    inits = [_const("blank", VOCAB, np.int32), _const("out_shape", [1, 1, 1], np.int64)]
    nodes = [
        n("Equal", ["targets", "blank"], ["is_blank"]),
        n("Not", ["is_blank"], ["is_word_b"]),
        n("Cast", ["is_word_b"], ["is_word"], to=TensorProto.FLOAT),
        n("Reshape", ["is_word", "out_shape"], ["step"]),
        n("Add", ["states.1", "step"], ["count"]),
        n("Identity", ["count"], ["outputs"]),
        n("Identity", ["target_length"], ["prednet_lengths"]),
        n("Identity", ["count"], ["states"]),
        n("Identity", ["cell.1"], ["cell"]),
    ]
    graph = helper.make_graph(
        nodes, "decoder",
        [helper.make_tensor_value_info("targets", TensorProto.INT32, [1, 1]),
         helper.make_tensor_value_info("target_length", TensorProto.INT32, [1]),
         helper.make_tensor_value_info("states.1", TensorProto.FLOAT, [1, 1, 1]),
         helper.make_tensor_value_info("cell.1", TensorProto.FLOAT, [1, 1, 1])],
        [helper.make_tensor_value_info("outputs", TensorProto.FLOAT, [1, 1, 1]),
         helper.make_tensor_value_info("prednet_lengths", TensorProto.INT32, [1]),
         helper.make_tensor_value_info("states", TensorProto.FLOAT, [1, 1, 1]),
         helper.make_tensor_value_info("cell", TensorProto.FLOAT, [1, 1, 1])],
        inits)
    return _model(graph)


def joiner():
    n = helper.make_node
    out_size = VOCAB + 1 + len(DURATIONS)
    blank_row = np.zeros(VOCAB + 1)
    blank_row[VOCAB] = 1.0
    duration_row = np.array([1.0 if d == 1 else 0.0 for d in DURATIONS])
    inits = [
        _const("ids", np.arange(VOCAB + 1), np.int64), _const("vocab", VOCAB, np.int64),
        _const("half", 0.5), _const("two", 2.0), _const("blank_row", blank_row),
        _const("duration_row", duration_row.reshape(1, 1, -1)),
        _const("zero", [0], np.int64), _const("one", [1], np.int64),
        _const("axis_channel", [1], np.int64), _const("out_shape", [1, 1, 1, out_size], np.int64),
    ]
    nodes = [
        n("Slice", ["encoder_outputs", "zero", "one", "axis_channel"], ["onsets"]),
        n("Sub", ["onsets", "decoder_outputs"], ["owed"]),
        n("Greater", ["owed", "half"], ["emit_b"]),
        n("Cast", ["emit_b"], ["emit"], to=TensorProto.FLOAT),
        n("Cast", ["decoder_outputs"], ["emitted"], to=TensorProto.INT64),
        n("Mod", ["emitted", "vocab"], ["next_word"]),
        n("Equal", ["ids", "next_word"], ["word_b"]),
        n("Cast", ["word_b"], ["word"], to=TensorProto.FLOAT),
        n("Mul", ["word", "emit"], ["word_if"]),
        n("Mul", ["word_if", "two"], ["word_logit"]),
        n("Add", ["word_logit", "blank_row"], ["token_logits"]),
        n("Concat", ["token_logits", "duration_row"], ["logits"], axis=2),
        n("Reshape", ["logits", "out_shape"], ["outputs"]),
    ]
    graph = helper.make_graph(
        nodes, "joiner",
        [helper.make_tensor_value_info("encoder_outputs", TensorProto.FLOAT, [1, ENCODER_DIM, 1]),
         helper.make_tensor_value_info("decoder_outputs", TensorProto.FLOAT, [1, 1, 1])],
        [helper.make_tensor_value_info("outputs", TensorProto.FLOAT, [1, 1, 1, out_size])],
        inits)
    return _model(graph)


def tokens():
    """tokens.txt: "symbol id" per line, the blank last; "\u2581" starts a word."""
    lines = [f"\u2581{w} {i}" for i, w in enumerate(WORDS)] + [f"<blk> {VOCAB}"]
    return "\n".join(lines) + "\n"
