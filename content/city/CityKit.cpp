#include "content/city/CityKit.h"

#include <algorithm>
#include <string>

#include "content/models/ModelAssets.h"
#include "engine/asset/ModelAsset.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Primitives.h"

namespace content::city {

namespace {

// Every piece is modelled in a box 12.5 m across; the styles at these heights.
constexpr float kModelSide = 12.5f;
constexpr float kStyleHeight[3] = {15, 30, 48};
constexpr const char* kStyleNode[3] = {"StyleLow", "StyleMid", "StyleTall"};
// How far, in metres, each style's far look (its box) is taken to stray from it. The low and
// middling ones keep inside their box but for the depth of the window wall (15 cm): counted at
// a third of that, the box takes over at about 30 m rather than 90, where the relief is a pixel or
// two and the windows are the texture's either way; the whole city's facades at full detail cost
// a fifth of the frame on the software renderer. The towers' crowns and spires are their
// skyline, so they keep them.
constexpr float kFarLookError[3] = {0.05f, 0.05f, 10};

struct Model {
  engine::ModelAssetPtr asset;

  // The node's mesh as a fresh copy, with the model's material (null when there is no such node).
  KitPiece Piece(const char* node) const {
    if (!asset) return {};
    const int n = asset->FindNode(node);
    const int m = n >= 0 ? asset->nodes[static_cast<size_t>(n)].mesh : -1;
    if (m < 0) {
      engine::log::Error("model '", asset->name, "' has no piece '", node, "'; its stand-in is drawn");
      return {};
    }
    const engine::ModelMesh& mesh = asset->meshes[static_cast<size_t>(m)];
    if (mesh.rigidParts.empty() || mesh.rigidParts[0].empty() || !mesh.rigidParts[0][0]) return {};
    KitPiece p;
    p.mesh = mesh.rigidParts[0][0]->Clone();
    p.mesh->name = asset->name + "/" + node;
    const int material = mesh.materials.empty() ? -1 : mesh.materials[0];
    if (material >= 0 && material < static_cast<int>(asset->materials.size()))
      p.material = asset->materials[static_cast<size_t>(material)];
    return p;
  }
};

Model Open(const char* name) {
  Model m{GameModel(name)};
  if (m.asset)
    if (engine::Engine* e = engine::Engine::TryCurrent()) {
      auto& library = e->System<engine::TextureLibrary>();
      for (const engine::ModelTexture& t : m.asset->textures)
        if (library.Find(t.name) == 0) library.Set(t.name, t.width, t.height, t.rgba);
    }
  return m;
}

}  // namespace

BuildingStyle StyleForHeight(float metres) {
  if (metres < (kStyleHeight[0] + kStyleHeight[1]) / 2) return BuildingStyle::Low;
  if (metres < (kStyleHeight[1] + kStyleHeight[2]) / 2) return BuildingStyle::Mid;
  return BuildingStyle::Tall;
}

CityKit LoadCityKit() {
  CityKit kit;
  const Model buildings = Open("city_buildings");
  // The far look of every style is the plain facade box, so far buildings of all styles batch
  // together. The stretch the renderer scales an error by is a building's largest side.
  const engine::MeshPtr& box = engine::Primitives::Shared(engine::PrimitiveType::Box);
  for (size_t s = 0; s < kit.styles.size(); ++s) {
    kit.styles[s] = buildings.Piece(kStyleNode[s]);
    if (kit.styles[s])
      kit.styles[s].mesh->SetLods(0, {{box, kFarLookError[s] / std::max(kModelSide, kStyleHeight[s])}});
  }
  kit.shopFront = buildings.Piece("ShopFront");
  if (kit.shopFront && kit.shopFront.material)
    for (size_t r = 0; r < kit.shopPaint.size(); ++r) {
      // The palette's rows are the colour sets: an offset of a row picks one.
      kit.shopPaint[r] = kit.shopFront.material->Clone();
      kit.shopPaint[r]->SetMainTextureOffset({0, static_cast<float>(r) / 8});
    }
  const Model props = Open("city_props");
  kit.lamp = props.Piece("Lamp");
  kit.tree = props.Piece("Tree");
  const Model harbour = Open("city_harbour");
  kit.barge = harbour.Piece("Barge");
  kit.farQuay = harbour.Piece("FarQuay");
  return kit;
}

}  // namespace content::city
