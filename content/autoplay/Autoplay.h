// The autoplay bot: plays levels of the gameplay scene the way a player does, through the keys,
// axes and on-screen buttons alone. It looks at the scene to decide (where the enemies, the health
// pickups and its own form are, the navigation mesh's path, which control the tutorial
// highlights), never touches a game object to act, and prints one JSON line per level.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace engine {
class Engine;
}

namespace content::autoplay {

struct Options {
  int mode = 1;        // 1..4
  int level = 0;       // 1..10; 0: every level of the mode in turn
  bool still = false;  // stand still once the level runs (it should then be lost by time-out)
};

struct LevelResult {
  int level = 0, mode = 0;
  std::string result;  // "won", "lost", or "unfinished" when neither came in time
  int32_t score = 0, target = 0;
  float seconds = 0;      // of the level clock
  int32_t health = 0;     // the player's hit points at the end
  bool timeOver = false;  // the level clock ran out
};

std::string ToJson(const LevelResult& r);

// One autoplay run over the chosen levels. Call BeforeFrame before every engine step; it loads
// each level in turn, plays it, and prints its line to `out` when it ends.
class Session {
 public:
  Session(engine::Engine& engine, const Options& options, std::ostream& out);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void BeforeFrame(float dt);
  bool done() const;
  // The level is in play: the bot's last frame played it (not loading, the briefing or a dialog).
  bool playing() const;
  // 0 when every level ended as it should (won when played, lost when standing still), else 1.
  int exitCode() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Runs the session headless with a fixed frame time; returns its exit code.
int RunHeadless(engine::Engine& engine, const Options& options, float dt, std::ostream& out);

}  // namespace content::autoplay
