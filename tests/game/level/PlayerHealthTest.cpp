/*
 * Runs a PlayerHealth component in a small engine scene and checks how currentHealth drives the
 * bar, the death flag, the death sound and the particle effect. SetUp builds a body with 200
 * health, an image and an audio source, then runs one frame so that the component starts. Each
 * test writes currentHealth directly and runs frames, because the component reacts during its
 * update and not at the assignment. The last test leaves out the bar and the audio source.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "game/level/PlayerHealth.h"

using engine::GameObject;

namespace {

class Health : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterTemplate("Smoke", []() -> GameObject& { return GameObject::Create("Smoke"); });
    h.Fixture([this] {
      engine::AudioClips::Register("death", 1.0f);
      bar = &GameObject::Create("Bar").AddComponent<engine::Image>();
      GameObject& body = GameObject::Create("Body");
      // Away from the origin, so that an effect created at the default position would fail the
      // position check.
      body.transform().SetPosition({4, 0, 2});
      source = &body.AddComponent<engine::AudioSource>();
      health = &body.AddComponent<PlayerHealth>();
      health->maxHealth = 200;
      health->healthProgress = bar;
      health->deathSound = engine::AudioClips::Get("death");
      health->particles = "Smoke";
    });
    h.Frames(1);
  }
  int smokes() {
    int n = 0;
    engine::ForEachObject([&](GameObject& g) {
      n += g.name() == "Smoke";
      return true;
    });
    return n;
  }

  // Declared first and so destroyed last: the references below go before the harness does.
  engine::test::Harness h;
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::AudioSource> source;
  engine::Ref<PlayerHealth> health;
};

TEST_F(Health, TheBarCountsAgainstAFixedHundred) {
  EXPECT_EQ(health->currentHealth, 200);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  // The fill is health / 100 held to 0..1, not health / maxHealth: 200 and 100 both give 1, and 40
  // gives 0.4, where a share of maxHealth would give 0.2.
  health->currentHealth = 100;
  h.Frames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  health->currentHealth = 40;
  h.Frames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
  EXPECT_FALSE(health->playerDead);
}

TEST_F(Health, DiesOnceWithOneSoundAndOneEffect) {
  health->currentHealth = 0;
  h.Frames(1);
  EXPECT_TRUE(health->playerDead);
  EXPECT_EQ(smokes(), 1);
  ASSERT_EQ(source->recentPlays().size(), 1u);
  EXPECT_EQ(source->recentPlays().front(), "death");
  GameObject* smoke = engine::Find("Smoke");
  ASSERT_TRUE(smoke);
  EXPECT_EQ(smoke->transform().position(), engine::Vector3(4, 0, 2));

  // Health that falls further after death must not trigger death again, and the bar stays at 0
  // instead of going to -0.5.
  health->currentHealth = -50;
  h.Frames(5);
  EXPECT_EQ(smokes(), 1);
  EXPECT_EQ(source->recentPlays().size(), 1u);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

TEST_F(Health, WorksWithoutABarOrAnAudioSource) {
  h.Fixture([this] {
    GameObject& body = GameObject::Create("Bare");
    health = &body.AddComponent<PlayerHealth>();
    health->particles = "Smoke";
  });
  h.Frames(1);
  health->currentHealth = -1;
  h.Frames(1);
  EXPECT_TRUE(health->playerDead);
  EXPECT_EQ(smokes(), 1);
}

}  // namespace
