/*
 * Gives a behaviour its by-name calls, timers and sequences while holding little logic of its own.
 * A name is looked up among the class's operations, and the operation found goes to the current
 * engine's scheduler or runs on the spot; questions of identity go to the owning object. The
 * scheduler calls need an engine context, since Engine::Current() throws without one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a current engine the flag still changes, but no OnEnable or OnDisable follows.
  if (Engine* e = Engine::TryCurrent()) e->EnabledChanged(*this);
}

bool Component::destroyPendingInHierarchy() const {
  if (destroyPending()) return true;
  // Starts at the component's own object and climbs to the root, so a doomed grandparent is enough
  // for true.
  for (const Transform* t = &owner_->transform(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return true;
  return false;
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

const Operation* Component::FindOrLog(std::string_view method, const char* what) const {
  const Operation* op = GetClass().FindOperation(method);
  if (!op)
    log::Error(what, ": ", className(), " has no operation '", method, "' (object '", owner_->name(), "')");
  return op;
}

void Component::Invoke(std::string_view method, float delay, OpArg arg) {
  if (const Operation* op = FindOrLog(method, "Invoke"))
    Engine::Current().scheduler().ScheduleCall(*this, *op, std::move(arg), delay);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  if (rate <= 0) {
    log::Error("InvokeRepeating: rate must be above 0 for '", method, "' on ", className(), " ('", name(), "')");
    return;
  }
  if (const Operation* op = FindOrLog(method, "InvokeRepeating"))
    Engine::Current().scheduler().ScheduleCall(*this, *op, {}, delay, rate);
}

void Component::CancelInvoke() { Engine::Current().scheduler().CancelCalls(*this, nullptr); }

void Component::CancelInvoke(std::string_view method) {
  // Unlike Invoke, an unknown name is ignored without a log entry, as nothing can be pending under
  // it.
  if (const Operation* op = GetClass().FindOperation(method))
    Engine::Current().scheduler().CancelCalls(*this, op);
}

bool Component::IsInvoking() const { return Engine::Current().scheduler().IsPending(*this, nullptr); }

bool Component::IsInvoking(std::string_view method) const {
  const Operation* op = GetClass().FindOperation(method);
  return op && Engine::Current().scheduler().IsPending(*this, op);
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
  // Only the object's active state counts, so a disabled component on an active object can still
  // start sequences.
  if (!owner_->activeInHierarchy()) {
    log::Error("cannot start a sequence on ", className(), ": object '", name(), "' is inactive");
    return {};
  }
  return Engine::Current().scheduler().Start(*this, std::move(sequence));
}

SequenceHandle Component::StartCoroutine(std::string_view method, OpArg arg) {
  const Operation* op = FindOrLog(method, "StartCoroutine");
  if (!op) return {};
  if (!op->isSequence) {
    log::Error("StartCoroutine: '", method, "' of ", className(), " is not a sequence (object '", name(), "')");
    return {};
  }
  // Goes through the other overload so that the inactive-object check applies here too.
  return StartCoroutine(op->make(*this, arg));
}

void Component::StopCoroutine(SequenceHandle handle) { Engine::Current().scheduler().Stop(handle); }
void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAll(*this); }

void Component::SendMessage(std::string_view method, OpArg arg) const { owner_->SendMessage(method, std::move(arg)); }

// True means the class has the operation, not that it ran to its end: a sequence may be waiting,
// or refused because the object is inactive.
bool Component::CallOperation(std::string_view method, const OpArg& arg) {
  const Operation* op = FindOrLog(method, "call");
  if (!op) return false;
  if (op->isSequence) {
    StartCoroutine(op->make(*this, arg));
  } else {
    op->call(*this, arg);
  }
  return true;
}

}  // namespace engine
