// Each component class declares its callable names once, in a table of name -> member function
// (timed calls, messages, button handlers, the console). An operation takes no argument or one
// integer, float, boolean or string argument; operations returning a Sequence can be started by
// name as sequences.
#pragma once

#include <glm/vec3.hpp>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Object;
class Sequence;

using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, String };

struct Operation {
  std::string name;
  ArgKind arg = ArgKind::None;
  bool isSequence = false;
  // For plain operations; the result is empty for operations without one.
  std::function<OpArg(Component&, const OpArg&)> call;
  // For sequence operations: builds the sequence, the caller starts it.
  std::function<Sequence(Component&, const OpArg&)> make;
};

// Field kinds the inspector and the console understand.
enum class FieldKind { Bool, Int, Float, String, Vector3, ObjectRef, Other };

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Other;
  std::function<std::string(const Component&)> get;          // text form
  std::function<bool(Component&, std::string_view)> set;     // parse text; false if it does not parse
  // Lists (std::vector, std::array): the entries' kind, their count, one entry's text, and
  // parsing one entry (false out of range or for entries set from code only). Unset otherwise.
  FieldKind elementKind = FieldKind::Other;
  std::function<size_t(const Component&)> count;
  std::function<std::string(const Component&, size_t)> getAt;
  std::function<bool(Component&, size_t, std::string_view)> setAt;
};

class ClassInfo {
 public:
  ClassInfo(std::string name, const ClassInfo* base) : name_(std::move(name)), base_(base) {}
  const std::string& name() const { return name_; }
  const ClassInfo* base() const { return base_; }

  // Looks in this class, then its bases.
  const Operation* FindOperation(std::string_view name) const;
  const FieldInfo* FindField(std::string_view name) const;
  const std::vector<Operation>& operations() const { return ops_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  bool IsA(const ClassInfo& other) const;

  void AddOperation(Operation op);
  void AddField(FieldInfo field);

  // The root of every component class.
  static const ClassInfo& ComponentRoot();

 private:
  std::string name_;
  const ClassInfo* base_;
  std::vector<Operation> ops_;
  std::vector<FieldInfo> fields_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> opIndex_;
};

namespace detail {
template <class P>
using Plain = std::remove_cvref_t<P>;

template <class P>
constexpr ArgKind KindOf() {
  using T = Plain<P>;
  if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
  else if constexpr (std::is_integral_v<T>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<T>) return ArgKind::Float;
  else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) return ArgKind::String;
  else static_assert(sizeof(T) == 0, "operation argument must be int, float, bool or string");
}

// Converts the argument a caller gave into the parameter type; numbers and text convert into
// each other where it makes sense.
int ArgToInt(const OpArg& a);
float ArgToFloat(const OpArg& a);
bool ArgToBool(const OpArg& a);
std::string ArgToString(const OpArg& a);

// A string_view parameter gets a std::string that lives for the whole call.
template <class P>
using Stored = std::conditional_t<std::is_same_v<Plain<P>, std::string_view>, std::string, Plain<P>>;

template <class P>
Stored<P> ArgTo(const OpArg& a) {
  using T = Plain<P>;
  if constexpr (std::is_same_v<T, bool>) return ArgToBool(a);
  else if constexpr (std::is_integral_v<T>) return static_cast<T>(ArgToInt(a));
  else if constexpr (std::is_floating_point_v<T>) return static_cast<T>(ArgToFloat(a));
  else return ArgToString(a);
}
}  // namespace detail

// Used inside a class's registration block (see IRON_CLASS).
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class U, class R, class... P>
    requires(std::is_base_of_v<U, T> && sizeof...(P) <= 1)
  ClassBuilder& Op(std::string name, R (U::*fn)(P...)) {
    Operation op;
    op.name = std::move(name);
    if constexpr (sizeof...(P) == 1) op.arg = (detail::KindOf<P>(), ...);
    constexpr bool seq = std::is_same_v<R, Sequence>;
    op.isSequence = seq;
    auto invoke = [fn](Component& c, const OpArg& a) -> R {
      T& self = static_cast<T&>(c);
      if constexpr (sizeof...(P) == 0) return (self.*fn)();
      else return (self.*fn)(detail::ArgTo<P>(a)...);
    };
    if constexpr (seq) op.make = invoke;
    else
      op.call = [invoke](Component& c, const OpArg& a) -> OpArg {
        if constexpr (std::is_void_v<R>) {
          invoke(c, a);
          return {};
        } else if constexpr (std::is_same_v<R, bool>) {
          return OpArg(invoke(c, a));
        } else if constexpr (std::is_integral_v<R>) {
          return OpArg(static_cast<int>(invoke(c, a)));
        } else if constexpr (std::is_floating_point_v<R>) {
          return OpArg(static_cast<float>(invoke(c, a)));
        } else if constexpr (std::is_convertible_v<R, std::string>) {
          return OpArg(std::string(invoke(c, a)));
        } else {
          (void)invoke(c, a);
          return {};
        }
      };
    info_.AddOperation(std::move(op));
    return *this;
  }

  // Registers a field for the inspector and console: bool, integers, float, std::string, Vector3
  // or a Ref; anything else shows as text only if it has an operator<<.
  template <class F>
  ClassBuilder& Field(std::string name, F T::*member);

 private:
  ClassInfo& info_;
};

namespace detail {
template <class F>
constexpr FieldKind FieldKindOf() {
  if constexpr (std::is_same_v<F, bool>) return FieldKind::Bool;
  else if constexpr (std::is_integral_v<F>) return FieldKind::Int;
  else if constexpr (std::is_floating_point_v<F>) return FieldKind::Float;
  else if constexpr (std::is_same_v<F, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<F, glm::vec3>) return FieldKind::Vector3;
  else if constexpr (requires(const F& f) { f.Get(); }) return FieldKind::ObjectRef;
  else return FieldKind::Other;
}
std::string FieldText(bool v);
std::string FieldText(long long v);
std::string FieldText(double v);
std::string FieldText(const std::string& v);
std::string FieldText(const glm::vec3& v);
std::string RefText(const Object* target);
bool ParseField(std::string_view text, bool& out);
bool ParseField(std::string_view text, long long& out);
bool ParseField(std::string_view text, double& out);
bool ParseField(std::string_view text, glm::vec3& out);

template <class F>
concept ListField = !std::is_same_v<F, std::string> && requires(F& f, size_t i) {
  typename F::value_type;
  { f.size() } -> std::convertible_to<size_t>;
  f[i];
};

// One value's text and parse, by its type (fields and list entries alike).
template <class F>
std::string ValueText(const F& v) {
  if constexpr (std::is_same_v<F, bool>) return FieldText(v);
  else if constexpr (std::is_integral_v<F> || std::is_enum_v<F>) return FieldText(static_cast<long long>(v));
  else if constexpr (std::is_floating_point_v<F>) return FieldText(static_cast<double>(v));
  else if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, glm::vec3>) return FieldText(v);
  else if constexpr (requires { v.Get(); }) return RefText(v.Get());
  else if constexpr (ListField<F>) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + ValueText(v[i]);
    return out + "]";
  } else return "?";
}
template <class F>
bool ParseValue(std::string_view text, F& v) {
  if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, glm::vec3>) return ParseField(text, v);
  else if constexpr (std::is_integral_v<F>) {
    long long n;
    if (!ParseField(text, n)) return false;
    v = static_cast<F>(n);
    return true;
  } else if constexpr (std::is_floating_point_v<F>) {
    double d;
    if (!ParseField(text, d)) return false;
    v = static_cast<F>(d);
    return true;
  } else if constexpr (std::is_same_v<F, std::string>) {
    v = std::string(text);
    return true;
  } else {
    return false;  // references and other kinds are set from code, not from text
  }
}
}  // namespace detail

template <class T>
template <class F>
ClassBuilder<T>& ClassBuilder<T>::Field(std::string name, F T::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.kind = detail::FieldKindOf<F>();
  f.get = [member](const Component& c) -> std::string {
    const F& v = static_cast<const T&>(c).*member;
    if constexpr (std::is_same_v<F, bool>) return detail::FieldText(v);
    else if constexpr (std::is_integral_v<F> || std::is_enum_v<F>) return detail::FieldText(static_cast<long long>(v));
    else if constexpr (std::is_floating_point_v<F>) return detail::FieldText(static_cast<double>(v));
    else if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, glm::vec3>) return detail::FieldText(v);
    else if constexpr (requires { v.Get(); }) return detail::RefText(v.Get());
    else return detail::ValueText(v);
  };
  f.set = [member](Component& c, std::string_view text) -> bool {
    F& v = static_cast<T&>(c).*member;
    if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, glm::vec3>) return detail::ParseField(text, v);
    else if constexpr (std::is_integral_v<F>) {
      long long n;
      if (!detail::ParseField(text, n)) return false;
      v = static_cast<F>(n);
      return true;
    } else if constexpr (std::is_floating_point_v<F>) {
      double d;
      if (!detail::ParseField(text, d)) return false;
      v = static_cast<F>(d);
      return true;
    } else if constexpr (std::is_same_v<F, std::string>) {
      v = std::string(text);
      return true;
    } else {
      return false;  // references and other kinds are set from code, not from text
    }
  };
  if constexpr (detail::ListField<F>) {
    using E = std::remove_cvref_t<typename F::value_type>;
    f.elementKind = detail::FieldKindOf<E>();
    f.count = [member](const Component& c) -> size_t { return (static_cast<const T&>(c).*member).size(); };
    f.getAt = [member](const Component& c, size_t i) -> std::string {
      const F& v = static_cast<const T&>(c).*member;
      return i < v.size() ? detail::ValueText<E>(v[i]) : std::string();
    };
    f.setAt = [member](Component& c, size_t i, std::string_view text) -> bool {
      F& v = static_cast<T&>(c).*member;
      E entry{};
      if (i >= v.size() || !detail::ParseValue<E>(text, entry)) return false;
      v[i] = entry;
      return true;
    };
  }
  info_.AddField(std::move(f));
  return *this;
}

}  // namespace engine

// Declares the class table of a component class; put it in the class body.
#define IRON_COMPONENT(Type, BaseType)                                                        \
 public:                                                                                      \
  using Super = BaseType;                                                                     \
  static const ::engine::ClassInfo& StaticClass();                                           \
  const ::engine::ClassInfo& GetClass() const override { return StaticClass(); }            \
  static void RegisterMembers(::engine::ClassBuilder<Type>& c);                              \
                                                                                              \
 private:

// Defines the class table in the class's source file; follow it with the registration block:
//   IRON_CLASS(cutit) { c.Op("cut", &cutit::cut); }
#define IRON_CLASS(Type)                                                                      \
  const ::engine::ClassInfo& Type::StaticClass() {                                           \
    static const ::engine::ClassInfo info = [] {                                              \
      ::engine::ClassInfo built(#Type, &Type::Super::StaticClass());                         \
      ::engine::ClassBuilder<Type> builder(built);                                           \
      Type::RegisterMembers(builder);                                                         \
      return built;                                                                           \
    }();                                                                                      \
    return info;                                                                              \
  }                                                                                           \
  void Type::RegisterMembers([[maybe_unused]] ::engine::ClassBuilder<Type>& c)
