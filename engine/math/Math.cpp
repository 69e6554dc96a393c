/*
 * Scalar, vector and rotation helpers, plus stream output for the math types. Angles pass through
 * the interface in degrees and become radians just for trigonometry and glm. Wrapping rests on
 * Repeat, which DeltaAngle turns into a shortest signed turn for the angle functions; direction
 * code rests on Normalized, whose zero result marks a missing direction. Nothing is stored between
 * calls: SmoothDamp keeps its speed in the caller's velocity, which has to be handed back on the
 * next step.
 */
#include "engine/math/Math.h"

#include <algorithm>

namespace engine {

Color Color::Lerp(Color from, Color to, float t) {
  t = math::Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace math {

// The ends may be reversed: a=10, b=0, v=4 gives 0.6. Equal ends would divide by zero and give 0
// instead.
float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
  if (!(length > 0)) return 0.0f;
  // Rounding down wraps negatives upward: t=-30 with length 360 becomes 330. The clamp absorbs
  // rounding that lands just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a sawtooth of twice the length: with length 3, t=4 gives 3 - |4 - 3| = 2, already on the
// way back.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// The result is not wrapped: from 350 toward 10 by at most 15 gives 365. Once within reach, the
// target is returned exactly as passed.
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// The closed-form critically damped spring (Game Programming Gems 4, 1.10), as cameras expect.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Without elapsed time the velocity stays as it was, and the division by deltaTime below is
  // never reached.
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float originalTarget = target;
  // Limiting the distance to the target is what limits speed; the spring then chases a nearer
  // target, so the real one is kept for the overshoot test.
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the real target.
  if ((originalTarget - current > 0) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

// The scaled tolerance is about 1 at a million; kEpsilon is the floor for values near zero.
bool Approximately(float a, float b) {
  return std::fabs(a - b) <= std::max(kEpsilon, 1e-6f * std::max(std::fabs(a), std::fabs(b)));
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 diff = target - current;
  float distance = glm::length(diff);
  // The zero test matters when maxDelta is negative, where the division below would otherwise be
  // 0/0.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + diff / distance * maxDelta;
}

Vector3 Normalized(Vector3 v) {
  float length = glm::length(v);
  return length > kEpsilon ? v / length : Vector3(0);
}

// Any unit vector at right angles to the unit vector v.
static Vector3 Perpendicular(Vector3 v) {
  Vector3 axis = glm::cross(v, Vector3(1, 0, 0));
  // The first cross product vanishes when v lies along x, so y serves instead.
  if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(v, Vector3(0, 1, 0));
  return glm::normalize(axis);
}

// Turns the direction and blends the length separately: halfway between lengths 1 and 3 the result
// has length 2. A vector too short to have a direction falls back to a straight blend.
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  float lengthA = glm::length(a), lengthB = glm::length(b);
  if (lengthA <= kEpsilon || lengthB <= kEpsilon) return Lerp(a, b, t);
  Vector3 dirA = a / lengthA, dirB = b / lengthB;
  float cosAngle = Clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
  float length = LerpUnclamped(lengthA, lengthB, t);
  // Nearly parallel directions give a cross product too short for an axis; opposite ones leave the
  // axis open, so any perpendicular will do.
  if (cosAngle > 1.0f - 1e-6f) return Normalized(dirA + (dirB - dirA) * t) * length;
  Vector3 axis = cosAngle < -1.0f + 1e-6f ? Perpendicular(dirA) : glm::normalize(glm::cross(dirA, dirB));
  return glm::angleAxis(std::acos(cosAngle) * t, axis) * dirA * length;
}

float Angle(Vector3 from, Vector3 to) {
  float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  return std::acos(Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
  float lengthSq = glm::dot(normal, normal);
  if (lengthSq < 1e-12f) return v;
  // Dividing by the squared length lets the normal have any length.
  return v - normal * (glm::dot(v, normal) / lengthSq);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
  float lengthSq = glm::dot(v, v);
  if (lengthSq <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(lengthSq));
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 originalTarget = target;
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  // A positive dot product means the step went past the target along the line of travel.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  Vector3 unit = Normalized(axis);
  if (unit == Vector3(0)) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, unit);
}

// Applied right to left: z first, then x, then y, about fixed axes. EulerAngles relies on this
// order.
Quaternion Euler(float x, float y, float z) {
  return glm::angleAxis(y * kDeg2Rad, Vector3(0, 1, 0)) * glm::angleAxis(x * kDeg2Rad, Vector3(1, 0, 0)) *
         glm::angleAxis(z * kDeg2Rad, Vector3(0, 0, 1));
}

static float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  float result = static_cast<float>(wrapped);
  // A tiny negative angle plus 360 can round up to 360 as a float; this keeps the result below
  // 360.
  return result >= 360.0f ? 0.0f : result;
}

Vector3 EulerAngles(Quaternion q) {
  // Matrix of R = Ry * Rx * Rz, worked in double: near x = ±90 the float terms lose too much.
  double w = q.w, x = q.x, y = q.y, z = q.z;
  double n = std::sqrt(w * w + x * x + y * y + z * z);
  if (n == 0) return Vector3(0);
  w /= n, x /= n, y /= n, z /= n;
  double r00 = 1 - 2 * (y * y + z * z), r02 = 2 * (x * z + w * y);
  double r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (x * x + z * z), r12 = 2 * (y * z - w * x);
  double r20 = 2 * (x * z - w * y), r22 = 1 - 2 * (x * x + y * y);
  // This is |cos x|, so x comes out within -90..90 before wrapping; -30 is reported as 330.
  double cosX = std::sqrt(r10 * r10 + r11 * r11);
  double ex = std::atan2(-r12, cosX), ey, ez;
  // Balances float noise in the quaternion (~1e-7) against the error of dropping z at the lock.
  if (cosX > 3e-4) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Gimbal lock: y and z turn about the same axis, so put it all into y.
    ey = std::atan2(-r20, r00);
    ez = 0;
  }
  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(ex * kToDeg), WrapDegrees(ey * kToDeg), WrapDegrees(ez * kToDeg)};
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = Normalized(from), b = Normalized(to);
  if (a == Vector3(0) || b == Vector3(0)) return Identity();
  float cosAngle = glm::dot(a, b);
  if (cosAngle > 1.0f - 1e-6f) return Identity();
  if (cosAngle < -1.0f + 1e-6f) return glm::angleAxis(kPi, Perpendicular(a));
  Vector3 axis = glm::cross(a, b);
  // The unnormalized quaternion already holds the half angle: for a 90 degree turn, w and the axis
  // part are both 1, which is 45 degrees. It shrinks to zero for opposite vectors, hence the half
  // turn above.
  return glm::normalize(Quaternion(1.0f + cosAngle, axis.x, axis.y, axis.z));
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = Normalized(forward);
  if (f == Vector3(0)) return Identity();
  Vector3 right = glm::cross(up, f);
  float rightLength = glm::length(right);
  // With up parallel to forward, or zero, there is no right vector, so up is ignored and z takes
  // the shortest turn.
  if (rightLength < kEpsilon) return FromToRotation(Vector3(0, 0, 1), f);
  right /= rightLength;
  Vector3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping one blends along the shorter way.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(a * (1.0f - t) + b * t);
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return to;
  // A negative limit counts as 0 and stays at from; 90 degrees apart with a limit of 30 gives t =
  // 1/3.
  return Slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

float Angle(Quaternion a, Quaternion b) {
  // atan2 of the relative turn stays precise for small angles, where acos of the dot does not.
  Quaternion d = glm::inverse(a) * b;
  float s = glm::length(Vector3(d.x, d.y, d.z));
  // The absolute value picks the shorter turn, so 270 degrees reads as 90.
  return 2.0f * std::atan2(s, std::fabs(d.w)) * kRad2Deg;
}

// For unit quaternions this accepts turns up to about 0.16 degrees, and q matches -q.
bool SameRotation(Quaternion a, Quaternion b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace math
}  // namespace engine

namespace glm {

// These operators sit in glm so that argument-dependent lookup finds them from any namespace.
std::ostream& operator<<(std::ostream& out, const vec2& v) { return out << "(" << v.x << ", " << v.y << ")"; }

std::ostream& operator<<(std::ostream& out, const vec3& v) {
  return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// Prints w last, although the constructor used above takes it first.
std::ostream& operator<<(std::ostream& out, const quat& q) {
  return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace glm
