#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/audio/AudioListener.h"
#include "content/scenes/Scenes.h"

namespace content {

void BuildCameraAndLight() {
  using namespace engine;
  GameObject& cam = GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 3, -10});
  cam.AddComponent<Camera>();
  cam.AddComponent<AudioListener>();
  GameObject& sun = GameObject::Create("Directional Light");
  sun.transform().SetRotation(math::Euler(50, -30, 0));
  sun.AddComponent<Light>();
}

}  // namespace content
