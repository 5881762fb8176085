"""The few sherpa-onnx C functions the model generator needs, through ctypes.

Fitting runs the speaker statistics through the library itself, so they are computed from
exactly the features the extractor will hand the finished model.
"""

import ctypes

import numpy as np


class _ExtractorConfig(ctypes.Structure):
    _fields_ = [
        ("model", ctypes.c_char_p),
        ("num_threads", ctypes.c_int32),
        ("debug", ctypes.c_int32),
        ("provider", ctypes.c_char_p),
    ]


class SpeakerExtractor:
    def __init__(self, library, model):
        lib = ctypes.CDLL(library)
        p = ctypes.c_void_p
        lib.SherpaOnnxCreateSpeakerEmbeddingExtractor.restype = p
        lib.SherpaOnnxCreateSpeakerEmbeddingExtractor.argtypes = [ctypes.POINTER(_ExtractorConfig)]
        lib.SherpaOnnxDestroySpeakerEmbeddingExtractor.argtypes = [p]
        lib.SherpaOnnxSpeakerEmbeddingExtractorDim.restype = ctypes.c_int32
        lib.SherpaOnnxSpeakerEmbeddingExtractorDim.argtypes = [p]
        lib.SherpaOnnxSpeakerEmbeddingExtractorCreateStream.restype = p
        lib.SherpaOnnxSpeakerEmbeddingExtractorCreateStream.argtypes = [p]
        lib.SherpaOnnxOnlineStreamAcceptWaveform.argtypes = [
            p, ctypes.c_int32, ctypes.POINTER(ctypes.c_float), ctypes.c_int32]
        lib.SherpaOnnxOnlineStreamInputFinished.argtypes = [p]
        lib.SherpaOnnxSpeakerEmbeddingExtractorIsReady.restype = ctypes.c_int32
        lib.SherpaOnnxSpeakerEmbeddingExtractorIsReady.argtypes = [p, p]
        lib.SherpaOnnxSpeakerEmbeddingExtractorComputeEmbedding.restype = ctypes.POINTER(ctypes.c_float)
        lib.SherpaOnnxSpeakerEmbeddingExtractorComputeEmbedding.argtypes = [p, p]
        lib.SherpaOnnxSpeakerEmbeddingExtractorDestroyEmbedding.argtypes = [ctypes.POINTER(ctypes.c_float)]
        lib.SherpaOnnxDestroyOnlineStream.argtypes = [p]
        self._lib = lib
        self._model = model.encode()
        config = _ExtractorConfig(self._model, 1, 0, b"cpu")
        self._handle = lib.SherpaOnnxCreateSpeakerEmbeddingExtractor(ctypes.byref(config))
        if not self._handle:
            raise RuntimeError(f"sherpa-onnx could not load {model}")
        self.dim = lib.SherpaOnnxSpeakerEmbeddingExtractorDim(self._handle)

    def close(self):
        if self._handle:
            self._lib.SherpaOnnxDestroySpeakerEmbeddingExtractor(self._handle)
            self._handle = None

    def embed(self, samples):
        """The model's raw output for 16 kHz samples, or None when the stream is not ready."""
        lib = self._lib
        samples = np.ascontiguousarray(samples, dtype=np.float32)
        stream = lib.SherpaOnnxSpeakerEmbeddingExtractorCreateStream(self._handle)
        try:
            lib.SherpaOnnxOnlineStreamAcceptWaveform(
                stream, 16000, samples.ctypes.data_as(ctypes.POINTER(ctypes.c_float)), samples.size)
            lib.SherpaOnnxOnlineStreamInputFinished(stream)
            if lib.SherpaOnnxSpeakerEmbeddingExtractorIsReady(self._handle, stream) != 1:
                return None
            v = lib.SherpaOnnxSpeakerEmbeddingExtractorComputeEmbedding(self._handle, stream)
            out = np.ctypeslib.as_array(v, shape=(self.dim,)).astype(np.float64)
            lib.SherpaOnnxSpeakerEmbeddingExtractorDestroyEmbedding(v)
            return out
        finally:
            lib.SherpaOnnxDestroyOnlineStream(stream)
