/*
 * Records in LateUpdate whether a higher camera covers this one; an object without a Camera counts
 * as not covered.
 */
#include "content/scenes/OverviewCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace content {

IRON_CLASS(OverviewCamera) { c.Field("covered", &OverviewCamera::covered_); }

void OverviewCamera::LateUpdate() {
  const engine::Camera* own = GetComponent<engine::Camera>();
  covered_ = own && own->coveredByHigherCamera();
}

}  // namespace content
