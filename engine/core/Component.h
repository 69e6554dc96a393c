// Base of every behaviour attached to an object. The engine calls the hooks at fixed moments:
//   Awake      when the object is created or first activated (siblings may not be awake yet)
//   OnEnable   each time it becomes enabled while its object is active in the hierarchy
//   Start      once, before its first Update, while active and enabled (sees every sibling)
//   FixedUpdate every physics step; Update every frame; LateUpdate after timed calls and sequences
//   OnDisable  when it stops being enabled-and-active; OnDestroy when it is destroyed
//   contacts   delivered by the physics world in the physics step
// Only components that override a per-frame hook are put in that hook's list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Ref.h"
#include "engine/time/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Engine;

enum HookFlags : uint8_t {
  kHookUpdate = 1,
  kHookFixedUpdate = 2,
  kHookLateUpdate = 4,
};

class Component : public Object {
 public:
  ~Component() override;

  static const ClassInfo& StaticClass() { return ClassInfo::ComponentRoot(); }
  virtual const ClassInfo& GetClass() const { return StaticClass(); }
  const std::string& className() const { return GetClass().name(); }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // It, its object or an object above it is to be destroyed at the end of this frame.
  bool destroyPendingInHierarchy() const;
  bool awake() const { return awake_; }

  template <class T>
  T* GetComponent() const;

  // Timed calls by registered operation name, in scaled game time.
  void Invoke(std::string_view method, float delay, OpArg arg = {});
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Sequences. Starting runs the sequence up to its first wait. An inactive object starts none.
  SequenceHandle StartCoroutine(Sequence sequence);
  SequenceHandle StartCoroutine(std::string_view method, OpArg arg = {});
  void StopCoroutine(SequenceHandle handle);
  void StopAllCoroutines();

  // Calls the named operation of every component on this object that has it.
  void SendMessage(std::string_view method, OpArg arg = {}) const;

  // Calls a registered operation right away; logs an error if the class does not have it.
  bool CallOperation(std::string_view method, const OpArg& arg = {});

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  // The application lost (true) or regained (false) focus.
  virtual void OnApplicationPause(bool paused) {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scheduler;
  friend class EnabledSetBase;

  const Operation* FindOrLog(std::string_view method, const char* what) const;

  GameObject* owner_ = nullptr;
  uint8_t hooks_ = 0;  // which per-frame hooks the class overrides
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool inStartQueue_ = false;
  bool listed_ = false;   // in the per-frame lists
  bool enabledHookDone_ = false;  // OnEnable ran and OnDisable has not yet
  int32_t listIndex_[3] = {-1, -1, -1};
  int32_t setIndex_ = -1;       // place in its class's EnabledSet
  uint32_t book_ = UINT32_MAX;  // its timed calls' and sequences' bookkeeping in the scheduler
};

}  // namespace engine
