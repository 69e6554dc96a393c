#include "packages/droidai/PlayerLookup.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace packages::droidai {

namespace {
constexpr const char* kPlayerTag = "Player";

struct Remembered {
  engine::Engine* context = nullptr;
  engine::Ref<engine::GameObject> player;
  // Every tagged object of the last walk, in hierarchy order, hidden ones included.
  std::vector<engine::Ref<engine::GameObject>> forms;
};

bool Usable(const engine::GameObject* g) {
  return g && !g->destroyPending() && g->activeInHierarchy() && g->CompareTag(kPlayerTag);
}

void Learn(Remembered& last) {
  last.forms.clear();
  engine::ForEachObject(
      [&](engine::GameObject& g) {
        if (g.CompareTag(kPlayerTag)) last.forms.emplace_back(&g);
        return true;
      },
      true);
}

bool Stale(const Remembered& last) {
  if (last.forms.empty()) return true;
  for (const auto& f : last.forms) {
    const engine::GameObject* g = f.Get();
    if (!g || g->destroyPending()) return true;
  }
  return false;
}
}  // namespace

engine::GameObject* FindPlayer() {
  // One per engine context; a reference to a destroyed or replaced object reads as none.
  static Remembered last;
  engine::Engine* now = engine::Engine::TryCurrent();
  if (last.context != now) last = Remembered{now, {}, {}};
  if (engine::GameObject* p = last.player.Get(); Usable(p)) return p;
  if (Stale(last)) Learn(last);
  last.player.Reset();
  for (const auto& f : last.forms)
    if (engine::GameObject* g = f.Get(); Usable(g)) {
      last.player = g;
      return g;
    }
  return nullptr;
}

}  // namespace packages::droidai
