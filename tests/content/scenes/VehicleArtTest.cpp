// The traffic, the armed vehicles and the pickups in play as their models: drawn as rigid parts
// that batch across every copy, their moving parts driven by what the game already does, and a
// plain stand-in where a model cannot be had.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneTestSupport.h"
#include "content/models/VehicleModels.h"
#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/level/DistanceCheck.h"
#include "packages/traffic/TrafficCar.h"

namespace scenetest {
namespace {

float Turned(const engine::Transform& t) {
  return engine::math::Angle(t.localRotation(), engine::Quaternion(1, 0, 0, 0));
}

bool IsPrimitive(const engine::MeshPtr& mesh) {
  for (auto type : {engine::PrimitiveType::Box, engine::PrimitiveType::Sphere, engine::PrimitiveType::Cylinder,
                    engine::PrimitiveType::Capsule, engine::PrimitiveType::RoundedBox})
    if (mesh == engine::Primitives::Shared(type)) return true;
  return false;
}

// Every mesh of the object's body, its "Model" (none skinned, none a primitive part; its map
// marks are the minimap's own).
std::set<engine::Mesh*> Drawn(engine::GameObject& owner) {
  std::set<engine::Mesh*> meshes;
  engine::Transform* model = nullptr;
  for (engine::Transform* t : owner.GetComponentsInChildren<engine::Transform>(true))
    if (!model && t->gameObject().name() == "Model") model = t;
  if (!model) {
    ADD_FAILURE() << owner.name() << " has no model";
    return meshes;
  }
  engine::GameObject& g = model->gameObject();
  EXPECT_TRUE(g.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true).empty()) << owner.name();
  for (auto* f : g.GetComponentsInChildren<engine::MeshFilter>(true)) {
    EXPECT_FALSE(IsPrimitive(f->sharedMesh())) << g.name() << "/" << f->gameObject().name();
    meshes.insert(f->sharedMesh().get());
  }
  return meshes;
}

}  // namespace

TEST_F(SceneTest, TrafficIsOneModelInFourPaintsDrawnFromTwoMeshesAndItsWheelsRoll) {
  LoadGameplay(2);
  std::set<engine::Mesh*> meshes;
  std::set<std::string> textures;
  std::set<float> paints;
  std::vector<engine::GameObject*> cars;
  for (auto* t : engine::FindObjectsOfType<packages::traffic::TrafficCar>()) cars.push_back(&t->gameObject());
  ASSERT_EQ(cars.size(), 12u);
  std::vector<engine::Vector3> from;
  for (engine::GameObject* car : cars) {
    for (engine::Mesh* m : Drawn(*car)) meshes.insert(m);
    for (auto* r : car->GetComponentsInChildren<engine::Renderer>(true)) {
      textures.insert(r->sharedMaterial()->mainTexture());
      if (r->gameObject().transform().parent()->gameObject().name() == "Body")
        paints.insert(r->sharedMaterial()->mainTextureOffset().x);
    }
    from.push_back(car->transform().position());
  }
  // A body and one wheel for every car: two batches whatever the paint.
  EXPECT_EQ(meshes.size(), 2u);
  // Each far off draws lighter, and says by how much it strays so it is not picked too near.
  for (engine::Mesh* m : meshes) {
    SCOPED_TRACE(m->name);
    ASSERT_FALSE(m->lods().empty());
    size_t finer = m->triangleCount();
    float error = 0;
    for (const engine::MeshLod& level : m->lods()) {
      EXPECT_LT(level.mesh->triangleCount(), finer);
      EXPECT_GT(level.error, error);
      finer = level.mesh->triangleCount();
      error = level.error;
    }
    EXPECT_LT(error, 0.5f) << "a street car's far level stays within half a metre of its shape";
  }
  EXPECT_EQ(textures.size(), 1u);
  EXPECT_EQ(paints.size(), 4u);

  h.Seconds(4);
  int rolled = 0;
  for (size_t i = 0; i < cars.size(); ++i) {
    if (engine::math::Distance(from[i], cars[i]->transform().position()) < 3) continue;
    ++rolled;
    engine::Transform* wheel = cars[i]->transform().Find("Model/WheelRL");
    ASSERT_TRUE(wheel);
    EXPECT_GT(Turned(*wheel), 1.0f) << cars[i]->name() << " drove on wheels that stood still";
  }
  EXPECT_GT(rolled, 6) << "most of the traffic drives off";
}

TEST_F(SceneTest, TheTankSweepsItsTurretOnPatrolThenSquaresUpAndItsWheelsRollAsItGoes) {
  LoadGameplay(2);
  engine::GameObject& tank = Object("Tank2");
  Drawn(tank);
  engine::Transform* turret = tank.transform().Find("Model/Turret");
  engine::Transform* wheel = tank.transform().Find("Model/WheelL2");
  auto* animator = tank.GetComponent<engine::Animator>();
  ASSERT_TRUE(turret && wheel && animator);
  // Colliders as before: the hull's box, not the model's shape.
  const auto* box = tank.GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size, engine::Vector3(3.2f, 2, 4.2f));

  h.Seconds(2.5);
  EXPECT_TRUE(animator->IsInState("Patrol"));
  EXPECT_GT(Turned(*turret), 10.0f) << "the turret sweeps the street on patrol";
  EXPECT_GT(Turned(*wheel), 1.0f) << "the road wheels roll along its beat";

  // The player in range: the hull faces them, and the turret comes square to the hull.
  Get<DistanceCheck>("Tank2").range = 10000;
  h.Seconds(1.5);
  EXPECT_TRUE(animator->IsInState("Fire"));
  EXPECT_LT(Turned(*turret), 2.0f);
}

TEST_F(SceneTest, TheGunshipsRotorsSpinAndThePickupsAreTheirModels) {
  LoadGameplay(3);
  engine::GameObject& heli = Object("Gunship");
  Drawn(heli);
  engine::Transform* rotor = heli.transform().Find("Model/Rotor");
  engine::Transform* tail = heli.transform().Find("Model/TailRotor");
  ASSERT_TRUE(rotor && tail);
  const engine::Quaternion r0 = rotor->localRotation(), t0 = tail->localRotation();
  h.Frames(3);
  EXPECT_GT(engine::math::Angle(r0, rotor->localRotation()), 5.0f);
  EXPECT_GT(engine::math::Angle(t0, tail->localRotation()), 5.0f);

  for (const char* name : {"HealthPickup3", "MoneyPickup3"}) {
    SCOPED_TRACE(name);
    engine::GameObject& pickup = Object(name);
    // The visual is still the first child, the model under it; the trigger as it was.
    engine::Transform* visual = pickup.transform().GetChild(0);
    ASSERT_TRUE(visual && visual->Find("Model"));
    EXPECT_EQ(Drawn(pickup).size(), 1u) << "one part: one batch";
    EXPECT_TRUE(pickup.GetComponent<engine::BoxCollider>()->isTrigger);
  }
  Drawn(Object("Jet"));
}

TEST(VehicleModelStandIns, WithoutTheirModelsEachBodyIsOnePlainBox) {
  engine::test::Harness h;
  std::vector<engine::GameObject*> built;
  h.Fixture([&] {
    for (int k = 0; k < 5; ++k) {
      engine::GameObject& holder = engine::GameObject::Create("Holder" + std::to_string(k));
      engine::Transform& t = holder.transform();
      switch (k) {
        case 0: content::BuildTrafficCarBody(t, 1, nullptr); break;
        case 1: content::BuildPickupBody(t, content::PickupKind::Money, nullptr); break;
        case 2: content::BuildTankBody(t, nullptr); break;
        case 3: content::BuildGunshipBody(t, nullptr); break;
        default: content::BuildJetBody(t, nullptr); break;
      }
      built.push_back(&holder);
    }
  });
  h.Frames(2);
  for (engine::GameObject* holder : built) {
    SCOPED_TRACE(holder->name());
    ASSERT_TRUE(holder->transform().Find("Model"));
    auto renderers = holder->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh(),
              engine::Primitives::Shared(engine::PrimitiveType::Box));
    // Nothing on it poses bones that are not there.
    EXPECT_FALSE(holder->GetComponent<engine::Animator>());
  }
}

}  // namespace scenetest
