/*
 * Lays out a menu backdrop in two steps: the first function places camera, light and yard and
 * works out tower positions and heights, and BuildSkyline turns those two parallel lists into
 * scaled boxes, dressed with city meshes where the kit has them.
 */
#include "content/scenes/FrontendScenery.h"

#include "content/city/CityKit.h"
#include "content/scenes/Scenes.h"
#include "engine/render/MeshFilter.h"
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
  std::vector<engine::Vector3> at;
  std::vector<float> heights;
  // Stepping by 3 modulo 7 scatters the heights: 20, 44, 68, 36, 60, 28, 52, then 20 and 44 again,
  // while x runs from -72 to 72.
  for (int i = 0; i < 9; ++i) {
    heights.push_back(20.0f + 8.0f * static_cast<float>((i * 3) % 7));
    at.push_back({-72.0f + 18.0f * i, 0, 48.0f + 10.0f * static_cast<float>(i % 2)});
  }
  BuildSkyline(palette, at, heights);
}

void BuildSkyline(Palette& palette, const std::vector<engine::Vector3>& at, const std::vector<float>& heights) {
  const city::CityKit kit = city::LoadCityKit();
  // The shorter list sets the count, so unmatched entries are ignored.
  for (size_t i = 0; i < at.size() && i < heights.size(); ++i) {
    const float height = heights[i];
    engine::GameObject& tower = engine::Primitives::CreateObject(engine::PrimitiveType::Box, "Tower",
                                                                 palette.Facade(14, height, static_cast<int>(i % 4)));
    // The box is centred on its position, so a 68 m tower sits at y = 34; the y in `at` is not
    // used.
    tower.transform().SetPosition({at[i].x, height / 2, at[i].z});
    tower.transform().SetLocalScale({14, height, 14});
    // The replacement mesh inherits the scale set above, so it must have the box's unit size and
    // centre.
    if (const city::KitPiece& style = kit.Style(city::StyleForHeight(height)))
      tower.GetComponent<engine::MeshFilter>()->SetSharedMesh(style.mesh);
  }
}

}  // namespace content
