/*
 * Runs the frame loop and manages the lives of objects, components and scenes in one engine
 * context. Step goes through pending starts, physics steps, updates, timed work and late updates,
 * then carries out queued destruction and a requested scene change. A component is woken, enabled,
 * started and then put in the per-frame lists. Hooks run game code that may destroy or disable
 * what is being walked, so loops hold Refs or slots that can go blank. A build delays waking until
 * its outermost level ends.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <typeinfo>

#include "engine/log/Log.h"

namespace engine {

namespace detail {
Object* ResolveRef(uint32_t slot, uint64_t serial) {
  Engine* e = Engine::TryCurrent();
  return e ? e->objects().Resolve(slot, serial) : nullptr;
}
void ThrowMissing(const std::type_info& type) {
  throw MissingReference(std::string("missing reference (") + type.name() + ")");
}
}  // namespace detail

namespace {
constexpr const char* kHookNames[3] = {"Update", "FixedUpdate", "LateUpdate"};
constexpr uint8_t kHookBits[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
constexpr int kUpdate = 0, kFixedUpdate = 1, kLateUpdate = 2;
constexpr int kMaxDestroyPasses = 64;
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  previous_ = current_;
  current_ = this;
  clock_.fixedDeltaTime = options_.fixedDeltaTime;
  scheduler_.SetClock(&clock_.time);
  store_ = OpenProgressStore(options_.storePath);
  random_.Seed(options_.seed);
  SceneRecord survivors;
  // Record 0 holds the surviving objects for the engine's whole life. Loaded scenes begin at index
  // 1, which TargetScene, ForEachRoot and the teardown rely on.
  survivors.info = {-1, "DontDestroyOnLoad", 1};
  scenes_.push_back(std::move(survivors));
}

Engine::~Engine() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading();  // a system may create another
  // Tear everything down with its hooks while the store and systems are still there. What an
  // OnDestroy makes meanwhile goes in the next pass; a hook that makes more every time is cut off.
  for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
    std::vector<Ref<GameObject>> roots;
    for (SceneRecord& s : scenes_)
      for (GameObject* r : s.roots)
        if (r) roots.emplace_back(r);
    if (roots.empty()) break;
    for (auto& r : roots)
      if (GameObject* g = r.Get()) FreeObject(*g);
  }
  FlushDestroyed();
  scheduler_.Clear();
  // Newest first; a system that reaches for another while it goes finds none rather than a
  // half-destroyed one.
  while (!systems_.empty()) {
    std::vector<std::unique_ptr<EngineSystem>> doomed = std::move(systems_);
    systems_.clear();
    systemIndex_.clear();
    while (!doomed.empty()) doomed.pop_back();
  }
  if (current_ == this) current_ = previous_;
}

Engine& Engine::Current() {
  if (!current_) throw std::logic_error("no engine context");
  return *current_;
}

void Engine::SetStore(std::unique_ptr<ProgressStore> store) {
  if (store) store_ = std::move(store);
}

void Engine::LogFailure(Component& c, const char* hook, const char* what) {
  log::Error(hook, " of ", c.className(), " on '", c.gameObject().name(), "' failed: ", what);
}

// ---------------------------------------------------------------- frame

void Engine::Step(float dt) {
  if (dt < 0) dt = 0;
  Clock& k = clock_;
  k.unscaledDeltaTime = dt;
  k.unscaledTime += dt;
  ++k.frameCount;
  // Only game time is capped and scaled: with a cap of 0.1 and a time scale of 2, a dt of 0.5 adds
  // 0.2 here but 0.5 to the unscaled clock. A negative scale counts as 0, so game time does not
  // run backwards.
  float scaled = std::min(dt, k.maximumDeltaTime) * std::max(0.f, k.timeScale);
  k.deltaTime = scaled;
  k.time += scaled;

  RunPendingStarts();

  fixedAccumulator_ += scaled;
  int steps = 0;
  // The small tolerance keeps rounding from pushing a due step into the next frame. With a step of
  // 0.02 and 0.05 gathered, two steps run and 0.01 stays for later; a step length of 0 or less
  // runs none.
  while (k.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= k.fixedDeltaTime &&
         steps < options_.maxFixedStepsPerFrame) {
    k.inFixedStep = true;
    k.fixedTime += k.fixedDeltaTime;
    Dispatch(kFixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(k.fixedDeltaTime);
    k.inFixedStep = false;
    fixedAccumulator_ -= k.fixedDeltaTime;
    ++steps;
  }
  // A long stall does not turn into a burst of catch-up steps later.
  if (steps == options_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, k.fixedDeltaTime);

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate();
  Dispatch(kUpdate);
  scheduler_.RunDue();
  Dispatch(kLateUpdate);
  // Queued destruction waits until the update hooks are done, and the scene changes only after
  // that, so neither takes objects away in the middle of an update.
  FlushDestroyed();
  AdvanceAsyncLoads();
  DoSceneChange();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

void Engine::ApplicationPause(bool paused) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ApplicationPause(paused);  // a system may create another
  std::vector<Ref<Component>> all;
  ForEachObject(
      [&](GameObject& o) {
        for (auto& c : o.components()) all.emplace_back(c.get());
        return true;
      },
      false);
  for (auto& r : all)
    if (Component* c = r.Get(); c && c->awake_ && c->enabled_)
      Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::RunPendingStarts() {
  std::vector<Ref<Component>> list;
  // Swapping empties the queue first, so a component that a Start below enables waits for the next
  // frame.
  list.swap(pendingStart_);
  for (Ref<Component>& r : list) {
    Component* c = r.Get();
    if (!c) continue;
    c->inStartQueue_ = false;
    if (c->started_ || !c->enabledHookDone_) continue;  // re-queued when it is enabled again
    c->started_ = true;
    Guarded(*c, "Start", [c] { c->Start(); });
    if ((c = r.Get()) && c->enabledHookDone_) Enlist(*c);
  }
}

namespace {
template <int H>
inline void CallHook(Component* c) {
  if constexpr (H == 0) c->Update();
  else if constexpr (H == 1) c->FixedUpdate();
  else c->LateUpdate();
}
}  // namespace

template <int H>
void Engine::DispatchHook() {
  if (listDirty_[H]) CompactList(H);
  dispatching_[H] = true;
  std::vector<Component*>& list = lists_[H];
  const size_t n = list.size();  // joined during the loop: first call next frame
  // Slots are read by index because a hook may enable components and make the vector grow, which
  // would invalidate iterators.
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    try {
      CallHook<H>(c);
    } catch (const std::exception& e) {
      // The slot is read again because the hook may have removed its component before throwing; a
      // blank slot leaves nothing to name in the log.
      if (Component* still = list[i]) LogFailure(*still, kHookNames[H], e.what());
    } catch (...) {
      if (Component* still = list[i]) LogFailure(*still, kHookNames[H], "unknown exception");
    }
  }
  dispatching_[H] = false;
  if (listDirty_[H]) CompactList(H);
}

void Engine::Dispatch(int h) {
  if (h == kUpdate) DispatchHook<kUpdate>();
  else if (h == kFixedUpdate) DispatchHook<kFixedUpdate>();
  else DispatchHook<kLateUpdate>();
}

// Closes the gaps in order and rewrites each component's index. DispatchHook calls it before and
// after its loop, not inside, where moving entries would make the loop skip some. For {A, null,
// B}, B moves from slot 2 to slot 1 and the size becomes 2.
void Engine::CompactList(int h) {
  std::vector<Component*>& list = lists_[h];
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    list[i]->listIndex_[h] = static_cast<int32_t>(out);
    list[out++] = list[i];
  }
  list.resize(out);
  listDirty_[h] = false;
}

void Engine::Enlist(Component& c) {
  if (c.listed_) return;
  c.listed_ = true;
  for (int h = 0; h < 3; ++h) {
    if (!(c.hooks_ & kHookBits[h])) continue;
    c.listIndex_[h] = static_cast<int32_t>(lists_[h].size());
    lists_[h].push_back(&c);
  }
}

void Engine::Delist(Component& c) {
  if (!c.listed_) return;
  c.listed_ = false;
  for (int h = 0; h < 3; ++h) {
    if (c.listIndex_[h] < 0) continue;
    // Blanked, not erased, because a dispatch may be walking this list and the other components'
    // indices must stay valid.
    lists_[h][static_cast<size_t>(c.listIndex_[h])] = nullptr;
    c.listIndex_[h] = -1;
    listDirty_[h] = true;
  }
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAttached(Component& c) {
  // During a build the component waits for EndBuild, so its Awake sees the finished objects.
  if (building()) {
    toWake_.emplace_back(&c);
    return;
  }
  if (c.owner_->activeInHierarchy_) WakeComponent(c);
}

void Engine::EndBuild() {
  // Builds nest: at depth 2 the first call only counts down to 1, and the second wakes the
  // components. A call with no build open does nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Ref<Component>> list;
  list.swap(toWake_);
  for (Ref<Component>& r : list)
    if (Component* c = r.Get(); c && c->owner_->activeInHierarchy_) WakeComponent(*c);
}

void Engine::WakeComponent(Component& c) {
  if (c.awake_) return;
  // Set before the hook, so activation changes made inside Awake cannot run it a second time.
  c.awake_ = true;
  Ref<Component> self(&c);
  Guarded(c, "Awake", [&c] { c.Awake(); });
  if (self) EnableComponent(c);
}

// OnEnable needs every condition at once: awake, enabled, on an active object, not pending
// destruction and not already enabled. A component that has not started then queues for Start; one
// that has goes straight back to the per-frame lists.
void Engine::EnableComponent(Component& c) {
  if (c.enabledHookDone_ || !c.awake_ || !c.enabled_ || !c.owner_->activeInHierarchy_ || c.destroyPending()) return;
  c.enabledHookDone_ = true;
  Ref<Component> self(&c);
  Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
  // OnEnable may have destroyed the component or switched it off again, and then it must not be
  // queued or listed.
  if (!self || !c.enabledHookDone_) return;
  if (!c.started_) {
    if (!c.inStartQueue_) {
      c.inStartQueue_ = true;
      pendingStart_.emplace_back(&c);
    }
  } else {
    Enlist(c);
  }
}

// Sequences stop when the object goes inactive or is destroyed, but a mere SetEnabled(false)
// passes false here and leaves them. OnDisable runs only to match an earlier OnEnable.
void Engine::DisableComponent(Component& c, bool stopSequences) {
  if (stopSequences) scheduler_.StopAll(c);
  if (!c.enabledHookDone_) return;
  c.enabledHookDone_ = false;
  Delist(c);
  Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::EnabledChanged(Component& c) {
  if (!c.awake_) return;
  if (c.enabled_) EnableComponent(c);
  else DisableComponent(c, false);
}

void Engine::RefreshActive(GameObject& o, bool parentActive, std::vector<Ref<GameObject>>& changed) {
  bool now = parentActive && o.activeSelf_;
  if (now == o.activeInHierarchy_) return;  // nothing below changes either
  o.activeInHierarchy_ = now;
  changed.emplace_back(&o);
  for (Transform* child : o.transform_->kids()) RefreshActive(child->gameObject(), now, changed);
}

// The flags of the whole subtree are settled before any hook runs, so the first hook already sees
// the new state throughout. The second loop reads each object's flag afresh, because an earlier
// hook may have toggled it again.
void Engine::ActivationChanged(GameObject& root) {
  Transform* parent = root.transform_->parent_;
  bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  std::vector<Ref<GameObject>> changed;
  RefreshActive(root, parentActive, changed);
  for (Ref<GameObject>& r : changed) {
    GameObject* o = r.Get();
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (o->activeInHierarchy_) {
        if (!c.awake_) {
          if (!building()) WakeComponent(c);
        } else {
          EnableComponent(c);
        }
      } else {
        DisableComponent(c, true);
      }
      // A hook may have freed the object, and with it the component list this loop reads.
      if (!r) break;
    }
  }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  auto* go = new GameObject();
  go->name_ = std::move(name);
  objects_.Register(*go);
  auto t = std::make_unique<Transform>();
  t->owner_ = go;
  // The Transform does not pass through OnComponentAttached, so it is marked as woken and started
  // by hand.
  t->awake_ = true;
  t->started_ = true;
  objects_.Register(*t);
  go->transform_ = t.get();
  go->components_.push_back(std::move(t));
  if (parent) {
    GameObject& p = parent->gameObject();
    go->scene_ = p.scene_;
    go->transform_->parent_ = parent;
    parent->AddChild(go->transform_);
    go->activeInHierarchy_ = p.activeInHierarchy_;
  } else {
    SceneRecord& s = TargetScene();
    go->scene_ = s.info.handle;
    AddRoot(s, *go);
    go->activeInHierarchy_ = true;
  }
  return *go;
}

GameObject* Engine::InstantiateTemplate(const TemplateRef& tmpl, const Vec3* position, const Quat* rotation,
                                        Transform* parent) {
  const TemplateBuilder* builder = FindTemplate(tmpl.name());
  if (!builder) {
    log::Error("Instantiate: unknown template '", tmpl.name(), "'");
    return nullptr;
  }
  // The build stays open until parent, position and rotation are set, so Awake sees the object in
  // its place.
  BeginBuild();
  GameObject* made = nullptr;
  try {
    made = &(*builder)();
  } catch (const std::exception& e) {
    log::Error("Instantiate: template '", tmpl.name(), "' failed: ", e.what());
  }
  if (made) {
    if (parent) made->transform().SetParent(parent, false);
    if (position) made->transform().SetPosition(*position);
    if (rotation) made->transform().SetRotation(*rotation);
  }
  EndBuild();
  return made;
}

void Engine::Destroy(Object& target) {
  // A repeated request is ignored, so the target is queued only once.
  if (target.destroyPending_) return;
  if (auto* t = dynamic_cast<Transform*>(&target)) {
    log::Error("Destroy: the Transform of '", t->gameObject().name(), "' cannot be removed; destroy the object");
    return;
  }
  target.destroyPending_ = true;
  destroyQueue_.emplace_back(&target);
}

void Engine::DestroyImmediate(Object& target) {
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    FreeObject(*go);
  } else if (auto* c = dynamic_cast<Component*>(&target)) {
    if (dynamic_cast<Transform*>(c)) {
      log::Error("DestroyImmediate: a Transform cannot be removed");
      return;
    }
    RemoveComponent(*c);
  }
}

void Engine::FlushDestroyed() {
  // Hooks may queue more destruction, so each pass takes what has gathered since the last. An
  // entry whose Ref is empty was already freed, for instance along with its parent.
  for (int pass = 0; pass < kMaxDestroyPasses && !destroyQueue_.empty(); ++pass) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (Ref<Object>& r : queue) {
      Object* o = r.Get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) FreeObject(*go);
      else if (auto* c = dynamic_cast<Component*>(o)) RemoveComponent(*c);
    }
  }
  if (!destroyQueue_.empty())
    log::Error("destruction keeps queueing more destruction; ", destroyQueue_.size(), " left for the next frame");
}

// Frees an object and everything below it. OnDisable goes to all of its components before the
// first OnDestroy, while the siblings still exist. tearingDown_ turns a nested call for the same
// object, made from one of its hooks, into a no-op.
void Engine::FreeObject(GameObject& go) {
  if (go.tearingDown_) return;
  go.tearingDown_ = true;
  go.destroyPending_ = true;
  Ref<GameObject> self(&go);
  // Children first.
  std::vector<Ref<GameObject>> kids;
  for (Transform* child : go.transform_->kids()) kids.emplace_back(&child->gameObject());
  for (auto& k : kids)
    if (GameObject* g = k.Get()) FreeObject(*g);

  for (size_t i = 0; i < go.components_.size(); ++i) DisableComponent(*go.components_[i], true);
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    c.destroyPending_ = true;
    // Needed again because a hook in the loop above may have started a new sequence.
    scheduler_.StopAll(c);
    if (c.awake_ && !dynamic_cast<Transform*>(&c)) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
  }
  // Children a hook attached while we were tearing down go too.
  while (!go.transform_->kids().empty()) {
    GameObject& late = go.transform_->kids().back()->gameObject();
    if (late.tearingDown_) {
      go.transform_->kids().pop_back();
      continue;
    }
    FreeObject(late);
  }
  if (Transform* parent = go.transform_->parent_) {
    parent->RemoveChild(go.transform_);
    go.transform_->parent_ = nullptr;
  } else {
    RemoveRoot(go);
  }
  for (auto& c : go.components_) {
    // A hook can have switched a component off and on again and so relisted it. The lists hold raw
    // pointers, which must be gone before the delete.
    Delist(*c);
    objects_.Unregister(*c);
  }
  objects_.Unregister(go);
  delete &go;
}

void Engine::RemoveComponent(Component& c) {
  GameObject& owner = *c.owner_;
  // FreeObject is already walking this component list, so nothing may be erased from it here.
  if (owner.tearingDown_) return;
  c.destroyPending_ = true;
  DisableComponent(c, true);
  if (c.awake_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
  Delist(c);
  objects_.Unregister(c);
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::MarkSurvivor(GameObject& object) {
  GameObject* root = &object.transform_->root().gameObject();
  if (root != &object)
    log::Warning("DontDestroyOnLoad: '", object.name(), "' is not a root object; its root '", root->name(),
                 "' survives instead");
  if (root->scene_ == scenes_[0].info.handle) return;
  // RemoveRoot finds the list through scene_, so it must run before mark changes that field.
  RemoveRoot(*root);
  AddRoot(scenes_[0], *root);
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.scene_ = scenes_[0].info.handle;
    for (Transform* c : g.transform_->kids()) mark(c->gameObject());
  };
  mark(*root);
  HierarchyChanged();
}

// Brings the records in line after the parent link has changed. An object that gained its first
// parent leaves the root list, and one that lost its parent joins it; a move between two parents
// touches neither. The subtree then takes the scene, and its active state is worked out anew.
void Engine::ReparentRoot(GameObject& object, Transform* oldParent) {
  Transform* parent = object.transform_->parent_;
  if (!oldParent && parent) RemoveRoot(object);
  SceneId scene = parent ? parent->gameObject().scene_ : object.scene_;
  if (!parent && oldParent) {
    SceneRecord* s = SceneOf(scene);
    if (!s) s = &TargetScene();
    AddRoot(*s, object);
    scene = s->info.handle;
  }
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.scene_ = scene;
    for (Transform* c : g.transform_->kids()) mark(c->gameObject());
  };
  mark(object);
  HierarchyChanged();
  ActivationChanged(object);
}

void Engine::AddRoot(SceneRecord& s, GameObject& object) {
  object.rootSlot_ = static_cast<uint32_t>(s.roots.size());
  s.roots.push_back(&object);
}

// A root leaving blanks its slot; the list closes up once half of it is blank, so tearing down
// a scene of many roots stays linear. Every reader of the list skips blanks.
void Engine::RemoveRoot(GameObject& object) {
  SceneRecord* s = SceneOf(object.scene_);
  if (!s) return;
  auto& r = s->roots;
  uint32_t at = object.rootSlot_;
  if (at >= r.size() || r[at] != &object) {
    auto it = std::find(r.begin(), r.end(), &object);
    if (it == r.end()) return;
    at = static_cast<uint32_t>(it - r.begin());
  }
  r[at] = nullptr;
  // With four slots the first two removals leave blanks, and the third (3 * 2 > 4) closes the
  // list. Erasing keeps the order, so the remaining roots still compare the same way in
  // HierarchyKey.
  if (++s->blanks * 2 > r.size()) {
    std::erase(r, nullptr);
    for (size_t i = 0; i < r.size(); ++i) r[i]->rootSlot_ = static_cast<uint32_t>(i);
    s->blanks = 0;
  }
}

void Engine::ForEachRoot(const std::function<bool(GameObject&)>& visit) {
  ++sceneWalks_;
  // Loaded scenes first, in load order, then the surviving objects.
  std::vector<Ref<GameObject>> roots;
  // The modulo puts record 0 last: with three records the order is 1, 2, 0.
  for (size_t i = 1; i <= scenes_.size(); ++i)
    for (GameObject* g : scenes_[i % scenes_.size()].roots)
      if (g) roots.emplace_back(g);
  for (auto& r : roots)
    if (GameObject* g = r.Get(); g && !g->destroyPending())
      if (!visit(*g)) return;
}

// Builds a key whose plain comparison gives hierarchy order. It is gathered upwards and then
// reversed: child 2 of the root in slot 5 of scene record 1 pushes 2, 5, 1 and ends as {1, 5, 2}.
// A parent's key is the beginning of its child's, so the parent sorts first.
void Engine::HierarchyKey(const GameObject& object, std::vector<uint32_t>& key) const {
  key.clear();
  const Transform* t = &object.transform();
  for (; t->parent_; t = t->parent_) key.push_back(static_cast<uint32_t>(t->GetSiblingIndex()));
  const GameObject& root = t->gameObject();
  key.push_back(root.rootSlot_);
  // Loaded scenes in load order, then the survivors (record 0) last, as ForEachRoot visits them.
  uint32_t order = UINT32_MAX;
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].info.handle == root.scene_) order = i == 0 ? static_cast<uint32_t>(scenes_.size()) : static_cast<uint32_t>(i);
  key.push_back(order);
  std::reverse(key.begin(), key.end());
}

// ---------------------------------------------------------------- templates

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  templates_[name] = std::move(builder);
}

const TemplateBuilder* Engine::FindTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- scenes

Engine::SceneRecord* Engine::SceneOf(SceneId id) {
  for (SceneRecord& s : scenes_)
    if (s.info.handle == id) return &s;
  return nullptr;
}

Engine::SceneRecord& Engine::TargetScene() {
  if (buildingScene_)
    if (SceneRecord* s = SceneOf(buildingScene_)) return *s;
  if (scenes_.size() > 1) return scenes_[1];
  // A root made before any scene is loaded still needs a record to live in, so one is made on
  // demand; the next scene load tears it down like a loaded one.
  SceneRecord untitled;
  untitled.info = {-1, "Untitled", nextSceneHandle_++};
  scenes_.push_back(std::move(untitled));
  return scenes_.back();
}

SceneInfo Engine::activeScene() const {
  if (scenes_.size() > 1) return scenes_[1].info;
  return {};
}

void Engine::SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }

int Engine::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Engine::RequestLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::Error("LoadScene: no scene with build index ", buildIndex, " (the build list has ", buildList_.size(), ")");
    return false;
  }
  // Only noted here: the change happens near the end of Step, and a later request before then
  // replaces this one.
  pendingLoad_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::Error("LoadSceneAsync: no scene with build index ", buildIndex);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex = buildIndex;
  asyncLoads_.push_back(op);
  return op;
}

void Engine::AdvanceAsyncLoads() {
  for (auto& op : asyncLoads_) {
    if (op->activationQueued_) continue;
    op->elapsed_ += clock_.unscaledDeltaTime;
    float span = options_.backgroundLoadSeconds;
    // Progress climbs to 0.9 over backgroundLoadSeconds of unscaled time: with 2 seconds, 1 second
    // gives 0.45. The last tenth comes only once the scene has changed, so a load not allowed to
    // activate waits at 0.9.
    op->progress_ = span <= 0 ? 0.9f : std::min(0.9f, 0.9f * op->elapsed_ / span);
    if (op->progress_ >= 0.9f && op->allowSceneActivation) {
      op->activationQueued_ = true;
      pendingLoad_ = op->buildIndex;
    }
  }
}

void Engine::DoSceneChange() {
  if (pendingLoad_ < 0) return;
  int index = pendingLoad_;
  // Cleared before building, so a load requested by the new scene's hooks is kept for the next
  // frame.
  pendingLoad_ = -1;
  BuildScene(buildList_[static_cast<size_t>(index)].name, index, buildList_[static_cast<size_t>(index)].build);
  std::vector<std::shared_ptr<AsyncOperation>> still;
  for (auto& op : asyncLoads_) {
    if (op->activationQueued_) {
      op->progress_ = 1;
      op->done_ = true;
    } else {
      still.push_back(op);
    }
  }
  asyncLoads_.swap(still);
}

void Engine::TeardownLoadedScenes() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading();  // a system may create another
  std::vector<Ref<GameObject>> roots;
  for (size_t i = 1; i < scenes_.size(); ++i)
    for (GameObject* g : scenes_[i].roots)
      if (g) roots.emplace_back(g);
  for (auto& r : roots)
    if (GameObject* g = r.Get()) FreeObject(*g);
  FlushDestroyed();
  scenes_.resize(1);
}

// The old scene goes before the new one is built, and systems hear SceneLoaded only after the new
// components have woken. When the build throws a std::exception, what it made up to then stays as
// the scene.
void Engine::BuildScene(const std::string& name, int buildIndex, const std::function<void()>& build) {
  TeardownLoadedScenes();
  SceneRecord rec;
  rec.info = {buildIndex, name, nextSceneHandle_++};
  scenes_.push_back(std::move(rec));
  buildingScene_ = scenes_.back().info.handle;
  BeginBuild();
  try {
    if (build) build();
  } catch (const std::exception& e) {
    log::Error("scene '", name, "' failed to build: ", e.what());
  }
  buildingScene_ = 0;
  EndBuild();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoaded(buildIndex);
}

// Changes the scene at once instead of near the end of the frame, so objects the caller holds may
// be gone on return.
void Engine::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::Error("LoadScene: no scene with build index ", buildIndex);
    return;
  }
  BuildScene(buildList_[static_cast<size_t>(buildIndex)].name, buildIndex,
             buildList_[static_cast<size_t>(buildIndex)].build);
}

// Index -1 marks a scene that does not come from the build list.
void Engine::LoadFixture(const std::string& name, const std::function<void()>& build) { BuildScene(name, -1, build); }

}  // namespace engine
