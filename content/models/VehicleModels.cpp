#include "content/models/VehicleModels.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

#include "content/models/Materials.h"
#include "content/models/ModelAssets.h"
#include "content/models/TrackRoll.h"
#include "content/models/VehiclePose.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/asset/ModelAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace content {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The closest point of triangle abc to p (after Ericson, Real-Time Collision Detection, 5.1.5).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vector3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// How far the part's surface strays in a coarser level: the farthest any of its vertices lies
// from the level's triangles. Parts are a few hundred triangles, so the plain search will do.
float Stray(const engine::Mesh& part, const std::vector<std::vector<uint32_t>>& level) {
  const auto& p = part.vertices();
  float worst = 0;
  for (const Vector3& v : p) {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& tris : level)
      for (size_t i = 0; i + 2 < tris.size() && nearest > worst; i += 3)
        nearest = std::min(nearest, glm::distance(v, ClosestOnTriangle(v, p[tris[i]], p[tris[i + 1]], p[tris[i + 2]])));
    // A vertex no nearer than the worst so far cannot raise it; one with nothing left is the
    // part's own size away.
    if (nearest == std::numeric_limits<float>::max()) nearest = glm::length(part.bounds().size());
    worst = std::max(worst, nearest);
  }
  return worst;
}

// Rigid parts are cut at full detail; give each the two coarser levels a skinned model has, so a
// street of traffic far off costs a fraction of its triangles. Done once per part: the cut is
// shared by every copy of the model, and a part that has its levels keeps them.
void GiveLevels(const engine::MeshPtr& part) {
  if (!part || !part->lods().empty() || part->triangleCount() < 48) return;
  engine::SkinnedMesh cut;
  cut.mesh = part;
  engine::BuildLevelsOfDetail(cut);
  // The builder leaves out a level that would be no coarser than the one before it.
  std::vector<engine::MeshLod> coarser;
  size_t lighter = part->triangleCount();
  for (size_t level = 1; level < cut.lods.size(); ++level) {
    size_t triangles = 0;
    for (const auto& tris : cut.lods[level]) triangles += tris.size() / 3;
    // A level no lighter than the one before would only be a batch of its own for nothing.
    if (triangles >= lighter) break;
    lighter = triangles;
    auto m = engine::Mesh::Create(part->name + " LOD" + std::to_string(level));
    m->SetVertices(part->vertices());
    m->SetNormals(part->normals());
    m->SetUVs(part->uv());
    for (size_t s = 0; s < cut.lods[level].size(); ++s) m->SetTriangles(cut.lods[level][s], static_cast<int>(s));
    coarser.push_back({m, Stray(*part, cut.lods[level])});
  }
  if (!coarser.empty()) part->SetLods(0, std::move(coarser));
}

// The model drawn as rigid parts, or null without one.
GameObject* Rigid(const engine::ModelAssetPtr& asset, Transform& parent) {
  if (!asset) return nullptr;
  GameObject& model = engine::InstantiateModel(*asset, &parent, engine::ModelDrawing::RigidParts);
  for (auto* f : model.GetComponentsInChildren<engine::MeshFilter>(true)) GiveLevels(f->sharedMesh());
  return &model;
}

// A plain box of the body's size, so a missing file still leaves something to see and shoot.
GameObject& StandIn(Transform& parent, Vector3 center, Vector3 size, engine::Color color) {
  GameObject& model = GameObject::Create("Model", &parent);
  GameObject& box = engine::Primitives::CreateObject(engine::PrimitiveType::Box, "StandIn", Lit(color), &model.transform());
  box.transform().SetLocalPosition(center);
  box.transform().SetLocalScale(size);
  return model;
}

Transform* Bone(GameObject& model, const std::string& name) {
  for (Transform* t : model.GetComponentsInChildren<Transform>(true))
    if (t->gameObject().name() == name) return t;
  return nullptr;
}

// The part drawn on a bone (its one child with a mesh).
engine::MeshFilter* PartOf(Transform* bone) {
  if (!bone) return nullptr;
  for (size_t i = 0; i < bone->childCount(); ++i)
    if (auto* f = bone->GetChild(i)->gameObject().GetComponent<engine::MeshFilter>()) return f;
  return nullptr;
}

// Wheels of one shape in their own bones' space draw from the first one's mesh: one batch for
// every wheel of every copy, where each bone's own cut would be a batch apiece. Small and low,
// they cast no shadow worth a pass of its own.
void ShareWheels(GameObject& model, std::initializer_list<const char*> wheels) {
  engine::MeshFilter* first = nullptr;
  for (const char* name : wheels) {
    engine::MeshFilter* part = PartOf(Bone(model, name));
    if (!part) continue;
    if (auto* r = part->gameObject().GetComponent<engine::Renderer>()) r->castShadows = false;
    if (!first) {
      first = part;
      continue;
    }
    const engine::MeshPtr& a = first->sharedMesh();
    const engine::MeshPtr& b = part->sharedMesh();
    if (a && b && a->vertexCount() == b->vertexCount() && a->triangleCount() == b->triangleCount()) part->SetSharedMesh(a);
  }
}

std::shared_ptr<engine::AnimatorController> TankMachine(const engine::ModelAsset& tank) {
  auto m = std::make_shared<engine::AnimatorController>();
  m->AddParameter("Fire", engine::AnimParamType::Bool);
  m->AddState("Patrol", tank.FindClip("Patrol"));
  m->AddState("Fire", tank.FindClip("Fire"));
  // The turret swings round to the player as the hull squares up to it, and back to its sweep.
  m->AddTransition("Patrol", "Fire").WhenBool("Fire", true).Over(0.4f);
  m->AddTransition("Fire", "Patrol").WhenBool("Fire", false).Over(0.8f);
  return m;
}

}  // namespace

GameObject& BuildTrafficCarBody(Transform& parent, int paint) {
  return BuildTrafficCarBody(parent, paint, GameModel("traffic_car"));
}

GameObject& BuildTrafficCarBody(Transform& parent, int paint, const engine::ModelAssetPtr& asset) {
  GameObject* model = Rigid(asset, parent);
  if (!model) return StandIn(parent, {0, 0.75f, 0}, {1.8f, 1.2f, 4.2f}, {0.7f, 0.2f, 0.15f, 1});
  // The paint is a column of the model's atlas, chosen by the body's texture offset, which travels
  // per instance: every paint draws in the one batch.
  if (engine::MeshFilter* body = PartOf(Bone(*model, "Body")))
    if (auto* r = body->gameObject().GetComponent<engine::Renderer>()) {
      engine::MaterialPtr own = r->sharedMaterial()->Clone();
      const int column = ((paint % kTrafficPaints) + kTrafficPaints) % kTrafficPaints;
      own->SetMainTextureOffset({static_cast<float>(column) / kTrafficPaints, 0});
      r->SetSharedMaterial(own);
    }
  ShareWheels(*model, {"WheelFL", "WheelFR", "WheelRL", "WheelRR"});
  auto& pose = model->AddComponent<VehiclePose>();
  for (const char* w : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) pose.wheels.emplace_back(Bone(*model, w));
  for (const char* s : {"SteerFL", "SteerFR"}) pose.steers.emplace_back(Bone(*model, s));
  return *model;
}

GameObject& BuildPickupBody(Transform& visual, PickupKind kind) {
  return BuildPickupBody(visual, kind, GameModel(kind == PickupKind::Health ? "pickup_health" : "pickup_money"));
}

GameObject& BuildPickupBody(Transform& visual, PickupKind kind, const engine::ModelAssetPtr& asset) {
  const bool health = kind == PickupKind::Health;
  if (GameObject* model = Rigid(asset, visual)) {
    // Lit by itself: its shadow would only be a blot under it.
    for (auto* r : model->GetComponentsInChildren<engine::Renderer>(true)) r->castShadows = false;
    return *model;
  }
  return StandIn(visual, {0, 0, 0}, {0.8f, 0.8f, 0.3f}, health ? engine::Color{0.25f, 1, 0.45f, 1} : engine::Color{1, 0.82f, 0.2f, 1});
}

GameObject& BuildTankBody(Transform& parent) { return BuildTankBody(parent, GameModel("tank")); }

GameObject& BuildTankBody(Transform& parent, const engine::ModelAssetPtr& asset) {
  GameObject* model = Rigid(asset, parent);
  if (!model) return StandIn(parent, {0, 0.9f, 0}, {3.0f, 1.6f, 4.2f}, {0.5f, 0.12f, 0.1f, 1});
  static constexpr std::initializer_list<const char*> kWheels = {"WheelL1", "WheelL2", "WheelL3", "WheelL4",
                                                                  "WheelR1", "WheelR2", "WheelR3", "WheelR4"};
  ShareWheels(*model, kWheels);
  auto& roll = model->AddComponent<TrackRoll>();
  roll.radius = 0.3f;
  for (const char* w : kWheels) roll.wheels.emplace_back(Bone(*model, w));
  parent.gameObject().AddComponent<engine::Animator>(TankMachine(*asset));
  return *model;
}

GameObject& BuildGunshipBody(Transform& parent) { return BuildGunshipBody(parent, GameModel("gunship")); }

GameObject& BuildGunshipBody(Transform& parent, const engine::ModelAssetPtr& asset) {
  GameObject* model = Rigid(asset, parent);
  if (!model) return StandIn(parent, {0, 0, 0}, {1.6f, 1.5f, 4.5f}, {0.5f, 0.12f, 0.1f, 1});
  if (engine::AnimationClipPtr spin = asset->FindClip("Spin")) {
    auto& anim = parent.gameObject().AddComponent<engine::Animation>();
    anim.clip = spin->name;
    anim.AddClip(spin);
  }
  // A blur of thin blades: their shadow would flicker, not fall.
  if (engine::MeshFilter* rotor = PartOf(Bone(*model, "Rotor")))
    if (auto* r = rotor->gameObject().GetComponent<engine::Renderer>()) r->castShadows = false;
  if (engine::MeshFilter* tail = PartOf(Bone(*model, "TailRotor")))
    if (auto* r = tail->gameObject().GetComponent<engine::Renderer>()) r->castShadows = false;
  return *model;
}

GameObject& BuildJetBody(Transform& parent) { return BuildJetBody(parent, GameModel("jet")); }

GameObject& BuildJetBody(Transform& parent, const engine::ModelAssetPtr& asset) {
  if (GameObject* model = Rigid(asset, parent)) return *model;
  return StandIn(parent, {0, 0, 0}, {6, 0.8f, 6}, {0.4f, 0.42f, 0.45f, 1});
}

}  // namespace content
