/*
 * Checks that PrepareShaderSource adapts desktop GLSL to either flavour by replacing the version
 * line and putting the defines after it. The first test feeds it a tiny shader and looks at the
 * text that comes back. The second holds the engine's own shaders to the form this swap relies on.
 */
#include <gtest/gtest.h>

#include "engine/render/detail/ShaderSource.h"
#include "engine/render/shaders/SceneShaders.h"
#include "engine/render/shaders/ScreenShaders.h"

using namespace engine;
using namespace engine::render;

TEST(RenderShaderSource, TheVersionLineIsSwappedAndDefinesFollowIt) {
  const char* source = "#version 330 core\nvoid main() {}\n";
  std::string desktop = PrepareShaderSource(source, GlslFlavor::Desktop330, {"BURN"});
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(desktop.rfind("#version 330 core\n#define BURN\n", 0), 0u) << desktop;
  EXPECT_NE(desktop.find("void main() {}"), std::string::npos);
  // Searching from 1 skips the version line at the start, so a hit would be a second one.
  EXPECT_EQ(desktop.find("#version", 1), std::string::npos);

  std::string es = PrepareShaderSource(source, GlslFlavor::Es300, {"DISSOLVE", "UNLIT"});
  EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u) << es;
  // GLSL ES fragment shaders have no default precision for float or sampler2DShadow, so both must
  // be declared.
  EXPECT_NE(es.find("precision highp float;"), std::string::npos);
  EXPECT_NE(es.find("precision highp sampler2DShadow;"), std::string::npos);
  EXPECT_LT(es.find("#define DISSOLVE"), es.find("#define UNLIT"));
  EXPECT_EQ(es.find("330"), std::string::npos);
}

TEST(RenderShaderSource, EveryShaderIsWrittenForTheSwap) {
  // The loader swaps the first line only: each source must start with the desktop version.
  for (const char* s :
       {shaders::kLitVertex, shaders::kLitFragment, shaders::kShadowVertex, shaders::kShadowFragment,
        shaders::kSkyVertex, shaders::kSkyFragment, shaders::kParticleVertex, shaders::kParticleFragment,
        shaders::kScreenVertex, shaders::kScreenFragment}) {
    std::string text = s;
    EXPECT_EQ(text.rfind("#version 330 core\n", 0), 0u) << text.substr(0, 60);
    EXPECT_EQ(text.find("#version", 1), std::string::npos);
  }
}
