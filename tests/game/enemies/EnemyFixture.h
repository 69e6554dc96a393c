// A flat test ground with the player standing on it and droids assembled as the levels have
// them, for the enemies' scenario tests. Fixed frame time 1/60 s and seed 1.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/models/Models.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/level/DamageManager.h"
#include "packages/droidai/DroidBrain.h"

namespace enemytest {

class EnemyTest : public ::testing::Test {
 protected:
  EnemyTest();

  // Loads a fixture with the ground, a kinematic player tagged "Player" at `playerAt`, and
  // whatever `more` builds; then runs one frame.
  void Build(engine::Vector3 playerAt, const std::function<void()>& more = {});
  // A droid of `kind` under the "Droids" group, built by the content's assembly.
  static DamageManager& Droid(const std::string& name, content::DroidKind kind, engine::Vector3 at, float yaw,
                              bool asleep = false);
  static packages::droidai::DroidBrain& BrainOf(DamageManager& droid);
  // Runs frames until the droid's brain reports ready (or fails the test).
  void WaitReady(DamageManager& droid);
  static int CountNamed(const std::string& name);

  engine::GameObject& player() { return *player_.Get(); }
  engine::test::Harness h;

 private:
  engine::Ref<engine::GameObject> player_;
};

}  // namespace enemytest
