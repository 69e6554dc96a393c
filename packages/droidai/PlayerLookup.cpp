#include "packages/droidai/PlayerLookup.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace packages::droidai {

namespace {
constexpr const char* kPlayerTag = "Player";

struct Remembered {
  engine::Engine* context = nullptr;
  engine::Ref<engine::GameObject> player;
};
}  // namespace

engine::GameObject* FindPlayer() {
  // One per engine context; a reference to a destroyed or replaced object reads as none.
  static Remembered last;
  engine::Engine* now = engine::Engine::TryCurrent();
  if (last.context != now) last = Remembered{now, {}};
  engine::GameObject* p = last.player.Get();
  if (p && p->activeInHierarchy() && p->CompareTag(kPlayerTag)) return p;
  p = engine::FindWithTag(kPlayerTag);
  last.player = p;
  return p;
}

}  // namespace packages::droidai
