/*
 * Checks the quaternion helpers by what they do to vectors: x is right, y is up, z is forward, and
 * angles are in degrees. Results are compared as turned vectors, or by the angle between two
 * rotations, because q and -q are the same rotation and a comparison by component would reject one
 * of them. Most tests run a table of cases through one function, adding the inputs where the plain
 * formula breaks down: zero vectors, opposite vectors and pitch at 90 degrees. The tests share no
 * changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/math/RandomGenerator.h"

namespace engine {
namespace {

const Vector3 kRight(1, 0, 0), kUp(0, 1, 0), kForward(0, 0, 1);

// Bounds the length of the whole difference rather than each component. A NaN in the result also
// fails, since a comparison with NaN is false.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_LT(glm::length(actual - expected), tolerance) << actual << " vs " << expected;
}

TEST(MathRotation, PositiveYawTurnsForwardToTheRight) {
  ExpectNear(math::Rotate(math::AngleAxis(90, kUp), kForward), kRight);
  ExpectNear(math::Rotate(math::Euler(0, 90, 0), kForward), kRight);
  ExpectNear(math::Rotate(math::Euler(0, -90, 0), kForward), -kRight);
  // Positive pitch looks down.
  ExpectNear(math::Rotate(math::Euler(90, 0, 0), kForward), -kUp);
}

// The order decides the answer. With (90, 90, 0) applied to up, the z turn does nothing, pitch
// takes up to forward, and yaw takes forward to right. Yaw first would leave up alone, and pitch
// would then end at forward.
TEST(MathRotation, EulerTurnsZThenXThenY) {
  struct Case {
    Vector3 degrees, input, expected;
  };
  // Each case gives a different answer in any other order.
  const Case cases[] = {
      {{90, 90, 0}, kUp, kRight}, {{0, 90, 90}, kRight, kUp}, {{90, 0, 90}, kRight, kForward}};
  for (const auto& c : cases) {
    ExpectNear(math::Rotate(math::Euler(c.degrees), c.input), c.expected);
    // The overload with three floats must agree with the one that takes a vector.
    ExpectNear(math::Rotate(math::Euler(c.degrees.x, c.degrees.y, c.degrees.z), c.input), c.expected);
  }
}

TEST(MathRotation, EulerAnglesRoundTripsAwayFromTheLock) {
  // Pitch stays within 90 degrees of zero in each case, because the same rotation can be written
  // with another set of angles. A pitch of 120 could not come back as 120, since EulerAngles gives
  // x up to 90 or from 270.
  const Vector3 cases[] = {{0, 0, 0},   {30, 45, 60},   {10, 200, 350}, {300, 20, 100}, {89, 10, 20},
                           {271, 5, 5}, {45, 315, 180}, {0, 359.5f, 0}, {0, 180, 0},    {15, 90, 270}};
  for (const auto& degrees : cases) {
    Vector3 back = math::EulerAngles(math::Euler(degrees));
    for (int i = 0; i < 3; ++i) {
      // Compared as angles on a circle, so 359.9999 counts as close to 0.
      EXPECT_NEAR(math::DeltaAngle(back[i], degrees[i]), 0, 2e-3f) << degrees << " came back as " << back;
      EXPECT_GE(back[i], 0);
      // Wrapping a tiny negative angle by adding 360 can round to exactly 360 in a float, which
      // this bound rejects.
      EXPECT_LT(back[i], 360);
    }
  }
}

TEST(MathRotation, EulerAnglesRebuildsTheSameRotation) {
  // At the lock (x = ±90) the angles are not unique, but they must still give the same rotation.
  std::vector<Quaternion> rotations = {math::Euler(90, 30, 40), math::Euler(-90, 10, 0),
                                       math::Euler(270, 0, 75), math::Euler(89.99f, 120, -30),
                                       math::Euler(180, 0, 0)};
  // The fixed seed gives the same 200 rotations on each run, so a failure can be repeated.
  RandomGenerator random(7);
  for (int i = 0; i < 200; ++i) rotations.push_back(random.Rotation());
  for (const Quaternion& q : rotations) {
    Vector3 angles = math::EulerAngles(q);
    EXPECT_LT(math::Angle(math::Euler(angles), q), 0.05f) << q << " -> " << angles;
    // Pitch is confined to the upper or lower quarter turn. Euler(180, 0, 0) therefore has to come
    // back in another form, such as (0, 180, 180), which is the same rotation.
    EXPECT_TRUE(angles.x <= 90.0f || angles.x >= 270.0f) << angles;
  }
}

TEST(MathRotation, LookRotationFacesForwardAndKeepsUp) {
  struct Case {
    Vector3 forward, up;
  };
  // Several inputs are not unit length, and some ups are not perpendicular to forward, so the
  // function has to normalise and straighten them itself.
  const Case cases[] = {{kForward, kUp},   {kRight, kUp},      {{1, 1, 1}, kUp},      {-kForward, kUp},
                        {{0, -1, 1}, kUp}, {kRight, kForward}, {{2, 0, 3}, {0, 5, 1}}};
  for (const auto& c : cases) {
    Quaternion q = math::LookRotation(c.forward, c.up);
    Vector3 f = math::Normalized(c.forward);
    ExpectNear(math::Rotate(q, kForward), f);
    Vector3 up = math::Rotate(q, kUp);
    EXPECT_NEAR(glm::dot(up, f), 0, 1e-4f);
    // Local up lies in the plane of forward and the wanted up, on the wanted side.
    EXPECT_NEAR(glm::dot(up, glm::cross(f, c.up)), 0, 1e-4f);
    // For forward (0, -1, 1) and up (0, 1, 0), the resulting up is about (0, 0.71, 0.71), whose
    // dot product with the wanted up is 0.71. A flipped roll would give -0.71 and still pass the
    // two checks above.
    EXPECT_GT(glm::dot(up, c.up), 0);
  }
  EXPECT_TRUE(math::SameRotation(math::LookRotation(kRight), math::Euler(0, 90, 0)));
}

// With forward along up, or with a zero up, their cross product is zero and the roll is undefined.
// Only the facing direction is checked then, and for the parallel cases that the quaternion is
// unit length.
TEST(MathRotation, LookRotationDegenerateInputStaysSane) {
  EXPECT_TRUE(math::SameRotation(math::LookRotation(Vector3(0)), math::Identity()));
  for (Vector3 forward : {kUp, -kUp * 3.0f}) {
    Quaternion q = math::LookRotation(forward, kUp);
    ExpectNear(math::Rotate(q, kForward), math::Normalized(forward));
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
  }
  ExpectNear(math::Rotate(math::LookRotation(kRight, Vector3(0)), kForward), kRight);
}

TEST(MathRotation, FromToRotationIncludingOppositeVectors) {
  struct Case {
    Vector3 from, to;
  };
  // Opposite vectors have a zero cross product and no single turning axis, so any perpendicular
  // axis is accepted. The lengths differ in some cases because only direction counts.
  const Case cases[] = {{kRight, kUp},    {kForward, -kForward},     {kRight, -kRight},
                        {kUp, -kUp},      {{1, 2, 3}, {-2, -4, -6}}, {{1, 2, 3}, {3, 2, 1}},
                        {kUp, kUp * 2.0f}};
  for (const auto& c : cases) {
    Quaternion q = math::FromToRotation(c.from, c.to);
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
    ExpectNear(math::Rotate(q, math::Normalized(c.from)), math::Normalized(c.to));
    // The shortest turn: no more than the angle between the vectors.
    EXPECT_NEAR(math::Angle(math::Identity(), q), math::Angle(c.from, c.to), 1e-2f);
  }
  EXPECT_TRUE(math::SameRotation(math::FromToRotation(Vector3(0), kUp), math::Identity()));
}

TEST(MathRotation, QuaternionAngleInDegrees) {
  struct Case {
    Quaternion a, b;
    float expected;
  };
  const Quaternion yaw30 = math::AngleAxis(30, kUp);
  // A turn of 270 is 90 the other way, and q and -q are 0 apart. The 0.05 case guards precision:
  // cos(0.025°) is about 1 - 9.5e-8, near the spacing of floats below 1, so an arc cosine of the
  // dot product would miss by more than the tolerance.
  const Case cases[] = {{math::Identity(), yaw30, 30},
                        {math::Identity(), math::AngleAxis(270, kUp), 90},
                        {math::AngleAxis(10, kUp), math::AngleAxis(-20, kUp), 30},
                        {yaw30, -yaw30, 0},
                        {math::Identity(), math::AngleAxis(180, {1, 1, 0}), 180},
                        {math::Identity(), math::AngleAxis(0.05f, kRight), 0.05f}};
  for (const auto& c : cases) EXPECT_NEAR(math::Angle(c.a, c.b), c.expected, 1e-3f) << c.a << " " << c.b;
}

TEST(MathRotation, SameRotationAcceptsTheNegatedQuaternion) {
  Quaternion q = math::Euler(20, 130, -45);
  EXPECT_TRUE(math::SameRotation(q, -q));
  EXPECT_TRUE(math::SameRotation(q, q));
  EXPECT_FALSE(math::SameRotation(q, math::AngleAxis(1, kUp) * q));
}

TEST(MathRotation, SlerpAndLerpTakeTheShortWayAndClamp) {
  const Quaternion target = math::AngleAxis(90, kUp);
  // The negated target is the same rotation, but its dot product with identity is negative.
  // Without a sign flip the blend would take the long way round and miss 45.
  for (Quaternion end : {target, -target}) {
    Quaternion slerped = math::Slerp(math::Identity(), end, 0.5f);
    Quaternion lerped = math::Lerp(math::Identity(), end, 0.5f);
    EXPECT_NEAR(math::Angle(slerped, math::AngleAxis(45, kUp)), 0, 1e-3f);
    // Halfway, a normalised blend matches slerp by symmetry, so both must give 45. At other
    // factors they part: a quarter of the way to 160 degrees, the blend gives about 34.5 instead
    // of 40.
    EXPECT_NEAR(math::Angle(lerped, math::AngleAxis(45, kUp)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(lerped), 1, 1e-5f);
    EXPECT_TRUE(math::SameRotation(math::Slerp(math::Identity(), end, 3), target));
    EXPECT_TRUE(math::SameRotation(math::Lerp(math::Identity(), end, -1), math::Identity()));
  }
  // Slerp keeps an even pace where a plain blend does not.
  EXPECT_NEAR(math::Angle(math::Identity(), math::Slerp(math::Identity(), math::AngleAxis(160, kUp), 0.25f)),
              40, 1e-2f);
}

TEST(MathRotation, RotateTowardsStepsWithoutOvershoot) {
  const Quaternion target = math::AngleAxis(90, kUp);
  Quaternion step = math::RotateTowards(math::Identity(), target, 10);
  EXPECT_NEAR(math::Angle(math::Identity(), step), 10, 1e-3f);
  // The two angles add up to the full 90, so the step lies on the shortest arc and not merely 10
  // degrees off in some direction.
  EXPECT_NEAR(math::Angle(step, target), 80, 1e-3f);
  EXPECT_TRUE(math::SameRotation(math::RotateTowards(math::Identity(), target, 200), target));
}

TEST(MathRotation, InverseUndoesRotate) {
  Quaternion q = math::Euler(35, -70, 110);
  Vector3 v(1, -2, 0.5f);
  ExpectNear(math::Rotate(math::Inverse(q), math::Rotate(q, v)), v);
  ExpectNear(math::Rotate(math::Identity(), v), v);
}

}  // namespace
}  // namespace engine
