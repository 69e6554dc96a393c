#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "packages/freelook/FreeLookCam.h"
#include "packages/freelook/CameraClearance.h"
#include "packages/freelook/ProtectCameraFromWallClip.h"
#include "packages/gamepad/VirtualGamepad.h"

using engine::GameObject;
using engine::Vector3;
using packages::freelook::FreeLookCam;
using packages::freelook::CameraClearance;
using packages::freelook::ProtectCameraFromWallClip;

namespace {

class FreeLook : public ::testing::Test {
 protected:
  // A rig following "Body" at the origin, its camera 6 m behind a pivot 2 m up.
  void Build(bool wall) {
    h.Fixture([&] {
      GameObject& body = GameObject::Create("Body");
      body.SetTag("Player");
      body.AddComponent<engine::BoxCollider>().size = {1, 2, 1};
      GameObject& rig = GameObject::Create("Rig");
      cam = &rig.AddComponent<FreeLookCam>();
      cam->target = &body.transform();
      cam->turnSpeed = 2;
      protector = &rig.AddComponent<ProtectCameraFromWallClip>();
      protector->closestDistance = 1;
      GameObject& pivot = GameObject::Create("Pivot", &rig.transform());
      pivot.transform().SetLocalPosition({0, 2, 0});
      GameObject& eye = GameObject::Create("Eye", &pivot.transform());
      eye.transform().SetLocalPosition({0, 0, -6});
      eye.AddComponent<engine::Camera>();
      this->eye = &eye.transform();
      if (wall) {
        GameObject& w = GameObject::Create("Wall");
        w.transform().SetPosition({0, 2, -3});
        w.AddComponent<engine::BoxCollider>().size = {10, 10, 0.5f};
        this->wall = &w;
      }
    });
    h.Frames(1);
  }
  float behind() { return -eye->localPosition().z; }

  engine::test::Harness h;
  engine::Ref<FreeLookCam> cam;
  engine::Ref<ProtectCameraFromWallClip> protector;
  engine::Ref<engine::Transform> eye;
  engine::Ref<GameObject> wall;
};

TEST_F(FreeLook, TheLookAxesOrbitTheTargetAndBadValuesAreCut) {
  Build(false);
  auto& pad = packages::gamepad::VirtualGamepad::Get();
  struct Case {
    float x;
    float turned;  // per frame
  };
  for (Case c : {Case{1, 2}, Case{-3, -6}, Case{1e9f, 2 * FreeLookCam::kMaxAxis},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    const float before = cam->lookAngle();
    pad.SetAxis("Mouse X", c.x);
    h.Frames(1);
    pad.SetAxis("Mouse X", 0);
    EXPECT_NEAR(engine::math::DeltaAngle(before, cam->lookAngle()), c.turned, 1e-3f) << c.x;
    EXPECT_TRUE(std::isfinite(cam->transform().rotation().w));
  }
  // The tilt stops at its limits.
  for (int i = 0; i < 100; ++i) {
    pad.SetAxis("Mouse Y", -5);
    h.Frames(1);
  }
  pad.SetAxis("Mouse Y", 0);
  EXPECT_FLOAT_EQ(cam->tiltAngle(), cam->tiltMax);
  // It sits on its target.
  cam->target->SetPosition({5, 0, 7});
  h.Frames(1);
  EXPECT_EQ(cam->transform().position(), Vector3(5, 0, 7));
}

TEST_F(FreeLook, AWallBetweenPivotAndCameraPullsTheCameraInFrontOfItAtOnce) {
  Build(true);
  ASSERT_TRUE(protector->protecting());
  // The wall's near face is 2.75 m behind the pivot; the camera stops short of it, never past.
  EXPECT_LT(behind(), 2.75f);
  EXPECT_GT(behind(), 2.0f);
  // A thin screen nearer than the closest distance: the camera keeps the closest distance where
  // that spot is clear ...
  wall->transform().SetPosition({0, 2, -0.6f});
  wall->transform().SetLocalScale({1, 1, 0.2f});
  h.Frames(1);
  EXPECT_FLOAT_EQ(behind(), 1);
  // ... but where the closest distance would put it inside the wall, it stops in front of it.
  wall->transform().SetLocalScale({1, 1, 1});
  h.Frames(1);
  EXPECT_LT(behind(), 0.35f);
  EXPECT_FALSE(CameraClearance::Blocked(eye->position(), protector->sphereCastRadius * 0.9f, "Player"));
  // Out of the way: the camera eases back to its full distance.
  wall->transform().SetPosition({0, 2, 30});
  h.Frames(1);
  EXPECT_FALSE(protector->protecting());
  EXPECT_LT(behind(), 2);
  h.Seconds(3);
  EXPECT_NEAR(behind(), 6, 1e-2f);
}

TEST_F(FreeLook, ThePlayersOwnBodyNeverPullsTheCameraIn) {
  Build(false);
  // Orbit so the sweep passes straight through the tagged body.
  cam->target->SetPosition({0, 0, -3});
  cam->target = nullptr;
  h.Frames(2);
  EXPECT_FALSE(protector->protecting());
  EXPECT_NEAR(behind(), 6, 1e-3f);
}

}  // namespace
