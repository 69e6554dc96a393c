#include "content/scenes/GameplayCinematics.h"

#include <array>
#include <memory>
#include <string>

#include "content/ui/Widgets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/cinematics/CUT_SCENES2.h"
#include "game/cinematics/SmoothFollow.h"
#include "game/cinematics/Start_game.h"
#include "game/cinematics/startmission.h"
#include "game/level/OffOnObjs.h"
#include "game/level/cutit.h"
#include "game/util/SceneUtilities.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopRight{1, 1};

// One shot: a camera that moves from `from` to `to` over the shot, looking from `lookFrom` to
// `lookTo`, with a caption of its own.
struct Shot {
  Vector3 from, to, lookFrom, lookTo;
  const char* caption;
};

GameObject& BuildShot(int number, const Shot& s, float seconds, GameObject& cutscene) {
  const std::string name = "Shot" + std::to_string(number);
  GameObject& shot = GameObject::Create(name, &cutscene.transform());
  auto& camera = shot.AddComponent<engine::Camera>();
  camera.fieldOfView = 50;
  camera.farClipPlane = 700;
  camera.depth = 2;  // over the forms' cameras while the cut scene is on
  auto clip = std::make_shared<engine::AnimationClip>(name + "Move", seconds, false);
  clip->AddPosition("", 0, s.from);
  clip->AddPosition("", seconds, s.to);
  clip->AddRotation("", 0, engine::math::LookRotation(s.lookFrom - s.from));
  clip->AddRotation("", seconds, engine::math::LookRotation(s.lookTo - s.to));
  shot.transform().SetLocalPosition(s.from);
  shot.transform().SetLocalRotation(engine::math::LookRotation(s.lookFrom - s.from));
  auto& anim = shot.AddComponent<engine::Animation>();
  anim.clip = clip->name;
  anim.AddClip(std::move(clip));

  GameObject& canvas = ui::MakeCanvas(name + "Canvas", &shot.transform(), 10);
  ui::Label("Caption", canvas, {kBottom, {0, 24}, {1100, 40}}, s.caption, 26, {1, 1, 1, 0.92f});
  shot.SetActive(number == 1);
  return shot;
}

}  // namespace

GameObject& BuildOpeningCutscene(Vector3 robotStart, engine::Button*& skip) {
  GameObject& cutscene = GameObject::Create("Cutscene");
  cutscene.SetActive(false);
  // skippp, which the last shot calls, deactivates this object, so skipping stops the shots too.
  CUT_SCENES2& shots = cutscene.AddComponent<CUT_SCENES2>();
  cutscene.AddComponent<cutit>();

  const Vector3 r = robotStart;
  const Vector3 up{0, 2, 0};
  const std::array<Shot, 6> plan{{
      {{-150, 70, -300}, {-90, 62, -290}, {0, 0, -40}, {0, 0, -60}, "The harbour district, 06:40."},
      {{120, 55, -235}, {80, 40, -215}, {0, 5, -100}, {0, 2, -110}, "Droids have landed on the waterfront."},
      {r + Vector3(-40, 18, -30), r + Vector3(-10, 14, -40), r + up, r + up,
       "Their guns are turned on the city."},
      {r + Vector3(30, 10, 30), r + Vector3(-30, 10, 30), r + up, r + up, "One machine can stop them."},
      {r + Vector3(6, 1.5f, 8), r + Vector3(3, 4, 6), r + Vector3(0, 2.5f, 0), r + Vector3(0, 2.5f, 0),
       "Ironshift, online."},
      {r + Vector3(0, 8, -16), r + Vector3(0, 6, -10), r + up, r + up, "Stop them."},
  }};
  GameObject* built[6];
  for (size_t i = 0; i < plan.size(); ++i)
    built[i] = &BuildShot(static_cast<int>(i + 1), plan[i], CUT_SCENES2::kShotSeconds[i], cutscene);
  shots.scene1 = built[0];
  shots.scene2 = built[1];
  shots.scene3 = built[2];
  shots.scene4 = built[3];
  shots.scene5 = built[4];
  shots.scene6 = built[5];

  GameObject& canvas = ui::MakeCanvas("CutsceneCanvas", &cutscene.transform(), 10);
  const engine::Color bar{0, 0, 0, 1};
  ui::Panel("BarTop", canvas, {kTop, {0, 0}, {4000, 86}}, bar);
  ui::Panel("BarBottom", canvas, {kBottom, {0, 0}, {4000, 86}}, bar);
  skip = &ui::MakeButton("SkipButton", canvas, {kTopRight, {-24, -14}, {150, 58}}, "SKIP", ui::kGrey, 22);
  return cutscene;
}

void BuildBriefingAndIntro(GameObject& mainCamera, const Hud& hud, GameObject& robot, GameObject& car,
                           GameObject& bike) {
  // The follow is off until the intro hands the camera over.
  SmoothFollow& follow = mainCamera.AddComponent<SmoothFollow>();
  follow.SetEnabled(false);
  follow.playercam = &robot;
  follow.playercam1 = &car;
  follow.truck_camrotation = &bike;
  if (GameObject* shared = hud.sharedControls.Get()) {
    if (engine::Transform* view = shared->transform().Find("ViewButton")) {
      if (auto* button = view->gameObject().GetComponent<engine::Button>())
        button->onClick.AddBinding(Ref<engine::Component>(&follow), "player_cams1");
    }
  }

  // The briefing: over the HUD and the opening cut scene, until its start button.
  GameObject& canvas = ui::MakeCanvas("BriefingCanvas", nullptr, 20);
  GameObject& dialog = ui::Group("MissionBriefing", canvas, false);
  ui::Fill(ui::Panel("Dim", dialog, {}, ui::kDim).gameObject());
  engine::Image& card = ui::Panel("Card", dialog, {kCentre, {0, 0}, {760, 420}}, {0.05f, 0.07f, 0.1f, 0.95f});
  GameObject& c = card.gameObject();
  ui::Panel("Stripe", c, {kTop, {0, 0}, {760, 6}}, ui::kAccent).raycastTarget = false;
  ui::Label("Title", c, {kTop, {0, -30}, {700, 56}}, "MISSION BRIEFING", 40, ui::kAccent,
            engine::TextAnchor::MiddleCenter, true);
  engine::Text& story = ui::Label("Statement", c, {kCentre, {0, 16}, {680, 200}},
                                  "The last of the terrorist army is in the city. End this war, commander.",
                                  25, {0.88f, 0.9f, 0.94f, 1});
  engine::Button& start =
      ui::MakeButton("StartButton", c, {kBottom, {0, 30}, {220, 70}}, "START", ui::kGreen);

  GameObject& briefing = GameObject::Create("StartMission");
  auto& source = briefing.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  startmission& mission = briefing.AddComponent<startmission>();
  mission.missionDialoge = &dialog;
  mission.statementtxt = &story;
  mission.btnsound = engine::AudioClips::Get(engine::sounds::kClick);
  start.onClick.AddBinding(Ref<engine::Component>(&mission), "StartMission");

  // "GO!" flashes for half a second as the briefing closes.
  GameObject& go = ui::Group("GoFlash", canvas, false);
  ui::Label("Go", go, {kCentre, {0, 60}, {400, 120}}, "GO!", 96, ui::kAccent,
            engine::TextAnchor::MiddleCenter, true);
  go.AddComponent<DestroyAfterTime>();
  auto& flash = dialog.AddComponent<OffOnObjs>();
  flash.objs = {&go};
  flash.enableWithObject = false;

  // The intro's stop control never shows for a frame: the hand-over hides it in the first one.
  GameObject& intro = GameObject::Create("StartGame");
  Start_game& handOver = intro.AddComponent<Start_game>();
  engine::Button& stop = ui::MakeButton("AnimationStopButton", canvas, {kTopRight, {-24, -14}, {150, 58}},
                                        "SKIP", ui::kGrey, 22);
  stop.onClick.AddBinding(Ref<engine::Component>(&handOver), "stopstartanim");
  handOver.animationstopbt = &stop.gameObject();
  handOver.maincam = &robot;
  handOver.dialogmission = hud.dialogMission;
  if (GameObject* statement = hud.dialogMission.Get()) {
    if (engine::Transform* line = statement->transform().Find("MissionText"))
      handOver.statementtxt = line->gameObject().GetComponent<engine::Text>();
  }
}

}  // namespace content
