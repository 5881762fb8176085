/*
 * Fills sixteen bytes from the system's random source, fixes the version and variant bits and
 * writes them as hexadecimal.
 */
#include "desktop/random_id.h"

#include <array>
#include <cstdint>
#include <random>

namespace pellomar {

std::string randomUuid() {
  std::random_device device;
  std::array<uint8_t, 16> bytes;
  // Each draw gives 32 bits, hence four bytes, so four draws fill the array.
  for (size_t k = 0; k < bytes.size(); k += 4) {
    uint32_t word = device();
    for (size_t b = 0; b < 4; ++b) bytes[k + b] = static_cast<uint8_t>(word >> (8 * b));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string text;
  for (size_t k = 0; k < bytes.size(); ++k) {
    // The dashes make groups of 8, 4, 4, 4 and 12 digits.
    if (k == 4 || k == 6 || k == 8 || k == 10) text += '-';
    text += hex[bytes[k] >> 4];
    text += hex[bytes[k] & 0x0f];
  }
  return text;
}

}  // namespace pellomar
