/*
 * Turns script words into checked arguments, and the text of fields into typed console values. The
 * readers throw through Fail with a message that names the argument, so a command that gets past
 * them can use the result without further checks. CheckedFieldText guards a value on its way into
 * a field, and FieldValue gives it a kind on its way out. Usage errors and the help list are drawn
 * from one table, so a command's wording is changed in one place.
 */
#include "engine/console/ConsoleSupport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine::console {
namespace {

// The command is the key UsageOf searches by; the other two are only shown. All three point to
// string literals, which lets the table be constexpr.
struct Usage {
  const char* command;
  const char* usage;
  const char* does;
};

// The whole command set, one line each, in the order `help` lists them.
constexpr Usage kUsages[] = {
    {"scene", "scene [INDEX|NAME]",
     "load a scene of the build list and wait until it is active; alone: the active scene"},
    {"frames", "frames N", "step N frames of the frame time"},
    {"seconds", "seconds S", "step whole frames covering S seconds"},
    {"dt", "dt S", "set the frame time (0 < S <= 1)"},
    {"seed", "seed N", "reseed the random generator"},
    {"timescale", "timescale [VALUE]", "read or set the time scale"},
    {"press", "press PATH", "click the object's button as a finger would"},
    {"touch", "touch X Y [FINGER]", "put a finger down at (or move it to) X Y pixels"},
    {"release", "release [FINGER]", "lift the finger"},
    {"axis", "axis NAME VALUE", "set an input axis"},
    {"key", "key NAME down|up", "press or release a key"},
    {"call", "call PATH COMPONENT OPERATION [ARG]", "call a registered operation"},
    {"get", "get PATH COMPONENT FIELD", "read a registered field"},
    {"set", "set PATH COMPONENT FIELD VALUE", "write a registered field"},
    {"static", "static get|set CLASS FIELD [VALUE]", "read or write a class-wide value"},
    {"active", "active PATH", "whether the object is active in the hierarchy"},
    {"exists", "exists PATH", "whether such an object exists"},
    {"text", "text PATH", "the object's text"},
    {"pos", "pos PATH", "the object's world position"},
    {"tag", "tag PATH", "the object's tag"},
    {"find", "find tag TAG", "paths of the active objects with the tag"},
    {"tree", "tree [PATH]", "the hierarchy with active flags and components"},
    {"store", "store get KEY | set KEY VALUE | clear | list", "the progress store"},
    {"log", "log", "the log lines since the last log"},
    {"expect", "expect QUERY [==|!=|<|<=|>|>=] VALUE", "stop the script unless the query answers so"},
    {"screenshot", "screenshot FILE.png", "save the window's picture (skipped headless)"},
    {"help", "help", "this list"},
};

}  // namespace

// An unknown command comes back as it was given, so the message still names it. In that case the
// view points into the caller's text and must not outlive it.
std::string_view UsageOf(std::string_view command) {
  for (const Usage& u : kUsages)
    if (command == u.command) return u.usage;
  return command;
}

// Built on the first call and kept for the rest of the run, so the reference stays valid.
const std::vector<std::string>& AllUsages() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out;
    for (const Usage& u : kUsages) out.push_back(std::string(u.usage) + "  - " + u.does);
    return out;
  }();
  return all;
}

// Both limits are inclusive; equal ones demand an exact count. Commands call it before they index
// into their words.
void Need(const Words& args, size_t min, size_t max, std::string_view command) {
  if (args.size() < min || args.size() > max) Fail("usage: ", UsageOf(command));
}

// Takes both limits as valid values. Text that is no whole number and a number out of range get
// different messages.
long long IntArg(const ScriptWord& w, std::string_view what, long long min, long long max) {
  long long n = 0;
  if (!ParseScriptInt(w.text, n)) Fail(what, " must be a whole number, not '", w.text, "'");
  if (n < min || n > max) Fail(what, " must be between ", min, " and ", max, ", not ", n);
  return n;
}

double NumberArg(const ScriptWord& w, std::string_view what, double min, double max) {
  double d = 0;
  if (!ParseScriptNumber(w.text, d)) Fail(what, " must be a number, not '", w.text, "'");
  // Shows the script's own spelling of the number, not the parsed double.
  if (d < min || d > max) Fail(what, " must be between ", min, " and ", max, ", not ", w.text);
  return d;
}

// Accepts just these two spellings, in lower case; 1, yes or True throw. Quotes make no difference
// here.
bool BoolArg(const ScriptWord& w, std::string_view what) {
  if (w.text == "true") return true;
  if (w.text == "false") return false;
  Fail(what, " must be true or false, not '", w.text, "'");
}

bool ParseVector(std::string_view text, glm::vec3& out) {
  // The brackets are removed only as a pair; a single one stays and is read as part of a number.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
  float v[3];
  int count = 0;
  size_t i = 0;
  while (i < text.size()) {
    // Any run of spaces, commas and tabs is one separator, so "1,,2  3" also gives three numbers.
    if (text[i] == ' ' || text[i] == ',' || text[i] == '\t') {
      ++i;
      continue;
    }
    size_t end = text.find_first_of(" ,\t", i);
    if (end == std::string_view::npos) end = text.size();
    double d = 0;
    // The count is tested first: a fourth number has to be refused before it is written past the
    // end of v.
    if (count == 3 || !ParseScriptNumber(text.substr(i, end - i), d)) return false;
    v[count++] = static_cast<float>(d);
    i = end;
  }
  if (count != 3) return false;
  // Set only on success; after a false, out still holds what it had before.
  out = {v[0], v[1], v[2]};
  return true;
}

// Never fails: text that does not fit its kind falls through to the end and is given as Text. An
// Int field holding "12" gives the number 12, one holding "12x" the text "12x".
ConsoleValue FieldValue(FieldKind kind, const std::string& text) {
  switch (kind) {
    case FieldKind::Bool:
      if (text == "true" || text == "false") return ConsoleValue::Bool(text == "true");
      break;
    case FieldKind::Int:
    case FieldKind::Float: {
      char* end = nullptr;
      double d = std::strtod(text.c_str(), &end);
      // strtod stops at the first character it can't use, so end has to be the end of the text.
      // Empty text would pass that test with 0, which is why it is checked apart.
      if (!text.empty() && end == text.c_str() + text.size()) return ConsoleValue::Number(d);
      break;
    }
    case FieldKind::Vector3: {
      glm::vec3 v;
      if (ParseVector(text, v)) return ConsoleValue::Vector(v);
      break;
    }
    case FieldKind::ObjectRef:
      // Only the empty reference gets a kind of its own; a set one stays Text.
      if (text == "none") return ConsoleValue::None();
      break;
    default:
      break;
  }
  return ConsoleValue::Text(text);
}

const char* KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::String:
      return "string";
    case FieldKind::Vector3:
      return "vector";
    case FieldKind::ObjectRef:
      return "object reference";
    case FieldKind::Other:
      return "other";
  }
  return "other";
}

// An Int is written out again from the parsed number. Float and vector values are only checked and
// then passed on as written, so no digits are lost by printing them anew.
std::string CheckedFieldText(FieldKind kind, const ScriptWord& value, std::string_view what) {
  switch (kind) {
    case FieldKind::Bool:
      return BoolArg(value, what) ? "true" : "false";
    case FieldKind::Int:
      return std::to_string(IntArg(value, what, INT32_MIN, INT32_MAX));
    case FieldKind::Float: {
      // Only what a float holds: 1e39 would land as infinity.
      NumberArg(value, what, -FLT_MAX, FLT_MAX);
      return value.text;
    }
    case FieldKind::String:
      return value.text;
    case FieldKind::Vector3: {
      glm::vec3 v;
      if (!ParseVector(value.text, v)) Fail(what, " must be a vector like (1, 2, 3), not '", value.text, "'");
      return value.text;
    }
    case FieldKind::ObjectRef:
    case FieldKind::Other:
      break;
  }
  // Reached by references and Other, which have no text form a script may write.
  Fail(what, " is a ", KindName(kind), " and can not be set from a script");
}

// Joins the words from "from" up to, but not including, "to"; a "to" past the end is cut off
// there. Only words that were quoted get quotes again, so the result keeps the difference between
// 3 and "3".
std::string Rejoin(const Words& words, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < words.size() && i < to; ++i) {
    if (!out.empty()) out += ' ';
    const ScriptWord& w = words[i];
    if (!w.quoted) {
      out += w.text;
      continue;
    }
    out += '"';
    for (char ch : w.text) {
      // Only the backslash is added here; the quote or backslash itself follows in the last branch
      // below. Line breaks and tabs become two characters, which keeps a message on one line.
      if (ch == '"' || ch == '\\') out += '\\';
      if (ch == '\n')
        out += "\\n";
      else if (ch == '\t')
        out += "\\t";
      else
        out += ch;
    }
    out += '"';
  }
  return out;
}

std::string ListNames(const std::vector<std::string>& names) {
  // Keeps an error message readable when there is nothing to list.
  if (names.empty()) return "none";
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace engine::console
