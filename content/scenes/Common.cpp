/*
 * Supplies what scenes share: a tagged camera with the audio listener, a shadow-casting sun, and
 * one ad manager carried across scene loads.
 */
#include "content/scenes/SaveNoticeUi.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/ads/ADManager.h"

namespace content {

engine::GameObject& BuildCameraAndLight(engine::Vector3 position, engine::Vector3 target) {
  using namespace engine;
  EnsureSaveNotice();
  GameObject& cam = GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition(position);
  // The position must be set first, since the direction to the target is worked out from it.
  cam.transform().LookAt(target);
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 55;
  camera.farClipPlane = 700;
  cam.AddComponent<AudioListener>();
  GameObject& sun = GameObject::Create("Directional Light");
  // Pitches the light 50 degrees downwards and turns it 35 degrees towards -x.
  sun.transform().SetRotation(math::Euler(50, -35, 0));
  auto& light = sun.AddComponent<Light>();
  light.type = Light::Type::Directional;
  light.color = {1, 0.95f, 0.86f, 1};
  light.intensity = 1.05f;
  light.shadows = true;
  return cam;
}

void EnsureAdManager() {
  EnsureSaveNotice();
  // The manager survives scene loads, so a later scene finds the existing instance and doesn't
  // create a second.
  if (ADManager::instance) return;
  engine::GameObject& ads = engine::GameObject::Create("ADManager");
  ConfigureAdManager(ads);
  engine::DontDestroyOnLoad(ads);
}

}  // namespace content
