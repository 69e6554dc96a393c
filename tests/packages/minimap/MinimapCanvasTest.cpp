/*
 * Checks how a minimap canvas steers its camera and how its rectangle's scale decides whether it
 * counts as shown. The fixture builds a player, a camera and the canvas, but leaves the map's
 * player unset, so a test that wants following must assign it. Each change is followed by a frame
 * before the camera is read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "packages/minimap/MinimapCanvas.h"

using engine::GameObject;
using packages::minimap::MinimapCanvas;

namespace {

class Minimap : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([this] {
      GameObject& p = GameObject::Create("Player");
      player = &p.transform();
      cam = &GameObject::Create("MapCam").transform();
      GameObject& canvas = GameObject::Create("Minimap");
      rect = &canvas.AddComponent<engine::RectTransform>();
      map = &canvas.AddComponent<MinimapCanvas>();
      map->mapCamera = cam;
      map->height = 40;
    });
    h.Frames(1);
  }
  engine::test::Harness h;
  engine::Ref<engine::Transform> player, cam;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<MinimapCanvas> map;
};

TEST_F(Minimap, TheCameraHangsAboveThePlayerLookingDown) {
  map->player = player;
  // The camera takes x and z from the player and adds the map height of 40 to y, so 2 becomes 42.
  player->SetPosition({10, 2, -4});
  player->SetEulerAngles({0, 30, 0});
  h.Frames(1);
  EXPECT_NEAR(cam->position().x, 10, 1e-4);
  EXPECT_NEAR(cam->position().y, 42, 1e-4);
  EXPECT_NEAR(cam->position().z, -4, 1e-4);
  EXPECT_NEAR(cam->forward().y, -1, 1e-4);
  EXPECT_NEAR(cam->eulerAngles().y, 30, 1e-2);

  // With rotation off the player's 30 degree heading must drop out, leaving world +z at the top.
  map->rotateWithPlayer = false;
  h.Frames(1);
  EXPECT_NEAR(cam->forward().y, -1, 1e-4);
  EXPECT_NEAR(cam->up().z, 1, 1e-4);  // north up
}

TEST_F(Minimap, WithoutAPlayerTheCameraStays) {
  cam->SetPosition({1, 1, 1});
  h.Frames(2);
  EXPECT_EQ(cam->position(), engine::Vector3(1, 1, 1));
  // A player that goes away reads as none, and the camera stays where it was.
  map->player = player;
  // One frame with the player at the origin lifts the camera to 0 + 40, the height it must keep
  // after the destroy.
  h.Frames(1);
  engine::Destroy(player->gameObject());
  h.Frames(2);
  EXPECT_FALSE(map->player);
  EXPECT_NEAR(cam->position().y, 40, 1e-4);
}

TEST_F(Minimap, TheRectangleScaleShowsAndHidesIt) {
  EXPECT_TRUE(map->shown());
  map->SetRectScale({0, 0, 0});
  EXPECT_FALSE(map->shown());
  EXPECT_EQ(rect->localScale(), engine::Vector3(0, 0, 0));
  map->SetRectScale({0.75f, 0.75f, 1});
  EXPECT_TRUE(map->shown());
  EXPECT_EQ(map->rectScale(), engine::Vector3(0.75f, 0.75f, 1));
}

}  // namespace
