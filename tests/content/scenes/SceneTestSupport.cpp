/*
 * Gives the scene tests a game ready to load and lookups that throw instead of returning null. The
 * class resets are registered once for the whole test program, while the constructor sets the
 * frame length and installs the content for each test. Loading runs two frames before a test looks
 * at anything. Lookups by path go through Object, so a wrong path ends the test with a message
 * that names it.
 */
#include "content/scenes/SceneTestSupport.h"

#include <stdexcept>

#include "content/BuildList.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/level/DamageManager.h"
#include "game/player/PlayerClassWide.h"
#include "game/progress/ClassResets.h"
#include "game/progress/GlobalScripts.h"

namespace scenetest {

namespace {
class GameClassResets : public ::testing::Environment {
 public:
  void SetUp() override {
    RegisterGameClassResets();
    RegisterPlayerClassWide();
  }
};
// googletest takes ownership of the environment and deletes it, hence the bare new. As a
// namespace-scope initializer this runs before the tests start.
[[maybe_unused]] ::testing::Environment* const kResets =
    ::testing::AddGlobalTestEnvironment(new GameClassResets);
}  // namespace

SceneTest::SceneTest() {
  h.dt = 0.05f;
  content::InstallGame();
}

void SceneTest::Load(int buildIndex) {
  h.LoadScene(buildIndex);
  h.Frames(2);
}

void SceneTest::LoadGameplay(int level, bool startPressed) {
  // Must come before Load, which builds the scene and already runs two frames.
  GlobalScripts::CurrLevelIndex = level;
  Load(kGameplay);
  if (startPressed && !h.Press("StartButton")) throw std::runtime_error("the briefing's start button did not click");
}

engine::GameObject& SceneTest::Object(std::string_view path) {
  engine::GameObject* g = h.Find(path);
  if (!g) throw std::runtime_error("no object " + std::string(path));
  return *g;
}

std::string SceneTest::TextOf(std::string_view path) { return Get<engine::Text>(path).text(); }

GamePlayController& SceneTest::Level() {
  GamePlayController* gc = GamePlayController::instance.Get();
  if (!gc) throw std::runtime_error("no level controller");
  return *gc;
}

void SceneTest::Kill(std::string_view path) { Get<DamageManager>(path).ApplyDamage(1000); }

std::vector<std::string> SceneTest::DroidsOf(int level) {
  std::vector<std::string> out;
  const std::string group = "Level" + std::to_string(level);
  // The group also holds the level's pickups and armed vehicles; only the droids count here.
  for (engine::Transform* child : Object(group).transform().children())
    if (child->gameObject().name().starts_with("Droid")) out.push_back(group + "/" + child->gameObject().name());
  return out;
}

std::vector<std::string> SceneTest::Lines(engine::LogLevel level) {
  std::vector<std::string> out;
  // Relies on the order of the LogLevel values: asking for Warning brings in whatever ranks above
  // it too.
  for (const engine::LogLine& line : engine::log::Recent())
    if (line.level >= level) out.push_back(line.text);
  return out;
}

engine::Vector2 SceneTest::Centre(std::string_view path) {
  auto quad = engine::UiSystem::Current().ScreenQuad(Get<engine::RectTransform>(path));
  if (!quad) throw std::runtime_error("not on a canvas: " + std::string(path));
  const engine::Vector2 c = quad->Center();
  // The quad's y counts down from the top and a touch's counts up from the bottom: on a screen 720
  // high, a centre at y 100 becomes 620.
  return {c.x, static_cast<float>(engine::Screen::Current().height) - c.y};
}

}  // namespace scenetest
