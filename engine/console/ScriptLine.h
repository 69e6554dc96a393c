// Splits one console line into words. Scripts come from outside, so the grammar is small and
// strict: words are separated by spaces or tabs; "double quotes" hold a word with spaces (escapes
// \" \\ \n \t only); a parenthesised group such as (1, 2, 3) is one word; # at the start of a
// word comments out the rest of the line. Control characters, stray quotes and unclosed groups
// are errors, never guessed at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptWord {
  std::string text;
  bool quoted = false;  // quoted words are never operators or keywords
};

constexpr size_t kMaxScriptLine = 4096;

// The words of `line`, or nullopt with `error` set.
std::optional<std::vector<ScriptWord>> SplitScriptLine(std::string_view line, std::string& error);

// Strict number reading: the whole word must be the number.
bool ParseScriptInt(std::string_view word, long long& out);
bool ParseScriptNumber(std::string_view word, double& out);  // finite only

}  // namespace engine
