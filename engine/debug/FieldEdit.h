// What the inspector edits: a registered field or class-wide value read from its text form into
// the value a widget works on, and written back as text through the field's own setter, so the
// overlay sets exactly what `set` and `static set` in the console would.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/math/Math.h"

namespace engine {

class Component;
struct StaticField;

namespace debug {

struct FieldEdit {
  FieldKind kind = FieldKind::Other;
  bool writable = false;    // the field has a setter and its text read as its kind
  bool flag = false;        // Bool
  long long integer = 0;    // Int
  double number = 0;        // Float
  Vector3 vector{0, 0, 0};  // Vector3
  std::string text;         // String; what references and other kinds show
};

// Reads a field's text as its kind. Text that does not read as the kind it claims (a getter out
// of step with its setter) shows as text only, so a stray edit can not write nonsense back.
FieldEdit ReadEdit(FieldKind kind, const std::string& text, bool hasSetter);
FieldEdit ReadEdit(const FieldInfo& field, const Component& component);
FieldEdit ReadEdit(const StaticField& field);

// The text the setter gets: whole numbers as they are, floats to the last bit of a float.
std::string EditText(const FieldEdit& edit);

// Writes through the setter. False, with a warning naming the field, when it is read only or
// the setter refuses the text.
bool ApplyEdit(const FieldInfo& field, Component& component, const FieldEdit& edit);
bool ApplyEdit(const StaticField& field, const FieldEdit& edit);

// Every field a component of this class shows: its bases' first, then its own.
std::vector<const FieldInfo*> InspectableFields(const ClassInfo& info);

}  // namespace debug
}  // namespace engine
