// Class-wide values the console and inspector can read and set (`GlobalScripts.CurrLevelIndex`,
// `GamePlayController.instance`). The game registers each one once at start-up, by class and
// field name, with a getter and a setter in text form; the engine itself knows no game class.
// Registering the same name again replaces the entry, so doing it twice is harmless.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassInfo.h"

namespace engine {

struct StaticField {
  std::string className;
  std::string name;
  FieldKind kind = FieldKind::Other;
  std::function<std::string()> get;
  std::function<bool(std::string_view)> set;  // empty: read only; false: the text does not parse
};

class StaticFields {
 public:
  static void Register(std::string className, std::string field, FieldKind kind,
                       std::function<std::string()> get, std::function<bool(std::string_view)> set = {});

  // A class-wide variable of the game: bool, integer, float, std::string, vector or a Ref (read
  // only, as references are set from code).
  template <class T>
  static void Register(std::string className, std::string field, T* variable);

  static const StaticField* Find(std::string_view className, std::string_view field);
  static bool HasClass(std::string_view className);
  // Every entry, in registration order.
  static std::vector<const StaticField*> All();

 private:
  static std::deque<StaticField>& Table();
};

template <class T>
void StaticFields::Register(std::string className, std::string field, T* variable) {
  constexpr FieldKind kind = detail::FieldKindOf<T>();
  std::function<std::string()> get = [variable]() -> std::string {
    const T& v = *variable;
    if constexpr (std::is_same_v<T, bool>)
      return detail::FieldText(v);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
      return detail::FieldText(static_cast<long long>(v));
    else if constexpr (std::is_floating_point_v<T>)
      return detail::FieldText(static_cast<double>(v));
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec3>)
      return detail::FieldText(v);
    else if constexpr (requires { v.Get(); })
      return detail::RefText(v.Get());
    else
      return "?";
  };
  std::function<bool(std::string_view)> set;
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, glm::vec3>) {
    set = [variable](std::string_view text) { return detail::ParseField(text, *variable); };
  } else if constexpr (std::is_integral_v<T>) {
    set = [variable](std::string_view text) {
      long long n;
      if (!detail::ParseField(text, n)) return false;
      *variable = static_cast<T>(n);
      return true;
    };
  } else if constexpr (std::is_floating_point_v<T>) {
    set = [variable](std::string_view text) {
      double d;
      if (!detail::ParseField(text, d)) return false;
      *variable = static_cast<T>(d);
      return true;
    };
  } else if constexpr (std::is_same_v<T, std::string>) {
    set = [variable](std::string_view text) {
      *variable = std::string(text);
      return true;
    };
  }
  Register(std::move(className), std::move(field), kind, std::move(get), std::move(set));
}

}  // namespace engine
