// The console's look-ups: objects, components, fields, class-wide values, the store and the log.
#include <cstdint>

#include "engine/console/Console.h"
#include "engine/console/ConsoleSupport.h"
#include "engine/console/Json.h"
#include "engine/console/ObjectLookup.h"
#include "engine/console/StaticFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace engine {

using console::Fail;
using console::Need;

// Returns only when the look-up settles on one object. An ambiguous or unknown name throws, so
// callers can use the reference without a check.
GameObject& Console::ObjectAt(const ScriptWord& path) {
  ObjectLookup found = LookUpObject(path.text);
  if (found.object) return *found.object;
  if (!found.candidates.empty())
    Fail("'", path.text, "' names ", found.candidates.size(),
         " objects: ", console::ListNames(found.candidates), " (use the path)");
  Fail("no object '", path.text, "'");
}

// The error lists what the object does have, leaving out components that are about to be
// destroyed.
Component& Console::ComponentOf(GameObject& object, const ScriptWord& className) {
  if (Component* c = object.GetComponentByClassName(className.text)) return *c;
  std::vector<std::string> names;
  for (const auto& c : object.components())
    if (!c->destroyPending()) names.push_back(c->className());
  Fail("'", object.Path(), "' has no component ", className.text, " (it has: ", console::ListNames(names),
       ")");
}

const FieldInfo& Console::FieldOf(Component& component, const ScriptWord& field) {
  if (const FieldInfo* f = component.GetClass().FindField(field.text)) return *f;
  std::vector<std::string> names;
  // Goes from the object's own class up through its bases, so inherited fields are listed as well.
  for (const ClassInfo* k = &component.GetClass(); k; k = k->base())
    for (const FieldInfo& f : k->fields()) names.push_back(f.name);
  Fail(component.className(), " has no field '", field.text, "' (fields: ", console::ListNames(names), ")");
}

namespace {

// "totalScore[3]": the field's name and the entry; no brackets: the whole field (index -1).
std::pair<ScriptWord, long long> SplitIndex(const ScriptWord& word) {
  const std::string& t = word.text;
  const size_t open = t.find('[');
  // A quoted word is taken whole, so a field name with brackets in it can still be reached. A word
  // that does not end in ']' also passes through and is looked up as it stands.
  if (word.quoted || open == std::string::npos || t.empty() || t.back() != ']') return {word, -1};
  long long index = 0;
  // For "totalScore[3]" open is 10 and the size 13, so this takes one character from position 11:
  // "3".
  const std::string digits = t.substr(open + 1, t.size() - open - 2);
  if (!ParseScriptInt(digits, index) || index < 0)
    Fail("'", t, "': a list entry is FIELD[INDEX], INDEX from 0");
  ScriptWord name = word;
  name.text = t.substr(0, open);
  return {name, index};
}

// Expects an index of 0 or more, which both callers check first; the cast to unsigned relies on
// it. Getters and setters of entries must get their index from here: with 3 entries, 0 to 2 pass
// and 3 throws.
size_t EntryOf(const FieldInfo& f, const Component& c, long long index) {
  if (!f.count) Fail(f.name, " is not a list; leave out [", index, "]");
  const size_t n = f.count(c);
  if (static_cast<unsigned long long>(index) >= n)
    Fail(f.name, "[", index, "] is outside the list (", n, n == 1 ? " entry)" : " entries)");
  return static_cast<size_t>(index);
}

// A list as a JSON array of its entries' values.
ConsoleValue ListValue(const FieldInfo& f, const Component& c) {
  // Each entry goes through FieldValue first, so numbers and booleans appear as such in the array
  // and not as quoted strings. Raw then adds the finished JSON without quoting it again.
  JsonWriter w;
  w.BeginArray();
  for (size_t i = 0, n = f.count(c); i < n; ++i)
    w.Raw(console::FieldValue(f.elementKind, f.getAt(c, i)).ToJson());
  w.EndArray();
  return ConsoleValue::Json(w.str());
}

}  // namespace

Console::Reply Console::Get(const Words& a) {
  Need(a, 3, 3, "get");
  Component& c = ComponentOf(ObjectAt(a[0]), a[1]);
  auto [name, index] = SplitIndex(a[2]);
  const FieldInfo& f = FieldOf(c, name);
  Reply r;
  r.hasValue = true;
  // The index is looked at before the list test, so that [0] on a plain field reaches EntryOf and
  // gets its error. A list without an index gives the whole array.
  if (index >= 0)
    r.value = console::FieldValue(f.elementKind, f.getAt(c, EntryOf(f, c, index)));
  else if (f.count)
    r.value = ListValue(f, c);
  else
    r.value = console::FieldValue(f.kind, f.get(c));
  return r;
}

// Everything is checked before the setter runs, so a bad path, index or value changes nothing. The
// reply is read back from the field and shows what it now holds, which may differ from the text
// given.
Console::Reply Console::Set(const Words& a) {
  Need(a, 4, 4, "set");
  Component& c = ComponentOf(ObjectAt(a[0]), a[1]);
  auto [name, index] = SplitIndex(a[2]);
  const FieldInfo& f = FieldOf(c, name);
  if (index >= 0) {
    const size_t entry = EntryOf(f, c, index);
    const std::string what = log::Cat(c.className(), ".", f.name, "[", entry, "]");
    // The entry is checked against elementKind; kind describes the field as a whole.
    std::string text = console::CheckedFieldText(f.elementKind, a[3], what);
    // A field without a setter and a setter that refuses the value end in the same error.
    if (!f.setAt || !f.setAt(c, entry, text)) Fail(what, " did not take '", a[3].text, "'");
    Reply r;
    r.hasValue = true;
    r.value = console::FieldValue(f.elementKind, f.getAt(c, entry));
    return r;
  }
  // A list is written one entry at a time; the whole of it can only be read.
  if (f.count) Fail(c.className(), ".", f.name, " is a list: set one entry with ", f.name, "[INDEX]");
  const std::string what = c.className() + "." + f.name;
  std::string text = console::CheckedFieldText(f.kind, a[3], what);
  if (!f.set || !f.set(c, text)) Fail(what, " did not take '", a[3].text, "'");
  Reply r;
  r.hasValue = true;
  r.value = console::FieldValue(f.kind, f.get(c));
  return r;
}

Console::Reply Console::Static(const Words& a) {
  // "static CLASS FIELD" reads too, which keeps expect lines short.
  size_t at = 0;
  bool write = false;
  // "at" is where the class name stands: 1 in "static get CLASS FIELD", 0 in the short form. A
  // quoted "get" or "set" is read as a class name.
  if (!a.empty() && !a[0].quoted && (a[0].text == "get" || a[0].text == "set")) {
    write = a[0].text == "set";
    at = 1;
  }
  // The count is exact: 4 words for set, 3 for get and 2 for the short form, the leading "get" or
  // "set" included. The a[at + 2] below depends on it.
  Need(a, at + (write ? 3 : 2), at + (write ? 3 : 2), "static");
  // Keeps an expect from changing the class-wide value it is meant to check.
  if (write && inExpect_) Fail("expect can not set a class-wide value");
  const std::string& cls = a[at].text;
  const std::string& name = a[at + 1].text;
  const StaticField* f = StaticFields::Find(cls, name);
  if (!f) {
    // An unknown class and an unknown field of a known class get different errors, and only the
    // second can list names to choose from.
    if (!StaticFields::HasClass(cls)) Fail("no class-wide values registered for '", cls, "'");
    std::vector<std::string> names;
    for (const StaticField* s : StaticFields::All())
      if (s->className == cls) names.push_back(s->name);
    Fail(cls, " has no class-wide value '", name, "' (it has: ", console::ListNames(names), ")");
  }
  const std::string what = cls + "." + name;
  if (write) {
    std::string text = console::CheckedFieldText(f->kind, a[at + 2], what);
    if (!f->set) Fail(what, " is read only");
    if (!f->set(text)) Fail(what, " did not take '", a[at + 2].text, "'");
  }
  Reply r;
  r.hasValue = true;
  // Read after any write, so set answers with the value now in force.
  r.value = console::FieldValue(f->kind, f->get());
  return r;
}

Console::Reply Console::Active(const Words& a) {
  Need(a, 1, 1, "active");
  GameObject& g = ObjectAt(a[0]);
  Reply r;
  r.hasValue = true;
  // The compared value takes the parents into account; "self" is the object's own flag. An object
  // switched on under a parent that is off gives false with self "true".
  r.value = ConsoleValue::Bool(g.activeInHierarchy());
  r.extra.emplace_back("self", g.activeSelf() ? "true" : "false");
  return r;
}

Console::Reply Console::Exists(const Words& a) {
  Need(a, 1, 1, "exists");
  ObjectLookup found = LookUpObject(a[0].text);
  Reply r;
  r.hasValue = true;
  // An ambiguous name still exists, so several candidates count as true here, where ObjectAt would
  // throw.
  r.value = ConsoleValue::Bool(found.object || !found.candidates.empty());
  return r;
}

Console::Reply Console::TextOf(const Words& a) {
  Need(a, 1, 1, "text");
  GameObject& g = ObjectAt(a[0]);
  // The Text component, or whatever else on the object registered a "text" field.
  Component* c = g.GetComponentByClassName("Text");
  // c can be null, or a Text component without such a field; both leave f null and start the
  // search below.
  const FieldInfo* f = c ? c->GetClass().FindField("text") : nullptr;
  for (size_t i = 0; !f && i < g.components().size(); ++i) {
    Component* k = g.components()[i].get();
    if (k->destroyPending()) continue;
    // c and f must change together, because the getter below is called with the component whose
    // class holds the field. The first match in component order ends the loop.
    if ((f = k->GetClass().FindField("text"))) c = k;
  }
  if (!f) Fail("'", g.Path(), "' has no text");
  Reply r;
  r.hasValue = true;
  r.value = ConsoleValue::Text(f->get(*c));
  return r;
}

Console::Reply Console::Pos(const Words& a) {
  Need(a, 1, 1, "pos");
  Reply r;
  r.hasValue = true;
  r.value = ConsoleValue::Vector(ObjectAt(a[0]).transform().position());
  return r;
}

Console::Reply Console::Tag(const Words& a) {
  Need(a, 1, 1, "tag");
  Reply r;
  r.hasValue = true;
  r.value = ConsoleValue::Text(ObjectAt(a[0]).tag());
  return r;
}

Console::Reply Console::Find(const Words& a) {
  Need(a, 2, 2, "find");
  if (a[0].text != "tag") Fail("usage: ", console::UsageOf("find"));
  std::vector<std::string> paths;
  // No match gives an empty list and no error, so an expect can compare the count with 0.
  for (GameObject* g : FindGameObjectsWithTag(a[1].text)) paths.push_back(g->Path());
  Reply r;
  r.hasValue = true;
  r.value = ConsoleValue::List(std::move(paths));
  return r;
}

namespace {
// Writes one object and, by recursion, everything below it. "tag" and "children" are left out when
// there is nothing to tell, so a reader of the JSON must cope without them. Transform is not
// listed among the components.
void WriteNode(JsonWriter& w, const GameObject& g) {
  w.BeginObject();
  w.Key("name").String(g.name());
  w.Key("active").Bool(g.activeSelf());
  w.Key("inHierarchy").Bool(g.activeInHierarchy());
  if (!g.CompareTag("Untagged")) w.Key("tag").String(g.tag());
  w.Key("components").BeginArray();
  for (const auto& c : g.components())
    if (!c->destroyPending() && c->className() != "Transform") w.String(c->className());
  w.EndArray();
  const auto& children = g.transform().children();
  if (!children.empty()) {
    w.Key("children").BeginArray();
    // Objects about to be destroyed are skipped with their whole subtree. If all children are, the
    // array is still written, but empty.
    for (const Transform* child : children)
      if (!child->gameObject().destroyPending()) WriteNode(w, child->gameObject());
    w.EndArray();
  }
  w.EndObject();
}
}  // namespace

Console::Reply Console::Tree(const Words& a) {
  Need(a, 0, 1, "tree");
  JsonWriter w;
  // With a path, the node itself is the top of the JSON; without one, the roots are wrapped in an
  // object that also names the scene.
  if (a.size() == 1) {
    WriteNode(w, ObjectAt(a[0]));
  } else {
    SceneInfo scene = engine_.activeScene();
    w.BeginObject().Key("scene").String(scene.name).Key("index").Number(scene.buildIndex);
    w.Key("roots").BeginArray();
    engine_.ForEachRoot([&](GameObject& g) {
      WriteNode(w, g);
      return true;
    });
    w.EndArray().EndObject();
  }
  Reply r;
  r.hasValue = true;
  r.value = ConsoleValue::Json(w.str());
  return r;
}

Console::Reply Console::Store(const Words& a) {
  static const char* kSubcommands[] = {"get", "set", "clear", "list"};
  std::string sub = a.empty() ? "" : a[0].text;
  bool known = false;
  // Only a bare word is a subcommand. Inside an expect, a quoted "get" on its own is therefore
  // read as a key.
  for (const char* s : kSubcommands) known = known || (!a.empty() && !a[0].quoted && sub == s);
  ProgressStore& store = engine_.store();
  Reply r;
  // Must come before the usage error below, which would refuse a lone key. Outside an expect the
  // short form is not accepted.
  if (!known && a.size() == 1 && inExpect_) {  // "expect store KEY == 2" keeps expect lines short
    r.hasValue = true;
    r.value = ConsoleValue::Number(store.GetInt(a[0].text));
    return r;
  }
  if (!known) Fail("usage: ", console::UsageOf("store"));
  // Stops set and clear before they touch the store, and list too, whose Json could not be
  // compared anyway.
  if (inExpect_ && sub != "get") Fail("expect can only read the store");
  if (sub == "get") {
    Need(a, 2, 2, "store");
    r.hasValue = true;
    r.value = ConsoleValue::Number(store.GetInt(a[1].text));
  } else if (sub == "set") {
    Need(a, 3, 3, "store");
    // The length is counted in bytes, so a key with non-ASCII letters reaches the limit with fewer
    // characters.
    if (a[1].text.empty() || a[1].text.size() > 256) Fail("a store key has 1 to 256 characters");
    // IntArg has already held the number to the 32-bit range, so the cast loses nothing.
    int32_t v = static_cast<int32_t>(console::IntArg(a[2], "a store value", INT32_MIN, INT32_MAX));
    // A value the store could not save still reads back this run; the script must not take it for
    // saved progress.
    if (!store.SetInt(a[1].text, v))
      Fail("store set ", a[1].text,
           " was not saved: ", store.SaveProblem().empty() ? "the write failed" : store.SaveProblem(),
           " (it reads back ", store.GetInt(a[1].text), " until the game ends)");
    r.hasValue = true;
    r.value = ConsoleValue::Number(store.GetInt(a[1].text));
  } else if (sub == "clear") {
    Need(a, 1, 1, "store");
    // Leaves hasValue false: clearing has no answer to print.
    store.DeleteAll();
  } else {
    Need(a, 1, 1, "store");
    JsonWriter w;
    w.BeginObject();
    // The keys become members of one JSON object, with their numbers as values.
    for (const auto& [key, value] : store.All()) w.Key(key).Number(value);
    w.EndObject();
    r.hasValue = true;
    r.value = ConsoleValue::Json(w.str());
  }
  return r;
}

namespace {
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a level outside the three named ones; it is shown as info.
  return "info";
}
}  // namespace

// The same lines are given in two shapes: compared as a list of texts inside an expect, printed as
// JSON objects otherwise. Only the second takes them out of the log.
Console::Reply Console::Log(const Words& a) {
  Need(a, 0, 0, "log");
  Reply r;
  r.hasValue = true;
  if (inExpect_) {
    // An expect looks at the lines since the last `log` without using them up.
    std::vector<std::string> lines;
    // The level goes in front of the text, as in "error: no such file", so an expect can look for
    // the level as well as the words.
    for (const LogLine& l : log::Recent()) lines.push_back(std::string(LevelName(l.level)) + ": " + l.text);
    // The true lets part of a line match. With !=, the expect passes only if no line contains the
    // text, so != "error: " checks that no error was logged.
    r.value = ConsoleValue::List(std::move(lines), true);
    return r;
  }
  JsonWriter w;
  w.BeginArray();
  // Drain empties the log, so the next log command starts with the lines written after this one.
  for (const LogLine& l : log::Drain())
    w.BeginObject().Key("level").String(LevelName(l.level)).Key("text").String(l.text).EndObject();
  w.EndArray();
  r.value = ConsoleValue::Json(w.str());
  return r;
}

}  // namespace engine
