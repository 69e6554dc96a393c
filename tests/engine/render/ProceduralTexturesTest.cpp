#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ProceduralTextures.h"
#include "engine/testing/Harness.h"

using namespace engine;

TEST(RenderProceduralTextures, EveryNameIsMadeOnceAndContentKeepsItsOwn) {
  test::Harness h;
  TextureLibrary& lib = h.engine().System<TextureLibrary>();
  // Content that brings its own "checker" keeps it.
  TextureId own = lib.Set("checker", 1, 1, {9, 9, 9, 255});
  std::vector<std::string> names = ProceduralTextures::Names();
  EXPECT_EQ(ProceduralTextures::Generate(lib), static_cast<int>(names.size()) - 1);
  EXPECT_EQ(ProceduralTextures::Generate(lib), 0);
  EXPECT_EQ(lib.Get(own)->width, 1);
  for (const char* expected : {"ground", "building", "robot_skin_0", "robot_skin_3", "car_skin_2",
                               "bike_skin_1", "particle", "smoke", "noise", "char", "road", "asphalt"})
    EXPECT_NE(lib.Find(expected), 0u) << expected;
  for (const std::string& n : names) {
    const Image2D* img = lib.Get(lib.Find(n));
    ASSERT_NE(img, nullptr) << n;
    if (n == "checker") continue;
    EXPECT_EQ(img->rgba.size(), static_cast<size_t>(img->width) * img->height * 4) << n;
    // Powers of two, so mipmaps and wrapping behave on every GPU.
    EXPECT_EQ(img->width & (img->width - 1), 0) << n;
  }
  // The skins differ from each other.
  EXPECT_NE(lib.Get(lib.Find("robot_skin_0"))->rgba, lib.Get(lib.Find("robot_skin_1"))->rgba);
}

TEST(RenderProceduralTextures, NoiseTilesAcrossItsEdges) {
  test::Harness h;
  TextureLibrary& lib = h.engine().System<TextureLibrary>();
  ProceduralTextures::Generate(lib);
  for (const char* name : {"noise", "asphalt", "char"}) {
    const Image2D& img = *lib.Get(lib.Find(name));
    auto at = [&](int x, int y) {
      return static_cast<int>(img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]);
    };
    // The step from the last column round to the first is no bigger than a step inside.
    double wrap = 0, inside = 0;
    for (int y = 0; y < img.height; ++y) {
      wrap += std::abs(at(img.width - 1, y) - at(0, y));
      inside += std::abs(at(img.width / 2, y) - at(img.width / 2 + 1, y));
    }
    EXPECT_LT(wrap, inside * 2.5 + img.height) << name;
  }
}

// Once the GPU holds a procedural texture its pixels may go; reading them paints the same picture
// again. Images handed in by content cannot be painted again and keep theirs.
TEST(RenderProceduralTextures, PixelsLetGoArePaintedAgainTheSame) {
  test::Harness h;
  TextureLibrary& lib = h.engine().System<TextureLibrary>();
  TextureId own = lib.Set("sprite", 1, 1, {9, 9, 9, 255});
  ProceduralTextures::Generate(lib);
  for (const char* name : {"robot_skin_2", "road", "smoke"}) {
    const TextureId id = lib.Find(name);
    const std::vector<uint8_t> painted = lib.Get(id)->rgba;
    lib.LetPixelsGo(id);
    EXPECT_TRUE(lib.Get(id)->rgba.empty()) << name;
    EXPECT_EQ(lib.Pixels(id)->rgba, painted) << name;
  }
  lib.LetPixelsGo(own);
  EXPECT_EQ(lib.Get(own)->rgba, (std::vector<uint8_t>{9, 9, 9, 255}));
}
