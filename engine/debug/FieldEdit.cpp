/*
 * Turns a registered field's text into a typed value that an editor can change, and back into text
 * for the field's setter. ReadEdit parses and decides whether the value may be written, and
 * ApplyEdit formats the edited value and passes it on, logging a refusal. Component fields and
 * class-wide static fields share the same parsing and formatting.
 */
#include "engine/debug/FieldEdit.h"

#include <cstdio>

#include "engine/console/StaticFields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine::debug {

// Text that does not parse as its kind falls back to Other: it is shown as it stands and cannot be
// written, so a default value never replaces it. An Int field holding "abc" ends up this way.
FieldEdit ReadEdit(FieldKind kind, const std::string& text, bool hasSetter) {
  FieldEdit e;
  e.kind = kind;
  e.text = text;
  bool parsed = false;
  switch (kind) {
    case FieldKind::Bool:
      parsed = detail::ParseField(text, e.flag);
      break;
    case FieldKind::Int:
      parsed = detail::ParseField(text, e.integer);
      break;
    case FieldKind::Float:
      parsed = detail::ParseField(text, e.number);
      break;
    case FieldKind::Vector3: {
      glm::vec3 v;
      parsed = detail::ParseField(text, v);
      if (parsed) e.vector = v;
      break;
    }
    case FieldKind::String:
      parsed = true;
      break;
    case FieldKind::ObjectRef:
    case FieldKind::Other:
      parsed = false;  // shown, never written from text
      break;
  }
  // Needs both a setter and a successful parse, because the typed value means nothing without the
  // parse.
  e.writable = hasSetter && parsed;
  if (!parsed && kind != FieldKind::ObjectRef && kind != FieldKind::Other) e.kind = FieldKind::Other;
  return e;
}

FieldEdit ReadEdit(const FieldInfo& field, const Component& component) {
  return ReadEdit(field.kind, field.get ? field.get(component) : std::string("?"),
                  static_cast<bool>(field.set));
}

FieldEdit ReadEdit(const StaticField& field) {
  return ReadEdit(field.kind, field.get ? field.get() : std::string("?"), static_cast<bool>(field.set));
}

namespace {
std::string Exact(double v) {
  char buf[64];
  // Nine significant digits are enough to bring any float back unchanged; 0.1f prints as
  // 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}
}  // namespace

std::string EditText(const FieldEdit& edit) {
  switch (edit.kind) {
    case FieldKind::Bool:
      return edit.flag ? "true" : "false";
    case FieldKind::Int:
      return std::to_string(edit.integer);
    case FieldKind::Float:
      return Exact(edit.number);
    case FieldKind::Vector3:
      return "(" + Exact(edit.vector.x) + ", " + Exact(edit.vector.y) + ", " + Exact(edit.vector.z) + ")";
    // String edits use the text itself, and kinds without a typed value return what was read.
    default:
      return edit.text;
  }
}

// False means the field was not written, either because it is read only or because its setter
// refused the text; both are logged.
bool ApplyEdit(const FieldInfo& field, Component& component, const FieldEdit& edit) {
  const std::string text = EditText(edit);
  if (!edit.writable || !field.set) {
    log::Warning("Overlay: ", component.gameObject().Path(), " ", component.className(), ".", field.name,
                 " is read only");
    return false;
  }
  if (!field.set(component, text)) {
    log::Warning("Overlay: ", component.gameObject().Path(), " ", component.className(), ".", field.name,
                 " does not take '", text, "'");
    return false;
  }
  return true;
}

bool ApplyEdit(const StaticField& field, const FieldEdit& edit) {
  const std::string text = EditText(edit);
  if (!edit.writable || !field.set) {
    log::Warning("Overlay: ", field.className, ".", field.name, " is read only");
    return false;
  }
  if (!field.set(text)) {
    log::Warning("Overlay: ", field.className, ".", field.name, " does not take '", text, "'");
    return false;
  }
  return true;
}

// The chain is gathered from the class up to its root and then walked backwards, so inherited
// fields come first: for Transform, those of Component precede its own. The pointers refer into
// the class infos, not to copies.
std::vector<const FieldInfo*> InspectableFields(const ClassInfo& info) {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = &info; c; c = c->base()) chain.push_back(c);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields()) out.push_back(&f);
  return out;
}

}  // namespace engine::debug
