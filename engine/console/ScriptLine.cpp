/*
 * Turns one line of text into words, and reads single words as numbers. The splitter strips a line
 * ending, checks length and control characters, and only then scans from left to right, choosing a
 * branch by the first character of each word. The first error ends the scan with no words
 * returned, while an empty or comment-only line gives an empty list.
 */
#include "engine/console/ScriptLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// The unsigned cast keeps bytes of 0x80 and above, as in UTF-8 text, from looking negative and
// being taken for control characters.
bool IsControl(char ch) {
  unsigned char u = static_cast<unsigned char>(ch);
  return (u < 0x20 && ch != '\t') || u == 0x7F;
}

}  // namespace

std::optional<std::vector<ScriptWord>> SplitScriptLine(std::string_view line, std::string& error) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // scripts saved with CRLF
  if (line.size() > kMaxScriptLine) {
    error = "line longer than " + std::to_string(kMaxScriptLine) + " characters";
    return std::nullopt;
  }
  for (char ch : line)
    if (IsControl(ch)) {
      error = "control character in line";
      return std::nullopt;
    }

  std::vector<ScriptWord> words;
  size_t i = 0;
  const size_t n = line.size();
  // The end of the line counts as a gap, so the last word needs no trailing space.
  const auto atGap = [&](size_t k) { return k >= n || line[k] == ' ' || line[k] == '\t'; };
  while (i < n) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    // Tested only where a word starts, so a#b stays one word.
    if (line[i] == '#') break;
    ScriptWord w;
    if (line[i] == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        char ch = line[i++];
        if (ch == '"') {
          closed = true;
          break;
        }
        if (ch != '\\') {
          w.text += ch;
          continue;
        }
        // A backslash that ends the line leaves the quote open, which is reported below.
        if (i >= n) break;
        char e = line[i++];
        if (e == '"' || e == '\\')
          w.text += e;
        else if (e == 'n')
          w.text += '\n';
        else if (e == 't')
          w.text += '\t';
        else {
          error = std::string("unknown escape \\") + e + " in quoted word";
          return std::nullopt;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return std::nullopt;
      }
      if (!atGap(i)) {
        error = "quoted word must be followed by a space";
        return std::nullopt;
      }
    } else if (line[i] == '(') {
      size_t close = line.find(')', i);
      if (close == std::string_view::npos) {
        error = "unclosed (";
        return std::nullopt;
      }
      std::string_view group = line.substr(i, close - i + 1);
      // The search starts at 1 to skip the group's own opening bracket.
      if (group.find_first_of("(\"", 1) != std::string_view::npos) {
        error = "quote or nested ( inside a group";
        return std::nullopt;
      }
      w.text = std::string(group);
      i = close + 1;
      if (!atGap(i)) {
        error = "group must be followed by a space";
        return std::nullopt;
      }
    } else {
      while (!atGap(i)) {
        char ch = line[i];
        if (ch == '"' || ch == '(' || ch == ')') {
          error = std::string("stray ") + ch + " inside a word";
          return std::nullopt;
        }
        w.text += ch;
        ++i;
      }
    }
    words.push_back(std::move(w));
  }
  return words;
}

bool ParseScriptInt(std::string_view word, long long& out) {
  if (word.empty()) return false;
  // from_chars takes a minus but no plus, so the plus is dropped here; +7 reads as 7, while +-7 is
  // refused.
  if (word.front() == '+') {
    word.remove_prefix(1);
    if (word.empty() || word.front() == '-') return false;
  }
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && p == word.data() + word.size();
}

bool ParseScriptNumber(std::string_view word, double& out) {
  if (word.empty() || word.size() > 64) return false;
  // strtod would also take "inf", "nan" and hex; a script number is plain decimal.
  for (char ch : word)
    if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E'))
      return false;
  std::string text(word);
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Refuses leftovers, as in 1-2, and overflow such as 1e999, which strtod turns into infinity.
  return end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace engine
