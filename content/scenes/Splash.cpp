/*
 * Builds the start-up scene from code: a robot among towers, the title and start button on one
 * canvas, and a consent card in a group of its own. Clicks reach two components through bindings
 * that look up an operation by its text name: SplashController on the canvas serves the start
 * button, LoadSplash on the card serves the card's two buttons. Each component is added before the
 * buttons that bind to it, because a binding needs a reference to its target.
 */
#include <memory>

#include "content/models/Materials.h"
#include "content/models/Models.h"
#include "content/scenes/FrontEndSettings.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/frontend/LoadSplash.h"
#include "game/frontend/SplashController.h"

namespace content {

using engine::GameObject;
using engine::PrimitiveType;

namespace {

// The robot on its pad at dusk, seen from low down, behind the title.
void SplashBackdrop() {
  Palette palette(0);
  GameObject& floor =
      engine::Primitives::CreateObject(PrimitiveType::Plane, "Floor", Lit({0.32f, 0.34f, 0.38f}, "asphalt", {20, 20}));
  floor.transform().SetLocalScale({10, 1, 10});
  floor.GetComponent<engine::MeshRenderer>()->castShadows = false;
  GameObject& robot = GameObject::Create("SplashRobot");
  robot.transform().SetPosition({1.6f, 0, 0});
  robot.transform().SetRotation(engine::math::Euler(0, 200, 0));
  BuildRobotBody(robot.transform(), palette);
  for (int i = 0; i < 6; ++i) {
    // Multiplying by 3 and wrapping at 5 mixes the skyline without a random source: the six
    // heights come out as 22, 46, 30, 54, 38 and 22, the same on each launch.
    const float height = 22.0f + 8.0f * static_cast<float>((i * 3) % 5);
    GameObject& tower =
        engine::Primitives::CreateObject(PrimitiveType::Box, "Tower", palette.Facade(14, height, i % 4));
    // Half the height lifts the centred box so that its base rests on the floor. Steps of 17
    // between towers 14 wide leave gaps of 3, and odd towers stand 5 further back.
    tower.transform().SetPosition({-40.0f + 17.0f * i, height / 2, 40.0f + 5.0f * static_cast<float>(i % 2)});
    tower.transform().SetLocalScale({14, height, 14});
  }
}

}  // namespace

void BuildSplash() {
  // The ad manager starts with the game and stays for the whole run.
  EnsureAdManager();
  BuildCameraAndLight({-1.2f, 1.4f, -5.2f}, {0.8f, 2.0f, 0});
  SplashBackdrop();

  GameObject& canvas = ui::MakeCanvas("Canvas");
  GameObject& title = ui::Group("Title", canvas);
  ui::Title("Name", title, {{0, 0.5f}, {70, 120}, {700, 110}}, "IRONSHIFT", 96, ui::kAccent,
            engine::TextAnchor::MiddleLeft);
  ui::Label("Tagline", title, {{0, 0.5f}, {74, 40}, {700, 44}}, "Robot. Car. Bike. One city to save.", 28,
            ui::kWhite, engine::TextAnchor::MiddleLeft);
  ui::Label("Loading", title, {{0, 0}, {74, 150}, {500, 36}}, "Starting up...", 22, {0.8f, 0.84f, 0.9f, 1},
            engine::TextAnchor::MiddleLeft);
  auto& splash = canvas.AddComponent<SplashController>();
  engine::Button& start = ui::MakeButton("StartButton", canvas, {{0, 0}, {70, 60}, {320, 80}}, "TAP TO START",
                                         ui::kGreen, 30);
  // The operation is found by this text, so renaming it in the component means changing it here
  // too; the compiler cannot catch a mismatch.
  start.onClick.AddBinding(engine::Ref<engine::Component>(&splash), "accept");

  // First launch only: what the game keeps and shows, and the way on.
  GameObject& consent = ui::Group("Consent", canvas);
  // Reaches 2000 units from the centre each way, far past the 760 by 480 card.
  ui::Panel("Dim", consent, {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, ui::kDim);
  engine::Image& card = ui::RoundPanel("Card", consent, {{0.5f, 0.5f}, {0, 0}, {760, 480}}, ui::kPanel);
  GameObject& c = card.gameObject();
  engine::Image& band = ui::Panel("Band", c, {{0.5f, 1}, {0, 0}, {760, 10}}, ui::kAccent);
  // The strip is decoration, so it must not take pointer hits.
  band.raycastTarget = false;
  band.cornerRadius = 5;
  ui::Title("Heading", c, {{0.5f, 1}, {0, -30}, {680, 56}}, "Before you play", 40, ui::kAccent);
  engine::Text& body = ui::Label(
      "Body", c, {{0.5f, 0.5f}, {0, 30}, {660, 200}},
      "Ironshift keeps your progress on this device and shows adverts between screens to stay free. "
      "Read how in our privacy policy.",
      26, ui::kWhite, engine::TextAnchor::MiddleCenter);
  body.wrap = true;
  auto& load = c.AddComponent<LoadSplash>();
  // Holds the whole group and not just the card, so hiding it takes the dim away as well.
  load.consent = &consent;
  load.privacyUrl = settings::kPrivacyPage;
  engine::Button& privacy =
      ui::MakeButton("PrivacyButton", c, {{0, 0}, {40, 40}, {320, 76}}, "PRIVACY POLICY", ui::kGrey, 24);
  privacy.onClick.AddBinding(engine::Ref<engine::Component>(&load), "PrivacyPolicy");
  engine::Button& accept = ui::MakeButton("AcceptButton", c, {{1, 0}, {-40, 40}, {300, 76}}, "ACCEPT", ui::kGreen, 30);
  accept.onClick.AddBinding(engine::Ref<engine::Component>(&load), "MainMenu");
}

}  // namespace content
