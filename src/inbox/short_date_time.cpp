/*
 * Formats times for display through ICU, which works in UTF-16 and reports failure in an error
 * code, while the strings passed in and out here are UTF-8. userLocale and userTimeZone give names
 * in the form shortDateTime takes. A failed format gives an empty string, whereas the two lookups
 * fall back to fixed names.
 */
#include "inbox/short_date_time.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <memory>
#include <vector>

namespace pellomar {
namespace {

std::u16string utf16(const std::string& text) {
  // UTF-8 text has at least as many bytes as its UTF-16 form has units, so this is enough, with
  // one more for the terminator.
  std::u16string out(text.size() + 1, u'\0');
  UErrorCode error = U_ZERO_ERROR;
  int32_t n = 0;
  u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &n, text.data(),
                static_cast<int32_t>(text.size()), &error);
  out.resize(U_SUCCESS(error) ? static_cast<size_t>(n) : 0);
  return out;
}

std::string utf8(const UChar* text, int32_t length) {
  // One UTF-16 unit needs at most three bytes of UTF-8; a surrogate pair needs four for its two
  // units.
  std::string out(static_cast<size_t>(length) * 3 + 1, '\0');
  UErrorCode error = U_ZERO_ERROR;
  int32_t n = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &n, text, length, &error);
  out.resize(U_SUCCESS(error) ? static_cast<size_t>(n) : 0);
  return out;
}

}  // namespace

std::string shortDateTime(Milliseconds time, const std::string& locale, const std::string& zone) {
  std::u16string zoneId = utf16(zone);
  UErrorCode error = U_ZERO_ERROR;
  std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
      udat_open(UDAT_SHORT, UDAT_SHORT, locale.c_str(), zoneId.c_str(),
                static_cast<int32_t>(zoneId.size()), nullptr, 0, &error),
      &udat_close);
  if (U_FAILURE(error)) return {};
  // UDate counts milliseconds since 1970, as Milliseconds does, so the count passes over unscaled.
  auto date = static_cast<UDate>(time.time_since_epoch().count());
  std::vector<UChar> text(64);
  // A text too long for 64 units fails the first time, but n then holds the length it needs, and
  // the second try has room. The error is cleared for each try because ICU calls do nothing when
  // handed an earlier failure.
  for (int attempt = 0; attempt < 2; ++attempt) {
    error = U_ZERO_ERROR;
    int32_t n = udat_format(format.get(), date, text.data(), static_cast<int32_t>(text.size()),
                            nullptr, &error);
    if (U_SUCCESS(error)) return utf8(text.data(), n);
    if (error != U_BUFFER_OVERFLOW_ERROR) break;
    text.resize(static_cast<size_t>(n) + 1);
  }
  return {};
}

std::string userLocale(
    const std::function<std::optional<std::string>(std::string_view name)>& variable) {
  std::optional<std::string> name;
  // The first variable with a value wins, and an empty one counts as unset: an empty LC_ALL with
  // LC_TIME=de_DE.UTF-8 gives de_DE, the canonical form dropping the encoding.
  for (const char* each : {"LC_ALL", "LC_TIME", "LANG"}) {
    if (auto value = variable(each); value && !value->empty()) {
      name = std::move(value);
      break;
    }
  }
  char canonical[ULOC_FULLNAME_CAPACITY] = "";
  UErrorCode error = U_ZERO_ERROR;
  if (name) uloc_canonicalize(name->c_str(), canonical, sizeof canonical, &error);
  std::string id = U_SUCCESS(error) ? canonical : "";
  // POSIX's own locale; ICU names it en_US_POSIX.
  if (id.empty() || id == "c" || id == "posix") return "en_US_POSIX";
  return id;
}

std::string userTimeZone() {
  UChar zone[128];
  UErrorCode error = U_ZERO_ERROR;
  int32_t n = ucal_getHostTimeZone(zone, 128, &error);
  if (U_FAILURE(error) || n <= 0) return "Etc/UTC";
  return utf8(zone, n);
}

}  // namespace pellomar
