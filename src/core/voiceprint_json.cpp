#include "core/voiceprint_json.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

namespace pellomar {
namespace {

using nlohmann::json;

// Shortest text that reads back to the same value in the number's own width. A negative zero
// keeps a fraction part, since an integer token has no sign of zero.
template <typename Float>
bool appendNumber(std::string& out, Float x) {
  if (!std::isfinite(x)) return false;
  if (x == 0 && std::signbit(x)) {
    out += "-0.0";
    return true;
  }
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, x);
  out.append(buf, result.ptr);
  return true;
}

bool appendArray(std::string& out, std::span<const float> v) {
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    if (!appendNumber(out, v[i])) return false;
  }
  out += ']';
  return true;
}

std::optional<double> readDouble(const json& j) {
  if (!j.is_number()) return std::nullopt;
  double d = j.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

// The parser reads every number as a double; rounding that double to float gives the same float
// as reading the text as a float for every text this encoder writes.
std::optional<float> readFloat(const json& j) {
  std::optional<double> d = readDouble(j);
  if (!d) return std::nullopt;
  constexpr double max = std::numeric_limits<float>::max();
  // Past the largest float by less than half its spacing still rounds down to it.
  constexpr double overflow = 0x1.ffffffp+127;
  double a = std::fabs(*d);
  if (a >= overflow) return std::nullopt;
  if (a > max) return static_cast<float>(std::copysign(max, *d));
  return static_cast<float>(*d);
}

// A whole number that fits an int; 3.0 counts as 3, 3.5 does not count.
std::optional<int> readInt(const json& j) {
  if (j.is_number_integer()) {  // signed or unsigned
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
      return static_cast<int>(u);
    }
    auto s = j.get<std::int64_t>();
    if (s < INT_MIN || s > INT_MAX) return std::nullopt;
    return static_cast<int>(s);
  }
  std::optional<double> d = readDouble(j);
  if (!d || std::trunc(*d) != *d || *d < INT_MIN || *d > INT_MAX) return std::nullopt;
  return static_cast<int>(*d);
}

std::optional<Embedding> readFloats(const json& j) {
  if (!j.is_array()) return std::nullopt;
  Embedding out;
  out.reserve(j.size());
  for (const json& x : j) {
    std::optional<float> f = readFloat(x);
    if (!f) return std::nullopt;
    out.push_back(*f);
  }
  return out;
}

const json* member(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<Candidate> readCandidate(const json& j) {
  if (!j.is_object()) return std::nullopt;
  const json* e = member(j, "e");
  const json* dur = member(j, "dur");
  const json* rms = member(j, "rms");
  if (!e || !dur || !rms) return std::nullopt;
  std::optional<Embedding> ev = readFloats(*e);
  std::optional<double> d = readDouble(*dur);
  std::optional<float> r = readFloat(*rms);
  if (!ev || !d || !r) return std::nullopt;
  return Candidate{std::move(*ev), *d, *r};
}

// A missing or null optional key is an absent field; any other value must be a number.
bool readOptionalDouble(const json& object, const char* key, std::optional<double>& out) {
  const json* j = member(object, key);
  if (!j || j->is_null()) return true;
  out = readDouble(*j);
  return out.has_value();
}

}  // namespace

std::optional<std::string> encodeVoiceprint(const Voiceprint& v) {
  std::string out;
  out.reserve(64 + 16 * v.centroid.size() *
                       (1 + (v.candidates ? v.candidates->size() : std::size_t{0})));
  out += "{\"centroid\":";
  if (!appendArray(out, v.centroid)) return std::nullopt;
  out += ",\"windows\":";
  out += std::to_string(v.windows);
  out += ",\"threshold\":";
  if (!appendNumber(out, v.threshold)) return std::nullopt;
  if (v.learnedSeconds) {
    out += ",\"learnedSeconds\":";
    if (!appendNumber(out, *v.learnedSeconds)) return std::nullopt;
  }
  if (v.rivalSeconds) {
    out += ",\"rivalSeconds\":";
    if (!appendNumber(out, *v.rivalSeconds)) return std::nullopt;
  }
  if (v.candidates) {
    out += ",\"candidates\":[";
    for (std::size_t i = 0; i < v.candidates->size(); ++i) {
      const Candidate& c = (*v.candidates)[i];
      if (i) out += ',';
      out += "{\"e\":";
      if (!appendArray(out, c.e)) return std::nullopt;
      out += ",\"dur\":";
      if (!appendNumber(out, c.dur)) return std::nullopt;
      out += ",\"rms\":";
      if (!appendNumber(out, c.rms)) return std::nullopt;
      out += '}';
    }
    out += ']';
  }
  out += '}';
  return out;
}

std::optional<Voiceprint> decodeVoiceprint(std::string_view text) {
  json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;  // also what a parse error yields

  const json* centroid = member(j, "centroid");
  const json* windows = member(j, "windows");
  const json* threshold = member(j, "threshold");
  if (!centroid || !windows || !threshold) return std::nullopt;
  Voiceprint v;
  std::optional<Embedding> c = readFloats(*centroid);
  std::optional<int> w = readInt(*windows);
  std::optional<float> t = readFloat(*threshold);
  if (!c || !w || !t) return std::nullopt;
  v.centroid = std::move(*c);
  v.windows = *w;
  v.threshold = *t;

  if (!readOptionalDouble(j, "learnedSeconds", v.learnedSeconds)) return std::nullopt;
  if (!readOptionalDouble(j, "rivalSeconds", v.rivalSeconds)) return std::nullopt;
  const json* candidates = member(j, "candidates");
  if (candidates && !candidates->is_null()) {
    if (!candidates->is_array()) return std::nullopt;
    std::vector<Candidate> list;
    list.reserve(candidates->size());
    for (const json& x : *candidates) {
      std::optional<Candidate> candidate = readCandidate(x);
      if (!candidate) return std::nullopt;
      list.push_back(std::move(*candidate));
    }
    v.candidates = std::move(list);
  }
  return v;
}

}  // namespace pellomar
