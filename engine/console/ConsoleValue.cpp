/*
 * Makes console values and prints them as JSON. Each factory sets the kind together with the
 * members that belong to it and leaves the others at their defaults, so a reader must look at the
 * kind before using a member. ToJson picks the member by the same kind.
 */
#include "engine/console/ConsoleValue.h"

#include "engine/console/Json.h"

namespace engine {

ConsoleValue ConsoleValue::Bool(bool b) {
  ConsoleValue v;
  v.kind = Kind::Bool;
  v.flag = b;
  return v;
}
ConsoleValue ConsoleValue::Number(double n) {
  ConsoleValue v;
  v.kind = Kind::Number;
  v.number = n;
  return v;
}
ConsoleValue ConsoleValue::Text(std::string s) {
  ConsoleValue v;
  v.kind = Kind::Text;
  v.text = std::move(s);
  return v;
}
ConsoleValue ConsoleValue::Vector(glm::vec3 vec) {
  ConsoleValue v;
  v.kind = Kind::Vector;
  v.vector = vec;
  return v;
}
ConsoleValue ConsoleValue::List(std::vector<std::string> items, bool matchPart) {
  ConsoleValue v;
  v.kind = Kind::List;
  v.items = std::move(items);
  // Matters only when an expect compares the list; the printed JSON is the same either way.
  v.matchPart = matchPart;
  return v;
}
ConsoleValue ConsoleValue::Json(std::string json) {
  ConsoleValue v;
  v.kind = Kind::Json;
  v.text = std::move(json);
  return v;
}

std::string ConsoleValue::ToJson() const {
  switch (kind) {
    case Kind::None:
      return "null";
    case Kind::Bool:
      return flag ? "true" : "false";
    case Kind::Number:
      return JsonNumber(number);
    case Kind::Text:
      return JsonQuote(text);
    case Kind::Vector: {
      JsonWriter w;
      // Without TidyFloat, a component of 0.1f would be widened to double and print as
      // 0.10000000149011612.
      w.BeginArray()
          .Number(TidyFloat(vector.x))
          .Number(TidyFloat(vector.y))
          .Number(TidyFloat(vector.z))
          .EndArray();
      return w.str();
    }
    case Kind::List: {
      JsonWriter w;
      w.BeginArray();
      for (const std::string& s : items) w.String(s);
      w.EndArray();
      return w.str();
    }
    case Kind::Json:
      // Already JSON, so it goes out as it is; quoting it would turn an array into a string.
      return text;
  }
  return "null";
}

}  // namespace engine
