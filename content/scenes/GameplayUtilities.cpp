#include "content/scenes/GameplayUtilities.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/city/City.h"
#include "content/models/Materials.h"
#include "content/scenes/CrateDrop.h"
#include "content/scenes/GameplayLevels.h"
#include "content/ui/HudMessage.h"
#include "content/ui/Widgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/util/DemolishBuilding.h"
#include "game/util/MeshDestroy.h"
#include "game/util/SceneUtilities.h"
#include "packages/destruction/RigidDestructible.h"

namespace content {

using engine::GameObject;
using engine::Primitives;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// Levels whose briefings speak of defending the city get kiosks to knock down; the one about the
// enemy's laboratory gets its robot prototype to smash.
constexpr int kKioskLevels[] = {3, 8};
constexpr int kPrototypeLevel = 2;

GameObject& Part(PrimitiveType type, const std::string& name, engine::MaterialPtr look, GameObject& parent,
                 Vector3 at, Vector3 size) {
  GameObject& g = Primitives::CreateObject(type, name, std::move(look), &parent.transform());
  g.transform().SetLocalPosition(at);
  g.transform().SetLocalScale(size);
  return g;
}

// A newsstand at the kerb: one box that falls into pieces and stands again a minute later.
void Kiosk(const std::string& name, GameObject& group, Vector3 at, float yaw, engine::MaterialPtr look) {
  GameObject& k = GameObject::Create(name, &group.transform());
  k.transform().SetPosition(at + Vector3(0, 2, 0));
  k.transform().SetEulerAngles({0, yaw, 0});
  auto& box = k.AddComponent<engine::BoxCollider>();
  box.size = {3, 4, 3};
  // The kiosk's own scale stays 1 so its pieces come out at the collider's size.
  Part(PrimitiveType::Box, "Body", look, k, {0, 0, 0}, {3, 4, 3});
  Part(PrimitiveType::Box, "Awning", Lit({0.85f, 0.2f, 0.16f}), k, {0, 1.6f, 1.7f}, {3.2f, 0.2f, 0.8f});
  auto& rigid = k.AddComponent<packages::destruction::RigidDestructible>();
  rigid.impactSpeed = 4;
  rigid.pieces = {2, 3, 2};
  k.AddComponent<DemolishBuilding>();
  k.AddComponent<ResetDemolishBuilding>();
}

// A robot prototype on a plinth: every tap breaks it (and its pieces) further, up to the cap.
void Prototype(GameObject& group, Vector3 at) {
  GameObject& plinth =
      Part(PrimitiveType::Box, "Plinth", Lit({0.3f, 0.32f, 0.36f}), group, {}, {2.4f, 1, 2.4f});
  plinth.transform().SetPosition(at + Vector3(0, 0.5f, 0));
  plinth.AddComponent<engine::BoxCollider>();
  GameObject& statue = GameObject::Create("Prototype", &group.transform());
  statue.transform().SetPosition(at + Vector3(0, 2.5f, 0));
  engine::MeshPtr mesh = Primitives::RoundedBox({1.8f, 3.0f, 1.3f}, 0.3f, 3)->Clone();
  mesh->name = "Prototype";
  statue.AddComponent<engine::MeshFilter>().SetMesh(mesh);
  statue.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Lit({0.55f, 0.6f, 0.7f}, "robot_skin_1"));
  MeshDestroy& shatter = statue.AddComponent<MeshDestroy>();
  shatter.CutCascades = 2;
  shatter.ExplodeForce = 400;  // a burst of a few metres a second

  // Drawn under the HUD's canvas, so the pause dialog covers it.
  GameObject& canvas = ui::MakeCanvas("PrototypeHint", &group.transform(), -1);
  ScaleLikeHud(canvas);
  HudMessage("Hint", canvas, HudPlace::Corner, "The enemy's prototype is in the street: tap to smash it.", ui::kAccent,
             true);
  canvas.AddComponent<FalseThis>().delay = 8;  // the hint goes once read
}

// The belts' state machine: "runspeed" above one half runs the crates forward, below minus one
// half backward, and in between they stand where they are.
engine::AnimatorControllerPtr BeltMachine() {
  using engine::AnimCompare;
  constexpr float kCycle = 3, kLength = 5.2f;
  auto clipFor = [&](const char* name, float direction) {
    auto clip = std::make_shared<engine::AnimationClip>(name, kCycle, true);
    for (int k = 0; k < 3; ++k) {
      const std::string crate = "Crate" + std::to_string(k + 1);
      // Each crate starts a third of the way on from the one before and wraps round at the end.
      const float start = static_cast<float>(k) / 3;
      auto z = [&](float f) { return direction * (f * kLength - kLength / 2); };
      const float wrapAt = (1 - start) * kCycle;
      clip->AddPosition(crate, 0, {0, 1.05f, z(start)});
      clip->AddPosition(crate, std::max(0.0f, wrapAt - 0.01f), {0, 1.05f, z(1)});
      if (wrapAt < kCycle) {
        clip->AddPosition(crate, wrapAt, {0, 1.05f, z(0)});
        clip->AddPosition(crate, kCycle, {0, 1.05f, z(start)});
      }
    }
    return clip;
  };
  auto m = std::make_shared<engine::AnimatorController>();
  m->AddParameter("runspeed", engine::AnimParamType::Float, 0);
  m->AddState("Still", std::make_shared<engine::AnimationClip>("BeltStill", 1, true));
  m->AddState("Forward", clipFor("BeltForward", 1));
  m->AddState("Backward", clipFor("BeltBackward", -1));
  m->AddTransition("", "Forward").WhenFloat("runspeed", AnimCompare::Greater, 0.5f);
  m->AddTransition("", "Backward").WhenFloat("runspeed", AnimCompare::Less, -0.5f);
  m->AddTransition("", "Still")
      .WhenFloat("runspeed", AnimCompare::Greater, -0.5f)
      .WhenFloat("runspeed", AnimCompare::Less, 0.5f);
  return m;
}

// A conveyor whose three crates ride as its `speed` says (animationchecker: 0 stands, 1 forwards,
// 2 backwards).
GameObject& Belt(const std::string& name, GameObject& parent, Vector3 at, float yaw, int speed) {
  GameObject& belt = GameObject::Create(name, &parent.transform());
  belt.transform().SetPosition(at);
  belt.transform().SetEulerAngles({0, yaw, 0});
  GameObject& base = Part(PrimitiveType::Box, "Base", Lit({0.22f, 0.24f, 0.27f}), belt, {0, 0.4f, 0}, {1.2f, 0.8f, 6});
  base.AddComponent<engine::BoxCollider>();
  Part(PrimitiveType::Box, "Band", Lit({0.08f, 0.08f, 0.09f}), belt, {0, 0.81f, 0}, {1.0f, 0.04f, 5.8f});
  const engine::MaterialPtr crateLook = Lit({0.72f, 0.52f, 0.28f}, "building", {1, 1});
  for (int k = 1; k <= 3; ++k)
    Part(PrimitiveType::Box, "Crate" + std::to_string(k), crateLook, belt, {0, 1.05f, 0}, {0.45f, 0.45f, 0.45f});
  belt.AddComponent<engine::Animator>().SetController(BeltMachine());
  belt.AddComponent<animationchecker>().speed = speed;
  return belt;
}

// The laboratory's crate line behind the start of its level: a belt carrying crates up to a
// hopper that drops them to the floor, a return belt running the other way, and the line's desk.
void CrateLine(GameObject& group, Vector3 at, float heading) {
  GameObject& line = GameObject::Create("CrateLine", &group.transform());
  line.transform().SetPosition(at);
  line.transform().SetEulerAngles({0, heading, 0});
  auto& drop = line.AddComponent<CrateDrop>();
  drop.look = Lit({0.72f, 0.52f, 0.28f}, "building", {1, 1});
  const engine::Quaternion turn = line.transform().rotation();
  Belt("AssemblyLine", line, at + turn * Vector3(-1.2f, 0, 0), heading, 1);
  Belt("ReturnLine", line, at + turn * Vector3(1.2f, 0, 0), heading, 2);

  GameObject& hopper = Part(PrimitiveType::Box, "Hopper", Lit({0.8f, 0.62f, 0.1f}), line, {-1.2f, 2.6f, 3.6f},
                            {1.4f, 1.0f, 1.4f});
  GameObject& chute = GameObject::Create("Chute", &hopper.transform());
  chute.transform().SetLocalPosition({0, -0.9f, 0.5f});
  hopper.AddComponent<ObjectSpawner>();
  hopper.AddComponent<GetNozzle>().nozzle = &chute.transform();
  Part(PrimitiveType::Cylinder, "HopperLeg", Lit({0.2f, 0.2f, 0.22f}), line, {-1.9f, 1.05f, 3.6f},
       {0.15f, 1.05f, 0.15f});

  // The desk's panel holds the line's settings; nothing reads them back while it runs.
  GameObject& desk = Part(PrimitiveType::Box, "ControlDesk", Lit({0.3f, 0.32f, 0.36f}), line, {-2.9f, 0.55f, -2},
                          {0.9f, 1.1f, 0.7f});
  desk.AddComponent<Takingvalues>();
  Part(PrimitiveType::Box, "DeskScreen", Glow({0.2f, 0.9f, 0.6f}), line, {-2.9f, 1.15f, -2}, {0.7f, 0.06f, 0.5f});
}

// A wind turbine on the far shore, a security camera that follows the robot, a news ticker.
void Props(GameObject& robot) {
  GameObject& props = GameObject::Create("StreetProps");
  GameObject& mast =
      Part(PrimitiveType::Cylinder, "TurbineMast", Lit({0.9f, 0.9f, 0.92f}), props, {}, {1, 14, 1});
  mast.transform().SetPosition({60, 14, -200});
  GameObject& rotor = GameObject::Create("TurbineRotor", &props.transform());
  rotor.transform().SetPosition({60, 28, -199});
  for (int b = 0; b < 3; ++b) {
    GameObject& blade = Part(PrimitiveType::Box, "Blade" + std::to_string(b + 1), Lit({0.95f, 0.95f, 0.95f}),
                             rotor, {}, {0.8f, 9, 0.2f});
    blade.transform().SetLocalEulerAngles({0, 0, 120.0f * static_cast<float>(b)});
    blade.transform().SetLocalPosition(blade.transform().localRotation() * Vector3(0, 4.5f, 0));
  }
  rotor.AddComponent<Rotate>();

  const Vector3 corner = city::Crossing(3, 1) + Vector3(7, 0, 7);
  Part(PrimitiveType::Cylinder, "CameraPole", Lit({0.2f, 0.2f, 0.22f}), props, corner + Vector3(0, 3, 0),
       {0.25f, 3, 0.25f});
  GameObject& eye = GameObject::Create("SecurityCamera", &props.transform());
  eye.transform().SetPosition(corner + Vector3(0, 6.3f, 0));
  Part(PrimitiveType::Box, "Housing", Lit({0.85f, 0.85f, 0.8f}), eye, {0, 0, 0.2f}, {0.5f, 0.5f, 1});
  Part(PrimitiveType::Box, "Lens", Glow({0.9f, 0.1f, 0.1f}), eye, {0, 0, 0.72f}, {0.25f, 0.25f, 0.05f});
  eye.AddComponent<Lookat>().player = &robot;

  GameObject& ticker = Part(PrimitiveType::Box, "NewsTicker", Glow({0.95f, 0.75f, 0.2f}), props,
                            city::Crossing(3, 2) + Vector3(-7, 7, -6.2f), {10, 1.2f, 0.2f});
  ticker.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit({1, 0.85f, 0.4f}, "road", {4, 1}));
  ticker.AddComponent<TexRepeat>().speed = 0.25f;
}

}  // namespace

void BuildCityUtilities(const std::vector<engine::Ref<GameObject>>& levels, GameObject& robot) {
  const engine::MaterialPtr kioskLook = Lit({0.25f, 0.45f, 0.7f}, "building", {1, 1});
  for (int level : kKioskLevels) {
    GameObject* group = static_cast<size_t>(level - 1) < levels.size() ? levels[level - 1].Get() : nullptr;
    if (!group) continue;
    const LevelPlan& plan = kLevelPlans[static_cast<size_t>(level - 1)];
    // Behind the start, one at each kerb: turn round and walk into them.
    for (int side : {-1, 1})
      Kiosk("Kiosk" + std::string(side < 0 ? "L" : "R"), *group,
            city::AlongStreet(plan.crossingI, plan.crossingJ, plan.heading, -14,
                              3.5f * static_cast<float>(side)),
            plan.heading, kioskLook);
  }
  if (GameObject* lab = static_cast<size_t>(kPrototypeLevel - 1) < levels.size()
                            ? levels[kPrototypeLevel - 1].Get()
                            : nullptr) {
    const LevelPlan& plan = kLevelPlans[kPrototypeLevel - 1];
    Prototype(*lab, city::AlongStreet(plan.crossingI, plan.crossingJ, plan.heading, 11, -2.5f));
    CrateLine(*lab, city::AlongStreet(plan.crossingI, plan.crossingJ, plan.heading, -14, 0), plan.heading);
  }
  Props(robot);
}

}  // namespace content
