// The vehicles' special weapons: the burst's volleys, the damage volume and effect for 1.5 s, the
// driving and the follow camera suspended meanwhile and restored, the 10 s button lock, the rest
// fire rate left behind, and the jet's alternating "Effect".
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "game/player/VehicleEffectsController.h"
#include "packages/driving/VehicleRig.h"
#include "packages/weapons/Bullet.h"

using engine::GameObject;
using engine::Ref;
using packages::weapons::WeaponLauncher;

namespace {

constexpr float kDt = 0.02f;

struct Weapon {
  Ref<GameObject> vehicle, camera, guns, damage, particles;
  Ref<engine::Button> button;
  Ref<engine::Animator> anim;
  std::vector<Ref<WeaponLauncher>> launchers;
  int shots() const {
    int n = 0;
    for (auto& l : launchers) n += l->shotsFired();
    return n;
  }
};

GameObject& Off(const std::string& name, GameObject& parent) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  g.SetActive(false);
  return g;
}

// A vehicle on a ground slab with two guns, its follow camera, its weapon parts and its button.
template <class Driver, class Cam>
Weapon BuildVehicle(bool bike) {
  Weapon w;
  GameObject& ground = GameObject::Create("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().size = {400, 1, 400};
  GameObject& v = GameObject::Create(bike ? "Bike" : "Car");
  v.transform().SetPosition({0, 0.1f, 0});
  packages::driving::RigVehicle(v, bike ? packages::driving::BikeRig() : packages::driving::CarRig());
  v.AddComponent<Driver>().readGamepad = false;
  auto machine = std::make_shared<engine::AnimatorController>();
  machine->AddParameter("Effect", engine::AnimParamType::Int);
  machine->AddState("Drive", 1, true);
  machine->AddState(bike ? "Effect" : "CarEffect", 1.5f, false);
  auto& anim = v.AddComponent<engine::Animator>(machine);
  anim.SetEnabled(false);
  w.anim = &anim;
  GameObject& cam = GameObject::Create("Cam");
  cam.AddComponent<Cam>().target = &v.transform();
  w.vehicle = &v;
  w.camera = &cam;
  for (float x : {-0.4f, 0.4f}) {
    GameObject& gun = GameObject::Create("Gun", &v.transform());
    gun.transform().SetLocalPosition({x, 1.4f, 2.5f});
    auto& l = gun.AddComponent<WeaponLauncher>();
    l.projectile = "VehicleShot";
    l.fireRate = 1;
    w.launchers.emplace_back(&l);
  }
  w.guns = &Off("Guns", v);
  w.damage = &Off("DamageVolume", v);
  w.particles = &Off("Particles", v);
  w.button = &GameObject::Create("EffectButton").AddComponent<engine::Button>();
  return w;
}

template <class Controller>
void Wire(Controller& c, const Weapon& w) {
  c.anim = w.anim;
  c.effectButton = w.button.Get();
  for (auto& l : w.launchers) c.wl.push_back(l);
  c.guns = w.guns;
  c.damage = w.damage;
  c.specialParticles = w.particles;
}

class VehicleWeapons : public ::testing::Test {
 protected:
  void SetUp() override {
    h.dt = kDt;
    engine::RegisterTemplate("VehicleShot", []() -> GameObject& {
      GameObject& g = GameObject::Create("VehicleShot");
      g.AddComponent<packages::weapons::Bullet>().lifeTime = 0.3f;
      return g;
    });
  }
  void Seconds(double s) { h.Seconds(s); }
  engine::test::Harness h;
};

// Car and bike share the whole sequence; only their driver, camera and state differ.
template <class Controller, class Driver, class Cam>
void PlaysTheWholeSequence(engine::test::Harness& h, bool bike, const char* state) {
  Weapon w;
  Ref<Controller> fx;
  h.Fixture([&] {
    w = BuildVehicle<Driver, Cam>(bike);
    Controller& c = w.vehicle->template AddComponent<Controller>();
    Wire(c, w);
    if constexpr (std::is_same_v<Controller, CarEffectsController>) {
      c.carController = w.vehicle->template GetComponent<Driver>();
      c.cam = w.camera->template GetComponent<Cam>();
    } else {
      c.bC = w.vehicle->template GetComponent<Driver>();
      c.cam = w.camera->template GetComponent<Cam>();
    }
    fx = &c;
  });
  h.Seconds(1);  // on its wheels
  Driver& driver = *w.vehicle->template GetComponent<Driver>();
  Cam& cam = *w.camera->template GetComponent<Cam>();
  driver.SetInput({1, 0, false});
  h.Seconds(1);
  fx->EffectBt();
  // Steps whole frames to `t` seconds after the press.
  int frame = 0;
  auto until = [&](double t) {
    const int target = static_cast<int>(std::lround(t / kDt));
    h.Frames(target - frame);
    frame = target;
  };
  // At the press: animation on in its state, button locked, driving and camera off, effects on.
  EXPECT_TRUE(w.anim->enabled());
  EXPECT_EQ(w.anim->GetCurrentStateName(0), state);
  EXPECT_FALSE(w.button->interactable());
  EXPECT_FALSE(driver.enabled());
  EXPECT_FALSE(cam.enabled());
  EXPECT_TRUE(w.damage->activeSelf());
  EXPECT_TRUE(w.particles->activeSelf());
  EXPECT_TRUE(w.guns->activeSelf());
  EXPECT_FLOAT_EQ(w.launchers[0]->fireRate, 0.04f);

  // Volleys of both guns at 0.1, 0.2, 0.7 and 0.8 s.
  const engine::Vector3 camAt = w.camera->transform().position();
  const struct {
    double until;
    int shots;
  } volleys[] = {{0.08, 0}, {0.12, 2}, {0.22, 4}, {0.68, 4}, {0.72, 6}, {0.82, 8}};
  for (auto v : volleys) {
    until(v.until);
    const double t = v.until;
    EXPECT_EQ(w.shots(), v.shots) << "at " << t << " s";
    EXPECT_EQ(w.vehicle->template GetComponent<engine::RaycastVehicle>()->engineForce(), 0) << t;
  }
  EXPECT_FALSE(w.guns->activeSelf());
  for (auto& l : w.launchers) EXPECT_FLOAT_EQ(l->fireRate, 1.0f);

  // Still suspended just before 1.5 s, the camera where it was; restored just after.
  until(1.48);
  EXPECT_FALSE(driver.enabled());
  EXPECT_EQ(w.camera->transform().position(), camAt);
  EXPECT_TRUE(w.damage->activeSelf());
  until(1.52);
  EXPECT_TRUE(driver.enabled());
  EXPECT_TRUE(cam.enabled());
  EXPECT_FALSE(w.anim->enabled());
  EXPECT_FALSE(w.damage->activeSelf());
  EXPECT_FALSE(w.particles->activeSelf());
  driver.SetInput({1, 0, false});  // the driver's foot, taken again
  until(2);
  EXPECT_GT(w.vehicle->template GetComponent<engine::RaycastVehicle>()->engineForce(), 0);  // driving again
  EXPECT_NE(w.camera->transform().position(), camAt);

  // The button stays locked until 10 s after the press.
  until(9.96);
  EXPECT_FALSE(w.button->interactable());
  until(10.04);
  EXPECT_TRUE(w.button->interactable());
  EXPECT_EQ(w.shots(), 8);
}

TEST_F(VehicleWeapons, CarFiresItsBurstWithTheDrivingSuspended) {
  PlaysTheWholeSequence<CarEffectsController, packages::driving::CarController, packages::driving::CarCamera>(
      h, false, "CarEffect");
}

TEST_F(VehicleWeapons, BikeFiresItsBurstWithTheDrivingSuspended) {
  PlaysTheWholeSequence<BikeEffectsController, packages::driving::BikeController,
                        packages::driving::BikeCamera>(h, true, "Effect");
}

TEST_F(VehicleWeapons, JetAlternatesItsMovesAndFiresFiveVolleys) {
  Weapon w;
  Ref<JetEffectsController> jet;
  h.Fixture([&] {
    w = BuildVehicle<packages::driving::CarController, packages::driving::CarCamera>(false);
    w.anim->SetEnabled(true);
    auto& c = w.vehicle->AddComponent<JetEffectsController>();
    Wire(c, w);
    jet = &c;
  });
  h.Frames(1);
  const int expected[] = {1, 2, 1};
  for (int press = 0; press < 3; ++press) {
    const int before = w.shots();
    jet->EffectBt();
    EXPECT_EQ(w.anim->GetInteger("Effect"), expected[press]) << "press " << press + 1;
    EXPECT_TRUE(w.anim->enabled());  // the jet never touches it
    // Volleys at 0.2, 0.3, 0.4, 0.5 and 0.6 s.
    h.Frames(9);  // 0.18 s
    EXPECT_EQ(w.shots(), before);
    h.Frames(2);
    EXPECT_EQ(w.shots(), before + 2);
    h.Frames(21);  // 0.64 s
    EXPECT_EQ(w.shots(), before + 10);
    EXPECT_FALSE(w.guns->activeSelf());
    EXPECT_TRUE(w.damage->activeSelf());  // longer than the burst
    h.Frames(44);                         // 1.52 s
    EXPECT_EQ(w.anim->GetInteger("Effect"), 0);
    EXPECT_FALSE(w.damage->activeSelf());
    h.Frames(426);  // 10.04 s: past the lock
    EXPECT_TRUE(w.button->interactable());
  }
}

}  // namespace
