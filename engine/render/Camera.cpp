/*
 * Derives view and projection matrices from a camera's transform and lens fields, and uses them to
 * convert between world points and screen pixels. Nothing is cached: each conversion reads the
 * transform, the fields and the current Screen again. Enabling a camera enters it in a shared set,
 * which the lookups and the covered test read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EnabledSet.h"
#include "engine/core/Template.h"
#include "engine/render/DrawList2D.h"

namespace engine {

IRON_CLASS(Camera) {
  c.Field("fieldOfView", &Camera::fieldOfView);
  c.Field("nearClipPlane", &Camera::nearClipPlane);
  c.Field("farClipPlane", &Camera::farClipPlane);
  c.Field("depth", &Camera::depth);
  c.Field("orthographic", &Camera::orthographic);
  c.Field("orthographicSize", &Camera::orthographicSize);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Our cameras look along +z; OpenGL's along -z, so the view mirrors z. Scale is left out.
  const Transform& t = transform();
  glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // A point 5 m ahead has z = 5 after the inverse and -5 after the mirror, so WorldToScreenPoint
  // negates view.z to get the distance back.
  return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspectRatio, float farPlane) const {
  // A perspective projection needs a near plane above zero.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farPlane > 0 ? farPlane : farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * aspectRatio;
    return glm::ortho(-w, w, -h, h, n, f);
  }
  // The clamp keeps tan(fov / 2) away from zero at 0 degrees and from blowing up at 180.
  return glm::perspective(math::Clamp(fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad, aspectRatio, n, f);
}

float Camera::aspect() const {
  const Screen& s = Screen::Current();
  // Half the width of a 1280 x 720 screen gives 640 / 720, about 0.89; a zero height gives 1.
  float w = static_cast<float>(s.width) * rect.z, h = static_cast<float>(s.height) * rect.w;
  return h > 0 ? w / h : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Screen& s = Screen::Current();
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
  Vector4 clip = ProjectionMatrix(aspect()) * view;
  // In a perspective view clip.w is zero on the plane through the eye; such a point lands in the
  // middle of the rect.
  Vector2 ndc = std::fabs(clip.w) > 1e-9f ? Vector2(clip.x, clip.y) / clip.w : Vector2(0);
  float x = (rect.x + rect.z * (ndc.x * 0.5f + 0.5f)) * static_cast<float>(s.width);
  float y = (rect.y + rect.w * (ndc.y * 0.5f + 0.5f)) * static_cast<float>(s.height);
  return {x, y, -view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Screen& s = Screen::Current();
  float nx = ((screen.x / std::max(1, s.width)) - rect.x) / rect.z * 2 - 1;
  float ny = ((screen.y / std::max(1, s.height)) - rect.y) / rect.w * 2 - 1;
  glm::mat4 inv = glm::inverse(ProjectionMatrix(aspect()) * worldToCameraMatrix());
  // Two points on the pixel's ray, then the one at the asked distance along the view axis.
  Vector4 a = inv * Vector4(nx, ny, -1, 1), b = inv * Vector4(nx, ny, 1, 1);
  Vector3 pa = Vector3(a) / a.w, pb = Vector3(b) / b.w;
  Vector3 fwd = transform().forward();
  Vector3 origin = transform().position();
  float da = glm::dot(pa - origin, fwd), db = glm::dot(pb - origin, fwd);
  // Distances along the view run linearly from pa to pb, so t = 0 gives the near plane and t = 1
  // the far one; a depth outside them extrapolates.
  float t = std::fabs(db - da) > 1e-9f ? (screen.z - da) / (db - da) : 0;
  return pa + (pb - pa) * t;
}

void Camera::OnEnable() { EnabledSet<Camera>::Add(*this); }
void Camera::OnDisable() { EnabledSet<Camera>::Remove(*this); }

Camera* Camera::main() {
  for (Camera* c : EnabledSet<Camera>::InHierarchyOrder())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return EnabledSet<Camera>::InHierarchyOrder(); }

namespace {
bool ClearsWholeScreen(const Camera& c) {
  const bool clears = c.clearFlags == Camera::ClearFlags::Skybox || c.clearFlags == Camera::ClearFlags::SolidColor;
  return clears && c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.z >= 1 && c.rect.y + c.rect.w >= 1;
}
}  // namespace

bool Camera::coveredByHigherCamera() const {
  bool covered = false;
  EnabledSet<Camera>::ForEach([&](Camera& other) {
    // Only a strictly higher depth counts, so two cameras of equal depth never cover each other.
    if (&other != this && other.depth > depth && !other.destroyPendingInHierarchy() && ClearsWholeScreen(other))
      covered = true;
  });
  return covered;
}

}  // namespace engine
