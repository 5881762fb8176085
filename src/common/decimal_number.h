// Reading a setting's whole text as one number: the one rule for every number pellomar takes
// from its environment or its command line.
#pragma once

#include <concepts>
#include <optional>
#include <string_view>

namespace pellomar {

// The number when the whole text is one, else nothing.
//
// Taken: an optional sign ("+" or "-"), decimal digits with at most one point among them, and
// an optional exponent ("e" or "E", an optional sign, digits): "2", "+0.5", "-.25", "5.",
// "1e-3". A value too small for the type reads as zero, keeping its sign.
//
// Refused: the empty text, blanks anywhere (around the number too), anything after it, two
// signs, hexadecimal ("0x1p-2"), "inf" and "nan" in any spelling, and a value too large for
// the type ("1e50" as a float).
template <std::floating_point Number>
std::optional<Number> decimalNumber(std::string_view text);

}  // namespace pellomar
