/*
 * Drives scene loading, object lookup and templates through a test harness that runs the engine
 * frame by frame. A load is only requested by the call and takes effect when frames are run, so
 * the checks come in pairs, before and after Frames. Recorders add their hooks to the shared
 * journal, which outlives a single test and is therefore cleared before its lines are compared.
 * Expected failures are read back from the log, with its echo to stderr switched off around the
 * calls that cause them.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::TheJournal;

namespace {

struct ClassWide {
  static inline int value = 0;
};

class Scenes : public ::testing::Test {
 protected:
  // Position in the build list is the build index: Alpha 0, Beta 1, Gamma 2. Tests start in Alpha,
  // and the recorder in Beta keeps quiet about frames so its last journal line can be a teardown
  // hook.
  void SetUp() override {
    TheJournal().Clear();
    h.engine().SetBuildList({
        {"Alpha", [] { GameObject::Create("InAlpha"); }},
        {"Beta", [] { GameObject::Create("InBeta").AddComponent<Recorder>().recordFrames = false; }},
        {"Gamma", [] { GameObject::Create("InGamma"); }},
    });
    h.LoadScene(0);
  }
  test::Harness h;
};

}  // namespace

TEST_F(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  ClassWide::value = 41;
  SceneManager::LoadScene(1);
  EXPECT_NE(Find("InAlpha"), nullptr);  // nothing changes before the frame ends
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  h.Frames(1);
  EXPECT_EQ(Find("InAlpha"), nullptr);
  EXPECT_NE(Find("InBeta"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Beta");
  EXPECT_EQ(ClassWide::value, 41);  // class-wide values are never reset by a load
  SceneManager::LoadScene("Gamma");
  h.Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(Scenes, UnknownSceneLogsAndChangesNothing) {
  log::SetEchoToStderr(false);
  SceneManager::LoadScene(7);
  SceneManager::LoadScene(-1);
  SceneManager::LoadScene("Nowhere");
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  log::SetEchoToStderr(true);
  // Two frames give a wrongly queued load time to show itself before the active scene is checked.
  h.Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_NE(Find("InAlpha"), nullptr);
  EXPECT_TRUE(log::Contains("no scene with build index 7", LogLevel::Error));
  EXPECT_TRUE(log::Contains("no scene named 'Nowhere'", LogLevel::Error));
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = SceneManager::LoadSceneAsync(2);
  ASSERT_NE(op, nullptr);
  // Must be set before frames run, or the load could activate by itself and never hold at 0.9.
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 60; ++i) {
    h.Frames(1);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  op->allowSceneActivation = true;
  h.Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(Scenes, SurvivorsOutliveSceneChangesAndTheRestIsTornDown) {
  GameObject& keeper = GameObject::Create("Keeper");
  GameObject::Create("KeeperChild", &keeper.transform());
  // Marking the root is enough: the child is carried along, which the path lookup after two loads
  // confirms.
  DontDestroyOnLoad(keeper);
  Ref<GameObject> keep = keeper;
  SceneManager::LoadScene(1);
  h.Frames(1);
  // The reference is taken while Beta is live, so that it can be seen to turn false once Gamma
  // replaces it.
  Ref<Recorder> rec = Find("InBeta")->GetComponent<Recorder>();
  SceneManager::LoadScene(2);
  h.Frames(1);
  EXPECT_TRUE(keep);
  EXPECT_NE(Find("Keeper/KeeperChild"), nullptr);
  EXPECT_FALSE(rec);
  EXPECT_EQ(TheJournal().lines.back(), "R.OnDestroy");
}

TEST(Lookups, ChildrenParentsTagsAndNames) {
  test::Harness h;
  h.Fixture([] {
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root.transform());
    GameObject& a1 = GameObject::Create("A1", &a.transform());
    GameObject& b = GameObject::Create("B", &root.transform());
    a1.AddComponent<Recorder>().id = "a1";
    b.AddComponent<Recorder>().id = "b";
    a1.SetTag("Enemy");
    b.SetTag("Enemy");
    GameObject& hidden = GameObject::Create("Hidden", &root.transform());
    hidden.AddComponent<Recorder>().id = "hidden";
    hidden.SetTag("Enemy");
    hidden.SetActive(false);
  });
  GameObject* root = Find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->id, "a1");  // depth-first: A's subtree before B
  // a1 and b count; the recorder on the inactive object joins only when the argument is true.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 3u);
  EXPECT_EQ(Find("A1")->GetComponentInParent<Recorder>()->id, "a1");  // self first
  // The search goes upwards from A through Root, neither of which has a recorder; the one on A1
  // lies below and does not count.
  EXPECT_EQ(Find("A")->GetComponentInParent<Recorder>(), nullptr);
  EXPECT_EQ(FindWithTag("Enemy")->name(), "A1");
  EXPECT_EQ(FindGameObjectsWithTag("Enemy").size(), 2u);  // inactive ones are not found
  EXPECT_EQ(Find("Hidden"), nullptr);
  EXPECT_NE(h.Find("Hidden"), nullptr);  // the harness finds inactive objects too
  EXPECT_EQ(Find("Root/A/A1"), Find("A1"));
  EXPECT_EQ(FindObjectOfType<Recorder>()->id, "a1");
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 3u);
  EXPECT_EQ(Find("A1")->Path(), "Root/A/A1");
}

TEST(Templates, InstantiateBuildsAFreshCopyPosedBeforeItWakes) {
  test::Harness h;
  TheJournal().Clear();
  RegisterTemplate("Crate", [] () -> GameObject& {
    GameObject& g = GameObject::Create("Crate");
    g.AddComponent<Recorder>().id = "crate";
    GameObject::Create("Lid", &g.transform());
    return g;
  });
  h.Fixture([] {});
  GameObject* a = Instantiate(TemplateRef("Crate"), {1, 2, 3}, math::Euler(0, 90, 0));
  GameObject* b = Instantiate(TemplateRef("Crate"), {4, 5, 6}, Quat(1, 0, 0, 0));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
  EXPECT_NEAR(a->transform().forward().x, 1.f, 1e-5f);
  EXPECT_EQ(a->transform().childCount(), 1u);
  // The Awake lines already carry the id that the builder sets after AddComponent, so waking waits
  // until the builder is done; otherwise they would read R.Awake. No Start appears because no
  // frame has run since.
  EXPECT_EQ(TheJournal().lines, (std::vector<std::string>{"crate.Awake", "crate.OnEnable", "crate.Awake",
                                                          "crate.OnEnable"}));
  log::SetEchoToStderr(false);
  EXPECT_EQ(Instantiate(TemplateRef("Nope"), {0, 0, 0}, Quat(1, 0, 0, 0)), nullptr);
  log::SetEchoToStderr(true);
  EXPECT_TRUE(log::Contains("unknown template 'Nope'", LogLevel::Error));
}
