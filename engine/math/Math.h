// Vectors, rotations, colours and the scalar helpers the game uses. Axes: x right, y up, z forward;
// a positive rotation about y turns clockwise seen from above. Every angle is in degrees.
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <ostream>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1)
      : r(red), g(green), b(blue), a(alpha) {}

  bool operator==(const Color&) const = default;

  // Component-wise blend; t is clamped to 0..1.
  static Color Lerp(Color from, Color to, float t);

  static const Color White, Black, Red, Green, Blue, Yellow, Cyan, Magenta, Gray, Clear;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Red{1, 0, 0, 1};
inline constexpr Color Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1};
inline constexpr Color Color::Yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color Color::Cyan{0, 1, 1, 1};
inline constexpr Color Color::Magenta{1, 0, 1, 1};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

std::ostream& operator<<(std::ostream& out, const Color& c);

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Below this a length counts as zero, and the absolute tolerance of Approximately.
constexpr float kEpsilon = 1e-5f;

// ---- scalars
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float v);
// Wraps t into [0, length); negative t wraps from the top.
float Repeat(float t, float length);
// Goes 0 -> length -> 0 as t grows.
float PingPong(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Critically damped follow; velocity is carried between calls by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// Equal within kEpsilon, or within a millionth of the larger value for big ones.
bool Approximately(float a, float b);

// ---- vectors
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
// Turns the direction along the arc and blends the length linearly; t clamped.
Vector3 Slerp(Vector3 a, Vector3 b, float t);
inline float Magnitude(Vector3 v) { return glm::length(v); }
inline float Distance(Vector3 a, Vector3 b) { return glm::length(b - a); }
// A (near) zero vector stays zero instead of turning into NaN.
Vector3 Normalized(Vector3 v);
// Unsigned angle in degrees, 0..180; 0 if either vector is zero.
float Angle(Vector3 from, Vector3 to);
// Angle with the sign of the turn about axis: AngleAxis(SignedAngle(f, t, axis), axis) turns f toward t.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = INFINITY);

// ---- quaternions
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
Quaternion AngleAxis(float degrees, Vector3 axis);
// Turns about z first, then x, then y (q = qy * qx * qz).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// Inverse of Euler; x comes back in [0, 90] or [270, 360), every component in [0, 360).
Vector3 EulerAngles(Quaternion q);
// Local +z onto forward, local +y toward up. Zero forward gives identity; an up parallel to (or
// missing from) forward falls back to the shortest turn from +z.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));
// Shortest turn taking from's direction onto to's; opposite vectors turn half a circle.
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
// Normalised blend, short way, t clamped.
Quaternion Lerp(Quaternion a, Quaternion b, float t);
// Steps at most maxDegrees from `from` toward `to`, never past it.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// Degrees between two rotations, 0..180.
float Angle(Quaternion a, Quaternion b);
bool SameRotation(Quaternion a, Quaternion b);
inline Quaternion Inverse(Quaternion q) { return glm::inverse(q); }
inline Vector3 Rotate(Quaternion q, Vector3 v) { return q * v; }

}  // namespace math
}  // namespace engine

// In glm's namespace so that argument lookup finds them from inside templates such as log::Cat.
namespace glm {
std::ostream& operator<<(std::ostream& out, const vec2& v);
std::ostream& operator<<(std::ostream& out, const vec3& v);
std::ostream& operator<<(std::ostream& out, const quat& q);
}  // namespace glm
