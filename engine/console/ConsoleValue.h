// What a console query gives back: a value an expect can compare, printed as JSON.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

struct ConsoleValue {
  enum class Kind { None, Bool, Number, Text, Vector, List, Json };
  Kind kind = Kind::None;
  bool flag = false;
  double number = 0;
  std::string text;  // Text; for Json the JSON itself
  glm::vec3 vector{0, 0, 0};
  std::vector<std::string> items;  // List
  bool matchPart = false;          // List: an expected text matches an item containing it (log lines)

  static ConsoleValue None() { return {}; }
  static ConsoleValue Bool(bool b);
  static ConsoleValue Number(double n);
  static ConsoleValue Text(std::string s);
  static ConsoleValue Vector(glm::vec3 v);
  static ConsoleValue List(std::vector<std::string> items, bool matchPart = false);
  static ConsoleValue Json(std::string json);

  std::string ToJson() const;
};

}  // namespace engine
