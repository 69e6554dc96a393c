// expect QUERY [OP] VALUE: runs a query and compares its answer. The last word is the expected
// value; an operator before it is optional (== by default). Numbers compare with all six
// operators (exactly for whole numbers, within a relative 1e-5 otherwise), everything else with
// == and != only; a list compares its length with a number, or holds the text (a log line
// containing it).
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/console/Console.h"
#include "engine/console/ConsoleSupport.h"
#include "engine/console/Json.h"

namespace engine {

using console::Fail;

namespace {

// A failed comparison and a script mistake take different routes: Compare returns false for the
// first and throws through Fail for the second.
enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

// Only a bare word can be an operator, so a quoted "==" stays an ordinary value. On false, out is
// left alone and the caller's default stands.
bool ParseOp(const ScriptWord& w, Op& out) {
  if (w.quoted) return false;
  static const std::pair<const char*, Op> kOps[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                    {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
  for (const auto& [text, op] : kOps)
    if (w.text == text) {
      out = op;
      return true;
    }
  return false;
}

// Two different whole numbers are never near: 1000000 and 1000001 differ, although the tolerance
// at that size would be about 10. With a fraction involved, the allowed gap is 1e-5 times the
// larger magnitude, and at least 1e-5.
bool Near(double a, double b) {
  if (a == b) return true;
  if (std::floor(a) == a && std::floor(b) == b) return false;
  return std::fabs(a - b) <= 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Near counts as equal in the ordering operators too, so they agree with ==: 0.300001 > 0.3 is
// false, while 0.300001 >= 0.3 is true.
bool CompareNumbers(double found, Op op, double want) {
  const bool near = Near(found, want);
  switch (op) {
    case Op::Eq:
      return near;
    case Op::Ne:
      return !near;
    case Op::Lt:
      return found < want && !near;
    case Op::Le:
      return found < want || near;
    case Op::Gt:
      return found > want && !near;
    case Op::Ge:
      return found > want || near;
  }
  return false;
}

bool Equality(bool equal, Op op, std::string_view what) {
  // Fail throws, so past this line op is either Eq or Ne.
  if (op != Op::Eq && op != Op::Ne) Fail(what, " compare with == or != only");
  return op == Op::Eq ? equal : !equal;
}

// Quoting makes the word a text: "none" in quotes is not the empty reference.
bool IsNoneWord(const ScriptWord& w) { return !w.quoted && (w.text == "none" || w.text == "null"); }

bool Compare(const ConsoleValue& found, Op op, const ScriptWord& want) {
  using Kind = ConsoleValue::Kind;
  switch (found.kind) {
    case Kind::None:
      // Only an empty reference gets here. FieldValue gives a set one as Text, which compares by
      // its text below.
      return Equality(IsNoneWord(want), op, "references");
    case Kind::Bool:
      // Any word but true or false throws, so a typo stops as a script mistake and not as a failed
      // expect.
      return Equality(found.flag == console::BoolArg(want, "the expected value"), op, "true and false");
    case Kind::Number: {
      double d = 0;
      if (!ParseScriptNumber(want.text, d))
        Fail("the expected value must be a number, not '", want.text, "'");
      return CompareNumbers(found.number, op, d);
    }
    case Kind::Text:
      return Equality(found.text == want.text, op, "texts");
    case Kind::Vector: {
      glm::vec3 v;
      if (!console::ParseVector(want.text, v)) Fail("the expected value must be a vector like (1, 2, 3)");
      // Each component has its own tolerance, taken from the expected value: for 200 it is 0.02,
      // for 0.5 it is 0.0001.
      bool equal = true;
      for (int i = 0; i < 3; ++i)
        equal = equal && std::fabs(found.vector[i] - v[i]) <= 1e-4f * std::max(1.f, std::fabs(v[i]));
      return Equality(equal, op, "vectors");
    }
    case Kind::List: {
      // A bare number asks for the length, so "find tag Enemy 3" checks for three paths. Put the 3
      // in quotes to look for an entry with that text.
      double d = 0;
      if (!want.quoted && ParseScriptNumber(want.text, d))
        return CompareNumbers(static_cast<double>(found.items.size()), op, d);
      bool has = std::any_of(found.items.begin(), found.items.end(), [&](const std::string& item) {
        return found.matchPart ? item.find(want.text) != std::string::npos : item == want.text;
      });
      return Equality(has, op, "lists");
    }
    // Whole list fields come as Json and end here; a single entry, FIELD[INDEX], can be compared.
    case Kind::Json:
      Fail("that query's answer can not be compared");
  }
  return false;
}

}  // namespace

Console::Reply Console::Expect(const Words& a) {
  if (inExpect_) Fail("expect can not hold another expect");
  if (a.size() < 2) Fail("usage: ", console::UsageOf("expect"));
  const ScriptWord& want = a.back();
  Op op = Op::Eq;
  // The operator needs a word on each side, hence three. "timescale == 1" gives queryEnd 1 and no
  // arguments; "active Door true" has no operator, so queryEnd is 2 and Door is the argument.
  const bool hasOp = a.size() >= 3 && ParseOp(a[a.size() - 2], op);
  const size_t queryEnd = a.size() - (hasOp ? 2 : 1);
  const std::string opText = hasOp ? a[a.size() - 2].text : "==";

  static const std::set<std::string, std::less<>> kQueries = {
      "scene", "get",  "static", "active",    "exists", "text", "pos",
      "tag",   "find", "store",  "timescale", "press",  "call", "log"};
  const ScriptWord& query = a.front();
  if (query.quoted || !kQueries.count(query.text))
    Fail(
        "expect needs a query (scene, get, static, active, exists, text, pos, tag, find, store, timescale, "
        "press, call, "
        "log), not '",
        query.text, "'");
  Words rest(a.begin() + 1, a.begin() + static_cast<long>(queryEnd));

  Reply answer;
  // Store, Static and Log read this flag to refuse writes or to leave the log lines in place.
  inExpect_ = true;
  try {
    answer = Dispatch(query.text, rest);
  } catch (...) {
    // Without this reset, a query that throws would leave every later command running as if inside
    // an expect.
    inExpect_ = false;
    throw;
  }
  inExpect_ = false;
  // The flag decides, not the kind, because a value of kind None is a real answer: an empty
  // reference.
  if (!answer.hasValue) Fail(query.text, " gives no value to compare");

  const bool pass = Compare(answer.value, op, want);
  const std::string queryText = console::Rejoin(a, 0, queryEnd);
  Reply r;
  r.extra.emplace_back("query", JsonQuote(queryText));
  r.extra.emplace_back("op", JsonQuote(opText));
  r.extra.emplace_back("expected", JsonQuote(want.text));
  r.extra.emplace_back("found", answer.value.ToJson());
  // A failed comparison is returned, not thrown, so the reply still carries the query and the
  // found value. Rejoin puts the quotes back, which tells "3" from 3 in the message.
  if (!pass) {
    r.expectFailed = true;
    r.failure = log::Cat("expect failed: ", queryText, " ", opText, " ", console::Rejoin(a, a.size() - 1),
                         ", found ", answer.value.ToJson());
  }
  return r;
}

}  // namespace engine
