#include "content/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string_view>
#include <vector>

#include "content/scenes/GameplayLevels.h"
#include "engine/console/PointerPress.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "game/level/DamageManager.h"
#include "game/level/GamePlayController.h"
#include "game/level/TimeController.h"
#include "game/progress/GlobalScripts.h"
#include "game/progress/Progress.h"
#include "packages/tween/TweenScale.h"

namespace content::autoplay {

using engine::GameObject;
using engine::Input;
using engine::Vector3;

std::string ToJson(const LevelResult& r) {
  std::ostringstream o;
  o << "{\"level\":" << r.level << ",\"mode\":" << r.mode << ",\"result\":\"" << r.result
    << "\",\"score\":" << r.score << ",\"target\":" << r.target << ",\"seconds\":" << std::fixed
    << std::setprecision(1) << r.seconds << ",\"health\":" << r.health
    << ",\"timeOver\":" << (r.timeOver ? "true" : "false") << "}";
  return o.str();
}

namespace {

// Longest a level may take, in stepped seconds, before the bot gives up on it: the longest time
// limit, the results' delay and slack for the briefing and the opening cut scene.
constexpr float kLevelBudget = 450 + 120;
// A health pickup is worth the walk below this many hit points (the robot has 100).
constexpr int32_t kLowHealth = 45;
// Punch and kick reach (the robot's damage volume ends 2.8 m ahead of it, and the enemy's middle
// must be inside); the guns of the special attack carry further.
constexpr float kMeleeReach = 2.6f;
constexpr float kGunReach = 22.0f;
// Health pickups further than this are left for later.
constexpr float kHealthReach = 30.0f;
// A swing locks the robot for over two seconds: only swing at what lies inside the damage volume
// in front of its body (2.4 m wide, from 0.2 to 2.8 m ahead), with some margin for the enemy's
// own size; walk on until this close, and step slowly while turning to one at its side.
constexpr float kSwingAhead = 2.6f;
constexpr float kSwingSide = 1.1f;
constexpr float kContact = 1.6f;
constexpr float kTurnStep = 0.3f;
// Closer than this the bot turns straight at its enemy instead of along the path.
constexpr float kFaceReach = 6.0f;
// Seconds close to an enemy without a score before backing off, and for how long.
constexpr float kStuckSeconds = 8.0f;
constexpr float kBackOffSeconds = 1.5f;
// An enemy it got stuck on is left alone this long.
constexpr float kIgnoreSeconds = 20.0f;

float Yaw(Vector3 direction) { return std::atan2(direction.x, direction.z) * engine::math::kRad2Deg; }

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Whether something `offset` away from the robot (facing `heading`) lies where a swing lands.
bool InSwing(float heading, Vector3 offset) {
  const float d = std::hypot(offset.x, offset.z);
  const float off = engine::math::DeltaAngle(heading, Yaw(offset)) * engine::math::kDeg2Rad;
  const float ahead = d * std::cos(off), side = std::abs(d * std::sin(off));
  return ahead > 0 && ahead < kSwingAhead && side < kSwingSide;
}

bool Shown(std::string_view path) {
  GameObject* g = engine::Find(path);
  return g && g->activeInHierarchy();
}

// The control whose highlight is on, as a player sees it pulse.
bool Pulsing(std::string_view path) {
  GameObject* g = engine::Find(path);
  if (!g || !g->activeInHierarchy()) return false;
  auto* pulse = g->GetComponent<packages::tween::TweenScale>();
  return pulse && pulse->isActiveAndEnabled();
}

}  // namespace

struct Session::State {
  engine::Engine& engine;
  Options options;
  std::ostream& out;
  std::vector<int> levels;
  size_t next = 0;
  int exitCode = 0;
  bool finished = false;
  bool playing = false;  // this frame it played the level itself

  // The running level.
  enum class Phase { Load, Play } phase = Phase::Load;
  int level = 0;
  float elapsed = 0;     // stepped seconds since the level was asked for
  float clockLimit = 0;  // the most the level clock showed: its time limit
  float sinceTap = 0;    // taps on the screen's buttons are a finger's pace apart
  float sinceAttack = 0, sinceSpecial = 0;
  float inVehicle = 0;
  int swings = 0;           // punches and kicks in turn
  float stuckFor = 0, backingOff = 0;
  int32_t lastScore = 0;
  std::vector<std::pair<engine::Ref<GameObject>, float>> ignored;  // enemies left alone until then
  std::string highlighted;  // the tutorial's control on show, and for how long
  float highlightedFor = 0;
  std::vector<std::string> keysDown;  // keys pressed this frame, let go of the next

  State(engine::Engine& e, const Options& o, std::ostream& os) : engine(e), options(o), out(os) {}

  // --- acting: only what a player's keys, sticks and fingers can do --------------------------

  void Tap(std::string_view path) {
    if (sinceTap < 0.4f) return;
    GameObject* g = engine::Find(path);
    if (!g || !g->activeInHierarchy()) return;
    sinceTap = 0;
    const bool clicked = engine::PressButton(*g) == engine::PressOutcome::Clicked;
    engine::log::Info("autoplay: level ", level, " taps ", path, clicked ? "" : " (not taken)", " at ",
                      elapsed, " s");
  }

  void PressKey(const std::string& key) {
    if (std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end()) return;
    Input::InjectKey(key, true);
    keysDown.push_back(key);
  }

  void LetGoOfKeys() {
    for (const std::string& k : keysDown) Input::InjectKey(k, false);
    keysDown.clear();
  }

  void Sticks(float vertical, float horizontal, float lookX) {
    Input::SetAxis("Vertical", vertical);
    Input::SetAxis("Horizontal", horizontal);
    Input::SetAxis("Mouse X", lookX);
    Input::SetAxis("Mouse Y", 0);
  }

  void Rest() {
    Sticks(0, 0, 0);
    Input::InjectKey("w", false);
  }

  // --- the levels ----------------------------------------------------------------------------

  void AskForLevel(int n) {
    level = n;
    elapsed = 0;
    clockLimit = 0;
    sinceTap = sinceAttack = sinceSpecial = 0;
    inVehicle = 0;
    stuckFor = backingOff = 0;
    lastScore = 0;
    ignored.clear();
    LetGoOfKeys();
    Rest();
    // What the level panel leaves behind when the player picks mission n of the mode.
    engine::PlayerPrefs::SetInt(progress::kMode, options.mode);
    const std::string m = std::to_string(options.mode);
    if (engine::PlayerPrefs::GetInt(progress::kLevelLock + m) < n)
      engine::PlayerPrefs::SetInt(progress::kLevelLock + m, n);
    engine::PlayerPrefs::SetInt(progress::kCurrentLevel + m, n);
    GlobalScripts::CurrLevelIndex = n;
    const int gameplay = engine.BuildIndexOf("Gameplay");
    if (gameplay < 0 || !engine.RequestLoad(gameplay)) {
      engine::log::Error("autoplay: cannot load the gameplay scene");
      finished = true;
      exitCode = 1;
      return;
    }
    phase = Phase::Load;
  }

  void Report(const char* result) {
    LevelResult r;
    r.level = level;
    r.mode = options.mode;
    r.result = result;
    if (GamePlayController* gc = GamePlayController::instance.Get()) {
      r.score = gc->currentScore;
      if (level >= 1 && static_cast<size_t>(level) <= gc->totalScore.size())
        r.target = gc->totalScore[static_cast<size_t>(level - 1)];
      // A last hit can take the hit points below 0.
      if (GameObject* p = gc->currentPlayer.Get())
        if (auto* dm = p->GetComponent<DamageManager>()) r.health = std::max<int32_t>(0, dm->HP);
    }
    if (auto* clock = engine::FindObjectOfType<TimeController>(true))
      r.seconds = std::max(0.f, clockLimit - clock->timeToCompleteLevel);
    r.timeOver = TimeController::isTimeOver;
    out << ToJson(r) << std::endl;
    // Standing still must lose by the clock, not to a stray shot or a fall.
    const bool wanted = options.still ? r.result == "lost" && r.timeOver : r.result == "won";
    if (!wanted) exitCode = 1;
    LetGoOfKeys();
    Rest();
    if (next < levels.size())
      AskForLevel(levels[next++]);
    else
      finished = true;
  }

  void Frame(float dt) {
    LetGoOfKeys();
    playing = false;
    if (finished) return;
    elapsed += dt;
    sinceTap += dt;
    sinceAttack += dt;
    sinceSpecial += dt;
    if (phase == Phase::Load) {
      if (engine.activeScene().name != "Gameplay" || !GamePlayController::instance.Get()) return;
      phase = Phase::Play;
    }
    if (auto* clock = engine::FindObjectOfType<TimeController>(true))
      clockLimit = std::max(clockLimit, clock->timeToCompleteLevel);
    if (Shown("SuccessPanel")) return Report("won");
    if (Shown("FailedPanel")) return Report("lost");
    if (elapsed > kLevelBudget) return Report("unfinished");

    // The briefing's START, the cut scenes' SKIP and STOP, as they come up.
    if (Shown("MissionBriefing")) return Tap("StartButton");
    if (Shown("SkipButton")) return Tap("SkipButton");
    if (Shown("AnimationStopButton")) return Tap("AnimationStopButton");
    // A window that lost focus comes back with the pause dialog open.
    if (Shown("PausedPanel")) return Tap("PausedResume");
    if (Tutorial(dt)) return;
    if (options.still || TimeController::isGamePaused) return Rest();
    playing = true;
    Play(dt);
  }

  // Level 1's tutorial moves on only by the control it highlights: read the hint, then press
  // that one.
  bool Tutorial(float dt) {
    // It holds the clock until its last step; the practice ground stays behind after it.
    if (!Shown("Tutorial") || !TimeController::isGamePaused) return false;
    Rest();
    static const std::pair<const char*, const char*> kControls[] = {
        {"AttackSpecial", "l"},   {"RunButton", "left shift"}, {"AttackPunch", "j"},
        {"AttackKick", "k"},      {"RobotToCar", nullptr},     {"CarToRobot", nullptr},
        {"RobotToBike", nullptr}, {"BikeToRobot", nullptr}};
    for (const auto& [control, key] : kControls) {
      if (!Pulsing(control)) continue;
      if (highlighted != control) {
        highlighted = control;
        highlightedFor = 0;
      }
      highlightedFor += dt;
      if (highlightedFor < 1.5f || sinceAttack < 1.0f) return true;
      sinceAttack = 0;
      if (key) {
        engine::log::Info("autoplay: level ", level, " presses ", key, " for the tutorial's ", control);
        PressKey(key);
      } else {
        Tap(control);
      }
      return true;
    }
    return true;
  }

  // --- playing --------------------------------------------------------------------------------

  // The nearest enemy it can reach on the ground (fliers are left to the guns), else any.
  GameObject* NearestEnemy(Vector3 from, float& distance) {
    GameObject* best = nullptr;
    GameObject* flier = nullptr;
    float bestD = 1e9f, flierD = 1e9f;
    for (GameObject* e : engine::FindGameObjectsWithTag("Enemy")) {
      if (Ignored(e)) continue;
      const Vector3 at = e->transform().position();
      const float d = Flat(at, from);
      if (at.y > from.y + 5) {
        if (d < flierD) flierD = d, flier = e;
      } else if (d < bestD) {
        bestD = d, best = e;
      }
    }
    if (!best) best = flier, bestD = flierD;
    distance = bestD;
    return best;
  }

  bool Ignored(GameObject* e) const {
    for (const auto& [what, until] : ignored)
      if (what.Get() == e && elapsed < until) return true;
    return false;
  }

  GameObject* NearestHealth(Vector3 from) {
    GameObject* best = nullptr;
    float bestD = 1e9f;
    for (GameObject* h : engine::FindGameObjectsWithTag("Health")) {
      const float d = Flat(h->transform().position(), from);
      if (d < bestD) bestD = d, best = h;
    }
    return best;
  }

  // Where to head next: the first corner of the navigation mesh's path that is not underfoot.
  Vector3 Waypoint(Vector3 from, Vector3 to) {
    auto* nav = engine.FindSystem<engine::NavigationSystem>();
    std::vector<Vector3> corners;
    if (nav && nav->hasNavMesh() && nav->CalculatePath(from, to, corners))
      for (const Vector3& c : corners)
        if (Flat(c, from) > 1.0f) return c;
    return to;
  }

  void Play(float dt) {
    GamePlayController* gc = GamePlayController::instance.Get();
    GameObject* player = gc ? gc->currentPlayer.Get() : nullptr;
    if (!player || !player->activeInHierarchy()) return Rest();
    const Vector3 at = player->transform().position();
    const float heading = Yaw(player->transform().forward());
    float enemyDistance = 0;
    GameObject* enemy = NearestEnemy(at, enemyDistance);
    auto* dm = player->GetComponent<DamageManager>();
    GameObject* health = dm && dm->HP < kLowHealth ? NearestHealth(at) : nullptr;
    // An enemy right at hand is fought rather than turned from: walking off takes its shots in
    // the back and the swing it gets is lost.
    if (health && enemy && enemyDistance < kMeleeReach * 2) health = nullptr;
    // A pickup far off is not worth leaving the fight for (and may lie where the path ends).
    if (health && Flat(health->transform().position(), at) > kHealthReach) health = nullptr;
    GameObject* goal = health ? health : enemy;
    if (!goal) return Rest();
    const Vector3 towards = Waypoint(at, goal->transform().position());
    const float want = Yaw(towards - at);

    const std::string& form = gc->formName();
    if (form != "Robot") {
      // The levels are fought on foot: drive up close, then change back to the robot.
      inVehicle += dt;
      if (!health && (enemyDistance < 14 || inVehicle > 20)) {
        Rest();
        Tap(form == "Car" ? "CarToRobot" : "BikeToRobot");
        return;
      }
      const float steer = engine::math::Clamp(engine::math::DeltaAngle(heading, want) / 30.f, -1.f, 1.f);
      Sticks(1, steer, 0);
      return;
    }
    inVehicle = 0;

    // On foot the robot heads where the camera looks: turn the view, then walk.
    GameObject* rig = engine::Find("RobotCamRig");
    const float view = rig ? Yaw(rig->transform().forward()) : heading;
    const float goalDistance = Flat(goal->transform().position(), at);
    // Within a few metres the path's corners no longer matter: face the enemy itself.
    const float aim = goalDistance < kFaceReach ? Yaw(goal->transform().position() - at) : want;
    const float turn = engine::math::DeltaAngle(view, aim);
    const float lookX = engine::math::Clamp(turn / 2.5f, -3.f, 3.f);
    const bool close = !health && goalDistance < kMeleeReach;
    // A fight at arm's length that scores nothing for long (a swing that cannot land, something
    // in the way) backs off a few steps, turning, and comes again.
    if (gc->currentScore != lastScore || health || goalDistance > kFaceReach) stuckFor = 0;
    lastScore = gc->currentScore;
    stuckFor += dt;
    if (stuckFor > kStuckSeconds) {
      stuckFor = 0;
      backingOff = kBackOffSeconds;
      // Whatever keeps it from landing (a sleeping droid shrugs hits off), another comes first.
      ignored.emplace_back(goal, elapsed + kIgnoreSeconds);
      engine::log::Info("autoplay: level ", level, " backs off from ", goal->name(), " at ", elapsed, " s");
    }
    if (backingOff > 0) {
      backingOff -= dt;
      Sticks(-1, 0, 1.5f);
      return;
    }
    // It closes in to near contact (a swing stops it where it stands), slowly for the last metres.
    // The body turns only while it walks: an enemy at its side or back gets a slow step, turning.
    const bool inSwing = InSwing(heading, goal->transform().position() - at);
    float walk = goalDistance > 8 ? 1.f : 0.4f;
    if (goalDistance < kFaceReach && !inSwing && !health)
      walk = kTurnStep;
    else if (goalDistance < kContact || std::abs(turn) > 50)
      walk = 0;
    Sticks(walk, 0, lookX);
    if (health || !enemy) return;
    if (enemyDistance < kGunReach && sinceSpecial > 2.5f && std::abs(turn) < 20) {
      sinceSpecial = 0;
      PressKey("l");
    } else if (close && sinceAttack > 0.6f && inSwing) {
      sinceAttack = 0;
      PressKey(++swings % 2 ? "j" : "k");
    }
  }
};

Session::Session(engine::Engine& engine, const Options& options, std::ostream& out)
    : s_(std::make_unique<State>(engine, options, out)) {
  if (options.level > 0) {
    s_->levels.push_back(options.level);
  } else {
    for (int n = 1; n <= kLevelCount; ++n) s_->levels.push_back(n);
  }
  s_->next = 1;
  s_->AskForLevel(s_->levels[0]);
}

Session::~Session() = default;

void Session::BeforeFrame(float dt) { s_->Frame(dt); }
bool Session::done() const { return s_->finished; }
bool Session::playing() const { return s_->playing; }
int Session::exitCode() const { return s_->exitCode; }

int RunHeadless(engine::Engine& engine, const Options& options, float dt, std::ostream& out) {
  Session session(engine, options, out);
  while (!session.done() && !engine.quitRequested()) {
    session.BeforeFrame(dt);
    engine.Step(dt);
  }
  return session.exitCode();
}

}  // namespace content::autoplay
