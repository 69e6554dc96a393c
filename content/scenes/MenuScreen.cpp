/*
 * Builds a simple menu screen from a title, a line of text and a list of buttons. BuildMenuScreen
 * resets the time scale, sets up camera and showroom, then lays out the canvas. Each button
 * carries its own SceneButton, while all of them share one audio source and one click sound. A
 * click runs Load with the build index stored in the binding; the robot turns by an animation
 * clip, with no code running for it here.
 */
#include "content/scenes/MenuScreen.h"

#include <memory>

#include "content/models/Materials.h"
#include "content/models/Models.h"
#include "content/scenes/SceneButton.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Component.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace content {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

void Showroom() {
  Palette palette(0);
  GameObject& floor = engine::Primitives::CreateObject(PrimitiveType::Plane, "Floor",
                                                       Lit({0.8f, 0.8f, 0.78f}, "ground", {30, 30}));
  floor.transform().SetLocalScale({12, 1, 12});
  floor.GetComponent<engine::MeshRenderer>()->castShadows = false;

  GameObject& platform =
      engine::Primitives::CreateObject(PrimitiveType::Cylinder, "Platform", palette.darkMetal);
  platform.transform().SetPosition({0, 0.1f, 0});
  platform.transform().SetLocalScale({4.2f, 0.1f, 4.2f});
  GameObject& rim = engine::Primitives::CreateObject(PrimitiveType::Cylinder, "PlatformRim", palette.visor);
  rim.transform().SetPosition({0, 0.05f, 0});
  rim.transform().SetLocalScale({4.4f, 0.05f, 4.4f});

  GameObject& turntable = GameObject::Create("Turntable");
  turntable.transform().SetPosition({0, 0.2f, 0});
  GameObject& robot = GameObject::Create("ShowroomRobot", &turntable.transform());
  BuildRobotBody(robot.transform(), palette);
  auto spin = std::make_shared<engine::AnimationClip>("TurntableSpin", 16, true);
  // Five keys, 4 seconds apart, at 200, 290, 380, 470 and 560 degrees. The last is a full turn
  // after the first, so the clip can start over without a jump. The path has to match the name of
  // the robot object below the turntable.
  for (int k = 0; k <= 4; ++k) spin->AddEulerRotation("ShowroomRobot", 4.0f * k, {0, 90.0f * k + 200, 0});
  auto& anim = turntable.AddComponent<engine::Animation>();
  // Read the name before the move below, which leaves spin empty.
  anim.clip = spin->name;
  anim.AddClip(std::move(spin));

  for (int i = 0; i < 7; ++i) {
    // Multiplying by 5 modulo 7 shuffles the steps without repeating one: 18, 63, 45, 27, 72, 54,
    // 36.
    const float height = 18.0f + 9.0f * static_cast<float>((i * 5) % 7);
    GameObject& tower =
        engine::Primitives::CreateObject(PrimitiveType::Box, "Tower", palette.Facade(14, height, i % 4));
    // The box is centred on its position, so half the height sets its foot on the ground.
    tower.transform().SetPosition({-54.0f + 18.0f * i, height / 2, 45.0f + 6.0f * static_cast<float>(i % 2)});
    tower.transform().SetLocalScale({14, height, 14});
  }
}

}  // namespace

void BuildMenuScreen(const char* title, const char* line, std::initializer_list<MenuButton> buttons) {
  // Menu screens put the game back to normal speed when they open (the results dialogs leave a
  // level at time scale 0); until their own components do it, the screen does as it loads.
  engine::Time::SetTimeScale(1);

  BuildCameraAndLight({1.9f, 2.3f, -5.6f}, {0.7f, 1.35f, 0});
  Showroom();

  GameObject& canvas = ui::MakeCanvas("Canvas");
  auto& audio = canvas.AddComponent<engine::AudioSource>();
  audio.playOnAwake = false;
  engine::Image& band = ui::Panel("TitleBand", canvas, {{0, 1}, {0, -40}, {620, 150}}, ui::kPanel);
  band.raycastTarget = false;
  ui::Label("Title", band.gameObject(), {{0, 1}, {40, -14}, {560, 80}}, title, 60, ui::kAccent,
            engine::TextAnchor::MiddleLeft, true);
  ui::Label("Line", band.gameObject(), {{0, 0}, {42, 14}, {560, 40}}, line, 22, ui::kWhite,
            engine::TextAnchor::MiddleLeft);

  const engine::AudioClipPtr click = engine::AudioClips::Get(engine::sounds::kClick);
  // Buttons stack upwards from the bottom left corner, so the first in the list is the lowest.
  // Three of them stand at 60, 156 and 252, with gaps of 20 between their 76 high boxes.
  float y = 60;
  for (const MenuButton& b : buttons) {
    engine::Button& button =
        ui::MakeButton(b.name, canvas, {{0, 0}, {60, y}, {300, 76}}, b.caption, b.color, 30);
    auto& handler = button.gameObject().AddComponent<SceneButton>();
    handler.audioSource = &audio;
    handler.clickSound = click;
    button.onClick.AddBinding(engine::Ref<engine::Component>(&handler), "Load", engine::OpArg(b.scene));
    y += 96;
  }
}

}  // namespace content
