#include "mcp/json_text.h"

#include <cstdint>
#include <cstring>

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

uint32_t hex4(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (size_t k = at; k < at + 4 && k < s.size(); ++k) {
    char c = s[k];
    v <<= 4;
    if (c >= '0' && c <= '9')
      v |= static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      v |= static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      v |= static_cast<uint32_t>(c - 'A' + 10);
  }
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

}  // namespace pellomar::mcp
