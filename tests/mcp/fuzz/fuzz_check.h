// What every fuzz input must keep true; a broken rule stops the fuzzer with a crash.
#pragma once

#include <simdjson.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pellomar::fuzz {

[[noreturn]] inline void fail(const char* rule, std::string_view text) {
  std::fprintf(stderr, "broken: %s\n%.*s\n", rule, static_cast<int>(text.size()), text.data());
  std::abort();
}

inline void require(bool holds, const char* rule, std::string_view text) {
  if (!holds) fail(rule, text);
}

// Valid JSON text, reparsed from a padded copy.
inline simdjson::dom::element parseOrFail(simdjson::dom::parser& parser, std::string_view text,
                                          const char* rule) {
  simdjson::dom::element value;
  if (parser.parse(simdjson::padded_string(text)).get(value)) fail(rule, text);
  return value;
}

}  // namespace pellomar::fuzz
