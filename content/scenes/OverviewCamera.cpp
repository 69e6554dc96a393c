#include "content/scenes/OverviewCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace content {

IRON_CLASS(OverviewCamera) { c.Field("covered", &OverviewCamera::covered_); }

namespace {
bool CoversScreen(const engine::Camera& c) {
  const bool clears = c.clearFlags == engine::Camera::ClearFlags::Skybox ||
                      c.clearFlags == engine::Camera::ClearFlags::SolidColor;
  return clears && c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.z >= 1 && c.rect.y + c.rect.w >= 1;
}
}  // namespace

void OverviewCamera::LateUpdate() {
  engine::Camera* own = GetComponent<engine::Camera>();
  if (!own) return;
  bool covered = false;
  for (engine::Camera* other : engine::Camera::allCameras())
    if (other != own && other->depth > own->depth && CoversScreen(*other)) covered = true;
  if (covered == covered_) return;
  if (covered) authoredMask_ = own->cullingMask;
  own->cullingMask = covered ? 0 : authoredMask_;
  covered_ = covered;
}

}  // namespace content
