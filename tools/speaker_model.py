"""The stand-in speaker-embedding model, in the form sherpa-onnx loads as a "nemo" model.

It reads 80 log-mel bins [1, 80, T] and keeps the frames within GATE of the loudest
frame's mean level (so pauses and breath do not count), floors every value at FLOOR below
the loudest, and describes the voice by three statistics per bin: the mean (less its mean
across bins, so loudness drops out), the spread, and the spread of the frame-to-frame
change. A linear map fitted on synthetic voices (z-score, then discriminant directions)
turns those 240 numbers into a few dimensions in which voices fall apart, and a fixed
orthonormal map spreads them over the 192 outputs sherpa-onnx expects.
"""

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

FEAT_DIM = 80
OUTPUT_DIM = 192
STATS_DIM = 3 * FEAT_DIM
GATE = 7.0      # in the natural-log units of the features, like the floor below
FLOOR = 9.0
OPSET = 17


def _const(name, value, dtype=np.float32):
    return numpy_helper.from_array(np.asarray(value, dtype=dtype), name)


def _statistics(nodes, inits):
    """Adds the nodes that turn "audio_signal" into "stats" [1, 240]."""
    inits += [
        _const("gate", GATE), _const("floor", FLOOR), _const("eps", 1e-3),
        _const("var_eps", 1e-6),
        _const("axis_time", [2], np.int64), _const("one", [1], np.int64),
        _const("minus_one", [-1], np.int64), _const("zero", [0], np.int64),
        _const("big", [2**62], np.int64), _const("stats_shape", [1, STATS_DIM], np.int64),
    ]
    n = helper.make_node
    nodes += [
        # Frame level and the frames loud enough to describe the voice.
        n("ReduceMean", ["audio_signal"], ["level"], axes=[1], keepdims=1),
        n("ReduceMax", ["level"], ["loudest"], axes=[2], keepdims=1),
        n("Sub", ["loudest", "gate"], ["gate_at"]),
        n("GreaterOrEqual", ["level", "gate_at"], ["keep_b"]),
        n("Cast", ["keep_b"], ["keep"], to=TensorProto.FLOAT),
        n("ReduceMax", ["audio_signal"], ["peak"], keepdims=1),
        n("Sub", ["peak", "floor"], ["floor_at"]),
        n("Max", ["audio_signal", "floor_at"], ["x"]),
        # Per-bin mean and spread over the kept frames.
        n("ReduceSum", ["keep", "axis_time"], ["kept0"], keepdims=1),
        n("Add", ["kept0", "eps"], ["kept"]),
        n("Mul", ["x", "keep"], ["xk"]),
        n("ReduceSum", ["xk", "axis_time"], ["xsum"], keepdims=1),
        n("Div", ["xsum", "kept"], ["mean"]),
        n("Sub", ["x", "mean"], ["dev"]),
        n("Mul", ["dev", "dev"], ["dev2"]),
        n("Mul", ["dev2", "keep"], ["dev2k"]),
        n("ReduceSum", ["dev2k", "axis_time"], ["var0"], keepdims=1),
        n("Div", ["var0", "kept"], ["var1"]),
        n("Add", ["var1", "var_eps"], ["var"]),
        n("Sqrt", ["var"], ["spread"]),
        n("ReduceMean", ["mean"], ["mean_of_bins"], axes=[1], keepdims=1),
        n("Sub", ["mean", "mean_of_bins"], ["shape"]),
        # Spread of the frame-to-frame change, over pairs of kept frames.
        n("Slice", ["x", "one", "big", "axis_time"], ["x_next"]),
        n("Slice", ["x", "zero", "minus_one", "axis_time"], ["x_prev"]),
        n("Sub", ["x_next", "x_prev"], ["delta"]),
        n("Slice", ["keep", "one", "big", "axis_time"], ["keep_next"]),
        n("Slice", ["keep", "zero", "minus_one", "axis_time"], ["keep_prev"]),
        n("Mul", ["keep_next", "keep_prev"], ["dkeep"]),
        n("ReduceSum", ["dkeep", "axis_time"], ["dkept0"], keepdims=1),
        n("Add", ["dkept0", "eps"], ["dkept"]),
        n("Mul", ["delta", "dkeep"], ["dk"]),
        n("ReduceSum", ["dk", "axis_time"], ["dsum"], keepdims=1),
        n("Div", ["dsum", "dkept"], ["dmean"]),
        n("Sub", ["delta", "dmean"], ["ddev"]),
        n("Mul", ["ddev", "ddev"], ["ddev2"]),
        n("Mul", ["ddev2", "dkeep"], ["ddev2k"]),
        n("ReduceSum", ["ddev2k", "axis_time"], ["dvar0"], keepdims=1),
        n("Div", ["dvar0", "dkept"], ["dvar1"]),
        n("Add", ["dvar1", "var_eps"], ["dvar"]),
        n("Sqrt", ["dvar"], ["dspread"]),
        n("Concat", ["shape", "spread", "dspread"], ["stats3"], axis=1),
        n("Reshape", ["stats3", "stats_shape"], ["stats"]),
    ]


def orthonormal_spread(dims):
    """A fixed dims x 192 map with orthonormal rows: each input owns its own block of outputs."""
    block = OUTPUT_DIM // dims
    q = np.zeros((dims, OUTPUT_DIM))
    signs = np.where(np.sin(np.arange(block) * 2.4 + 0.5) >= 0, 1.0, -1.0)
    for i in range(dims):
        q[i, i * block:(i + 1) * block] = signs / np.sqrt(block)
    return q


def build(projection=None, bias=None):
    """The model. Without a projection it outputs the raw statistics (240 values), which the
    generator uses to fit the projection; with one ([240, k] and [k]) it is the stand-in."""
    nodes, inits = [], []
    _statistics(nodes, inits)
    n = helper.make_node
    if projection is None:
        out_dim = STATS_DIM
        nodes.append(n("Identity", ["stats"], ["embs"]))
    else:
        out_dim = OUTPUT_DIM
        inits += [
            _const("projection", projection),
            _const("bias", bias),
            _const("spread_map", orthonormal_spread(projection.shape[1])),
        ]
        nodes += [
            n("MatMul", ["stats", "projection"], ["proj0"]),
            n("Add", ["proj0", "bias"], ["proj"]),
            n("MatMul", ["proj", "spread_map"], ["embs"]),
        ]
    # sherpa-onnx reads output 1; output 0 stands where the real model has its class logits.
    # It also uses the frame count, which the statistics do not need.
    inits.append(_const("frames_shape", [1, 1], np.int64))
    nodes += [
        n("Cast", ["length"], ["length_f"], to=TensorProto.FLOAT),
        n("Reshape", ["length_f", "frames_shape"], ["logits"]),
    ]
    graph = helper.make_graph(
        nodes, "speaker_stand_in",
        [helper.make_tensor_value_info("audio_signal", TensorProto.FLOAT, [1, FEAT_DIM, "T"]),
         helper.make_tensor_value_info("length", TensorProto.INT64, [1])],
        [helper.make_tensor_value_info("logits", TensorProto.FLOAT, [1, 1]),
         helper.make_tensor_value_info("embs", TensorProto.FLOAT, [1, out_dim])],
        inits)
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", OPSET)],
                              producer_name="pellomar-tools", producer_version="1")
    model.ir_version = 8
    meta = {
        "framework": "nemo",
        "language": "English",
        "output_dim": str(out_dim),
        "feat_dim": str(FEAT_DIM),
        "sample_rate": "16000",
        "window_size_ms": "25",
        "window_stride_ms": "10",
        "comment": "stand-in for tests: separates synthetic voices only",
    }
    for k, v in meta.items():
        model.metadata_props.append(onnx.StringStringEntryProto(key=k, value=v))
    onnx.checker.check_model(model)
    return model
