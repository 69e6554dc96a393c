// The district drawn from the city kit's models: it stands on exactly the colliders the plain
// stand-ins stand on, every building is one object in a style for its height, each look draws
// in one batch and far off the low and middling styles are the plain box, and with the models'
// files gone it still builds, with one error a model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/city/City.h"
#include "content/city/CityKit.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

namespace {

namespace city = content::city;
using engine::GameObject;
using engine::Vector3;

struct Box {
  std::string path;
  Vector3 min, max;
  bool trigger;
};

std::vector<Box> Colliders(const city::CityObjects& built) {
  std::vector<Box> out;
  std::vector<GameObject*> roots{built.city, built.harbour};
  for (GameObject* e : built.edgeZones) roots.push_back(e);
  for (GameObject* root : roots)
    for (engine::BoxCollider* c : root->GetComponentsInChildren<engine::BoxCollider>()) {
      const engine::Bounds b =
          engine::TransformBounds(c->gameObject().transform().localToWorldMatrix(), engine::Bounds(c->center, c->size));
      out.push_back({c->gameObject().Path(), b.min(), b.max(), c->isTrigger});
    }
  std::sort(out.begin(), out.end(), [](const Box& a, const Box& b) { return a.path < b.path; });
  return out;
}

// The building boxes of the district's blocks and its skyline (the objects named like their lot).
std::vector<GameObject*> Buildings(const city::CityObjects& built) {
  std::vector<GameObject*> out;
  for (auto* f : built.city->GetComponentsInChildren<engine::MeshFilter>()) {
    GameObject& g = f->gameObject();
    const std::string path = g.Path();
    const bool lot = path.find("Blocks/") != std::string::npos && g.name().find('_') != g.name().rfind('_');
    const bool tower = path.find("Skyline/") != std::string::npos;
    if ((lot || tower) && g.name().find("Shops") == std::string::npos) out.push_back(&g);
  }
  return out;
}

TEST(City, TheModelsStandOnTheSameCollidersAsThePlainStandIns) {
  engine::test::Harness h;
  std::vector<Box> modelled, plain;
  h.Fixture([&] {
    content::Palette palette;
    const city::CityKit kit = city::LoadCityKit();
    ASSERT_TRUE(kit.Style(city::BuildingStyle::Low) && kit.shopFront && kit.lamp && kit.tree && kit.barge);
    modelled = Colliders(city::BuildCity(palette, 2024, kit));
    plain = Colliders(city::BuildCity(palette, 2024, city::CityKit{}));
  });
  ASSERT_GT(modelled.size(), 300u);
  // The street furniture keeps the blocks the district has always had.
  struct Expected {
    std::string path;
    Vector3 centre, size;
  };
  const float kerb = 0.15f, plaza = city::StreetLine(2) + city::kPitch / 2;
  const Expected table[] = {
      {"City/Lamps/LampPost3_3", {7, kerb + 3, 7}, {0.25f, 6, 0.25f}},
      {"City/Lamps/LampPost0_6", city::Crossing(0, 6) + Vector3(7, kerb + 3, 7), {0.25f, 6, 0.25f}},
      {"City/Blocks/Block2_2Plinth", {plaza, kerb + 0.6f, plaza}, {7, 1.2f, 7}},
      {"City/Blocks/Block2_2Monument", {plaza, kerb + 6.2f, plaza}, {1.6f, 10, 1.6f}},
  };
  for (const Expected& e : table) {
    auto it = std::find_if(modelled.begin(), modelled.end(), [&](const Box& b) { return b.path == e.path; });
    ASSERT_NE(it, modelled.end()) << e.path;
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR((it->min[a] + it->max[a]) / 2, e.centre[a], 1e-3f) << e.path;
      EXPECT_NEAR(it->max[a] - it->min[a], e.size[a], 1e-3f) << e.path;
    }
  }
  int trees = 0;
  for (const Box& b : modelled)
    if (b.path.find("Tree") != std::string::npos) {
      ++trees;
      EXPECT_NEAR(b.max.y - b.min.y, 3.2f, 1e-3f) << b.path;
      EXPECT_NEAR(b.max.x - b.min.x, 0.5f, 1e-3f) << b.path;
      EXPECT_NEAR(b.min.y, kerb, 1e-3f) << b.path;
    }
  EXPECT_EQ(trees, 18) << "nine in each park";
  ASSERT_EQ(modelled.size(), plain.size());
  for (size_t i = 0; i < modelled.size(); ++i) {
    SCOPED_TRACE(modelled[i].path);
    EXPECT_EQ(modelled[i].path, plain[i].path);
    EXPECT_EQ(modelled[i].trigger, plain[i].trigger);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(modelled[i].min[a], plain[i].min[a], 1e-3f);
      EXPECT_NEAR(modelled[i].max[a], plain[i].max[a], 1e-3f);
    }
  }
}

TEST(City, EveryBuildingIsOneObjectInTheStyleForItsHeightAndEachLookIsOneBatch) {
  engine::test::Harness h;
  city::CityKit kit;
  std::vector<GameObject*> buildings;
  h.Fixture([&] {
    content::Palette palette;
    kit = city::LoadCityKit();
    buildings = Buildings(city::BuildCity(palette, 2024, kit));
  });
  ASSERT_GT(buildings.size(), 150u);
  std::set<city::BuildingStyle> seen;
  for (GameObject* b : buildings) {
    SCOPED_TRACE(b->Path());
    // The building's own box carries its collider and its look: no parts hang under it but its shops.
    EXPECT_NE(b->GetComponent<engine::BoxCollider>(), nullptr);
    for (engine::Transform* child : b->transform().children()) EXPECT_NE(child->gameObject().name().find("Shops"), std::string::npos);
    const float height = b->transform().localScale().y;
    const city::BuildingStyle style = city::StyleForHeight(height);
    seen.insert(style);
    EXPECT_EQ(b->GetComponent<engine::MeshFilter>()->sharedMesh(), kit.Style(style).mesh);
  }
  EXPECT_EQ(seen.size(), 3u) << "the district has low, middling and tall buildings";

  // Seen from the middle of the district at street level, then from far off: the lit batches
  // each look draws in.
  engine::DrawQueue queue;
  queue.Gather(nullptr);
  const engine::Mesh* box = engine::Primitives::Shared(engine::PrimitiveType::Box).get();
  auto batches = [&](Vector3 eye, const engine::Mesh* look) {
    engine::BatchOptions options;
    options.eye = eye;
    options.detail = {600, true};  // 720 pixels high, a 62 degree view
    engine::DrawList3D list;
    queue.Batch(engine::Frustum(), options, list);
    return std::count_if(list.batches.begin(), list.batches.end(),
                         [&](const engine::DrawBatch& b) {
                           return b.mesh.get() == look && b.shader == engine::ShaderKind::Standard;
                         });
  };
  const Vector3 street{0, 2, 0}, far{0, 50, 3000};
  for (const auto& style : kit.styles) EXPECT_EQ(batches(street, style.mesh.get()), 1);
  EXPECT_EQ(batches(street, box), 1) << "the far side of the district";
  // From 3 km off the low and middling buildings are all their far look, in one batch with the
  // rest of the boxes; the towers keep their crowns.
  EXPECT_EQ(batches(far, kit.Style(city::BuildingStyle::Low).mesh.get()), 0);
  EXPECT_EQ(batches(far, kit.Style(city::BuildingStyle::Mid).mesh.get()), 0);
  EXPECT_EQ(batches(far, kit.Style(city::BuildingStyle::Tall).mesh.get()), 1);
  EXPECT_EQ(batches(far, box), 1);
}

TEST(City, WithoutItsModelsTheCityStillBuildsAndSaysSoOnceAModel) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "ironshift_city_no_models";
  std::filesystem::create_directories(empty);
  setenv("IRONSHIFT_ASSETS", empty.c_str(), 1);
  engine::log::SetEchoToStderr(false);
  engine::log::ClearRecent();
  engine::test::Harness h;
  size_t buildings = 0;
  h.Fixture([&] {
    content::Palette palette;
    city::BuildCity(palette);
    buildings = Buildings(city::BuildCity(palette, 7)).size();  // a second build says nothing new
  });
  unsetenv("IRONSHIFT_ASSETS");
  EXPECT_GT(buildings, 150u);
  int errors = 0;
  for (const engine::LogLine& l : engine::log::Recent())
    if (l.level == engine::LogLevel::Error) {
      ++errors;
      EXPECT_NE(l.text.find("city_"), std::string::npos) << l.text;
    }
  EXPECT_EQ(errors, 3) << "one for each of the three models";
  h.Frames(2);
}

}  // namespace
