/*
 * Runs the slideshow as a chain of coroutines: each pass shows one picture, moves counter on,
 * waits and starts the next pass. Enabling begins a chain at the first picture, and disabling
 * stops it.
 */
#include "game/frontend/SwapMenuBg.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

IRON_CLASS(SwapMenuBg) {
  c.Op("Slideshow", &SwapMenuBg::Slideshow);
  c.Field("bg", &SwapMenuBg::bg);
  c.Field("counter", &SwapMenuBg::counter);
}

void SwapMenuBg::OnEnable() {
  counter = 0;
  // Slideshow reads entry 0 even when the list is empty, so the chain must not start without
  // pictures.
  if (menuBg.empty()) {
    engine::log::Warning("SwapMenuBg on '", gameObject().name(), "': no pictures to show");
    return;
  }
  StartCoroutine(Slideshow());
}

void SwapMenuBg::OnDisable() { StopAllCoroutines(); }

engine::Sequence SwapMenuBg::Slideshow() {
  // A counter changed from outside is brought back into the list rather than read past its end.
  if (counter < 0 || counter >= static_cast<int32_t>(menuBg.size())) counter = 0;
  if (engine::Image* image = bg.Get()) image->sprite = menuBg[static_cast<size_t>(counter)];
  // Moved on before the wait, so counter already names the next picture; with 3 pictures it runs
  // 0, 1, 2, 0.
  ++counter;
  if (counter >= static_cast<int32_t>(menuBg.size())) counter = 0;
  co_await engine::WaitSeconds(5);
  StartCoroutine(Slideshow());
}
