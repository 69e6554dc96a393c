/*
 * Checks the scalar helpers, then how values print in log lines and how colours blend. Most tests
 * feed a table of inputs to one function and compare with results worked out by hand, choosing
 * values at the ends of the range, past them and below zero. Results that are angles are compared
 * through DeltaAngle where 0 and 360 should count as equal. SmoothDamp is the one helper here that
 * carries state from call to call, in the velocity its caller keeps.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

// One row of input and expected result. Functions of two arguments, such as Repeat and DeltaAngle,
// leave t at 0 and ignore it.
struct FloatCase {
  float a, b, t, expected;
};

TEST(MathScalar, LerpClampsItsFactor) {
  const FloatCase cases[] = {
      {0, 10, -1, 0}, {0, 10, 0.25f, 2.5f}, {0, 10, 2, 10}, {10, 0, 0.5f, 5}, {-4, 4, 1, 4}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(math::Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
  EXPECT_FLOAT_EQ(math::LerpUnclamped(0, 10, 2), 20);
  EXPECT_FLOAT_EQ(math::LerpUnclamped(0, 10, -0.5f), -5);
}

TEST(MathScalar, InverseLerpClampsAndSurvivesEqualEnds) {
  EXPECT_FLOAT_EQ(math::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(math::InverseLerp(10, 20, 30), 1);
  // Reversed ends work too: (12 - 20) / (10 - 20) = 0.8.
  EXPECT_FLOAT_EQ(math::InverseLerp(20, 10, 12), 0.8f);
  // Equal ends would divide 2 by 0, so the answer is defined as 0.
  EXPECT_FLOAT_EQ(math::InverseLerp(5, 5, 7), 0);
}

TEST(MathScalar, RepeatWrapsNegativesFromTheTop) {
  // The result lies from 0 up to but not including the length. -1 with length 3 gives 2, where
  // fmod would give -1, and -3 gives 0, not 3.
  const FloatCase cases[] = {{5, 3, 0, 2},        {-1, 3, 0, 2},           {-3, 3, 0, 0},
                             {7.5f, 2.5f, 0, 0},  {-0.5f, 360, 0, 359.5f}, {725, 360, 0, 5},
                             {0.25f, 1, 0, 0.25f}};
  for (const auto& c : cases) EXPECT_NEAR(math::Repeat(c.a, c.b), c.expected, 1e-4f) << c.a << " % " << c.b;
}

TEST(MathScalar, PingPongGoesUpAndBack) {
  // The period is twice the length. 6.5 with length 2 wraps to 2.5 within a period of 4, then
  // folds back to 4 - 2.5 = 1.5.
  const FloatCase cases[] = {{0, 2, 0, 0}, {1, 2, 0, 1}, {2, 2, 0, 2},  {3, 2, 0, 1},
                             {4, 2, 0, 0}, {5, 2, 0, 1}, {-1, 2, 0, 1}, {6.5f, 2, 0, 1.5f}};
  for (const auto& c : cases) EXPECT_NEAR(math::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a;
}

TEST(MathScalar, DeltaAngleIsShortestSignedDifference) {
  // The range excludes -180 and includes 180: from 0 to 190 is 190 - 360 = -170, while exactly
  // half a turn comes out positive, even for -540.
  const FloatCase cases[] = {{10, 350, 0, -20}, {350, 10, 0, 20},  {0, 180, 0, 180}, {0, 190, 0, -170},
                             {720, 30, 0, 30},  {-90, 90, 0, 180}, {45, 45, 0, 0},   {0, -540, 0, 180}};
  for (const auto& c : cases)
    EXPECT_NEAR(math::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

TEST(MathScalar, LerpAngleTakesTheShortWayAcrossZero) {
  const FloatCase cases[] = {{350, 10, 0.5f, 0}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, 315},
                             {350, 10, 2, 10},   {350, 10, -1, 350}, {170, -170, 0.5f, 180}};
  for (const auto& c : cases) {
    float result = math::LerpAngle(c.a, c.b, c.t);
    // Halfway from 350 to 10 may be returned as 0 or 360, and both pass here. From 0 to 270 the
    // short way is -90, so half of it lands on 315.
    EXPECT_NEAR(math::DeltaAngle(result, c.expected), 0, 1e-3f) << c.a << " -> " << c.b << " at " << c.t;
  }
  // The short way from 350 to 10 passes 355, never 180.
  EXPECT_NEAR(math::DeltaAngle(math::LerpAngle(350, 10, 0.25f), 355), 0, 1e-3f);
}

TEST(MathScalar, MoveTowardsStopsAtTarget) {
  EXPECT_FLOAT_EQ(math::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(math::MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(math::MoveTowards(9, 10, 3), 10);
  EXPECT_NEAR(math::DeltaAngle(math::MoveTowardsAngle(350, 10, 5), 355), 0, 1e-4f);
  // The remaining 4 degrees are less than the step of 10, so the target itself comes back as 2,
  // not as 362.
  EXPECT_FLOAT_EQ(math::MoveTowardsAngle(358, 2, 10), 2);
}

TEST(MathScalar, SmoothDampApproachesWithoutOvershoot) {
  float value = 0, velocity = 0, previous = 0;
  for (int i = 0; i < 150; ++i) {
    // The velocity is updated by each call and must be handed to the next one. 150 steps of 0.02
    // make 3 seconds, ten times the smoothing time.
    value = math::SmoothDamp(value, 10, velocity, 0.3f, 0.02f);
    EXPECT_GE(value, previous);
    EXPECT_LE(value, 10);
    previous = value;
  }
  EXPECT_NEAR(value, 10, 0.01f);

  // The speed cap holds: one second at 2 units/s covers at most 2 units.
  value = 0, velocity = 0;
  for (int i = 0; i < 50; ++i) value = math::SmoothDamp(value, 100, velocity, 0.3f, 0.02f, 2);
  EXPECT_LE(value, 2.0f + 1e-3f);
  // The lower bound rules out a cap that nearly stops the motion.
  EXPECT_GT(value, 1.0f);

  // No time passing changes nothing.
  velocity = 5;
  // The velocity is not zero, so a step that still applied it would show, as would a division by
  // the zero time step.
  EXPECT_FLOAT_EQ(math::SmoothDamp(3, 10, velocity, 0.3f, 0), 3);
}

TEST(MathScalar, SignAndApproximately) {
  EXPECT_EQ(math::Sign(0), 1);
  EXPECT_EQ(math::Sign(2.5f), 1);
  EXPECT_EQ(math::Sign(-0.01f), -1);
  EXPECT_TRUE(math::Approximately(1.0f, 1.0f + 1e-7f));
  // The tolerance grows with the size of the values: 0.05 passes at 100000, while 0.001 is refused
  // at 1.
  EXPECT_TRUE(math::Approximately(100000.0f, 100000.05f));
  EXPECT_FALSE(math::Approximately(1.0f, 1.001f));
  EXPECT_EQ(math::Clamp(7, 0, 5), 5);
  EXPECT_EQ(math::Clamp(-3, 0, 5), 0);
}

TEST(MathScalar, ValuesPrintReadablyInLogLines) {
  EXPECT_EQ(log::Cat("at ", Vector3(1, 2.5f, -3)), "at (1, 2.5, -3)");
  EXPECT_EQ(log::Cat(Vector2(4, 5)), "(4, 5)");
  // Quaternions print as x, y, z, w, so the 1 of identity comes last.
  EXPECT_EQ(log::Cat(math::Identity()), "(0, 0, 0, 1)");
  EXPECT_EQ(log::Cat(Color::Red), "RGBA(1, 0, 0, 1)");
}

TEST(MathColor, LerpClampsAndCompares) {
  EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::Clear, Color::Red, 3), Color::Red);
  EXPECT_EQ(Color(), Color::White);
  EXPECT_FALSE(Color::Black == Color::Clear);
}

}  // namespace
}  // namespace engine
