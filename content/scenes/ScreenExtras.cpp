#include "content/scenes/ScreenExtras.h"

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/BackButtons.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace content {

namespace {

// The house advert's close box, over whichever screen asked for the advert.
constexpr const char* kAdvertClose = "Close";

// The object of that name built last: the screen being built comes after the loaded ones and
// the surviving objects, so a name an older screen also uses does not catch its object.
engine::GameObject* Named(const char* name) {
  engine::GameObject* found = nullptr;
  engine::ForEachObject(
      [&](engine::GameObject& g) {
        if (g.name() == name) found = &g;
        return true;
      },
      true);
  if (!found) engine::log::Warning("screen extras: no object '", name, "' in this screen");
  return found;
}

std::vector<engine::Ref<engine::Button>> Buttons(const std::vector<const char*>& names) {
  std::vector<engine::Ref<engine::Button>> out;
  for (const char* name : names) {
    engine::GameObject* g = Named(name);
    if (!g) continue;
    if (auto* b = g->GetComponent<engine::Button>())
      out.emplace_back(b);
    else
      engine::log::Warning("screen extras: '", name, "' is not a button");
  }
  return out;
}

// One music object for the whole run: a screen with the same loop lets it play on, another loop
// starts from its beginning.
void PlayMusic(const char* clip) {
  engine::GameObject* music = nullptr;
  engine::ForEachObject(
      [&](engine::GameObject& g) {
        if (g.name() == kMusicObject && g.GetComponent<engine::AudioSource>()) music = &g;
        return music == nullptr;
      },
      true);
  if (!music) {
    // New: it starts when it wakes with the screen.
    music = &engine::GameObject::Create(kMusicObject);
    engine::DontDestroyOnLoad(*music);
    auto& source = music->AddComponent<engine::AudioSource>();
    source.loop = true;
    source.SetVolume(kMusicVolume);
    source.SetClipByName(clip);
    return;
  }
  auto* source = music->GetComponent<engine::AudioSource>();
  if (source->clip() && source->clip()->name == clip && source->isPlaying()) return;
  source->SetClipByName(clip);
  source->Play();
}

}  // namespace

std::function<void()> WithExtras(std::function<void()> build, ScreenExtras extras) {
  return [build = std::move(build), extras = std::move(extras)] {
    if (build) build();
    if (!extras.back.empty() || !extras.focusLost.empty()) {
      auto& keys = engine::GameObject::Create("BackKey").AddComponent<engine::BackButtons>();
      keys.buttons = Buttons(extras.back);
      keys.onFocusLost = Buttons(extras.focusLost);
      keys.closeFirst = {kAdvertClose};
    }
    if (!extras.keys.empty()) {
      auto& keyed = engine::GameObject::Create("ButtonKeys").AddComponent<engine::KeyButtons>();
      for (const auto& [name, keys] : extras.keys)
        for (const engine::Ref<engine::Button>& b : Buttons({name}))
          keyed.keyed.push_back({b, std::vector<std::string>(keys.begin(), keys.end())});
    }
    for (const auto& [button, key] : extras.padKeys)
      packages::gamepad::VirtualGamepad::Get().BindKey(button, key);
    if (extras.music) PlayMusic(extras.music);
  };
}

}  // namespace content
