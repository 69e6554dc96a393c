// The view never ends inside the city: along scripted paths the robot and the car take past the
// buildings, with the camera swung round to the walls and down to the ground, during a change of
// form against a wall, and through the opening cut scene, the camera drawn on top stays out of
// buildings, poles and the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/city/City.h"
#include "content/scenes/SceneTestSupport.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "packages/freelook/FreeLookCam.h"

namespace scenetest {
namespace {

using engine::Vector3;
namespace city = content::city;

class CameraPaths : public SceneTest {
 protected:
  // The camera drawn over the others on the whole screen (not the minimap's).
  engine::Camera* View() {
    engine::Camera* best = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
      if (c->isActiveAndEnabled() && !c->orthographic && c->rect.z > 0.99f && (!best || c->depth > best->depth))
        best = c;
    return best;
  }
  // The static thing (a building, a pole, the ground) the point is inside, if any.
  std::string Inside(Vector3 at) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, 0.1f))
      if (c && !c->isTrigger && !c->attachedRigidbody()) return c->gameObject().name();
    return "";
  }
  // Steps a frame and checks the view; counts the frames looked at.
  void Check(const std::string& where) {
    h.Frames(1);
    engine::Camera* view = View();
    ASSERT_NE(view, nullptr);
    const Vector3 at = view->transform().position();
    EXPECT_EQ(Inside(at), "") << where << " camera " << view->gameObject().name() << " at (" << at.x << ", " << at.y
                              << ", " << at.z << ")";
    ++frames;
  }
  // Puts a form on the path at `p` facing `yaw`.
  void Place(engine::GameObject& form, Vector3 p, float yaw) {
    form.transform().SetPosition(p);
    form.transform().SetEulerAngles({0, yaw, 0});
    if (auto* body = form.GetComponent<engine::Rigidbody>()) {
      body->MovePosition(p);
      body->SetVelocity({0, 0, 0});
    }
  }
  // How far to the right of street (i, j)'s line, `along` metres up it, the first wall stands.
  float WallAcross(int i, int j, float heading, float along) {
    const Vector3 from = city::AlongStreet(i, j, heading, along, 0) + Vector3(0, 1.5f, 0);
    const Vector3 right = engine::math::Euler(0, heading + 90, 0) * Vector3(0, 0, 1);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, right, hit, 40)) return 40;
    return hit.distance;
  }
  int frames = 0;
};

TEST_F(CameraPaths, TheRobotsCameraAlongThePavementsWithTheViewSwungRound) {
  LoadGameplay(2);
  engine::GameObject& robot = Object("Robot");
  auto& rig = Get<packages::freelook::FreeLookCam>("RobotCamRig");
  // Along the kerb of a street, a metre from the buildings' line, every way the view can point.
  struct Path {
    int i, j;
    float heading, across;
  };
  for (const Path& p : {Path{1, 1, 0, city::kStreetWidth / 2 + 1.5f}, Path{2, 3, 90, -(city::kStreetWidth / 2 + 1.5f)},
                        Path{4, 4, 180, city::kStreetWidth / 2 + 2.5f}}) {
    for (int step = 0; step < 60; ++step) {
      const float along = 8 + static_cast<float>(step) * 0.5f;
      Place(robot, city::AlongStreet(p.i, p.j, p.heading, along, p.across), p.heading);
      rig.SetLookAngle(p.heading + static_cast<float>(step) * 12);
      rig.SetTiltAngle(step % 2 ? rig.tiltMax : -rig.tiltMin);
      Check("robot street " + std::to_string(p.i) + "," + std::to_string(p.j) + " step " + std::to_string(step));
    }
    // Backed up against a wall, looking away from it: the camera has a hand's breadth.
    for (int step = 0; step < 20; ++step) {
      const float along = 12 + static_cast<float>(step);
      const float wall = WallAcross(p.i, p.j, p.heading, along);
      if (wall > 20) continue;
      Place(robot, city::AlongStreet(p.i, p.j, p.heading, along, wall - 0.7f), p.heading - 90);
      rig.SetLookAngle(p.heading - 90 + static_cast<float>(step % 5 - 2) * 15);
      rig.SetTiltAngle(static_cast<float>(step % 3) * 10);
      Check("robot against the wall, step " + std::to_string(step));
    }
    // Every view VIEW offers, backed up against the wall.
    for (int view = 0; view < 3; ++view) {
      h.Press("ViewButton");
      for (int k = 0; k < 8; ++k) {
        rig.SetLookAngle(p.heading + 90 + static_cast<float>(k) * 45);
        Check("view " + std::to_string(view));
      }
    }
  }
  EXPECT_GT(frames, 150);
}

TEST_F(CameraPaths, TheCarsCameraAlongTheBuildingsAndTheChangeAgainstAWall) {
  LoadGameplay(4);  // the car's level
  engine::GameObject& car = Object("Car");
  h.Seconds(5);  // the change into the car plays out first
  ASSERT_TRUE(car.activeInHierarchy());
  const float across = city::kStreetWidth / 2 + 1;
  for (int step = 0; step < 80; ++step) {
    // Round the corner of a block: the camera behind swings across the building's edge.
    const float heading = step < 40 ? 0 : 90;
    const float along = step < 40 ? 10 + step * 0.6f : (step - 40) * 0.6f;
    Place(car, city::AlongStreet(3, 3, heading, along, heading == 0 ? across : -across), heading);
    Check("car step " + std::to_string(step));
  }
  // Parked nose out with its tail at a wall, and backing along it: the camera behind it would be
  // in the building.
  for (int step = 0; step < 30; ++step) {
    const float along = 12 + static_cast<float>(step) * 0.5f;
    const float wall = WallAcross(3, 3, 0, along);
    if (wall > 20) continue;
    Place(car, city::AlongStreet(3, 3, 0, along, wall - 2.6f), 270);
    Check("car tail to the wall, step " + std::to_string(step));
  }
  // The change back to the robot beside a wall: the orbiting camera stays in the street.
  const float wall = WallAcross(2, 2, 0, 20);
  Place(car, city::AlongStreet(2, 2, 0, 20, std::min(wall - 2.6f, across)), 90);
  h.Frames(2);
  ASSERT_TRUE(h.Press("CarToRobot"));
  for (int k = 0; k < 200; ++k) Check("the change, frame " + std::to_string(k));
}

TEST_F(CameraPaths, TheOpeningCutSceneShotsStayOutOfTheBuildings) {
  LoadGameplay(1, false);
  for (int k = 0; k < 300; ++k) Check("cut scene frame " + std::to_string(k));
}

}  // namespace
}  // namespace scenetest
