// Which edge of the screen glows for a shot: the quarter about the camera's look the shooter is in.
#include <gtest/gtest.h>

#include "game/player/HitDirection.h"

namespace {

TEST(HitDirection, TheShootersQuarterAboutTheLook) {
  struct Case {
    const char* what;
    engine::Vector3 look, from;
    int side;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 1}, {0, 3, 10}, 0},
      {"to the right", {0, 0, 1}, {8, 0, 1}, 1},
      {"behind", {0, 0, 1}, {1, 0, -8}, 2},
      {"to the left", {0, 0, 1}, {-8, 0, -1}, 3},
      {"just inside ahead", {0, 0, 1}, {0.96f, 0, 1}, 0},
      {"just past ahead, right", {0, 0, 1}, {1.04f, 0, 1}, 1},
      {"looking right, a shooter north is on the left", {1, 0, 0}, {0, 0, 9}, 3},
      {"looking south-west, a shooter north-west is on the right", {-1, 0, -1}, {-5, 0, 5}, 1},
      {"on top of the player", {0, 0, 1}, {0, 2, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HitDirection::Side({0, 0, 0}, c.look, c.from), c.side) << c.what;
}

}  // namespace
