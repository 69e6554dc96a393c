// The engine context: one per process (tests create and reset it). Owns the objects, the clock,
// the scheduler, the scenes, the progress store, the random generator and the engine systems,
// and runs the frame:
//   pending Starts, physics steps (FixedUpdate, world step, contacts), input, Update, timed calls
//   and sequences, LateUpdate, deferred destruction, scene changes, then systems' end of frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/RandomGenerator.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

struct EngineOptions {
  uint64_t seed = 1;
  std::string storePath = ":memory:";  // a file path, or ":memory:"
  bool headless = true;
  float fixedDeltaTime = 0.02f;
  int maxFixedStepsPerFrame = 8;
  float backgroundLoadSeconds = 0.25f;  // unscaled time a background load takes to reach 0.9
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent() { return current_; }

  const EngineOptions& options() const { return options_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  ObjectTable& objects() { return objects_; }
  ProgressStore& store() { return *store_; }
  void SetStore(std::unique_ptr<ProgressStore> store);
  RandomGenerator& random() { return random_; }

  // Runs one frame of `dt` unscaled seconds.
  void Step(float dt);
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  void ApplicationPause(bool paused);

  // Systems, created on first use.
  template <class T>
  T& System() {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<T>());
    systemIndex_[std::type_index(typeid(T))] = systems_.size() - 1;
    return static_cast<T&>(*systems_.back());
  }
  template <class T>
  T* FindSystem() {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

  // Scenes.
  void SetBuildList(std::vector<SceneEntry> scenes);
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  int BuildIndexOf(std::string_view name) const;  // -1 if unknown
  bool RequestLoad(int buildIndex);               // at the end of this frame
  std::shared_ptr<AsyncOperation> RequestLoadAsync(int buildIndex);
  // Replaces the loaded scenes right away (outside a frame: start-up, tests).
  void LoadSceneNow(int buildIndex);
  // Replaces the loaded scenes with an ad hoc scene (test fixtures, the demo).
  void LoadFixture(const std::string& name, const std::function<void()>& build);
  SceneInfo activeScene() const;
  bool loadPending() const { return pendingLoad_ >= 0 || !asyncLoads_.empty(); }

  // Templates.
  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  const TemplateBuilder* FindTemplate(const std::string& name) const;

  // Objects (the free functions of Template.h land here).
  GameObject& CreateObject(std::string name, Transform* parent);
  GameObject* InstantiateTemplate(const TemplateRef& tmpl, const Vec3* position, const Quat* rotation,
                                  Transform* parent);
  void Destroy(Object& target);
  void DestroyImmediate(Object& target);
  void MarkSurvivor(GameObject& object);
  void ForEachRoot(const std::function<bool(GameObject&)>& visit);
  size_t liveObjects() const { return objects_.liveCount(); }
  // How many times anything walked the whole loaded hierarchy (ForEachRoot and every look-up
  // built on it). A frame of the game should add nothing here.
  uint64_t sceneWalks() const { return sceneWalks_; }
  // Bumped whenever objects change their place in the hierarchy order (a parent, a sibling
  // index, a move to the survivors); an enabled set sorts again when it moves.
  uint64_t hierarchyStamp() const { return hierarchyStamp_; }
  void HierarchyChanged() { ++hierarchyStamp_; }
  // The object's place in hierarchy order as a key that compares lexicographically: scene,
  // root, then the sibling index at every level.
  void HierarchyKey(const GameObject& object, std::vector<uint32_t>& key) const;

  // Building: objects and components made inside wake up together when the outermost build ends.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Calls into game code go through here: an exception (a missing reference) is logged with the
  // component and object names and the frame goes on.
  template <class F>
  void Guarded(Component& c, const char* hook, F&& call);

  // Engine internals used by GameObject and Component.
  void OnComponentAttached(Component& c);
  void ActivationChanged(GameObject& root);
  void EnabledChanged(Component& c);
  void ReparentRoot(GameObject& object, Transform* oldParent);
  void LogFailure(Component& c, const char* hook, const char* what);

 private:
  struct SceneRecord {
    SceneInfo info;
    std::vector<GameObject*> roots;  // blank (null) where a root left
    size_t blanks = 0;
  };

  void RunPendingStarts();
  void Dispatch(int hookIndex);
  template <int H>
  void DispatchHook();
  void CompactList(int hookIndex);
  void Enlist(Component& c);
  void Delist(Component& c);
  void WakeComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c, bool stopSequences);
  void RefreshActive(GameObject& object, bool parentActive, std::vector<Ref<GameObject>>& changed);
  void FlushDestroyed();
  void FreeObject(GameObject& object);
  void RemoveComponent(Component& c);
  void DoSceneChange();
  void AdvanceAsyncLoads();
  void TeardownLoadedScenes();
  void BuildScene(const std::string& name, int buildIndex, const std::function<void()>& build);
  SceneRecord* SceneOf(SceneId id);
  SceneRecord& TargetScene();
  void RemoveRoot(GameObject& object);
  void AddRoot(SceneRecord& scene, GameObject& object);

  static inline Engine* current_ = nullptr;
  Engine* previous_ = nullptr;  // contexts nest (a test may make a second one for a while)

  EngineOptions options_;
  Clock clock_;
  ObjectTable objects_;
  Scheduler scheduler_;
  std::unique_ptr<ProgressStore> store_;
  RandomGenerator random_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;

  std::vector<SceneEntry> buildList_;
  std::vector<SceneRecord> scenes_;  // [0] is the survivors' scene
  uint32_t nextSceneHandle_ = 2;
  SceneId buildingScene_ = 0;
  int pendingLoad_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  uint64_t sceneWalks_ = 0;
  uint64_t hierarchyStamp_ = 0;

  std::unordered_map<std::string, TemplateBuilder> templates_;

  int buildDepth_ = 0;
  std::vector<Ref<Component>> toWake_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Component*> lists_[3];
  bool dispatching_[3] = {false, false, false};
  bool listDirty_[3] = {false, false, false};
  std::vector<Ref<Object>> destroyQueue_;
};

template <class F>
void Engine::Guarded(Component& c, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogFailure(c, hook, e.what());
  } catch (...) {
    LogFailure(c, hook, "unknown exception");
  }
}

}  // namespace engine
