// A list of handlers for a touch joystick's event; each call hands over the joystick's name.
// A handler is code (added with an id to remove it by) or a binding a scene or a component makes:
// a component and one of its operation names, called with the joystick's name unless the binding
// carries its own argument. Bindings are added and removed by value; removing one that is not
// there does nothing, and a binding whose component is gone is dropped quietly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace packages::gamepad {

template <class... Value>
class JoystickEvent {
 public:
  using Code = std::function<void(const std::string& joystick, Value...)>;
  using ListenerId = uint64_t;

  ListenerId AddListener(Code code) {
    handlers_.push_back({++lastId_, std::move(code), {}, {}, {}});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.code && h.id == id; });
  }
  void AddBinding(engine::Ref<engine::Component> target, std::string operation, engine::OpArg arg = {}) {
    handlers_.push_back({0, nullptr, std::move(target), std::move(operation), std::move(arg)});
  }
  // Removes the most recently added binding of that component and operation.
  void RemoveBinding(const engine::Ref<engine::Component>& target, std::string_view operation) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if (!it->code && it->target == target && it->operation == operation) {
        handlers_.erase(std::next(it).base());
        return;
      }
  }
  bool HasBinding(const engine::Ref<engine::Component>& target, std::string_view operation) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& h) {
      return !h.code && h.target == target && h.operation == operation;
    });
  }
  void RemoveAllListeners() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

  // Runs every handler in order; one that fails is logged and the rest still run. Handlers added
  // or removed meanwhile take effect from the next call.
  void Invoke(const std::string& joystick, Value... value) {
    std::erase_if(handlers_, [](const Handler& h) { return !h.code && !h.target; });
    const std::vector<Handler> list = handlers_;
    for (const Handler& h : list) {
      if (h.code) {
        try {
          h.code(joystick, value...);
        } catch (const std::exception& e) {
          engine::detail::LogUiHandlerFailure(joystick, e.what());
        } catch (...) {
          engine::detail::LogUiHandlerFailure(joystick, "unknown exception");
        }
        continue;
      }
      if (!h.target) continue;  // went away during this call
      const engine::OpArg arg =
          std::holds_alternative<std::monostate>(h.arg) ? engine::OpArg(joystick) : h.arg;
      engine::detail::CallUiBinding(h.target, h.operation, arg, joystick);
    }
  }

 private:
  struct Handler {
    ListenerId id = 0;
    Code code;
    engine::Ref<engine::Component> target;
    std::string operation;
    engine::OpArg arg;
  };
  std::vector<Handler> handlers_;
  ListenerId lastId_ = 0;
};

}  // namespace packages::gamepad
