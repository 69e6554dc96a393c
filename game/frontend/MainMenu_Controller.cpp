/*
 * Blends the orbit rate and the camera's field of view towards targets that depend on whether the
 * button is held, then turns the object around vehicleRoot. Since x carries over between frames,
 * letting go eases back to the idle rate.
 */
#include "game/frontend/MainMenu_Controller.h"

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

IRON_CLASS(MainMenu_Controller) {
  c.Field("vehicleRoot", &MainMenu_Controller::vehicleRoot);
  c.Field("cameraRotateSpeed", &MainMenu_Controller::cameraRotateSpeed);
  c.Field("x", &MainMenu_Controller::x);
}

void MainMenu_Controller::Update() {
  using engine::math::Lerp;
  const float dt = engine::Time::deltaTime();
  engine::Camera* camera = engine::Camera::main();
  float targetFov = 60;
  if (engine::Input::GetMouseButton(0)) {
    const float drag = engine::math::Clamp(engine::Input::GetAxis("Mouse X"), -2.0f, 2.0f);
    // At a cameraRotateSpeed of 5 the drag target is at most 10 either way, against 0.1 when idle.
    x = Lerp(x, drag * cameraRotateSpeed, dt * 5);
    if (camera) camera->fieldOfView = engine::math::Clamp(camera->fieldOfView, 50.0f, 60.0f);
    targetFov = 50;
  } else {
    x = Lerp(x, cameraRotateSpeed * 0.02f, dt * 10);
  }
  // Covers a dt share of the gap: from 60 towards 50 with dt 0.02 gives 59.8.
  if (camera) camera->fieldOfView = Lerp(camera->fieldOfView, targetFov, dt);
  if (engine::Transform* root = vehicleRoot.Get()) transform().RotateAround(root->position(), {0, 1, 0}, x);
}
