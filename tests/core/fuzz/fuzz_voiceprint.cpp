// voiceprint.json as any bytes: decoding never crashes, and whatever decodes is written back
// and decodes again to the same record, bit for bit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/voiceprint_json.h"

using namespace pellomar;

namespace {

// Aborting is what makes the fuzzer record the input as a crash. Since this never returns, callers
// can dereference an optional right after checking it. The precision in the format is needed
// because a string_view need not end in a null byte.
[[noreturn]] void fail(const char* rule, std::string_view text) {
  std::fprintf(stderr, "broken: %s\n%.*s\n", rule, static_cast<int>(text.size()), text.data());
  std::abort();
}

// Compares bits, not values: 0.0 and -0.0 differ, while a NaN equals its own copy. It suits only
// types without padding or pointers, so vectors and optionals get overloads, which win over the
// template.
template <typename T>
bool same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same(const Embedding& a, const Embedding& b) {
  // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

bool same(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

bool same(const Voiceprint& a, const Voiceprint& b) {
  if (!same(a.centroid, b.centroid) || a.windows != b.windows || !same(a.threshold, b.threshold) ||
      !same(a.learnedSeconds, b.learnedSeconds) || !same(a.rivalSeconds, b.rivalSeconds) ||
      a.candidates.has_value() != b.candidates.has_value())
    return false;
  // Presence already matches here, so both lists are absent; an absent list and an empty one count
  // as different.
  if (!a.candidates) return true;
  if (a.candidates->size() != b.candidates->size()) return false;
  for (size_t i = 0; i < a.candidates->size(); ++i) {
    const Candidate &x = (*a.candidates)[i], &y = (*b.candidates)[i];
    if (!same(x.e, y.e) || !same(x.dur, y.dur) || !same(x.rms, y.rms)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::optional<Voiceprint> decoded = decodeVoiceprint(input);
  if (!decoded) return 0;
  // Every number a decoded record holds is finite, so it can always be written.
  std::optional<std::string> text = encodeVoiceprint(*decoded);
  if (!text) fail("a decoded record encodes", input);
  std::optional<Voiceprint> again = decodeVoiceprint(*text);
  if (!again) fail("an encoded record decodes", *text);
  if (!same(*decoded, *again)) fail("decoding what was encoded gives the same record", *text);
  // A failed second encoding gives an empty optional, which also differs from the text and is
  // reported here.
  if (encodeVoiceprint(*again) != text) fail("encoding is stable", *text);
  return 0;
}
