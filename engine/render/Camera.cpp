#include "engine/render/Camera.h"

#include "engine/core/Template.h"

namespace engine {

IRON_CLASS(Camera) {
  c.Field("fieldOfView", &Camera::fieldOfView);
  c.Field("nearClipPlane", &Camera::nearClipPlane);
  c.Field("farClipPlane", &Camera::farClipPlane);
  c.Field("depth", &Camera::depth);
}

Camera* Camera::main() {
  Camera* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!o.CompareTag("MainCamera")) return true;
    for (Camera* c : o.GetComponents<Camera>())
      if (c->enabled()) {
        found = c;
        return false;
      }
    return true;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  ForEachObject([&](GameObject& o) {
    for (Camera* c : o.GetComponents<Camera>())
      if (c->enabled()) out.push_back(c);
    return true;
  });
  return out;
}

}  // namespace engine
