// The selection screen pulses its marked card (the big number grows and shrinks every frame):
// the fonts' atlases stay at a few shared pages and a handful of sizes while it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "engine/core/Template.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "packages/tween/TweenScale.h"

namespace scenetest {
namespace {

using FontAtlasScene = SceneTest;

TEST_F(FontAtlasScene, ThePulsingSelectionCardsKeepTheAtlasSmall) {
  if (!std::filesystem::exists(std::string(engine::FontLibrary::kDefaultFolder) + "/DejaVuSans-Bold.ttf"))
    GTEST_SKIP() << "the DejaVu fonts are not installed";
  Load(2);
  engine::DrawList2D list;
  std::set<float> scales;
  int widest = 0;
  size_t bytes = 0;
  for (int frame = 0; frame < 240; ++frame) {
    h.Frames(1);
    engine::Screen::Current().Build(list);
    engine::ForEachObject([&](engine::GameObject& g) {
      auto* pulse = g.GetComponent<packages::tween::TweenScale>();
      if (pulse && pulse->enabled() && g.activeInHierarchy()) scales.insert(g.transform().localScale().x);
      return true;
    });
    bytes = 0;
    for (const char* name : {"DejaVuSans", "DejaVuSans-Bold"}) {
      const engine::Font::AtlasStats s = engine::FontLibrary::Current().Get(name)->atlasStats();
      widest = std::max(widest, s.pages);
      bytes += s.bytes;
      EXPECT_LE(s.sizes, 16) << name << " at frame " << frame;
    }
  }
  // The card did pulse through many scales, each of them its own pixel size of the 96 number.
  EXPECT_GT(scales.size(), 10u);
  EXPECT_GT(*scales.rbegin(), 1.05f);
  // One page for each font holds it all (it took 51 pages of their own sizes once).
  EXPECT_LE(widest, 2);
  EXPECT_LE(bytes, 1u << 20) << "both fonts' pages";
  EXPECT_FALSE(engine::log::Contains("atlas", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace scenetest
