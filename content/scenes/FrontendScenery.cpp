/*
 * Stages the menu backdrop in world space from the caller's camera position and target, taking the
 * tower facades from the caller's palette.
 */
#include "content/scenes/FrontendScenery.h"

#include "content/scenes/Scenes.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace content {

void BuildFrontendScenery(Palette& palette, engine::Vector3 cameraAt, engine::Vector3 lookAt) {
  using engine::PrimitiveType;
  BuildCameraAndLight(cameraAt, lookAt);
  engine::GameObject& yard = engine::Primitives::CreateObject(PrimitiveType::Plane, "Yard",
                                                              Lit({0.7f, 0.7f, 0.68f}, "ground", {30, 30}));
  yard.transform().SetLocalScale({14, 1, 14});
  yard.GetComponent<engine::MeshRenderer>()->castShadows = false;
  // Towers in two staggered rows so the skyline has depth behind the panels.
  for (int i = 0; i < 9; ++i) {
    // Stepping by 3 modulo 7 scatters the heights between 20 and 68: 20, 44, 68, 36, 60 and so on.
    const float height = 20.0f + 8.0f * static_cast<float>((i * 3) % 7);
    engine::GameObject& tower = engine::Primitives::CreateObject(
        PrimitiveType::Box, "Tower", palette.Facade(14, height, i % 4));
    // Half the height lifts the centred box onto the ground; 18 between centres leaves 4 between
    // the 14-wide towers.
    tower.transform().SetPosition({-72.0f + 18.0f * i, height / 2, 48.0f + 10.0f * static_cast<float>(i % 2)});
    tower.transform().SetLocalScale({14, height, 14});
  }
}

}  // namespace content
