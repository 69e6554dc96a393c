// A list of handlers a widget fires (a button's click, a slider's new value). A handler is either
// code (std::function) or a binding a scene authors: a component, one of its operation names and
// an argument. A binding without an argument receives the widget's value, if the event has one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

namespace detail {
// Calls the bound operation; a missing target or operation, or a throwing one, is logged.
void CallUiBinding(const Ref<Component>& target, const std::string& operation, const OpArg& arg,
                   std::string_view widget);
void LogUiHandlerFailure(std::string_view widget, const char* what);
}  // namespace detail

template <class... Value>
class UiEvent {
  static_assert(sizeof...(Value) <= 1);

 public:
  struct Handler {
    std::function<void(Value...)> code;
    Ref<Component> target;
    std::string operation;
    OpArg arg;  // empty: pass the event's value (if any)
  };

  void AddListener(std::function<void(Value...)> code) { handlers_.push_back({std::move(code), {}, {}, {}}); }
  void AddBinding(Ref<Component> target, std::string operation, OpArg arg = {}) {
    handlers_.push_back({nullptr, std::move(target), std::move(operation), std::move(arg)});
  }
  void RemoveAllListeners() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }
  const std::vector<Handler>& handlers() const { return handlers_; }

  // Runs every handler in order; one that throws is logged and the rest still run. Handlers
  // added or removed by a handler take effect from the next call.
  void Invoke(std::string_view widget, Value... value) const {
    const std::vector<Handler> list = handlers_;
    for (const Handler& h : list) {
      if (h.code) {
        try {
          h.code(value...);
        } catch (const std::exception& e) {
          detail::LogUiHandlerFailure(widget, e.what());
        } catch (...) {
          detail::LogUiHandlerFailure(widget, "unknown exception");
        }
        continue;
      }
      OpArg arg = h.arg;
      if constexpr (sizeof...(Value) == 1)
        if (std::holds_alternative<std::monostate>(arg)) arg = OpArg(value...);
      detail::CallUiBinding(h.target, h.operation, arg, widget);
    }
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
