#include "content/scenes/GameplayVehicles.h"

#include <string>

#include "content/models/TransformationModels.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "packages/driving/BikeController.h"
#include "packages/driving/CarController.h"
#include "packages/driving/VehicleCamera.h"
#include "packages/driving/VehicleRig.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace content {

using engine::GameObject;
using engine::Ref;

namespace {

engine::Button* ButtonIn(const Hud& hud, const char* name) {
  for (const auto& group : hud.formControls)
    if (GameObject* g = group.Get())
      if (engine::Transform* t = g->transform().Find(name))
        if (auto* b = t->gameObject().GetComponent<engine::Button>()) return b;
  engine::log::Warning("Gameplay: the HUD has no button '", name, "'");
  return nullptr;
}

// The camera rides free behind its vehicle instead of being carried by it.
template <class Cam>
Cam& Follow(GameObject& camera, GameObject& vehicle, float distance, float height, float look) {
  camera.transform().SetParent(nullptr, true);
  auto& follow = camera.AddComponent<Cam>();
  follow.target = &vehicle.transform();
  follow.distance = distance;
  follow.height = height;
  follow.lookHeight = look;
  return follow;
}

}  // namespace

void BuildVehicles(const VehicleForms& forms, const Hud& hud, GamePlayController& gc, GameObject& transformAnim,
                   const Palette& palette) {
  GameObject& car = *forms.car;
  GameObject& bike = *forms.bike;

  packages::driving::RigVehicle(car, packages::driving::CarRig());
  car.AddComponent<packages::driving::CarController>();
  Follow<packages::driving::CarCamera>(*forms.carCam, car, 9, 3.4f, 1.2f);

  packages::driving::RigVehicle(bike, packages::driving::BikeRig());
  auto& bikeControl = bike.AddComponent<packages::driving::BikeController>();
  if (engine::Transform* model = bike.transform().Find("Model")) bikeControl.leanPivot = model;
  auto& bikeCam = Follow<packages::driving::BikeCamera>(*forms.bikeCam, bike, 6.5f, 2.6f, 1.0f);
  bikeCam.bike = &bikeControl;
  packages::gamepad::VirtualGamepad::Get().BindKey("Handbrake", "space");

  BuildTransformation(transformAnim, palette, &bikeControl);

  // The form buttons of the control groups, with the click every button makes.
  const Ref<engine::Component> hub(&gc);
  const struct {
    const char* button;
    const char* form;
  } changes[] = {{"RobotToCar", "Car"}, {"RobotToBike", "Bike"}, {"CarToRobot", "Robot"}, {"BikeToRobot", "Robot"}};
  for (const auto& c : changes)
    if (engine::Button* b = ButtonIn(hud, c.button)) {
      b->onClick.AddBinding(hub, "PlayButtonSound");
      b->onClick.AddBinding(hub, "Transformation", std::string(c.form));
    }
}

}  // namespace content
