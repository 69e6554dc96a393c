#include "content/city/City.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/RandomGenerator.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace content::city {

using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kBlock = kPitch - kStreetWidth;  // a block's side, kerb to kerb
constexpr float kKerb = 0.15f;                   // blocks stand this high above the road
constexpr float kRoadY = 0.02f;
// The land: one slab from the quay to beyond the skyline.
constexpr float kLandWest = -230, kLandEast = 230, kLandNorth = 230;
constexpr int kRoadOutStreet = 3;  // the central avenue and the middle cross street

enum class BlockKind { Buildings, Park, Plaza };

BlockKind KindOf(int bx, int bz) {
  if ((bx == 1 && bz == 4) || (bx == 4 && bz == 1)) return BlockKind::Park;
  if (bx == 2 && bz == 2) return BlockKind::Plaza;
  return BlockKind::Buildings;
}

GameObject& Shape(PrimitiveType type, const std::string& name, Transform& parent, Vector3 position,
                  Vector3 scale, const MaterialPtr& material, float yaw = 0) {
  GameObject& g = engine::Primitives::CreateObject(type, name, material, &parent);
  g.transform().SetLocalPosition(position);
  g.transform().SetLocalEulerAngles({0, yaw, 0});
  g.transform().SetLocalScale(scale);
  return g;
}

// A solid box: drawn, and a static collider of the same size.
GameObject& Solid(const std::string& name, Transform& parent, Vector3 center, Vector3 size,
                  const MaterialPtr& material) {
  GameObject& g = Shape(PrimitiveType::Box, name, parent, center, size, material);
  g.AddComponent<engine::BoxCollider>();
  return g;
}

void NoShadows(GameObject& g) {
  if (auto* r = g.GetComponent<engine::MeshRenderer>()) r->castShadows = false;
}

// One object drawing a kit piece (nothing is drawn when the piece is missing: the caller builds
// its stand-in).
GameObject& Model(const KitPiece& piece, const std::string& name, Transform& parent, Vector3 position,
                  float yaw = 0, float scale = 1) {
  GameObject& g = GameObject::Create(name, &parent);
  g.transform().SetLocalPosition(position);
  g.transform().SetLocalEulerAngles({0, yaw, 0});
  g.transform().SetLocalScale(Vector3(scale));
  if (piece) {
    g.AddComponent<engine::MeshFilter>().SetSharedMesh(piece.mesh);
    g.AddComponent<engine::MeshRenderer>().SetSharedMaterial(piece.material);
  }
  return g;
}

// A collider of `size` (world metres) centred `centre` above an object's origin, whatever the
// object's own uniform scale.
void Collider(GameObject& g, Vector3 centre, Vector3 size) {
  const float scale = g.transform().localScale().x;
  auto& box = g.AddComponent<engine::BoxCollider>();
  box.center = centre / scale;
  box.size = size / scale;
}

// A 10 m square of ground, scaled; it casts no shadow.
GameObject& Flat(const std::string& name, Transform& parent, Vector3 position, Vector3 scale,
                 const MaterialPtr& material, const engine::MeshPtr& mesh, float yaw = 0) {
  GameObject& g = Shape(PrimitiveType::Plane, name, parent, position, scale, material, yaw);
  g.GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  NoShadows(g);
  return g;
}

struct Materials {
  // Flat ground pieces need no subdivisions (lighting and fog are per pixel): two triangles each.
  engine::MeshPtr flat;
  MaterialPtr road, roadOut, crossing, pavement, grass, ground, concrete, water, plinth;
  CityKit kit;
};

Materials MakeMaterials(const CityKit& kit) {
  Materials m;
  m.flat = engine::Primitives::Plane(10, 10, 1);
  m.road = Lit(engine::Color::White, "road", {1, kBlock / 6});
  m.roadOut = Lit(engine::Color::White, "road", {1, (kLandEast - kHalfSpan - kStreetWidth / 2) / 6});
  // The road's own asphalt between its lines, so the crossings draw in the streets' batch.
  m.crossing = Lit(engine::Color::White, "road", {0.3f, 2});
  m.crossing->SetMainTextureOffset({0.13f, 0});
  m.pavement = Lit({0.92f, 0.92f, 0.9f}, "ground", {kBlock / 4, kBlock / 4});
  m.grass = Lit({0.32f, 0.55f, 0.22f}, "noise", {6, 6});
  m.ground = Lit({0.8f, 0.8f, 0.78f}, "ground", {115, 95});
  m.concrete = Lit({0.55f, 0.55f, 0.53f}, "noise", {40, 1});
  m.water = Lit({0.16f, 0.34f, 0.46f}, "noise", {30, 14});
  m.plinth = Lit({0.7f, 0.68f, 0.62f}, "noise", {2, 2});
  m.kit = kit;
  return m;
}

void Streets(Transform& city, const Materials& m) {
  GameObject& streets = GameObject::Create("Streets", &city);
  Transform& s = streets.transform();
  const float planeScale = 0.1f;  // the shared plane is 10 m square
  for (int k = 0; k < kStreets; ++k)
    for (int seg = 0; seg + 1 < kStreets; ++seg) {
      const float line = StreetLine(k), mid = StreetLine(seg) + kPitch / 2;
      const Vector3 scale{kStreetWidth * planeScale, 1, kBlock * planeScale};
      Flat("AvenueN" + std::to_string(k) + "_" + std::to_string(seg), s, {line, kRoadY, mid}, scale, m.road,
           m.flat);
      Flat("StreetE" + std::to_string(k) + "_" + std::to_string(seg), s, {mid, kRoadY, line}, scale, m.road,
           m.flat, 90);
    }
  for (int i = 0; i < kStreets; ++i)
    for (int j = 0; j < kStreets; ++j)
      Flat("Crossing" + std::to_string(i) + "_" + std::to_string(j), s,
           Crossing(i, j) + Vector3(0, kRoadY, 0), {kStreetWidth * planeScale, 1, kStreetWidth * planeScale},
           m.crossing, m.flat);
}

void Lamps(Transform& city, const Materials& m) {
  GameObject& lamps = GameObject::Create("Lamps", &city);
  Transform& l = lamps.transform();
  const float corner = kStreetWidth / 2 + 1;
  for (int i = 0; i < kStreets; ++i)
    for (int j = 0; j < kStreets; ++j) {
      // At the block's corner, its arm out over the crossing.
      const Vector3 base = Crossing(i, j) + Vector3(corner, kKerb, corner);
      GameObject& lamp = Model(m.kit.lamp, "LampPost" + std::to_string(i) + "_" + std::to_string(j), l, base);
      if (!m.kit.lamp)
        Shape(PrimitiveType::Cylinder, "StandIn", lamp.transform(), {0, 3, 0}, {0.25f, 3, 0.25f}, m.plinth);
      Collider(lamp, {0, 3, 0}, {0.25f, 6, 0.25f});
    }
}

constexpr float kShopHeight = 4.2f;  // the shop fronts' storey, whatever the building

// A building's solid box, drawn in the facade style for its height with its windows tiled to its
// size. `shopYaw` turns the shop fronts to the building's street corner (none when negative).
GameObject& Facade(const CityKit& kit, const std::string& name, Transform& parent, Vector3 centre, Vector3 size,
                   Palette& palette, int tint, float shopYaw = -1, int paint = 0) {
  GameObject& g = Solid(name, parent, centre, size, palette.Facade(size.x, size.y, tint));
  if (const KitPiece& style = kit.Style(StyleForHeight(size.y)))
    g.GetComponent<engine::MeshFilter>()->SetSharedMesh(style.mesh);
  if (shopYaw >= 0 && kit.shopFront) {
    // In the building's stretched space: full width, the shop storey high, at its foot.
    GameObject& shops = GameObject::Create(name + "Shops", &g.transform());
    shops.transform().SetLocalPosition({0, -0.5f + kShopHeight / 2 / size.y, 0});
    shops.transform().SetLocalEulerAngles({0, shopYaw, 0});
    shops.transform().SetLocalScale({1, kShopHeight / size.y, 1});
    shops.AddComponent<engine::MeshFilter>().SetSharedMesh(kit.shopFront.mesh);
    auto& r = shops.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(kit.shopPaint[static_cast<size_t>(paint) % kit.shopPaint.size()]);
    r.castShadows = false;  // inside the building's own shadow
  }
  return g;
}

// One lot's building: a plain block, or a podium with a tower; shops face the lot's two streets.
void Building(Transform& parent, const std::string& name, float x, float z, float lot, float heightBias,
              float shopYaw, int paint, engine::RandomGenerator& random, Palette& palette, const CityKit& kit) {
  const int tint = random.Range(0, 4);
  const float side = std::round(random.Range(lot * 0.7f, lot * 0.9f));
  const float height = 3 * std::round(random.Range(10.0f, 22.0f + heightBias) / 3);
  if (random.Value() < 0.25f && height > 24) {
    const float podium = 6, tower = std::round(side * 0.65f);
    Facade(kit, name + "Podium", parent, {x, podium / 2, z}, {side, podium, side}, palette, tint, shopYaw, paint);
    Facade(kit, name, parent, {x, podium + (height - podium) / 2, z}, {tower, height - podium, tower}, palette,
           tint);
  } else {
    Facade(kit, name, parent, {x, height / 2, z}, {side, height, side}, palette, tint, shopYaw, paint);
  }
  // The styles carry their own roof plant; these random numbers once placed a roof unit, and are
  // still drawn so that every later building keeps its size.
  if (random.Value() < 0.4f) {
    random.Range(-2.0f, 2.0f);
    random.Range(-2.0f, 2.0f);
  }
}

void Park(Transform& block, float cx, float cz, const std::string& name, engine::RandomGenerator& random,
          const Materials& m) {
  for (int a = -1; a <= 1; ++a)
    for (int b = -1; b <= 1; ++b) {
      const float x = cx + a * 10.5f + random.Range(-1.5f, 1.5f),
                  z = cz + b * 10.5f + random.Range(-1.5f, 1.5f);
      const float crown = random.Range(3.4f, 4.6f);
      const std::string n = name + "Tree" + std::to_string((a + 1) * 3 + b + 1);
      // The model's crown is 4.4 m across; a tree is its crown's size.
      GameObject& tree = Model(m.kit.tree, n, block, {x, kKerb, z}, 0, crown / 4.4f);
      if (!m.kit.tree)
        Shape(PrimitiveType::Cylinder, "StandIn", tree.transform(), {0, 1.6f, 0}, {0.5f, 1.6f, 0.5f}, m.plinth);
      Collider(tree, {0, 1.6f, 0}, {0.5f, 3.2f, 0.5f});
    }
}

void Plaza(Transform& block, float cx, float cz, const std::string& name, const Palette& palette,
           const Materials& m) {
  Solid(name + "Plinth", block, {cx, kKerb + 0.6f, cz}, {7, 1.2f, 7}, m.plinth);
  Solid(name + "Monument", block, {cx, kKerb + 6.2f, cz}, {1.6f, 10, 1.6f}, m.plinth);
  Shape(PrimitiveType::Box, name + "Beacon", block, {cx, kKerb + 11.4f, cz}, {1.2f, 0.4f, 1.2f},
        palette.visor);
}

void Blocks(Transform& city, Palette& palette, const Materials& m, engine::RandomGenerator& random) {
  GameObject& blocks = GameObject::Create("Blocks", &city);
  Transform& b = blocks.transform();
  for (int bx = 0; bx + 1 < kStreets; ++bx)
    for (int bz = 0; bz + 1 < kStreets; ++bz) {
      const float cx = StreetLine(bx) + kPitch / 2, cz = StreetLine(bz) + kPitch / 2;
      const std::string name = "Block" + std::to_string(bx) + "_" + std::to_string(bz);
      const BlockKind kind = KindOf(bx, bz);
      Solid(name, b, {cx, kKerb / 2, cz}, {kBlock, kKerb, kBlock},
            kind == BlockKind::Park ? m.grass : m.pavement);
      if (kind == BlockKind::Park) {
        Park(b, cx, cz, name, random, m);
        continue;
      }
      if (kind == BlockKind::Plaza) {
        Plaza(b, cx, cz, name, palette, m);
        continue;
      }
      // Taller towers towards the middle of the district.
      const float centre = 1 - std::hypot(cx, cz) / (kHalfSpan * 1.42f);
      const float lot = (kBlock - 4) / 2;
      // The shop fronts are modelled on the south and west sides: turned to each lot's corner.
      static constexpr float kShopYaw[2][2] = {{0, 90}, {270, 180}};
      for (int lx = 0; lx < 2; ++lx)
        for (int lz = 0; lz < 2; ++lz)
          Building(b, name + "_" + std::to_string(lx * 2 + lz), cx + (lx - 0.5f) * lot, cz + (lz - 0.5f) * lot, lot,
                   30 * std::max(0.0f, centre), kShopYaw[lx][lz], (bx * 5 + bz * 3 + lx * 2 + lz) % 4, random,
                   palette, m.kit);
    }
}

// Three roads lead out of town to the land's edge: the central avenue north and the middle cross
// street east and west. Anything within `margin` of one of their lines beyond the outer streets
// is on it.
bool OnRoadOut(float x, float z, float margin = 14) {
  const float edge = kHalfSpan + kStreetWidth / 2;
  const float avenue = StreetLine(kRoadOutStreet), cross = StreetLine(kRoadOutStreet);
  return (z > edge && std::abs(x - avenue) < margin) || (std::abs(x) > edge && std::abs(z - cross) < margin);
}

void RoadsOut(Transform& city, const Materials& m) {
  GameObject& roads = GameObject::Create("RoadsOut", &city);
  Transform& r = roads.transform();
  const float from = kHalfSpan + kStreetWidth / 2, to = kLandEast, length = to - from;
  const float line = StreetLine(kRoadOutStreet), mid = (from + to) / 2;
  const Vector3 scale{kStreetWidth * 0.1f, 1, length * 0.1f};
  Flat("RoadOutNorth", r, {line, kRoadY, mid}, scale, m.roadOut, m.flat);
  Flat("RoadOutEast", r, {mid, kRoadY, line}, scale, m.roadOut, m.flat, 90);
  Flat("RoadOutWest", r, {-mid, kRoadY, line}, scale, m.roadOut, m.flat, 90);
}

// A ring of towers beyond the outer streets, north, east and west, closing the view.
void Skyline(Transform& city, Palette& palette, const Materials& m, engine::RandomGenerator& random) {
  GameObject& ring = GameObject::Create("Skyline", &city);
  Transform& r = ring.transform();
  const float near = kHalfSpan + kStreetWidth / 2 + 10;
  int n = 0;
  auto tower = [&](float x, float z) {
    const float side = std::round(random.Range(12.0f, 17.0f));
    const float height = 3 * std::round(random.Range(24.0f, 66.0f) / 3);
    const int tint = random.Range(0, 4);
    const std::string name = "Tower" + std::to_string(n++);
    // The roads out of town keep the ring open (the same draws, so the rest of it stays put).
    if (OnRoadOut(x, z)) return;
    Facade(m.kit, name, r, {x, height / 2, z}, {side, height, side}, palette, tint);
  };
  for (float x = -near - 10; x <= near + 10; x += 20) tower(x, near + random.Range(0.0f, 6.0f));
  for (float z = kQuayZ + 12; z < near; z += 20) {
    tower(near + random.Range(0.0f, 6.0f), z);
    tower(-near - random.Range(0.0f, 6.0f), z);
  }
}

void Harbour(CityObjects& out, Palette& palette, const Materials& m, engine::RandomGenerator& random) {
  GameObject& harbour = GameObject::Create("Harbour");
  Transform& h = harbour.transform();
  const float farShore = -330;
  const float width = 800;
  Solid("QuayWall", h, {0, -2.5f, kQuayZ - 0.5f}, {width, 5, 1}, m.concrete);
  Flat("Water", h, {0, kWaterLevel, (kQuayZ + farShore) / 2}, {width / 10, 1, (kQuayZ - farShore) / 10},
       m.water, m.flat);
  // Two barges at anchor and the far shore's warehouses and cranes, out of reach.
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -70.0f : 95.0f, z = i == 0 ? -205.0f : -240.0f;
    const std::string n = "Barge" + std::to_string(i + 1);
    GameObject& barge = Model(m.kit.barge, n, h, {x, kWaterLevel + 0.6f, z}, i * 12.0f);
    if (!m.kit.barge) Shape(PrimitiveType::Box, "StandIn", barge.transform(), {0, 0, 0}, {12, 2.4f, 38}, palette.darkMetal);
  }
  Shape(PrimitiveType::Box, "FarShore", h, {0, -1, farShore - 30}, {width, 2, 60}, m.concrete);
  for (float x = -300; x <= 300; x += 28) {
    const float height = std::round(random.Range(8.0f, 20.0f));
    Shape(PrimitiveType::Box, "Warehouse", h, {x, height / 2, farShore - 25}, {22, height, 30},
          palette.Facade(22, height, random.Range(0, 4)));
  }
  if (m.kit.farQuay) Model(m.kit.farQuay, "FarQuay", h, {0, 0, farShore - 4});
  // Whatever falls off the quay is lost: the trigger fills the harbour basin up to just below
  // the quay's top.
  GameObject& zone = GameObject::Create("FailZone", &h);
  zone.transform().SetPosition({0, -4.5f, (kQuayZ - 0.6f + farShore) / 2});
  auto& trigger = zone.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {width, 8, kQuayZ - 0.6f - farShore};
  out.harbour = &harbour;
  out.failZone = &zone;
}

// The land is an island: the sea all round it beyond the skyline, below quay walls along its
// edges, out to the fog.
void Shores(const CityObjects& out, const Materials& m) {
  // Beside the harbour, out of the navigation source like it: nobody walks the sea.
  GameObject& shores = GameObject::Create("Shores", &out.harbour->transform());
  Transform& s = shores.transform();
  const float far = 420, west = kLandWest, east = kLandEast, north = kLandNorth;
  const engine::Color sea{0.16f, 0.34f, 0.46f};
  auto water = [&](const char* name, float x0, float x1, float z0, float z1) {
    // The harbour's ripples at the same size.
    const MaterialPtr look = Lit(sea, "noise", {(x1 - x0) / 26, (z1 - z0) / 12.7f});
    Flat(name, s, {(x0 + x1) / 2, kWaterLevel, (z0 + z1) / 2}, {(x1 - x0) / 10, 1, (z1 - z0) / 10}, look, m.flat);
  };
  water("SeaEast", east, far, kQuayZ, far);
  water("SeaWest", -far, west, kQuayZ, far);
  water("SeaNorth", west, east, north, far);
  // Behind the skyline the land is a belt of lawn down to the quays (the roads out run over it).
  const float town = kHalfSpan + kStreetWidth / 2;
  const MaterialPtr grass = Lit({0.3f, 0.5f, 0.22f}, "noise", {(east - town) / 8, (north - kQuayZ) / 8});
  auto lawn = [&](const char* name, float x0, float x1, float z0, float z1) {
    Flat(name, s, {(x0 + x1) / 2, 0.01f, (z0 + z1) / 2}, {(x1 - x0) / 10, 1, (z1 - z0) / 10}, grass, m.flat);
  };
  lawn("LawnEast", town, east, kQuayZ, north);
  lawn("LawnWest", west, -town, kQuayZ, north);
  lawn("LawnNorth", -town, town, town, north);
  const float wallTop = 0, wallHeight = 5;
  Solid("QuayEast", s, {east + 0.5f, wallTop - wallHeight / 2, (kQuayZ + north) / 2},
        {1, wallHeight, north - kQuayZ + 1}, m.concrete);
  Solid("QuayWest", s, {west - 0.5f, wallTop - wallHeight / 2, (kQuayZ + north) / 2},
        {1, wallHeight, north - kQuayZ + 1}, m.concrete);
  Solid("QuayNorth", s, {0, wallTop - wallHeight / 2, north + 0.5f}, {east - west + 2, wallHeight, 1},
        m.concrete);
}

// Past the land's edges the city ends: a band of trigger beyond each quay, from well below the
// water to above the roofs, so that walking, driving or jumping off is caught at the edge, and a
// floor under everything for whatever falls through. The south edge is the harbour's zone.
void EdgeZones(CityObjects& out) {
  GameObject& edges = GameObject::Create("MapEdge");
  auto band = [&](const char* name, Vector3 centre, Vector3 size) {
    GameObject& zone = GameObject::Create(name, &edges.transform());
    zone.transform().SetPosition(centre);
    auto& trigger = zone.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = size;
    out.edgeZones.push_back(&zone);
  };
  const float depth = 100, top = 40, bottom = -80, far = 420;
  const float midY = (top + bottom) / 2, height = top - bottom;
  band("EdgeEast", {kLandEast + depth / 2, midY, 0}, {depth, height, 2 * far});
  band("EdgeWest", {kLandWest - depth / 2, midY, 0}, {depth, height, 2 * far});
  band("EdgeNorth", {0, midY, kLandNorth + depth / 2}, {2 * far, height, depth});
  band("EdgeBelow", {0, bottom - 10, 0}, {2 * far, 20, 2 * far});
}

}  // namespace

Vector3 AlongStreet(int i, int j, float heading, float along, float across) {
  const float yaw = engine::math::kDeg2Rad * heading;
  const Vector3 forward{std::sin(yaw), 0, std::cos(yaw)}, right{std::cos(yaw), 0, -std::sin(yaw)};
  return Crossing(i, j) + forward * along + right * across;
}

CityObjects BuildCity(Palette& palette, uint64_t seed) { return BuildCity(palette, seed, LoadCityKit()); }

CityObjects BuildCity(Palette& palette, uint64_t seed, const CityKit& kit) {
  engine::RandomGenerator random(seed);
  const Materials m = MakeMaterials(kit);
  CityObjects out;
  GameObject& city = GameObject::Create("City");
  Transform& c = city.transform();
  city.AddComponent<engine::NavMeshSource>();
  out.city = &city;

  const float west = kLandWest, east = kLandEast, south = kQuayZ, north = kLandNorth;
  GameObject& ground = Flat("Ground", c, {(west + east) / 2, 0, (south + north) / 2},
                            {(east - west) / 10, 1, (north - south) / 10}, m.ground, m.flat);
  auto& slab = ground.AddComponent<engine::BoxCollider>();
  slab.size = {10, 1, 10};
  slab.center = {0, -0.5f, 0};

  Streets(c, m);
  Blocks(c, palette, m, random);
  Lamps(c, m);
  Skyline(c, palette, m, random);
  RoadsOut(c, m);
  Harbour(out, palette, m, random);
  Shores(out, m);
  EdgeZones(out);
  return out;
}

}  // namespace content::city
