// Ref<T>: the only way game code keeps an object or component across frames. It reads as none
// once the target is destroyed (also after a scene change or when the engine context is gone).
// Using -> on a none reference throws MissingReference; the engine catches it around every call
// into game code and logs it with the component and object names, so a missing object costs one
// hook call, never the process.
#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
Object* ResolveRef(uint32_t slot, uint64_t serial);
[[noreturn]] void ThrowMissing(const std::type_info& type);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      slot_ = target->slot();
      serial_ = target->serial();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (serial_ == 0) return nullptr;
    return static_cast<T*>(detail::ResolveRef(slot_, serial_));
  }
  T* operator->() const {
    T* p = Get();
    if (!p) detail::ThrowMissing(typeid(T));
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }

  // Two references are equal when they name the same live target, or both read as none.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  uint32_t slot_ = UINT32_MAX;
  uint64_t serial_ = 0;
};

// Downcast by type check: none when the target is gone or of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine
