/*
 * Runs the handler bindings authored in scenes and logs handler failures. A lost target or an
 * unknown operation is logged and skipped, so UiEvent::Invoke can go on to the next handler.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine::detail {

void CallUiBinding(const Ref<Component>& target, const std::string& operation, const OpArg& arg,
                   std::string_view widget) {
  Component* c = target.Get();
  if (!c) {
    log::Error("'", widget, "': the handler bound to '", operation, "' has lost its target");
    return;
  }
  const Operation* op = c->GetClass().FindOperation(operation);
  if (!op) {
    log::Error("'", widget, "': ", c->className(), " on '", c->name(), "' has no operation '", operation,
               "'");
    return;
  }
  // Starting a sequence and calling a plain operation both happen inside the guard, under the
  // operation's name. A sequence runs as a coroutine of the target component.
  Engine::Current().Guarded(*c, op->name.c_str(), [&] {
    if (op->isSequence)
      c->StartCoroutine(op->make(*c, arg));
    else
      op->call(*c, arg);
  });
}

void LogUiHandlerFailure(std::string_view widget, const char* what) {
  log::Error("a handler of '", widget, "' failed: ", what);
}

}  // namespace engine::detail
