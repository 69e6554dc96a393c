/*
 * Picks the pixel density the UI is scaled by, trying the environment's override first, then SDL's
 * diagonal figure, then the baseline. Both sources pass the same range check, and a bad override
 * falls through to the display instead of failing. Whichever value wins goes through one logging
 * helper.
 */
#include "engine/platform/DisplayDensity.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"

namespace engine {

std::optional<float> PlausibleDpi(float dpi) {
  if (std::isfinite(dpi) && dpi >= kLowestDpi && dpi <= kHighestDpi) return dpi;
  return std::nullopt;
}

std::optional<float> DpiOverride(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  const float dpi = std::strtof(s.c_str(), &end);
  // Refuses text with no number at its start and text with anything after it, so "320" passes and
  // "320dpi" does not. "nan" does parse, but fails the range check.
  if (end == s.c_str() || *end != '\0' || !PlausibleDpi(dpi)) {
    log::Warning("display: IRONSHIFT_DPI='", s, "' is not a density between ", kLowestDpi, " and ",
                 kHighestDpi, " dpi; ignored");
    return std::nullopt;
  }
  return dpi;
}

namespace {
// Asked again on every resize: say where the density came from only when it changes.
template <class... Parts>
float Reported(float dpi, const Parts&... why) {
  static float last = -1;
  if (dpi != last) log::Info("display: ", dpi, " dpi", why...);
  last = dpi;
  return dpi;
}
}  // namespace

float DisplayDpi(int displayIndex) {
  if (const char* env = SDL_getenv("IRONSHIFT_DPI"))
    if (std::optional<float> dpi = DpiOverride(env)) return Reported(*dpi, " (IRONSHIFT_DPI)");
  float ddpi = 0;
  if (SDL_GetDisplayDPI(displayIndex, &ddpi, nullptr, nullptr) != 0)
    return Reported(kBaselineDpi, " (the display reports none: ", SDL_GetError(), ")");
  if (std::optional<float> dpi = PlausibleDpi(ddpi)) return Reported(*dpi);
  return Reported(kBaselineDpi, " (the display's ", ddpi, " dpi is not believable)");
}

}  // namespace engine
