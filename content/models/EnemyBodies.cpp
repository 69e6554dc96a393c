#include "content/models/EnemyBodies.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/models/ModelAssets.h"
#include "content/models/ModelParts.h"
#include "content/models/ShotCue.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationClip.h"
#include "engine/asset/ModelAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace content {

using engine::AnimationClip;
using engine::AnimationClipPtr;
using engine::AnimatorController;
using engine::GameObject;
using engine::MeshPtr;
using engine::ModelAsset;
using engine::PrimitiveType;
using engine::Transform;
using engine::MaterialPtr;
using engine::Vector3;

namespace {

using parts::Part;
using parts::Pivot;

const char* FileOf(DroidKind kind) {
  switch (kind) {
    case DroidKind::Roller:
      return "droid_roller";
    case DroidKind::Hover:
      return "droid_hover";
    case DroidKind::Turret:
      return "droid_turret";
  }
  return "droid_roller";
}

Transform* Named(Transform& root, std::string_view name) {
  if (root.gameObject().name() == name) return &root;
  for (Transform* child : root.children())
    if (Transform* t = Named(*child, name)) return t;
  return nullptr;
}

bool Close(Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-4f; }

bool SameShape(const engine::Mesh& a, const engine::Mesh& b) {
  if (a.vertexCount() != b.vertexCount() || a.subMeshCount() != b.subMeshCount()) return false;
  for (int s = 0; s < a.subMeshCount(); ++s)
    if (a.GetTriangles(s) != b.GetTriangles(s)) return false;
  for (size_t i = 0; i < a.vertexCount(); ++i) {
    if (!Close(a.vertices()[i], b.vertices()[i])) return false;
    if (i < a.normals().size() && i < b.normals().size() && !Close(a.normals()[i], b.normals()[i])) return false;
    if (i < a.uv().size() && i < b.uv().size() && glm::length(a.uv()[i] - b.uv()[i]) > 1e-4f) return false;
  }
  return true;
}

// A model's file cuts a separate mesh for every bone, even where two bones carry the same shape
// (a roller's two wheels, a soldier's two legs); drawn with one mesh they batch as one.
void ShareTwinParts(GameObject& model) {
  // Per mesh of a loaded model (kept alive here, as the loaded models are), the mesh drawn for it.
  static std::map<MeshPtr, MeshPtr> drawnAs;
  for (engine::MeshFilter* f : model.GetComponentsInChildren<engine::MeshFilter>(true)) {
    const MeshPtr mesh = f->sharedMesh();
    if (!mesh) continue;
    auto it = drawnAs.find(mesh);
    if (it == drawnAs.end()) {
      MeshPtr use = mesh;
      for (const auto& [from, to] : drawnAs)
        if (from == to && SameShape(*to, *mesh)) {
          use = to;
          break;
        }
      it = drawnAs.emplace(mesh, use).first;
    }
    if (it->second != mesh) f->SetSharedMesh(it->second);
  }
}

const engine::ModelNode* NodeAt(const ModelAsset& asset, const std::string& path) {
  for (size_t n = 0; n < asset.nodes.size(); ++n)
    if (asset.NodePath(static_cast<int>(n)) == path) return &asset.nodes[n];
  return nullptr;
}

// A clip of the model for a layer that plays over others. The exporter keys every channel of
// every bone in every clip; played as they are, the channels a clip holds at rest would pin the
// parts that the game or another layer moves (a turret's gun, a hover droid's bob). So only the
// channels that leave the rest pose are kept, on paths from `below` (the animated object's own path
// in the model, with its slash; empty for an animator above the model).
AnimationClipPtr Overlay(const engine::ModelAssetPtr& asset, const std::string& name, const std::string& below) {
  static std::map<std::pair<engine::ModelAssetPtr, std::string>, AnimationClipPtr> made;
  if (!asset) return nullptr;
  const auto key = std::make_pair(asset, below + name);
  if (auto it = made.find(key); it != made.end()) return it->second;
  std::shared_ptr<const AnimationClip> source = asset->FindClip(name);
  if (!source) return made[key] = nullptr;
  auto clip = std::make_shared<AnimationClip>(source->name, source->length, source->loop);
  clip->events = source->events;
  for (const engine::PartCurves& part : source->parts) {
    const engine::ModelNode* node = NodeAt(*asset, part.path);
    if (!node || part.path.compare(0, below.size(), below) != 0) continue;
    engine::PartCurves kept;
    kept.path = part.path.substr(below.size());
    auto moves = [](const std::vector<engine::Vector3Key>& keys, Vector3 rest) {
      for (const auto& k : keys)
        if (!Close(k.value, rest)) return true;
      return false;
    };
    if (moves(part.position, node->position)) kept.position = part.position;
    if (moves(part.scale, node->scale)) kept.scale = part.scale;
    for (const auto& k : part.rotation)
      if (std::abs(glm::dot(glm::vec4(k.value.x, k.value.y, k.value.z, k.value.w),
                            glm::vec4(node->rotation.x, node->rotation.y, node->rotation.z, node->rotation.w))) <
          1 - 1e-6f) {
        kept.rotation = part.rotation;
        break;
      }
    if (!kept.position.empty() || !kept.rotation.empty() || !kept.scale.empty()) clip->parts.push_back(std::move(kept));
  }
  return made[key] = clip;
}

// The recoil layer: "Ready" poses nothing; "Fire" plays the model's shot once per trigger.
void AddFireLayer(AnimatorController& m, AnimationClipPtr fire, std::vector<std::string> mask) {
  m.AddParameter("Fire", engine::AnimParamType::Trigger);
  engine::AnimLayer& layer = m.AddLayer("Fire Layer");
  layer.mask = std::move(mask);
  const int index = static_cast<int>(m.layers.size()) - 1;
  m.AddState("Ready", 1, true, index);
  if (!fire) return;
  m.AddState("Fire", std::move(fire), index);
  m.AddTransition("", "Fire", index).WhenTrigger("Fire").canTransitionToSelf = true;
  m.AddTransition("Fire", "Ready", index).AfterExitTime(1);
}

// The droid model's own machine (an animator on "Model"): the kind's motion, and its shot.
engine::AnimatorControllerPtr DroidModelMachine(const engine::ModelAssetPtr& asset, DroidKind kind, bool sweep) {
  auto m = std::make_shared<AnimatorController>();
  const char* motion = kind == DroidKind::Hover ? "Bob" : kind == DroidKind::Turret && sweep ? "Sweep" : nullptr;
  if (AnimationClipPtr clip = motion ? Overlay(asset, motion, "Model/") : nullptr)
    m->AddState("Motion", clip);
  else
    m->AddState("Still", 1, true);
  AddFireLayer(*m, Overlay(asset, "Fire", "Model/"), {});
  return m;
}

// Where a file cannot be read: the parts the game drives, where the model has them, and one plain
// block of the body's size so the enemy is still there to fight.
struct StandInBone {
  const char* name;
  const char* parent;  // null: under "Model"
  Vector3 at;          // in the model's space
};

GameObject& StandIn(Transform& parent, const MaterialPtr& paint, const std::vector<StandInBone>& bones,
                    const char* block, Vector3 centre, Vector3 size) {
  GameObject& model = Pivot("Model", parent, {0, 0, 0});
  for (const StandInBone& b : bones) {
    Transform* up = b.parent ? Named(model.transform(), b.parent) : &model.transform();
    Vector3 base{0, 0, 0};
    for (Transform* t = up; t && t != &model.transform(); t = t->parent()) base += t->localPosition();
    Pivot(b.name, *up, b.at - base);
  }
  Transform* on = Named(model.transform(), block);
  Vector3 base{0, 0, 0};
  for (Transform* t = on; t && t != &model.transform(); t = t->parent()) base += t->localPosition();
  Part(PrimitiveType::Box, "Block", *on, centre - base, size, paint);
  return model;
}

GameObject& DroidStandIn(Transform& parent, const Palette& p, DroidKind kind) {
  const DroidBounds bounds = DroidCollider(kind);
  switch (kind) {
    case DroidKind::Roller:
      return StandIn(parent, p.droidShell,
                     {{"Body", nullptr, {0, 1.2f, 0}},
                      {"WheelL", nullptr, {-0.35f, 0.45f, 0}},
                      {"WheelR", nullptr, {0.35f, 0.45f, 0}},
                      {"Guns", nullptr, {0, 1.05f, 0.3f}},
                      {"Muzzle", "Guns", {0, 1.05f, 0.9f}},
                      {"Eye", "Body", {0, 1.38f, 0.48f}}},
                     "Body", bounds.center, bounds.size * 0.8f);
    case DroidKind::Hover:
      return StandIn(parent, p.droidShell,
                     {{"Float", nullptr, {0, 2.2f, 0}},
                      {"Muzzle", "Float", {0, 2.0f, 0.9f}},
                      {"Eye", "Float", {0, 2.3f, 0.53f}}},
                     "Float", bounds.center, bounds.size * 0.8f);
    case DroidKind::Turret:
      return StandIn(parent, p.droidShell,
                     {{"Gun", nullptr, {0, 0.95f, 0}},
                      {"Muzzle", "Gun", {0, 0.95f, 1.6f}},
                      {"Eye", "Gun", {0, 1.05f, 0.61f}}},
                     "Gun", bounds.center, bounds.size * 0.8f);
  }
  return Pivot("Model", parent, {0, 0, 0});
}

// The exported model as rigid parts, wearing its own palette material.
GameObject& RigidModel(const ModelAsset& asset, Transform& parent) {
  GameObject& model = engine::InstantiateModel(asset, &parent, engine::ModelDrawing::RigidParts);
  ShareTwinParts(model);
  return model;
}

}  // namespace

EnemyParts BuildEnemyDroidBody(Transform& parent, const Palette& p, DroidKind kind, bool sweep) {
  EnemyParts parts;
  engine::ModelAssetPtr asset = GameModel(FileOf(kind));
  GameObject& model = asset ? RigidModel(*asset, parent) : DroidStandIn(parent, p, kind);
  parts.model = &model;
  Transform& m = model.transform();
  parts.muzzle = Named(m, "Muzzle");
  parts.eye = Named(m, "Eye");
  switch (kind) {
    case DroidKind::Roller:
      parts.rightWheel = Named(m, "WheelR");
      parts.leftWheel = Named(m, "WheelL");
      parts.head = Named(m, "Guns");
      // The ball above them throws the droid's shadow; the wheels' own would cost a batch for
      // little more than the ball's.
      for (Transform* wheel : {parts.rightWheel, parts.leftWheel})
        if (wheel)
          for (auto* r : wheel->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) r->castShadows = false;
      break;
    case DroidKind::Hover:
      break;
    case DroidKind::Turret:
      parts.head = Named(m, "Gun");
      break;
  }
  // One machine per kind, shared by every droid of it.
  static std::map<std::pair<int, bool>, engine::AnimatorControllerPtr> machines;
  engine::AnimatorControllerPtr& machine = machines[{static_cast<int>(kind), sweep}];
  if (!machine) machine = DroidModelMachine(asset, kind, sweep);
  model.AddComponent<engine::Animator>(machine);
  model.AddComponent<ShotCue>();
  return parts;
}

EnemyParts BuildSoldierBody(Transform& parent, const Palette& p) {
  EnemyParts parts;
  engine::ModelAssetPtr asset = GameModel("soldier");
  GameObject& model = asset ? RigidModel(*asset, parent)
                            : StandIn(parent, p.droidDark,
                                      {{"Root", nullptr, {0, 0, 0}},
                                       {"LegL", "Root", {-0.15f, 0.92f, 0}},
                                       {"LegR", "Root", {0.15f, 0.92f, 0}},
                                       {"Body", "Root", {0, 0.95f, 0}},
                                       {"Muzzle", "Body", {0.2f, 1.35f, 0.9f}}},
                                      "Root", {0, 1, 0}, {0.6f, 1.9f, 0.4f});
  parts.model = &model;
  parts.head = Named(model.transform(), "Body");
  parts.muzzle = Named(model.transform(), "Muzzle");
  model.AddComponent<ShotCue>();
  return parts;
}

engine::AnimatorControllerPtr SoldierMachine() {
  engine::ModelAssetPtr asset = GameModel("soldier");
  auto m = std::make_shared<AnimatorController>();
  // The base layer plays the clips whole: each poses every bone, so no state leaves a part where
  // the one before put it.
  auto state = [&](const char* name, const char* clip, float seconds, bool loop) {
    if (AnimationClipPtr c = asset ? asset->FindClip(clip) : nullptr)
      m->AddState(name, std::move(c));
    else
      m->AddState(name, seconds, loop);
  };
  state("Idle", "Idle", 2, true);
  state("Walk", "Walk", 1, true);
  state("Run", "Run", 0.6f, true);
  state("Shoot", "Aim", 1.2f, true);
  state("Dead", "Death", 1, false);
  AddFireLayer(*m, Overlay(asset, "Fire", ""), {"Model/Root/Body"});
  return m;
}

}  // namespace content
