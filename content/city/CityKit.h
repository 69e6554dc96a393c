// The city's modelled pieces (content/assets/city_buildings, city_props and city_harbour): the
// building styles with their far look, the shop fronts, the lamps and trees, and the harbour's
// boats and cranes, as meshes shared by every copy and the material each is painted with. A
// piece whose model is missing has no mesh; the city then builds its plain stand-in.
#pragma once

#include <array>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content::city {

struct KitPiece {
  engine::MeshPtr mesh;  // null: not available
  engine::MaterialPtr material;
  explicit operator bool() const { return mesh != nullptr; }
};

// The facade styles, by the height they are modelled for (a building takes the nearest, so a
// stretched mesh stays close to its own proportions).
enum class BuildingStyle { Low, Mid, Tall };
BuildingStyle StyleForHeight(float metres);

struct CityKit {
  // Drawn with the building's facade material (windows tiled to its size); far off each draws as
  // the plain box, shared by every style.
  std::array<KitPiece, 3> styles;
  KitPiece shopFront;                            // 4.2 m high at the foot of a building
  std::array<engine::MaterialPtr, 4> shopPaint;  // the shop fronts' colour sets
  KitPiece lamp, tree;
  KitPiece barge, farQuay;

  const KitPiece& Style(BuildingStyle s) const { return styles[static_cast<size_t>(s)]; }
};

// The pieces for one build of the city: fresh meshes (with their levels of detail) sharing the
// models' geometry, so nothing of an earlier build or engine context is held.
CityKit LoadCityKit();

}  // namespace content::city
