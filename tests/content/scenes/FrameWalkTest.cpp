// No frame of the game walks the whole scene: per-frame code finds its cameras, lights and
// renderers in the engine's enabled sets, so the cost of a frame follows what is active, not how
// many objects the city has. Every look-up over the hierarchy counts in Engine::sceneWalks().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/SceneTestSupport.h"
#include "engine/render/Camera.h"

namespace scenetest {
namespace {

class FrameWalks : public SceneTest {
 protected:
  // Frames after the first few (a scene's Start may look things up once).
  uint64_t WalksOver(int frames) {
    h.Frames(3);
    const uint64_t before = h.engine().sceneWalks();
    h.Frames(frames);
    return h.engine().sceneWalks() - before;
  }
};

TEST_F(FrameWalks, NoSceneOfTheBuildListWalksTheHierarchyEveryFrame) {
  for (int index = 0; index < static_cast<int>(h.engine().buildList().size()); ++index) {
    if (index == 4)
      LoadGameplay(10);
    else
      Load(index);
    EXPECT_EQ(WalksOver(30), 0u) << "scene " << index;
  }
}

TEST_F(FrameWalks, TheGameplaySceneThroughVictoryWalksNothing) {
  LoadGameplay(2);
  EXPECT_EQ(WalksOver(10), 0u);
  const std::vector<std::string> droids = DroidsOf(2);
  for (const std::string& d : droids) Kill(d);
  const uint64_t before = h.engine().sceneWalks();
  h.Seconds(2.2);
  EXPECT_TRUE(Active("VictoryAnim"));
  // A droid's death may look up the player's effects once; the frames in between do not.
  EXPECT_LE(h.engine().sceneWalks() - before, static_cast<uint64_t>(droids.size()));
  EXPECT_EQ(WalksOver(30), 0u);
}

TEST_F(FrameWalks, CamerasComeFromTheEnabledSetInHierarchyOrder) {
  engine::GameObject *late, *early, *rig, *child;
  h.Fixture([&] {
    late = &engine::GameObject::Create("Late");
    late->AddComponent<engine::Camera>();
    early = &engine::GameObject::Create("Early");
    early->AddComponent<engine::Camera>().SetEnabled(false);
    early->SetTag("MainCamera");
    rig = &engine::GameObject::Create("Rig");
    child = &engine::GameObject::Create("Child", &rig->transform());
    child->AddComponent<engine::Camera>();
    child->SetTag("MainCamera");
  });
  const uint64_t before = h.engine().sceneWalks();
  auto names = [] {
    std::string out;
    for (engine::Camera* c : engine::Camera::allCameras()) out += c->gameObject().name() + " ";
    return out;
  };
  auto mainName = [] {
    engine::Camera* c = engine::Camera::main();
    return c ? c->gameObject().name() : std::string("none");
  };
  EXPECT_EQ(names(), "Late Child ");
  EXPECT_EQ(mainName(), "Child");
  // Enabling one, moving one, reordering and deactivating each show at once.
  early->GetComponent<engine::Camera>()->SetEnabled(true);
  EXPECT_EQ(names(), "Late Early Child ");
  EXPECT_EQ(mainName(), "Early");
  late->transform().SetParent(&rig->transform());
  EXPECT_EQ(names(), "Early Child Late ");
  child->transform().SetAsLastSibling();
  EXPECT_EQ(names(), "Early Late Child ");
  rig->SetActive(false);
  EXPECT_EQ(names(), "Early ");
  engine::Destroy(*early);
  EXPECT_EQ(names(), "");  // going at the end of the frame: already left out
  EXPECT_EQ(mainName(), "none");
  h.Frames(1);
  rig->SetActive(true);
  EXPECT_EQ(names(), "Late Child ");
  EXPECT_EQ(h.engine().sceneWalks(), before);
}

}  // namespace
}  // namespace scenetest
