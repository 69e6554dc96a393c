/*
 * Writes JSON straight into a string, with no tree in between. JsonWriter keeps one flag for each
 * open bracket, telling whether it has an item yet, and one for a key still waiting for its value;
 * Separate uses both to place the commas. Callers must close what they open, in order, since the
 * writer does not check it. Quoting and number printing give valid JSON even for broken UTF-8 and
 * for numbers JSON can't express.
 */
#include "engine/console/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 if it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  // The top bits of the first byte give the length: 0xC3 starts with 110, so 2. A continuation
  // byte such as 0xA9 fits no pattern and gives 0.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) >> 6) != 0x2) return 0;
  if (n == 2 && b < 0xC2) return 0;                                          // overlong
  if (n == 3 && b == 0xE0 && byte(i + 1) < 0xA0) return 0;                   // overlong
  if (n == 3 && b == 0xED && byte(i + 1) >= 0xA0) return 0;                  // surrogate
  if (n == 4 && b == 0xF0 && byte(i + 1) < 0x90) return 0;                   // overlong
  if (n == 4 && (b > 0xF4 || (b == 0xF4 && byte(i + 1) >= 0x90))) return 0;  // past U+10FFFF
  return n;
}

}  // namespace

std::string JsonQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (size_t i = 0; i < text.size();) {
    char ch = text[i];
    unsigned char u = static_cast<unsigned char>(ch);
    if (u >= 0x80) {
      size_t n = Utf8Length(text, i);
      if (n == 0) {
        // Replaces one byte and moves on by one, so a valid character right after a bad byte is
        // kept.
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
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
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (u < 0x20 || u == 0x7F) {
          static const char* kHex = "0123456789abcdef";
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 0xF];
        } else {
          out += ch;
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string JsonNumber(double value) {
  // JSON has no nan or infinity, so these go out as strings.
  if (std::isnan(value)) return "\"nan\"";
  if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
  if (value == 0) return "0";  // also -0
  // Without a precision, to_chars gives the shortest text that reads back as the same double; that
  // fits into 32 characters.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

// Prints the float in its shortest form and reads that back as a double: 0.1f becomes 0.1. The
// buffer keeps one byte free for the zero that strtod needs.
double TidyFloat(float value) {
  if (!std::isfinite(value)) return value;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Separate();
  out_ += JsonQuote(key);
  out_ += ':';
  // Tells the next Separate that a value follows its key, so no comma goes between them.
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  Separate();
  out_.append(json);
  return *this;
}

JsonWriter& JsonWriter::Open(char bracket) {
  Separate();
  out_ += bracket;
  // The new bracket starts without items, so its first one gets no comma.
  hasItems_.push_back(false);
  return *this;
}

// Needs no Separate, as a closing bracket never takes a comma. The enclosing level was marked when
// this bracket opened, so whatever comes next there gets one.
JsonWriter& JsonWriter::Close(char bracket) {
  out_ += bracket;
  if (!hasItems_.empty()) hasItems_.pop_back();
  return *this;
}

// Has to run before every key, value and opening bracket. For [1,2], the 1 finds the flag false
// and sets it, and the 2 finds it true and writes the comma first.
void JsonWriter::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasItems_.empty()) {
    if (hasItems_.back()) out_ += ',';
    hasItems_.back() = true;
  }
}

}  // namespace engine
