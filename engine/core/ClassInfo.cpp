/*
 * Answers questions about a component class by following its chain of base tables, and converts
 * values between operation arguments, fields and text. Tables are filled through the two Add
 * methods; the lookups then start at the class itself and climb towards the root. The templates in
 * the header pick a conversion helper by the member's type, and the helpers share two number
 * parsers that must consume the whole text.
 */
#include "engine/core/ClassInfo.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "engine/core/GameObject.h"

namespace engine {

// The nearest class wins, so a derived operation hides a base one of the same name.
const Operation* ClassInfo::FindOperation(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    auto it = c->opIndex_.find(name);
    if (it != c->opIndex_.end()) return &c->ops_[it->second];
  }
  return nullptr;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const FieldInfo& f : c->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

// Compares table addresses, not names, so each class must have a single table; a class also counts
// as its own kind.
bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    if (c == &other) return true;
  return false;
}

void ClassInfo::AddOperation(Operation op) {
  auto it = opIndex_.find(op.name);
  if (it != opIndex_.end()) {
    // Reusing the slot keeps the stored index of every other operation correct.
    ops_[it->second] = std::move(op);
    return;
  }
  // Pending timed calls hold pointers to operations; that is safe because a class table is built
  // once, completely, before anything can schedule one of its operations.
  opIndex_[op.name] = ops_.size();
  ops_.push_back(std::move(op));
}

void ClassInfo::AddField(FieldInfo field) { fields_.push_back(std::move(field)); }

const ClassInfo& ClassInfo::ComponentRoot() {
  static const ClassInfo root("Component", nullptr);
  return root;
}

namespace detail {

namespace {
// Leading spaces are skipped but trailing ones fail, so a space before 42 is accepted and one
// after it is not.
bool ParseInt(std::string_view s, long long& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
bool ParseDouble(std::string_view s, double& out) {
  std::string text(s);
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Without the empty test, empty text would pass, since strtod stops where it began, which is
  // also the end.
  return !text.empty() && end == text.c_str() + text.size();
}
}  // namespace

// Floats are cut toward zero, so 2.9 gives 2; an empty argument or unreadable text gives 0.
int ArgToInt(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&a)) {
    long long n = 0;
    if (ParseInt(*s, n)) return static_cast<int>(n);
  }
  return 0;
}

float ArgToFloat(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.f : 0.f;
  if (auto* s = std::get_if<std::string>(&a)) {
    double d = 0;
    if (ParseDouble(*s, d)) return static_cast<float>(d);
  }
  return 0;
}

bool ArgToBool(const OpArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "1";
  // Numbers go through the integer conversion, so 0.5 becomes 0 and reads as false.
  return ArgToInt(a) != 0;
}

std::string ArgToString(const OpArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&a)) return FieldText(static_cast<double>(*f));
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  return {};
}

std::string FieldText(bool v) { return v ? "true" : "false"; }
std::string FieldText(long long v) { return std::to_string(v); }
std::string FieldText(double v) {
  std::ostringstream out;
  // The default stream precision is six significant digits, so 1234567 prints as 1.23457e+06.
  out << v;
  return out.str();
}
std::string FieldText(const std::string& v) { return v; }
std::string FieldText(const glm::vec3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}
std::string RefText(const Object* target) {
  if (!target) return "none";
  if (auto* go = dynamic_cast<const GameObject*>(target)) return go->Path();
  if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject().Path() + ":" + c->className();
  return "object";
}

bool ParseField(std::string_view text, bool& out) {
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  return false;
}
bool ParseField(std::string_view text, long long& out) { return ParseInt(text, out); }
bool ParseField(std::string_view text, double& out) { return ParseDouble(text, out); }
// Brackets and commas become spaces, so (1, 2, 3) and 1 2 3 read alike. The numbers land in a
// local first, so the target keeps its old value when one is missing.
bool ParseField(std::string_view text, glm::vec3& out) {
  std::string s(text);
  for (char& ch : s)
    if (ch == '(' || ch == ')' || ch == ',') ch = ' ';
  std::istringstream in(s);
  glm::vec3 v;
  if (!(in >> v.x >> v.y >> v.z)) return false;
  out = v;
  return true;
}

}  // namespace detail
}  // namespace engine
