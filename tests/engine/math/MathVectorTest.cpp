/*
 * Checks the vector helpers against results worked out by hand, with angles in degrees. Several
 * tests pass inputs that are not unit length, and many include a zero vector, which has no
 * direction and so needs an answer of its own. Rotation helpers serve as a cross-check for
 * SignedAngle, so a change of turning direction in one but not the other shows up here.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_LT(glm::length(actual - expected), tolerance) << actual << " vs " << expected;
}

TEST(MathVector, NormalizedKeepsZeroVectorZero) {
  // Dividing by a zero length would give NaN, which fails ExpectNear because comparisons with NaN
  // are false.
  ExpectNear(math::Normalized(Vector3(0)), Vector3(0));
  ExpectNear(math::Normalized(Vector3(0, 3, 4)), Vector3(0, 0.6f, 0.8f));
  EXPECT_FLOAT_EQ(math::Magnitude(Vector3(0, 3, 4)), 5);
  EXPECT_FLOAT_EQ(math::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5);
}

TEST(MathVector, AngleIsUnsignedDegrees) {
  EXPECT_NEAR(math::Angle(Vector3(1, 0, 0), Vector3(0, 0, 5)), 90, 1e-4f);
  EXPECT_NEAR(math::Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180, 1e-4f);
  EXPECT_NEAR(math::Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45, 1e-4f);
  // A zero vector forms no angle, so the answer is defined as exactly 0.
  EXPECT_EQ(math::Angle(Vector3(0), Vector3(1, 0, 0)), 0);
}

TEST(MathVector, SignedAngleMatchesTheTurnAboutTheAxis) {
  const Vector3 up(0, 1, 0);
  // Forward to right is a right turn: positive about up.
  EXPECT_NEAR(math::SignedAngle(Vector3(0, 0, 1), Vector3(1, 0, 0), up), 90, 1e-4f);
  EXPECT_NEAR(math::SignedAngle(Vector3(0, 0, 1), Vector3(-1, 0, 0), up), -90, 1e-4f);
  struct Case {
    Vector3 from, to, axis;
  };
  // In each row both vectors are perpendicular to the axis. Otherwise a turn about that axis could
  // not in general carry one onto the other, and the check below would not hold.
  const Case cases[] = {{{0, 0, 1}, {1, 0, 1}, up},
                        {{0, 0, 1}, {-1, 0, -1}, up},
                        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                        {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}}};
  for (const auto& c : cases) {
    float angle = math::SignedAngle(c.from, c.to, c.axis);
    // Feeding the angle back through AngleAxis ties both functions to the same sign.
    ExpectNear(math::Rotate(math::AngleAxis(angle, c.axis), math::Normalized(c.from)),
               math::Normalized(c.to));
  }
}

TEST(MathVector, SlerpTurnsDirectionAndBlendsLength) {
  // Direction and length are blended separately: 45 degrees of the 90, and a length halfway from 1
  // to 2. A straight blend would give (0.5, 0, 1), with a length of about 1.12.
  Vector3 half = math::Slerp(Vector3(1, 0, 0), Vector3(0, 0, 2), 0.5f);
  EXPECT_NEAR(glm::length(half), 1.5f, 1e-5f);
  EXPECT_NEAR(math::Angle(half, Vector3(1, 0, 0)), 45, 1e-3f);
  EXPECT_NEAR(math::Angle(half, Vector3(0, 0, 1)), 45, 1e-3f);

  ExpectNear(math::Slerp(Vector3(1, 0, 0), Vector3(0, 0, 2), 2), Vector3(0, 0, 2));
  ExpectNear(math::Slerp(Vector3(1, 0, 0), Vector3(0, 0, 2), -1), Vector3(1, 0, 0));

  // Opposite vectors still pass along an arc, not through zero.
  Vector3 across = math::Slerp(Vector3(3, 0, 0), Vector3(-3, 0, 0), 0.5f);
  EXPECT_NEAR(glm::length(across), 3, 1e-4f);
  // Many arcs join opposite vectors, so only the angle and the length are checked, not which way
  // the arc goes.
  EXPECT_NEAR(math::Angle(across, Vector3(1, 0, 0)), 90, 1e-3f);

  // Zero has no direction to turn from, so the result lies along the other vector with length 4 *
  // 0.25 = 1.
  ExpectNear(math::Slerp(Vector3(0), Vector3(0, 4, 0), 0.25f), Vector3(0, 1, 0));
}

TEST(MathVector, ProjectClampAndMove) {
  // The normal need not be unit length: the part removed is 10 / 25 * (0, 5, 0) = (0, 2, 0). A
  // zero normal, next, removes nothing.
  ExpectNear(math::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3));
  ExpectNear(math::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0)), Vector3(1, 2, 3));
  ExpectNear(math::ClampMagnitude(Vector3(0, 3, 4), 2.5f), Vector3(0, 1.5f, 2));
  ExpectNear(math::ClampMagnitude(Vector3(0, 3, 4), 10), Vector3(0, 3, 4));
  ExpectNear(math::MoveTowards(Vector3(0), Vector3(0, 0, 10), 4), Vector3(0, 0, 4));
  ExpectNear(math::MoveTowards(Vector3(0), Vector3(0, 0, 1), 4), Vector3(0, 0, 1));
  ExpectNear(math::Lerp(Vector3(0), Vector3(2, 4, 6), 1.5f), Vector3(2, 4, 6));
}

TEST(MathVector, SmoothDampReachesTargetWithoutPassingIt) {
  const Vector3 target(4, 0, -3);
  Vector3 position(0), velocity(0);
  for (int i = 0; i < 200; ++i) {
    position = math::SmoothDamp(position, target, velocity, 0.25f, 0.02f);
    // The motion starts at the origin, so this dot product begins at 25, shrinks to 0 at the
    // target and turns negative beyond it. The small allowance is for rounding.
    EXPECT_GE(glm::dot(position - target, -target), -1e-4f) << position;
  }
  ExpectNear(position, target, 1e-2f);
}

}  // namespace
}  // namespace engine
