// Every scene of the build list, as a player meets it: it builds and runs cleanly, and the
// placeholder screens' buttons walk the chain splash -> main menu -> selection -> garage ->
// gameplay and back.
#include <gtest/gtest.h>

#include "content/scenes/SceneTestSupport.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/ads/ADManager.h"

namespace scenetest {
namespace {

class Scenes : public SceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(Scenes, BuildAndRunWithoutComplaint) {
  Load(GetParam());
  h.Seconds(5);
  EXPECT_EQ(ActiveScene(), GetParam());
  EXPECT_EQ(engine::FindGameObjectsWithTag("MainCamera").size(), 1u);
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_TRUE(engine::Camera::main()->gameObject().CompareTag("MainCamera"));
  EXPECT_TRUE(Active("Canvas"));
  EXPECT_TRUE(Lines(engine::LogLevel::Warning).empty()) << Lines(engine::LogLevel::Warning).front();
}

INSTANTIATE_TEST_SUITE_P(BuildList, Scenes, ::testing::Range(0, 5));

struct Move {
  int from;
  const char* button;
  int to;
  const char* first = nullptr;  // a button pressed before (the mode panel's NEXT)
  int frames = 1;               // the level panel loads the garage in the background
};

TEST_F(SceneTest, ButtonsWalkTheSceneChainBothWays) {
  const Move moves[] = {{0, "StartButton", 1},
                        {1, "PlayButton", 2},
                        {2, "PlayButton", 3, "NextButton", 60},
                        {3, "SelectButton", 4},
                        {3, "BackButton", 2},
                        {2, "BackButton", 1}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.button);
    Load(m.from);
    if (m.first) ASSERT_TRUE(h.Press(m.first));
    ASSERT_TRUE(h.Press(m.button));
    h.Frames(m.frames);
    EXPECT_EQ(ActiveScene(), m.to);
  }
  EXPECT_TRUE(Lines(engine::LogLevel::Warning).empty());
}

TEST_F(SceneTest, MenusPutTheGameBackToNormalSpeed) {
  // The results dialogs leave a level at time scale 0.
  for (int scene : {1, 2}) {
    engine::Time::SetTimeScale(0);
    Load(scene);
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
}

TEST_F(SceneTest, OneAdManagerOutlivesEveryLoad) {
  Load(0);
  Load(kGameplay);
  Load(1);
  Load(kGameplay);
  ASSERT_TRUE(ADManager::instance);
  int managers = 0;
  engine::ForEachObject([&](engine::GameObject& g) {
    if (g.GetComponent<ADManager>()) ++managers;
    return true;
  });
  EXPECT_EQ(managers, 1);
}

}  // namespace
}  // namespace scenetest
