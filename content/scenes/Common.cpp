#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "content/scenes/Scenes.h"

namespace content {

void BuildCameraAndLight() {
  using namespace engine;
  GameObject& cam = GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 3, -10});
  GameObject& sun = GameObject::Create("Directional Light");
  sun.transform().SetRotation(math::Euler(50, -30, 0));
}

}  // namespace content
