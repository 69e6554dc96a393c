// How the two advertising SDK stand-ins behave, as settings of the build: they never go on the
// network, so latency, empty inventory and failures are chosen here (the console can change them
// while playing, "static set PrimaryAds noFill true").
//   loadSeconds      unscaled seconds from a load request to its result
//   noFill           every load ends without an advert ("No fill")
//   failLoads        every load ends in an error ("Network error")
//   closeAfterSeconds  a full-screen advert shows its close button after this countdown
//   videoSeconds     length of a rewarded video; closing it earlier skips it
#pragma once

#include <cstdint>
#include <string>

namespace packages::ads {

struct NetworkSettings {
  float loadSeconds = 1.0f;
  bool noFill = false;
  bool failLoads = false;
  float closeAfterSeconds = 3.0f;
  float videoSeconds = 5.0f;
};

struct AdSettings {
  static inline NetworkSettings primary;
  static inline NetworkSettings fallback;

  // Puts both back to their defaults (tests start from here).
  static void Reset();
  // Makes them visible to the console as class-wide values "PrimaryAds" and "FallbackAds".
  static void RegisterConsoleValues();
};

// The message a failed load reports, or empty when the load succeeds.
std::string LoadError(const NetworkSettings& settings);

// Counters that never wrap: a long session of requests saturates at the 32-bit limit.
inline int32_t CountUp(int32_t counter) { return counter == INT32_MAX ? counter : counter + 1; }

}  // namespace packages::ads
