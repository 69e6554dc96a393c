// The city district every level is played in: a 7 x 7 grid of streets with their crossings,
// 36 blocks of buildings, two parks and a plaza, a ring of towers around it, and the harbour on
// its south side. The harbour's water and the land's edge all round are the level's failure
// zones. Everything solid has a static collider, and the district is the navigation mesh's source.
//
// Coordinates: street k (0..6) runs along both axes at StreetLine(k); crossing (i, j) is where the
// north-south street i meets the east-west street j. Headings are yaws: 0 north (+z), 90 east.
#pragma once

#include <cstdint>
#include <vector>

#include "content/city/CityKit.h"
#include "content/models/Materials.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace content::city {

inline constexpr int kStreets = 7;
inline constexpr float kPitch = 48;                              // metres between neighbouring streets
inline constexpr float kStreetWidth = 12;                        // kerb to kerb
inline constexpr float kHalfSpan = kPitch * (kStreets - 1) / 2;  // the outer streets' lines
inline constexpr float kQuayZ = -152;                            // the harbour's edge; water lies south of it
inline constexpr float kWaterLevel = -1.6f;

constexpr float StreetLine(int k) { return -kHalfSpan + kPitch * static_cast<float>(k); }
inline engine::Vector3 Crossing(int i, int j) { return {StreetLine(i), 0, StreetLine(j)}; }
// `along` metres from crossing (i, j) towards `heading`, and `across` metres to the right of it.
engine::Vector3 AlongStreet(int i, int j, float heading, float along, float across = 0);

struct CityObjects {
  engine::GameObject* city = nullptr;      // ground, streets, blocks, buildings (navigation source)
  engine::GameObject* harbour = nullptr;   // quay wall, water, far shore
  engine::GameObject* failZone = nullptr;  // the trigger under the water surface
  // Triggers round the land's edge, beyond the skyline, and under the whole district: whoever
  // leaves the city or falls through it is lost like in the water.
  std::vector<engine::GameObject*> edgeZones;
};

// Builds the district; `seed` picks the buildings' sizes, so the same seed gives the same city.
// The looks are the city kit's models (LoadCityKit); pieces missing from `kit` are drawn as
// plain stand-ins, on the same colliders.
CityObjects BuildCity(Palette& palette, uint64_t seed = 2024);
CityObjects BuildCity(Palette& palette, uint64_t seed, const CityKit& kit);

}  // namespace content::city
