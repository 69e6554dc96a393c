/*
 * Checks world and local poses, parenting rules and sibling order of transforms in a bare harness.
 * The expected numbers fix the conventions: forward is +z, up is +y, and a positive yaw turns
 * forward towards +x. Pose changes and reparenting are seen at once, whereas objects given to
 * Destroy are checked after a frame has run and DestroyImmediate needs none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, YawTurnsRightAndEulerIsInDegrees) {
  test::Harness h;
  GameObject& g = GameObject::Create("G");
  g.transform().SetEulerAngles({0, 90, 0});
  ExpectNear(g.transform().forward(), {1, 0, 0});
  ExpectNear(g.transform().right(), {0, 0, -1});
  EXPECT_NEAR(g.transform().eulerAngles().y, 90.f, 1e-3f);
  // 90 more degrees about the world y axis make 180 in all, so forward goes from +x to -z.
  g.transform().Rotate({0, 1, 0}, 90, Space::World);
  ExpectNear(g.transform().forward(), {0, 0, -1});
}

TEST(TransformTest, ParentingKeepsTheWorldPoseAndChildrenFollow) {
  test::Harness h;
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetPosition({10, 0, 5});
  // Keeping the world pose means rewriting the local one. The offset (0, 0, 5) is undone by the 90
  // degree yaw and halved by the scale, which gives local (-2.5, 0, 0) and local scale 0.5.
  child.transform().SetParent(&parent.transform());
  ExpectNear(child.transform().position(), {10, 0, 5});
  ExpectNear(child.transform().lossyScale(), {1, 1, 1});
  parent.transform().SetPosition({0, 0, 0});
  ExpectNear(child.transform().position(), {0, 0, 5});
  child.transform().SetParent(nullptr, false);  // keeps local values instead
  EXPECT_EQ(child.transform().parent(), nullptr);
  ExpectNear(child.transform().position(), child.transform().localPosition());
}

TEST(TransformTest, LookAtRotateAroundAndPointConversions) {
  test::Harness h;
  GameObject& g = GameObject::Create("G");
  g.transform().SetPosition({0, 0, 0});
  g.transform().LookAt(Vec3(0, 10, 10));
  ExpectNear(g.transform().forward(), glm::normalize(Vec3(0, 1, 1)));
  EXPECT_GT(g.transform().up().y, 0.f);  // up stays on the world-up side
  g.transform().SetRotation(Quat(1, 0, 0, 0));
  g.transform().SetPosition({5, 0, 0});
  // Both position and orientation turn: (5, 0, 0) goes to (0, 0, -5) and forward from +z to +x.
  g.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(g.transform().position(), {0, 0, -5});
  ExpectNear(g.transform().forward(), {1, 0, 0});
  Vec3 p = g.transform().TransformPoint({0, 0, 1});
  ExpectNear(g.transform().InverseTransformPoint(p), {0, 0, 1});
}

TEST(TransformTest, ReparentingToOwnDescendantIsRefused) {
  test::Harness h;
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B", &a.transform());
  log::SetEchoToStderr(false);
  // B is already under A, so accepting this would close a loop of parents; both links must stay as
  // they were.
  a.transform().SetParent(&b.transform());
  log::SetEchoToStderr(true);
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(TransformTest, ReparentUnderInactiveParentDeactivatesInHierarchy) {
  test::Harness h;
  GameObject& hidden = GameObject::Create("Hidden");
  hidden.SetActive(false);
  GameObject& g = GameObject::Create("G");
  g.transform().SetParent(&hidden.transform());
  // The object's own flag is untouched; only the effective state follows the parent.
  EXPECT_TRUE(g.activeSelf());
  EXPECT_FALSE(g.activeInHierarchy());
}

// Leaving a child list or the root list only blanks a slot until the list is read again; every
// reader must still see the children and roots that are there, in order.
TEST(TransformTest, ChildAndRootListsStayInOrderAsMembersLeave) {
  test::Harness h;
  // Raw pointers to created objects; after a Destroy and a frame, only entries that survived may
  // be dereferenced.
  std::vector<GameObject*> kids, roots;
  h.Fixture([&] {
    GameObject& parent = GameObject::Create("P");
    for (int i = 0; i < 8; ++i) kids.push_back(&GameObject::Create("k" + std::to_string(i), &parent.transform()));
    for (int i = 0; i < 8; ++i) roots.push_back(&GameObject::Create("r" + std::to_string(i)));
  });
  Transform& p = kids[0]->transform().parent()->transform();
  auto childNames = [&] {
    std::string out;
    for (size_t i = 0; i < p.childCount(); ++i) out += p.GetChild(i)->gameObject().name() + " ";
    return out;
  };
  auto rootNames = [&] {
    std::string out;
    h.engine().ForEachRoot([&](GameObject& g) {
      out += g.name() + " ";
      return true;
    });
    return out;
  };
  // The picks cover both ends of the child list and adjacent pairs in the middle of each list.
  for (int i : {0, 3, 4, 7}) Destroy(*kids[static_cast<size_t>(i)]);
  for (int i : {1, 2, 5, 6}) Destroy(*roots[static_cast<size_t>(i)]);
  h.Frames(1);
  EXPECT_EQ(childNames(), "k1 k2 k5 k6 ");
  EXPECT_EQ(rootNames(), "P r0 r3 r4 r7 ");
  // The index counts remaining siblings: k5 is third in k1 k2 k5 k6.
  EXPECT_EQ(kids[5]->transform().GetSiblingIndex(), 2u);
  EXPECT_EQ(p.Find("k6"), &kids[6]->transform());
  // Moving and leaving after the gaps closed.
  kids[6]->transform().SetAsFirstSibling();
  // k6 has moved to the front, and k2 now joins the roots at the end, behind r7.
  kids[2]->transform().SetParent(nullptr);
  EXPECT_EQ(childNames(), "k6 k1 k5 ");
  EXPECT_EQ(kids[5]->transform().GetSiblingIndex(), 2u);
  DestroyImmediate(kids[1]);
  EXPECT_EQ(childNames(), "k6 k5 ");
  EXPECT_EQ(rootNames(), "P r0 r3 r4 r7 k2 ");
  Destroy(*roots[0]);
  Destroy(*roots[3]);
  Destroy(*roots[4]);
  h.Frames(1);
  EXPECT_EQ(rootNames(), "P r7 k2 ");
  GameObject::Create("r8");
  EXPECT_EQ(rootNames(), "P r7 k2 r8 ");
}
