#include "mcp/json_text.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace pellomar::mcp {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool special(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// How many leading bytes need no escaping: no quote, backslash or control character. Looks at
// eight bytes at a time, since strings are mostly plain.
size_t plainRun(const char* p, size_t n) {
  constexpr uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t w;
    std::memcpy(&w, p + k, 8);
    uint64_t quote = w ^ (ones * '"'), slash = w ^ (ones * '\\');
    uint64_t hits =
        ((w - ones * 0x20) & ~w) | ((quote - ones) & ~quote) | ((slash - ones) & ~slash);
    if (hits & high) break;
  }
  while (k < n && !special(static_cast<unsigned char>(p[k]))) ++k;
  return k;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::optional<uint32_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  return std::nullopt;
}

uint32_t hex4(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (size_t k = at; k < at + 4 && k < s.size(); ++k) v = (v << 4) | hexDigit(s[k]).value_or(0);
  return v;
}

// Walks valid JSON text. Bounds are still checked everywhere, so text that is not valid
// gives garbage out but never a read past its end.
class Walker {
 public:
  explicit Walker(std::string_view s) : s_(s) {}

  void skipSpace() {
    while (i_ < s_.size() && isSpace(s_[i_])) ++i_;
  }
  bool atEnd() const { return i_ >= s_.size(); }
  char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  size_t pos() const { return i_; }

  // The raw content of the string starting at the current quote; leaves the walker after it.
  // `escaped` tells whether the body holds an escape or a raw control character.
  std::string_view stringBody(bool& escaped) {
    escaped = false;
    size_t start = ++i_;
    while (i_ < s_.size()) {
      i_ += plainRun(s_.data() + i_, s_.size() - i_);
      if (i_ >= s_.size() || s_[i_] == '"') break;
      escaped = true;
      i_ += s_[i_] == '\\' ? 2 : 1;
    }
    std::string_view body = s_.substr(start, (i_ < s_.size() ? i_ : s_.size()) - start);
    if (i_ < s_.size()) ++i_;
    return body;
  }

  void skipValue() {
    skipSpace();
    int depth = 0;
    do {
      if (atEnd()) return;
      char c = s_[i_];
      if (c == '"') {
        bool escaped;
        stringBody(escaped);
      } else if (c == '{' || c == '[') {
        ++depth;
        ++i_;
      } else if (c == '}' || c == ']') {
        --depth;
        ++i_;
      } else if (depth == 0) {
        while (i_ < s_.size() && !isSpace(s_[i_]) && s_[i_] != ',' && s_[i_] != '}' &&
               s_[i_] != ']')
          ++i_;
      } else {
        ++i_;
      }
    } while (depth > 0);
  }

  void expect(char c) {
    skipSpace();
    if (peek() == c) ++i_;
  }

  void writeValue(std::string& out, int indent, int depth);

 private:
  void newline(std::string& out, int indent, int depth) {
    if (indent == 0) return;
    out += '\n';
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
  }
  void writeString(std::string& out);

  std::string_view s_;
  size_t i_ = 0;
};

// Decodes the escapes of a raw string body, then writes it with the one escaping we use.
void writeUnescaped(std::string& out, std::string_view body) {
  std::string text;
  text.reserve(body.size());
  for (size_t k = 0; k < body.size(); ++k) {
    char c = body[k];
    if (c != '\\' || k + 1 >= body.size()) {
      text += c;
      continue;
    }
    char e = body[++k];
    switch (e) {
      case 'b':
        text += '\b';
        break;
      case 'f':
        text += '\f';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case 'u': {
        uint32_t cp = hex4(body, k + 1);
        k += 4;
        if (cp >= 0xD800 && cp < 0xDC00 && k + 6 < body.size() && body[k + 1] == '\\' &&
            body[k + 2] == 'u') {
          uint32_t low = hex4(body, k + 3);
          if (low >= 0xDC00 && low < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            k += 6;
          }
        }
        // A lone surrogate has no UTF-8 form.
        if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
        appendUtf8(text, cp);
        break;
      }
      default:
        text += e;
        break;  // \" \\ \/
    }
  }
  appendJsonString(out, text);
}

void Walker::writeString(std::string& out) {
  bool escaped;
  std::string_view body = stringBody(escaped);
  if (!escaped) {
    out += '"';
    out += body;
    out += '"';
  } else {
    writeUnescaped(out, body);
  }
}

void Walker::writeValue(std::string& out, int indent, int depth) {
  skipSpace();
  char open = peek();
  if (open == '"') {
    writeString(out);
    return;
  }
  if (open != '{' && open != '[') {
    size_t start = i_;
    while (i_ < s_.size() && !isSpace(s_[i_]) && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']')
      ++i_;
    out += s_.substr(start, i_ - start);
    return;
  }
  char close = open == '{' ? '}' : ']';
  ++i_;
  out += open;
  skipSpace();
  if (peek() == close) {
    ++i_;
    out += close;
    return;
  }
  while (!atEnd()) {
    newline(out, indent, depth + 1);
    if (open == '{') {
      skipSpace();
      writeString(out);
      expect(':');
      out += indent ? ": " : ":";
    }
    writeValue(out, indent, depth + 1);
    skipSpace();
    if (peek() == ',') {
      ++i_;
      out += ',';
      continue;
    }
    if (peek() == close) ++i_;
    break;
  }
  newline(out, indent, depth);
  out += close;
}

// The length of the well-formed UTF-8 sequence at the start of p[0..n), 0 when it is not one
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, or cut short).
size_t utf8Length(const unsigned char* p, size_t n) {
  unsigned char c = p[0];
  if (c < 0x80) return 1;
  auto follows = [&](size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return k < n && p[k] >= low && p[k] <= high;
  };
  if (c >= 0xC2 && c <= 0xDF) return follows(1) ? 2 : 0;
  if (c == 0xE0) return follows(1, 0xA0) && follows(2) ? 3 : 0;
  if (c == 0xED) return follows(1, 0x80, 0x9F) && follows(2) ? 3 : 0;
  if (c >= 0xE1 && c <= 0xEF) return follows(1) && follows(2) ? 3 : 0;
  if (c == 0xF0) return follows(1, 0x90) && follows(2) && follows(3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return follows(1) && follows(2) && follows(3) ? 4 : 0;
  if (c == 0xF4) return follows(1, 0x80, 0x8F) && follows(2) && follows(3) ? 4 : 0;
  return 0;
}

// The code unit of the four hex digits at text[at], or nothing when they are not four hex digits.
std::optional<uint32_t> hexUnit(const char* text, size_t size, size_t at) {
  if (at > size || size - at < 4) return std::nullopt;
  uint32_t v = 0;
  for (size_t k = at; k < at + 4; ++k) {
    auto digit = hexDigit(text[k]);
    if (!digit) return std::nullopt;
    v = (v << 4) | *digit;
  }
  return v;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  size_t run = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    k += plainRun(text.data() + k, text.size() - k);
    if (k >= text.size()) break;
    unsigned char c = static_cast<unsigned char>(text[k]);
    out.append(text.data() + run, k - run);
    run = k + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += hexDigits[c >> 4];
        out += hexDigits[c & 0xF];
    }
  }
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

void appendJsonValue(std::string& out, std::string_view json, int indent, int depth) {
  Walker(json).writeValue(out, indent, depth);
}

std::optional<std::string_view> findMember(std::string_view object, std::string_view key) {
  Walker w(object);
  w.skipSpace();
  if (w.peek() != '{') return std::nullopt;
  w.expect('{');
  std::optional<std::string_view> found;
  while (true) {
    w.skipSpace();
    if (w.peek() != '"') return found;
    bool escaped;
    std::string_view name = w.stringBody(escaped);
    bool match = name == key;
    if (escaped) {
      std::string plain, quoted;
      appendJsonString(quoted, key);
      writeUnescaped(plain, name);
      match = plain == quoted;
    }
    w.expect(':');
    w.skipSpace();
    size_t start = w.pos();
    w.skipValue();
    if (match) found = object.substr(start, w.pos() - start);
    w.skipSpace();
    if (w.peek() != ',') return found;
    w.expect(',');
  }
}

Mended mendText(char* text, size_t size) {
  Mended mended;
  auto* bytes = reinterpret_cast<unsigned char*>(text);
  for (size_t k = 0; k < size;) {
    if (size_t n = utf8Length(bytes + k, size - k)) {
      k += n;
      continue;
    }
    // Every byte of an ill-formed sequence is 0x80 or above, so none of them is JSON's
    // structure: in its place '?' changes no string's extent and mends no syntax.
    text[k++] = '?';
    mended.bytes = true;
  }
  bool inString = false;
  for (size_t k = 0; k < size; ++k) {
    char c = text[k];
    if (!inString || c == '"') {
      inString = inString != (c == '"');
      continue;
    }
    if (c != '\\' || k + 1 >= size) continue;
    if (text[k + 1] != 'u') {
      ++k;  // any other escape is two characters
      continue;
    }
    auto unit = hexUnit(text, size, k + 2);
    if (!unit) continue;  // a broken escape, refused whatever follows
    if (*unit >= 0xD800 && *unit < 0xDC00 && k + 7 < size && text[k + 6] == '\\' &&
        text[k + 7] == 'u') {
      auto low = hexUnit(text, size, k + 8);
      if (low && *low >= 0xDC00 && *low < 0xE000) {
        k += 11;  // a whole pair
        continue;
      }
    }
    if (*unit >= 0xD800 && *unit < 0xE000) {
      std::memcpy(text + k + 2, "fffd", 4);
      mended.surrogates = true;
    }
    k += 5;
  }
  return mended;
}

}  // namespace pellomar::mcp
