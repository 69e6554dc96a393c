/*
 * Loads the demo scene into a headless harness and checks that its animated values change over
 * time and return to their start when the reset button is pressed. A second test leaves the scene
 * out and asks the wave behind such effects for its value at chosen times.
 */
#include <gtest/gtest.h>

#include "content/demo/Demo.h"
#include "content/demo/DemoMotion.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"

using namespace engine;

TEST(Demo, RunsHeadlessWithEveryShowpieceMoving) {
  test::Harness h;
  // Cleared before loading, so the warning check at the end covers the load as well as the frames.
  log::ClearRecent();
  content::LoadDemo(h.engine(), {40});
  for (const char* name : {"Red Box", "Green Sphere", "Blue Cylinder", "Yellow Capsule", "Robot Crate",
                           "Ground", "Road", "Burning Crate", "Dissolving Sphere", "Sparks", "Canvas/Title",
                           "Canvas/Fill Bar/Fill", "Canvas/Reset Button"})
    EXPECT_NE(h.Find(name), nullptr) << name;
  EXPECT_EQ(h.Find("City")->transform().childCount(), 40u);

  auto burn = [&] {
    return h.Find("Burning Crate")->GetComponent<MeshRenderer>()->sharedMaterial()->GetFloat("_BurnLevel");
  };
  auto visibility = [&] {
    return h.Find("Dissolving Sphere")
        ->GetComponent<MeshRenderer>()
        ->sharedMaterial()
        ->GetFloat("_Visibility");
  };
  auto fill = [&] { return h.Find("Canvas/Fill Bar/Fill")->GetComponent<Image>()->fillAmount(); };
  // One frame runs before the starting values are taken, so the comparisons a second later are
  // between two animated states.
  h.Frames(1);
  float b0 = burn(), v0 = visibility(), f0 = fill();
  h.Seconds(1);
  EXPECT_NE(burn(), b0);
  EXPECT_NE(visibility(), v0);
  EXPECT_NE(fill(), f0);
  EXPECT_GT(h.Find("Sparks")->GetComponent<ParticleSystem>()->particleCount(), 50);
  EXPECT_NE(h.Find("Canvas/Fill Bar/Fill")->GetComponent<Image>()->fillAmount(), f0);
  // The road scrolls its own material copy.
  EXPECT_NE(h.Find("Road")->GetComponent<MeshRenderer>()->sharedMaterial()->mainTextureOffset(),
            Vector2(0, 0));

  // The button restarts both effects from their beginnings.
  EXPECT_TRUE(h.Press("Canvas/Reset Button"));
  h.Frames(1);
  // The tolerance leaves room for the little that the effects advance in the frame after the
  // press.
  EXPECT_NEAR(burn(), 0, 0.02f);
  EXPECT_NEAR(visibility(), 1, 0.02f);
  EXPECT_FALSE(log::Contains("", LogLevel::Warning));
}

TEST(Demo, MaterialWaveRisesHoldsFallsAndRests) {
  test::Harness h;
  Ref<content::DemoMaterialWave> w;
  h.Fixture([&] { w = GameObject::Create("Wave").AddComponent<content::DemoMaterialWave>(); });
  w->low = 0;
  w->high = 1;
  // The two holds of 1 leave 4 of the 6 seconds, split evenly between rise and fall. At 4 the fall
  // that began at 3 is halfway, giving 0.5; 7 wraps round to 1, halfway up the next rise.
  w->period = 6;  // rise 2, hold 1, fall 2, rest 1
  w->hold = 1;
  struct Case {
    float t, value;
  } cases[] = {{0, 0}, {1, 0.5f}, {2, 1}, {2.5f, 1}, {4, 0.5f}, {5, 0}, {5.5f, 0}, {7, 0.5f}};
  for (const Case& c : cases) EXPECT_NEAR(w->ValueAt(c.t), c.value, 1e-5f) << c.t;
}
