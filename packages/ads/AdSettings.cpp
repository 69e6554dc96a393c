/*
 * Holds the settings of both ad SDKs in static storage, gives the console pointers to them, and
 * turns the failure switches into an error text. Reset assigns in place, so the registered
 * pointers stay valid.
 */
#include "packages/ads/AdSettings.h"

#include "engine/console/StaticFields.h"

namespace packages::ads {

void AdSettings::Reset() {
  primary = {};
  fallback = {};
}

void AdSettings::RegisterConsoleValues() {
  using engine::StaticFields;
  for (auto [name, s] : {std::pair{"PrimaryAds", &primary}, std::pair{"FallbackAds", &fallback}}) {
    StaticFields::Register(name, "loadSeconds", &s->loadSeconds);
    StaticFields::Register(name, "noFill", &s->noFill);
    StaticFields::Register(name, "failLoads", &s->failLoads);
    StaticFields::Register(name, "closeAfterSeconds", &s->closeAfterSeconds);
    StaticFields::Register(name, "videoSeconds", &s->videoSeconds);
  }
}

std::string LoadError(const NetworkSettings& settings) {
  // With both switches on, the network error wins over no fill.
  if (settings.failLoads) return "Network error";
  if (settings.noFill) return "No fill";
  return {};
}

}  // namespace packages::ads
