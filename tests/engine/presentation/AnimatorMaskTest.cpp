// Layers with a mask of parts: an upper-body layer plays its attack over the base layer's walk,
// the legs walking on, and cross-fades into it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// At rest the down vector gives atan2(0, 1) = 0; turned by -30 degrees about x it becomes (0,
// -0.87, 0.5), which reads as +30. The rotation is local, so a parent's turn does not count.
float PitchOf(const Transform& t) {
  const Vector3 down = t.localRotation() * Vector3(0, -1, 0);
  // Degrees the part's lower end has swung forward (towards +z).
  return glm::degrees(std::atan2(down.z, -down.y));
}

// Both keys hold the same angles, so the pose is constant over the one-second clip and a reading
// does not depend on when it is taken. The angles are negated to match PitchOf, where forward is
// positive.
std::shared_ptr<AnimationClip> Hold(const char* name, float legs, float arm, bool loop) {
  auto c = std::make_shared<AnimationClip>(name, 1.0f, loop);
  for (float t : {0.0f, 1.0f}) {
    c->AddEulerRotation("Legs", t, {-legs, 0, 0});
    c->AddEulerRotation("Upper/Arm", t, {-arm, 0, 0});
  }
  return c;
}

}  // namespace

TEST(AnimatorMask, AnUpperBodyLayerPlaysOverTheWalkingLegs) {
  test::Harness h;
  h.dt = 0.05f;
  auto m = std::make_shared<AnimatorController>();
  m->AddParameter("Attack", AnimParamType::Int);
  m->AddState("Walk", Hold("Walk", 30, 10, true));
  AnimLayer& upper = m->AddLayer("Upper Body");
  // Takes in Upper/Arm but not Legs, the two paths the clips key.
  upper.mask = {"Upper"};
  // Still is given no clip, so the arm shows the walk's 10 degrees until the punch starts. The
  // last argument puts the state on layer 1.
  m->AddState("Still", 1.0f, true, 1);
  // The punch keys the legs too; the mask keeps them walking.
  m->AddState("Punch", Hold("Punch", 45, 90, false), 1);
  m->AddTransition("Still", "Punch", 1).WhenInt("Attack", AnimCompare::Equals, 1).Over(0.2f);
  Transform* legs = nullptr;
  Transform* arm = nullptr;
  Animator* anim = nullptr;
  h.Fixture([&] {
    GameObject& body = GameObject::Create("Body");
    legs = &GameObject::Create("Legs", &body.transform()).transform();
    GameObject& u = GameObject::Create("Upper", &body.transform());
    arm = &GameObject::Create("Arm", &u.transform()).transform();
    anim = &body.AddComponent<Animator>(m);
  });
  h.Frames(2);
  EXPECT_NEAR(PitchOf(*legs), 30, 0.5f);
  EXPECT_NEAR(PitchOf(*arm), 10, 0.5f);

  anim->SetInteger("Attack", 1);
  // Three frames of 0.05 s make 0.15 s, short of the 0.2 s fade.
  h.Frames(3);  // part way through the cross-fade
  EXPECT_GT(PitchOf(*arm), 12);
  EXPECT_LT(PitchOf(*arm), 88);
  // Past the fade, yet still inside the one-second punch, which does not loop.
  h.Seconds(0.5);
  EXPECT_NEAR(PitchOf(*arm), 90, 0.5f) << "the arm punches";
  EXPECT_NEAR(PitchOf(*legs), 30, 0.5f) << "the legs go on walking";
}

// The punch fades in from the walking arm's swing and back out to it: the arm never drops
// towards its rest pose on the way.
TEST(AnimatorMask, AnUpperLayersCrossFadesBlendWithTheWalkBeneath) {
  test::Harness h;
  h.dt = 0.02f;
  auto m = std::make_shared<AnimatorController>();
  m->AddParameter("Attack", AnimParamType::Int);
  m->AddState("Walk", Hold("Walk", 30, 60, true));
  AnimLayer& upper = m->AddLayer("Upper Body");
  upper.mask = {"Upper"};
  m->AddState("Still", 1.0f, true, 1);
  m->AddState("Punch", Hold("Punch", 0, 90, true), 1);
  m->AddTransition("Still", "Punch", 1).WhenInt("Attack", AnimCompare::Equals, 1).Over(0.2f);
  m->AddTransition("Punch", "Still", 1).WhenInt("Attack", AnimCompare::Equals, 0).Over(0.2f);
  Transform* arm = nullptr;
  Animator* anim = nullptr;
  h.Fixture([&] {
    GameObject& body = GameObject::Create("Body");
    GameObject::Create("Legs", &body.transform());
    GameObject& u = GameObject::Create("Upper", &body.transform());
    arm = &GameObject::Create("Arm", &u.transform()).transform();
    anim = &body.AddComponent<Animator>(m);
  });
  h.Frames(2);
  ASSERT_NEAR(PitchOf(*arm), 60, 0.5f);
  anim->SetInteger("Attack", 1);
  float lowest = 180;
  // 15 frames of 0.02 s cover 0.3 s, so the loop samples the whole 0.2 s fade. A blend of 60 and
  // 90 stays at 60 or above; mixing in a rest pose of 0 would pull the lowest reading under 59.5.
  for (int i = 0; i < 15; ++i) {
    h.Frames(1);
    lowest = std::min(lowest, PitchOf(*arm));
  }
  EXPECT_GE(lowest, 59.5f);
  EXPECT_NEAR(PitchOf(*arm), 90, 0.5f);
  anim->SetInteger("Attack", 0);
  // Reset so that the way back is judged alone.
  lowest = 180;
  for (int i = 0; i < 15; ++i) {
    h.Frames(1);
    lowest = std::min(lowest, PitchOf(*arm));
  }
  EXPECT_GE(lowest, 59.5f);
  EXPECT_NEAR(PitchOf(*arm), 60, 0.5f);
}

TEST(AnimatorMask, AMaskTakesItsPartsAndEverythingBelowThem) {
  struct Case {
    const char* path;
    std::vector<std::string> mask;
    bool in;
  };
  // Entries match whole path parts: Model/Upper covers Model/Upper/ArmL but not Model/UpperBack,
  // though the text begins the same. The parent Model stays out, an empty mask lets Model/LegL in,
  // and with two entries one match is enough.
  const Case cases[] = {
      {"Model/Upper", {"Model/Upper"}, true},        {"Model/Upper/ArmL", {"Model/Upper"}, true},
      {"Model/UpperBack", {"Model/Upper"}, false},   {"Model/LegL", {"Model/Upper"}, false},
      {"Model/LegL", {}, true},                      {"Model/LegL", {"Model/Upper", "Model/LegL"}, true},
      {"Model", {"Model/Upper"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PoseMixer::InMask(c.path, c.mask), c.in) << c.path;
}
