#include "content/scenes/GameplayCinematics.h"

#include <array>
#include <memory>
#include <string>

#include "content/models/Models.h"
#include "content/scenes/ClosingStage.h"
#include "content/ui/HudMessage.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/cinematics/CUT_SCENES1.h"
#include "game/cinematics/CUT_SCENES2.h"
#include "game/cinematics/RandomFinalAnim.h"
#include "game/cinematics/SmoothFollow.h"
#include "packages/freelook/CameraClearance.h"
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

constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kBottomLeft{0, 0};

// The closing shots share the 4.5 s between the victory banner and the results panel; the last
// one stays on behind the panel.
constexpr float kClosingShotSeconds[3] = {1.5f, 1.5f, 3};

// One shot: a camera that moves from `from` to `to` over the shot, looking from `lookFrom` to
// `lookTo`, with a caption of its own.
struct Shot {
  Vector3 from, to, lookFrom, lookTo;
  const char* caption;
};

// A shot's camera under `parent`, moving and turning over `seconds` as `s` says, drawn over the
// cameras below `depth`; `caption` may be empty.
GameObject& BuildCamera(const std::string& name, const Shot& s, float seconds, GameObject& parent, float depth) {
  GameObject& shot = GameObject::Create(name, &parent.transform());
  auto& camera = shot.AddComponent<engine::Camera>();
  camera.fieldOfView = 50;
  camera.farClipPlane = 700;
  camera.depth = depth;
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
  // Out of the buildings it flies past: pulled in towards what it looks at.
  GameObject& focus = GameObject::Create(name + "Focus", &parent.transform());
  focus.transform().SetLocalPosition(s.lookTo);
  shot.AddComponent<packages::freelook::CameraClearance>().focus = &focus.transform();
  if (s.caption && *s.caption) {
    GameObject& canvas = ui::MakeCanvas(name + "Canvas", &shot.transform(), 10);
    ui::Label("Caption", canvas, {kBottom, {0, 24}, {1100, 40}}, s.caption, 26, {1, 1, 1, 0.92f});
  }
  return shot;
}

GameObject& BuildShot(int number, const Shot& s, float seconds, GameObject& cutscene) {
  GameObject& shot = BuildCamera("Shot" + std::to_string(number), s, seconds, cutscene, 2);
  shot.SetActive(number == 1);
  return shot;
}

// ---- the closing shots: the robot posing where the level ended, and the cameras round it

// One variant of a closing pose: the arms (about the shoulders), the whole body (about the feet)
// and the upper body, keyed over the clip. The arms hang at 0; z turns them out sideways.
struct PoseKey {
  float t;
  Vector3 armL, armR, body, upper;
};

engine::AnimationClipPtr PoseClip(const std::string& name, float seconds, bool loop,
                                  std::initializer_list<PoseKey> keys) {
  auto clip = std::make_shared<engine::AnimationClip>(name, seconds, loop);
  for (const PoseKey& k : keys) {
    clip->AddEulerRotation("Model/Upper/ArmL", k.t, k.armL);
    clip->AddEulerRotation("Model/Upper/ArmR", k.t, k.armR);
    clip->AddEulerRotation("Model", k.t, k.body);
    clip->AddEulerRotation("Model/Upper", k.t, k.upper);
  }
  return clip;
}

// Waits in "Ready" until the closing shots pick a variant through the integer "Index".
engine::AnimatorControllerPtr PoseMachine(const std::string& stem,
                                          const std::array<engine::AnimationClipPtr, 4>& variants) {
  auto m = std::make_shared<engine::AnimatorController>();
  m->AddParameter("Index", engine::AnimParamType::Int, -1);
  m->AddState("Ready", PoseClip(stem + "Ready", 1, true, {{0, {}, {}, {}, {}}}));
  for (int i = 0; i < 4; ++i) {
    const std::string state = stem + std::to_string(i);
    m->AddState(state, variants[static_cast<size_t>(i)]);
    m->AddTransition("Ready", state).WhenInt("Index", engine::AnimCompare::Equals, i).Over(0.25f);
  }
  return m;
}

// Sparks bursting over the stage, twice; the effect removes itself once spent.
void Fireworks(GameObject& stage) {
  GameObject& fx = GameObject::Create("Fireworks", &stage.transform());
  const engine::Color colours[] = {{1, 0.7f, 0.2f, 1}, {0.4f, 0.8f, 1, 1}, {1, 0.35f, 0.5f, 1}};
  for (int i = 0; i < 3; ++i) {
    GameObject& e = GameObject::Create("Burst" + std::to_string(i + 1), &fx.transform());
    e.transform().SetLocalPosition({-3.0f + 3.0f * static_cast<float>(i), 7.5f + static_cast<float>(i % 2), 3});
    e.transform().SetLocalEulerAngles({-90, 0, 0});
    auto& ps = e.AddComponent<engine::ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 1.6f;
    ps.main.startLifetime = 1.1f;
    ps.main.startSpeed = 7;
    ps.main.startSpeedSpread = 0.3f;
    ps.main.startSize = 0.35f;
    ps.main.startColor = colours[i];
    ps.main.gravityModifier = 0.4f;
    ps.main.maxParticles = 160;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0.1f + 0.3f * static_cast<float>(i), 60}, {1.0f + 0.2f * static_cast<float>(i), 60}};
    ps.shape.angle = 180;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.start = engine::Color::White;
    ps.colorOverLifetime.end = {1, 1, 1, 0};
    ps.randomSeed = static_cast<uint32_t>(31 + i);
  }
  fx.AddComponent<DestroyDelay>().delay = 3.5f;
}

// A stage: the posing robot in the player's skin, its four variants, and three shots round it
// that CUT_SCENES1 plays in turn (the last one stays until the results panel).
GameObject& BuildStage(const char* name, const Palette& palette, const std::string& stem,
                       const std::array<engine::AnimationClipPtr, 4>& variants, const std::array<Shot, 3>& shots) {
  GameObject& stage = GameObject::Create(name);
  GameObject& figure = GameObject::Create(stem + "Robot", &stage.transform());
  BuildRobotBody(figure.transform(), palette);
  auto& animator = figure.AddComponent<engine::Animator>();
  animator.SetController(PoseMachine(stem, variants));
  figure.AddComponent<RandomFinalAnim>().anim = &animator;

  auto& cut = stage.AddComponent<CUT_SCENES1>();
  for (size_t i = 0; i < shots.size(); ++i) {
    GameObject& cam = BuildCamera(stem + "Shot" + std::to_string(i + 1), shots[i], kClosingShotSeconds[i], stage, 3);
    cam.SetActive(false);  // CUT_SCENES1 switches each on in turn
    cut.cameras.emplace_back(&cam);
    cut.time.push_back(kClosingShotSeconds[i]);
  }
  stage.SetActive(false);
  return stage;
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
  // On the bottom bar where the stick is when it shows: the top corners belong to the banners
  // that stay up for the whole run, and the robot's buttons stay in the bottom-right one.
  skip = &ui::MakeButton("SkipButton", canvas, {kBottomLeft, {24, 14}, {150, 58}}, "SKIP", ui::kGrey, 22);
  return cutscene;
}

void BuildBriefingAndIntro(GameObject& mainCamera, const Hud& hud, GameObject& robot, GameObject& car,
                           GameObject& bike) {
  // The follow is off until the intro hands the camera over.
  SmoothFollow& follow = mainCamera.AddComponent<SmoothFollow>();
  follow.SetEnabled(false);
  mainCamera.AddComponent<packages::freelook::CameraClearance>();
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
  ScaleLikeHud(canvas);  // its GO! lands where the HUD leaves room
  GameObject& dialog = ui::Group("MissionBriefing", canvas, false);
  ui::Fill(ui::Panel("Dim", dialog, {}, ui::kDim).gameObject());
  engine::Image& card = ui::RoundPanel("Card", dialog, {kCentre, {0, 0}, {760, 420}}, {0.05f, 0.07f, 0.1f, 0.95f});
  GameObject& c = card.gameObject();
  engine::Image& stripe = ui::Panel("Stripe", c, {kTop, {0, 0}, {760, 6}}, ui::kAccent);
  stripe.raycastTarget = false;
  stripe.cornerRadius = 3;
  ui::Title("Title", c, {kTop, {0, -30}, {700, 56}}, "MISSION BRIEFING", 40, ui::kAccent);
  engine::Text& story = ui::Label("Statement", c, {kCentre, {0, 16}, {680, 200}},
                                  "The last of the terrorist army is in the city. End this war, commander.",
                                  25, {0.88f, 0.9f, 0.94f, 1});
  engine::Button& start =
      ui::MakeButton("StartButton", c, {kBottom, {0, 30}, {220, 80}}, "START", ui::kGreen);

  GameObject& briefing = GameObject::Create("StartMission");
  auto& source = briefing.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  startmission& mission = briefing.AddComponent<startmission>();
  mission.missionDialoge = &dialog;
  mission.statementtxt = &story;
  mission.btnsound = engine::AudioClips::Get(engine::sounds::kClick);
  start.onClick.AddBinding(Ref<engine::Component>(&mission), "StartMission");

  // "GO!" flashes for half a second as the briefing closes, under the clock where no control or
  // panel of the HUD is on any screen (and no message yet).
  GameObject& go = ui::Group("GoFlash", canvas, false);
  ui::Title("Go", go, {kTop, {0, -150}, {130, 60}}, "GO!", 48, ui::kAccent);
  go.AddComponent<DestroyAfterTime>();
  auto& flash = dialog.AddComponent<OffOnObjs>();
  flash.objs = {&go};
  flash.enableWithObject = false;

  // The intro's stop control never shows for a frame: the hand-over hides it in the first one.
  GameObject& intro = GameObject::Create("StartGame");
  Start_game& handOver = intro.AddComponent<Start_game>();
  engine::Button& stop = ui::MakeButton("AnimationStopButton", canvas, {kBottomLeft, {24, 14}, {150, 58}},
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

void BuildClosingShots(const Hud& hud, const Palette& palette) {
  using V = Vector3;
  // Victory: both fists up, a wave, a punch at the sky, a spin with the arms out.
  const std::array<engine::AnimationClipPtr, 4> cheers{
      PoseClip("VictoryCheer", 0.8f, true,
               {{0, {0, 0, -150}, {0, 0, 150}, {}, {}}, {0.4f, {0, 0, -172}, {0, 0, 172}, {}, {-6, 0, 0}},
                {0.8f, {0, 0, -150}, {0, 0, 150}, {}, {}}}),
      PoseClip("VictoryWave", 1.0f, true,
               {{0, {}, {0, 0, 130}, {}, {}}, {0.5f, {}, {0, 0, 165}, {}, {0, 0, -4}}, {1.0f, {}, {0, 0, 130}, {}, {}}}),
      PoseClip("VictoryPunch", 0.7f, true,
               {{0, {-60, 0, 0}, {-170, 0, 0}, {}, {}}, {0.35f, {-170, 0, 0}, {-60, 0, 0}, {}, {}},
                {0.7f, {-60, 0, 0}, {-170, 0, 0}, {}, {}}}),
      PoseClip("VictorySpin", 2.0f, true,
               {{0, {0, 0, -90}, {0, 0, 90}, {0, 0, 0}, {}}, {0.5f, {0, 0, -90}, {0, 0, 90}, {0, 90, 0}, {}},
                {1.0f, {0, 0, -90}, {0, 0, 90}, {0, 180, 0}, {}}, {1.5f, {0, 0, -90}, {0, 0, 90}, {0, 270, 0}, {}},
                {2.0f, {0, 0, -90}, {0, 0, 90}, {0, 360, 0}, {}}}),
  };
  // The banner sits across the middle of the screen: the shots look above the robot's head so
  // that it stands in the lower half.
  const std::array<Shot, 3> victoryShots{{
      {V(0, 1.8f, 8), V(1.5f, 2, 7.5f), V(0, 3.4f, 0), V(0, 3.4f, 0), ""},
      {V(-7, 3.5f, 4), V(-5, 3, 6), V(0, 3.2f, 0), V(0, 3.2f, 0), ""},
      {V(4, 2.5f, 8), V(2.5f, 4, 10), V(0, 3.4f, 0), V(0, 4, 0), ""},
  }};
  GameObject& victory = BuildStage("VictoryStage", palette, "Victory", cheers, victoryShots);
  Fireworks(victory);

  // Failure: the robot sags to its knees, falls back, falls forward, or topples sideways.
  const std::array<engine::AnimationClipPtr, 4> falls{
      PoseClip("FailureSag", 1.2f, false,
               {{0, {}, {}, {}, {}}, {1.2f, {-25, 0, 8}, {-25, 0, -8}, {0, 0, 0}, {40, 0, 0}}}),
      PoseClip("FailureBack", 0.9f, false, {{0, {}, {}, {}, {}}, {0.9f, {-120, 0, -20}, {-120, 0, 20}, {-82, 0, 0}, {}}}),
      PoseClip("FailureForward", 0.9f, false, {{0, {}, {}, {}, {}}, {0.9f, {-90, 0, 0}, {-90, 0, 0}, {82, 0, 0}, {}}}),
      PoseClip("FailureTopple", 1.1f, false, {{0, {}, {}, {}, {}}, {1.1f, {0, 0, -40}, {0, 0, 60}, {0, 0, 84}, {}}}),
  };
  const std::array<Shot, 3> failureShots{{
      {V(0, 1.6f, 7), V(0, 2.5f, 6), V(0, 3, 0), V(0, 2.5f, 0), ""},
      {V(6, 6, -4), V(5, 7, -2), V(0, 2, 0), V(0, 2, 0), ""},
      {V(-3, 10, 5), V(-2, 13, 4), V(0, 1.5f, 0), V(0, 1.5f, 0), ""},
  }};
  GameObject& failure = BuildStage("FailureStage", palette, "Failure", falls, failureShots);

  if (GameObject* banner = hud.victoryAnim.Get()) banner->AddComponent<ClosingStage>().stage = &victory;
  if (GameObject* banner = hud.failAnim.Get()) banner->AddComponent<ClosingStage>().stage = &failure;
}

}  // namespace content
