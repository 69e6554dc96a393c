// The map's markers: a dot for every enabled marker with its active flag, placed by the marker's
// offset from the player (turned with the map), far ones waiting on the dial's rim, a flashing
// dot while the shooting indicator is on, and the player's arrow turning with the heading.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "packages/minimap/MinimapCanvas.h"
#include "packages/minimap/MinimapMarker.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using packages::minimap::MinimapCanvas;
using packages::minimap::MinimapMarker;

namespace {

class MapMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    h.dt = 0.05f;
    h.Fixture([this] {
      player = &GameObject::Create("Player").transform();
      GameObject& cam = GameObject::Create("MapCam");
      cam.AddComponent<engine::Camera>().orthographicSize = 40;  // 40 m to the rim
      GameObject& canvas = GameObject::Create("Minimap");
      canvas.AddComponent<engine::RectTransform>().sizeDelta = {200, 200};
      map = &canvas.AddComponent<MinimapCanvas>();
      map->mapCamera = &cam.transform();
      map->player = player;
      map->rotateWithPlayer = false;
      near = &Marker("Near", {20, 0, 0});     // 20 m east: half way to the rim, right of centre
      north = &Marker("North", {0, 0, 10});   // 10 m north
      far = &Marker("Far", {0, 0, -400});     // far south
      hidden = &Marker("Hidden", {5, 0, 5});
      hidden->markerActive = false;
      off = &Marker("Off", {-5, 0, 5});
      off->gameObject().SetActive(false);
    });
    h.Frames(1);
  }
  MinimapMarker& Marker(const char* name, Vector3 at) {
    GameObject& g = GameObject::Create(name);
    g.transform().SetPosition(at);
    return g.AddComponent<MinimapMarker>();
  }
  Vector2 DotAt(int i) { return map->dots().at(i)->GetComponent<engine::RectTransform>()->anchoredPosition; }

  engine::test::Harness h;
  engine::Ref<engine::Transform> player;
  engine::Ref<MinimapCanvas> map;
  engine::Ref<MinimapMarker> near, north, far, hidden, off;
};

TEST_F(MapMarkers, DrawsADotForEveryShownMarkerAtItsPlace) {
  ASSERT_EQ(map->dotsShown(), 3);  // not the inactive flag, not the disabled object
  EXPECT_NEAR(DotAt(0).x, 50, 1e-3);
  EXPECT_NEAR(DotAt(0).y, 0, 1e-3);
  EXPECT_NEAR(DotAt(1).y, 25, 1e-3);
  // Far to the south: on the rim, straight down.
  EXPECT_NEAR(DotAt(2).x, 0, 1e-3);
  EXPECT_LT(DotAt(2).y, -85);
  EXPECT_GT(DotAt(2).y, -100);

  hidden->SetMarkerActive(true);
  off->gameObject().SetActive(true);
  near->SetMarkerActive(false);
  h.Frames(1);
  EXPECT_EQ(map->dotsShown(), 4);
  int shown = 0;
  for (auto& d : map->dots()) shown += d->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 4);
}

TEST_F(MapMarkers, ATurningMapKeepsAheadUpAndTheArrowStill) {
  player->SetEulerAngles({0, 90, 0});  // facing east
  h.Frames(1);
  EXPECT_NEAR(map->arrow()->transform().localEulerAngles().z, 90, 1e-2);  // turned right on the screen
  map->rotateWithPlayer = true;
  h.Frames(1);
  EXPECT_NEAR(DotAt(0).x, 0, 1e-3);  // east is now straight ahead
  EXPECT_NEAR(DotAt(0).y, 50, 1e-3);
  EXPECT_NEAR(DotAt(1).x, -25, 1e-3);  // north is to the left
  EXPECT_NEAR(map->arrow()->transform().localEulerAngles().z, 0, 1e-2);
}

TEST_F(MapMarkers, ADotFlashesWhileItsShootingIndicatorIsOn) {
  near->ShowShootingIndicator();
  int flashes = 0, plain = 0;
  for (int i = 0; i < 20; ++i) {
    h.Frames(1);
    (map->dots()[0]->color == map->shootingColor ? flashes : plain) += 1;
  }
  EXPECT_GT(flashes, 4);
  EXPECT_GT(plain, 4);
  near->HideShootingIndicator();
  for (int i = 0; i < 10; ++i) {
    h.Frames(1);
    EXPECT_EQ(map->dots()[0]->color, map->markerColor);
  }
}

TEST_F(MapMarkers, ADestroyedMarkerLeavesTheMap) {
  engine::Destroy(north->gameObject());
  h.Frames(2);
  EXPECT_EQ(map->dotsShown(), 2);
}

}  // namespace
