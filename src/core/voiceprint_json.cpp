#include "core/voiceprint_json.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Builds the document like the library's own parser, except that a number with a fraction or an
// exponent keeps its text beside its double (as a binary value, which no JSON text can produce):
// reading that text as a float gives the nearest float, where rounding the double again can be
// off by one step.
class NumberTextParser final : public nlohmann::json_sax<json> {
 public:
  json root;

  bool null() override { return add(nullptr); }
  bool boolean(bool v) override { return add(v); }
  bool number_integer(number_integer_t v) override { return add(v); }
  bool number_unsigned(number_unsigned_t v) override { return add(v); }
  bool number_float(number_float_t v, const string_t& text) override {
    json::binary_t::container_type bytes(sizeof v);
    std::memcpy(bytes.data(), &v, sizeof v);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return add(json::binary(std::move(bytes)));
  }
  bool string(string_t& v) override { return add(std::move(v)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  json* place(json v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    json& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }
  bool add(json v) { return place(std::move(v)) != nullptr; }
  bool open(json v) {
    open_.push_back(place(std::move(v)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  std::vector<json*> open_;  // a parent never grows while a child is open, so these stay valid
  string_t key_;
};

struct FractionNumber {
  double value;      // as the parser read it, nearest double
  std::string text;  // with a '.' as decimal point whatever the locale
};

std::optional<FractionNumber> fractionNumber(const json& j) {
  if (!j.is_binary()) return std::nullopt;
  const auto& bytes = j.get_binary();
  FractionNumber n;
  std::memcpy(&n.value, bytes.data(), sizeof n.value);
  n.text.assign(bytes.begin() + sizeof n.value, bytes.end());
  // The parser puts the locale's decimal point into the token; a number token otherwise holds
  // only digits, signs and the exponent letter.
  for (char& c : n.text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != 'e' &&
        c != 'E') {
      c = '.';
    }
  }
  return n;
}

std::optional<double> readDouble(const json& j) {
  if (j.is_number_unsigned()) return static_cast<double>(j.get<std::uint64_t>());
  if (j.is_number_integer()) return static_cast<double>(j.get<std::int64_t>());
  std::optional<FractionNumber> n = fractionNumber(j);
  if (!n || !std::isfinite(n->value)) return std::nullopt;
  return n->value;
}

std::optional<float> readFloat(const json& j) {
  // Integers go to float in one rounding, not through a double.
  if (j.is_number_unsigned()) return static_cast<float>(j.get<std::uint64_t>());
  if (j.is_number_integer()) return static_cast<float>(j.get<std::int64_t>());
  std::optional<FractionNumber> n = fractionNumber(j);
  if (!n) return std::nullopt;
  float f = 0;
  const char* end = n->text.data() + n->text.size();
  auto [ptr, ec] = std::from_chars(n->text.data(), end, f);
  if (ec == std::errc::result_out_of_range && std::fabs(n->value) < 1.0) {
    return std::copysign(0.0f, static_cast<float>(n->value));  // too small: rounds to zero
  }
  if (ec != std::errc() || ptr != end) return std::nullopt;  // too large for 32 bits
  return f;
}

// A whole number that fits an int; 3.0 counts as 3, 3.5 does not count.
std::optional<int> readInt(const json& j) {
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (j.is_number_integer()) {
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
  NumberTextParser parser;
  if (!json::sax_parse(text, &parser)) return std::nullopt;
  const json& j = parser.root;
  if (!j.is_object()) return std::nullopt;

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
