// Shared by the console's source files: script errors and strict argument reading.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console/ConsoleValue.h"
#include "engine/console/ScriptLine.h"
#include "engine/core/ClassInfo.h"
#include "engine/log/Log.h"

namespace engine::console {

using Words = std::vector<ScriptWord>;

// A mistake in the script (exit code 2): thrown by the command, caught by Console::Execute.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void Fail(const Args&... args) {
  throw ScriptError(log::Cat(args...));
}

// Usage line of a command ("get PATH COMPONENT FIELD"), for errors and `help`.
std::string_view UsageOf(std::string_view command);
const std::vector<std::string>& AllUsages();

void Need(const Words& args, size_t min, size_t max, std::string_view command);
long long IntArg(const ScriptWord& w, std::string_view what, long long min, long long max);
double NumberArg(const ScriptWord& w, std::string_view what, double min, double max);
bool BoolArg(const ScriptWord& w, std::string_view what);
// "(1, 2, 3)" or "1 2 3" (commas optional): exactly three numbers.
bool ParseVector(std::string_view text, glm::vec3& out);

// The value a field's text stands for, by the field's kind.
ConsoleValue FieldValue(FieldKind kind, const std::string& text);
// Checks a script's value against a field's kind and gives the text the field's setter takes.
std::string CheckedFieldText(FieldKind kind, const ScriptWord& value, std::string_view what);
const char* KindName(FieldKind kind);

// The words again as a script would write them, for messages and JSON.
std::string Rejoin(const Words& words, size_t from = 0, size_t to = SIZE_MAX);
std::string ListNames(const std::vector<std::string>& names);

}  // namespace engine::console
