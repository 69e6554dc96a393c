#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  EXPECT_LT(glm::distance(a, b), tolerance) << a << " vs " << b;
}
}  // namespace

TEST(RenderCameraView, WorldPointsLandOnTheScreenAsThePlayerSeesThem) {
  test::Harness h;
  Ref<Camera> cam;
  h.Fixture([&] {
    GameObject& o = GameObject::Create("Camera");
    o.transform().SetPosition({0, 2, -10});
    cam = o.AddComponent<Camera>();
  });
  Screen& s = Screen::Current();
  ASSERT_EQ(s.width, 1280);
  // Straight ahead is the middle; right is right, up is up (pixels from the bottom left).
  ExpectNear(cam->WorldToScreenPoint({0, 2, 0}), {640, 360, 10}, 1e-3f);
  Vector3 right = cam->WorldToScreenPoint({1, 2, 0}), up = cam->WorldToScreenPoint({0, 3, 0});
  EXPECT_GT(right.x, 640);
  EXPECT_NEAR(right.y, 360, 1e-3f);
  EXPECT_GT(up.y, 360);
  EXPECT_LT(cam->WorldToScreenPoint({0, 2, -20}).z, 0);  // behind
  // A vertical field of view of 60 degrees: a point 30 degrees up sits at the top edge.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 2 + 10 * std::tan(30 * math::kDeg2Rad), 0}).y, 720, 0.05f);

  // Turned right a quarter: the world's +x is now straight ahead.
  cam->transform().SetRotation(math::Euler(0, 90, 0));
  ExpectNear(cam->WorldToScreenPoint({10, 2, -10}), {640, 360, 10}, 1e-3f);
  EXPECT_LT(cam->WorldToScreenPoint({10, 2, 0}).x, 640);  // +z is now on the left

  for (Vector3 p : {Vector3(3, 1, 2), Vector3(20, 5, -14), Vector3(7, 2, -10.5f)})
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 1e-3f);

  // A parallel view keeps sizes: one metre is the same number of pixels near and far.
  cam->orthographic = true;
  cam->orthographicSize = 5;
  float nearMetre = cam->WorldToScreenPoint({5, 3, -10}).y - cam->WorldToScreenPoint({5, 2, -10}).y;
  float farMetre = cam->WorldToScreenPoint({50, 3, -10}).y - cam->WorldToScreenPoint({50, 2, -10}).y;
  EXPECT_NEAR(nearMetre, 72, 1e-2f);
  EXPECT_NEAR(farMetre, 72, 1e-2f);
}

TEST(RenderCameraView, CullingMaskAndScreenRect) {
  test::Harness h;
  Ref<Camera> cam;
  h.Fixture([&] { cam = GameObject::Create("Minimap").AddComponent<Camera>(); });
  cam->cullingMask = 1 << 3;
  EXPECT_TRUE(cam->DrawsLayer(3));
  EXPECT_FALSE(cam->DrawsLayer(0));
  cam->rect = {0.75f, 0.75f, 0.25f, 0.25f};
  // Straight ahead lands in the middle of its corner of the screen.
  Vector3 p = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(p.x, 1280 * 0.875f, 1e-3f);
  EXPECT_NEAR(p.y, 720 * 0.875f, 1e-3f);
}
