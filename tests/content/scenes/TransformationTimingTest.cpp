// Each change of form folds its model over the whole time the form switch gives it: the fold is
// still moving just before the new form appears, and ends as it does.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "engine/anim/Animator.h"

namespace scenetest {
namespace {

struct Change {
  const char* name;
  const char* first;  // a change into this form first, if the change starts from a vehicle
  const char* button;
  const char* model;
  const char* form;
  double seconds;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class FoldFillsTheChange : public SceneTest, public ::testing::WithParamInterface<Change> {};

TEST_P(FoldFillsTheChange, TheModelsClipEndsAsTheNewFormAppears) {
  const Change& c = GetParam();
  LoadGameplay(2);
  h.Frames(2);
  if (c.first) {
    ASSERT_TRUE(h.Press(c.first));
    h.Seconds(5);
  }
  ASSERT_TRUE(h.Press(c.button));
  h.Seconds(c.seconds - 0.25);
  ASSERT_TRUE(Active(std::string("TransformAnim/") + c.model));
  auto& fold = Get<engine::Animator>(std::string("TransformAnim/") + c.model);
  EXPECT_EQ(fold.GetCurrentStateName(), "Change");
  EXPECT_GT(fold.GetCurrentNormalizedTime(), 0.88f);
  EXPECT_LT(fold.GetCurrentNormalizedTime(), 0.97f) << "the fold is over before the change is";
  h.Seconds(0.35);
  EXPECT_TRUE(Active(c.form));
  EXPECT_FALSE(Active("TransformAnim"));
}

INSTANTIATE_TEST_SUITE_P(Changes, FoldFillsTheChange,
                         ::testing::Values(Change{"RobotToCar", nullptr, "RobotToCar", "RobotToCarModel", "Car", 3.2},
                                           Change{"RobotToBike", nullptr, "RobotToBike", "RobotToBikeModel", "Bike", 4.1},
                                           Change{"CarToRobot", "RobotToCar", "CarToRobot", "CarToRobotModel", "Robot", 3.2},
                                           Change{"BikeToRobot", "RobotToBike", "BikeToRobot", "BikeToRobotModel", "Robot", 3.2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest
