// How dense the display's pixels are, for UI that must keep a physical size (a thumb does not
// shrink on a sharp phone). Densities are dots per inch of drawn pixels; 160 is the baseline at
// which one density-independent pixel (dp) is one pixel, so dp = px * 160 / dpi.
//
// Displays often report nothing, or nonsense (0, a few dpi from a projector's made-up size, a
// thousand from a driver bug): anything outside 50..1200 dpi counts as unknown and the baseline
// is used. IRONSHIFT_DPI in the environment overrides what the display says (a desktop window
// standing in for a phone; tests and screenshots).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

inline constexpr float kBaselineDpi = 160;
inline constexpr float kLowestDpi = 50;
inline constexpr float kHighestDpi = 1200;

// The density itself when it is one a real display can have, else none.
std::optional<float> PlausibleDpi(float dpi);
// A density that is always usable: the plausible one, or the baseline.
inline float SaneDpi(float dpi) { return PlausibleDpi(dpi).value_or(kBaselineDpi); }
// The IRONSHIFT_DPI override as text: none when empty or not a plausible density (which logs).
std::optional<float> DpiOverride(std::string_view text);

// The density of display `displayIndex` as SDL reports it, after the environment's override;
// the baseline (with a log line naming why) when neither gives a plausible value. Needs SDL's
// video started.
float DisplayDpi(int displayIndex);

}  // namespace engine
