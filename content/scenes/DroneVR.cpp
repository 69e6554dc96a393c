#include <cmath>

#include "content/models/Materials.h"
#include "content/models/Models.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/frontend/MainMenu_Controller.h"
#include "game/frontend/VRSelectScript.h"

namespace content {

using engine::GameObject;
using engine::PrimitiveType;

namespace {

engine::Image& Ring(const std::string& name, GameObject& canvas, float x) {
  ui::Panel(name + "Back", canvas, {{0.5f, 0.5f}, {x, 0}, {56, 56}}, {1, 1, 1, 0.18f}).raycastTarget = false;
  engine::Image& ring = ui::Panel(name, canvas, {{0.5f, 0.5f}, {x, 0}, {56, 56}}, ui::kAccent);
  ring.type = engine::Image::Type::Filled;
  ring.fillMethod = engine::Image::FillMethod::Radial;
  ring.fillOrigin = 2;
  ring.SetFillAmount(0);
  ring.raycastTarget = false;
  return ring;
}

}  // namespace

// The drone's VR view: the head turns slowly on its own (drag to turn faster), and looking at the
// hovering drone for 2 seconds calls it back to a new spot in the yard.
void BuildDroneVR() {
  GameObject& head = BuildCameraAndLight({0, 2.2f, 0}, {0, 2.2f, 10});
  auto& turn = head.AddComponent<MainMenu_Controller>();
  turn.vehicleRoot = &head.transform();  // turning about its own position: a look-around
  auto& gaze = head.AddComponent<VRSelectScript>();

  Palette palette(0);
  GameObject& floor =
      engine::Primitives::CreateObject(PrimitiveType::Plane, "Yard", Lit({0.5f, 0.52f, 0.55f}, "asphalt", {24, 24}));
  floor.transform().SetLocalScale({8, 1, 8});
  floor.GetComponent<engine::MeshRenderer>()->castShadows = false;
  for (int i = 0; i < 10; ++i) {
    const float angle = 36.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
    const float height = 14.0f + 6.0f * static_cast<float>((i * 7) % 4);
    GameObject& tower = engine::Primitives::CreateObject(PrimitiveType::Box, "Hangar", palette.Facade(12, height, i % 4));
    tower.transform().SetPosition({36 * std::sin(angle), height / 2, 36 * std::cos(angle)});
    tower.transform().SetLocalScale({12, height, 12});
  }

  // Somewhere new on every visit, a little to the right, where the turning view soon meets it.
  const float bearing = engine::Random::Range(15.0f, 50.0f) * 3.14159265f / 180.0f;
  GameObject& drone = GameObject::Create("Drone");
  drone.SetTag("Respawn");
  drone.transform().SetPosition({10 * std::sin(bearing), 1.2f, 10 * std::cos(bearing)});
  BuildDroidBody(drone.transform(), palette, DroidKind::Hover);
  auto& box = drone.AddComponent<engine::BoxCollider>();
  const DroidBounds bounds = DroidCollider(DroidKind::Hover);
  box.center = bounds.center;
  box.size = bounds.size * 2.2f;  // a generous target: the gaze is a whole head, not a finger

  GameObject& canvas = ui::MakeCanvas("Canvas");
  gaze.circleLoad_left = &Ring("CircleLeft", canvas, -70);
  gaze.circleLoad_right = &Ring("CircleRight", canvas, 70);
  ui::Panel("Dot", canvas, {{0.5f, 0.5f}, {0, 0}, {8, 8}}, ui::kWhite).raycastTarget = false;
  ui::Label("Hint", canvas, {{0.5f, 0}, {0, 40}, {900, 44}}, "Look at the drone for 2 seconds to call it back", 28,
            ui::kWhite, engine::TextAnchor::MiddleCenter, true);
  engine::Button& back = ui::MakeButton("MenuButton", canvas, {{0, 1}, {24, -84}, {220, 64}}, "MENU", ui::kGrey, 28);
  back.onClick.AddBinding(engine::Ref<engine::Component>(&gaze), "LoadLevel", std::string("MainMenu"));
}

}  // namespace content
