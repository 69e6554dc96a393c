// The selection and garage screens as a player meets them: their controls fit on phone and
// desktop screens, the shop's purchase reaches the gameplay scene's real robot, car and bike, and
// the challenge cities build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/SceneTestSupport.h"
#include "engine/core/Template.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/GlobalScripts.h"

namespace scenetest {
namespace {

// Adds to the scene fixture a layout check that gathers the live buttons of whatever scene is
// loaded, so a test loads a scene, brings up a panel and then calls it.
class FrontendScenes : public SceneTest {
 protected:
  // The screen size is shared state that outlives a test. Restoring it here, not at the end of the
  // test body, also covers a test that an ASSERT leaves early.
  ~FrontendScenes() override {
    engine::Screen::Current().width = 1280;
    engine::Screen::Current().height = 720;
  }
  // Every control a finger could reach lies inside the screen, and no two of them overlap.
  void ExpectControlsFit(const std::string& where) {
    struct Box {
      std::string path;
      engine::Vector2 min, max;
    };
    std::vector<Box> boxes;
    const auto& screen = engine::Screen::Current();
    engine::ForEachObject([&](engine::GameObject& g) {
      auto* button = g.GetComponent<engine::Button>();
      // Buttons of hidden panels are skipped, since panels that take turns may use the same space.
      if (!button || !g.activeInHierarchy() || !button->enabled()) return true;
      // An active, enabled button must have a RectTransform, as the pointer is dereferenced
      // unchecked.
      auto quad = engine::UiSystem::Current().ScreenQuad(*g.GetComponent<engine::RectTransform>());
      if (!quad) return true;
      boxes.push_back({g.Path(), quad->Min(), quad->Max()});
      return true;
    });
    // With no boxes the loops below would pass without checking anything. A failure here leaves
    // only this helper, and the calling test goes on.
    ASSERT_FALSE(boxes.empty()) << where;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= screen.width && a.max.y <= screen.height)
          << where << ": " << a.path << " leaves the screen";
      // Starting at i + 1 compares each pair once and never a box with itself.
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        // The comparisons are strict, so buttons that only share an edge pass: spans 100 to 200
        // and 200 to 300 fail on 200 < 200.
        const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
        EXPECT_FALSE(overlap) << where << ": " << a.path << " overlaps " << b.path;
      }
    }
  }
};

TEST_F(FrontendScenes, ControlsFitPhoneAndDesktopScreens) {
  struct Size {
    int width, height;
  };
  // The shapes run from 4:3 (1024x768) through 5:3 and 16:9 to 20:9 (2400x1080).
  for (Size size : {Size{1280, 720}, Size{2400, 1080}, Size{1024, 768}, Size{800, 480}}) {
    // The size is set before the scenes load, so each one starts out on the screen being tested.
    engine::Screen::Current().width = size.width;
    engine::Screen::Current().height = size.height;
    const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
    Load(2);
    ExpectControlsFit(where + " mode panel");
    ASSERT_TRUE(h.Press("NextButton"));
    h.Frames(1);
    ExpectControlsFit(where + " level panel");
    ASSERT_TRUE(h.Press("LevelBackButton"));
    ASSERT_TRUE(h.Press("ChallengesButton"));
    h.Frames(2);
    ExpectControlsFit(where + " challenges");
    Load(3);
    ExpectControlsFit(where + " garage");
    ASSERT_TRUE(h.Press("CloseUpButton"));
    h.Frames(1);
    ExpectControlsFit(where + " garage close-up");
  }
}

// The materials of the form's renderers (primitive parts and skinned models, every slot) that
// wear a skin texture of `stem`.
std::vector<std::string> SkinsOn(engine::GameObject& form, const std::string& stem) {
  // Holds one entry for each matching slot, repeats included, and is empty when nothing matches,
  // so callers check for that before looping.
  std::vector<std::string> out;
  for (auto* r : form.GetComponentsInChildren<engine::Renderer>(true))
    for (const auto& m : r->sharedMaterials())
      if (m && m->HasProperty("_MainTex") && m->mainTexture().rfind(stem, 0) == 0) out.push_back(m->mainTexture());
  return out;
}

TEST_F(FrontendScenes, ABoughtRobotIsTheOnePlayedWith) {
  // Enough for robot 2 but not robot 3: 3200 - 3000 leaves the 200 checked below.
  h.SetKey("Coins", 3200);
  Load(3);
  ASSERT_TRUE(h.Press("PreviousButton"));  // robot 3, 5000: too dear
  // The press itself succeeds even though the coins fall short; the refusal shows in the text, not
  // in a dead button.
  ASSERT_TRUE(h.Press("BuyButton"));
  EXPECT_TRUE(Active("LowCashText"));
  h.Frames(1);
  ASSERT_TRUE(h.Press("PreviousButton"));  // robot 2, 3000
  EXPECT_EQ(TextOf("CashRequired"), "3000");
  ASSERT_TRUE(h.Press("BuyButton"));
  EXPECT_EQ(h.Key("Coins"), 200);
  EXPECT_EQ(TextOf("CashText"), "200");
  // The showroom wears the skin on show.
  EXPECT_FALSE(SkinsOn(Object("DisplayRobot"), "robot_skin_").empty());
  for (const std::string& skin : SkinsOn(Object("DisplayRobot"), "robot_skin_")) EXPECT_EQ(skin, "robot_skin_2");
  ASSERT_TRUE(h.Press("SelectButton"));
  h.Frames(2);
  ASSERT_EQ(ActiveScene(), kGameplay);
  EXPECT_EQ(h.Key("CurrentRobo"), 2);
  const std::pair<const char*, const char*> forms[] = {{"Robot", "robot_skin_"}, {"Car", "car_skin_"},
                                                        {"Bike", "bike_skin_"}};
  // One purchase dresses all three forms, so each stem must end in the bought robot's number, as
  // in "car_skin_2".
  for (auto [form, stem] : forms) {
    const std::vector<std::string> skins = SkinsOn(Object(form), stem);
    EXPECT_FALSE(skins.empty()) << form;
    for (const std::string& skin : skins) EXPECT_EQ(skin, std::string(stem) + "2") << form;
  }
}

TEST_F(FrontendScenes, TheChallengeCitiesAreTheGameplayCity) {
  for (const char* city : {"The City 1", "The City 3"}) {
    // Set before the load, because the scene picks its level group from it; Level3 is checked
    // below.
    GlobalScripts::CurrLevelIndex = 3;
    const int index = h.engine().BuildIndexOf(city);
    ASSERT_GE(index, 0) << city;
    Load(index);
    h.Seconds(2);
    EXPECT_EQ(h.engine().activeScene().name, city);
    EXPECT_TRUE(Object("Level3").activeSelf()) << city;
    EXPECT_TRUE(Lines(engine::LogLevel::Warning).empty()) << city;
  }
}

}  // namespace
}  // namespace scenetest
