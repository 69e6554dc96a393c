// The game's stock sounds, synthesised at start-up so the build ships no audio files: every
// engine context registers them in its clip registry under these names (a clip registered later
// under the same name replaces its stock sound). Mono, 22050 Hz, deterministic.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine::sounds {

inline constexpr const char* kClick = "click";
inline constexpr const char* kFootsteps = "footsteps";  // loops: two steps per loop
inline constexpr const char* kExplosion = "explosion";
inline constexpr const char* kPickup = "pickup";
inline constexpr const char* kLevelComplete = "levelComplete";
inline constexpr const char* kLevelFailed = "levelFailed";
inline constexpr const char* kTransformation = "transformation";
inline constexpr const char* kMenuMusic = "menuMusic";  // loops: four bars, A minor, calm
inline constexpr const char* kPlayMusic = "playMusic";  // loops: four bars, E minor, driving
inline constexpr const char* kAll[] = {kClick,        kFootsteps,      kExplosion, kPickup,  kLevelComplete,
                                       kLevelFailed, kTransformation, kMenuMusic, kPlayMusic};

inline constexpr int kSampleRate = 22050;

// A fresh copy of a stock sound; null for a name that is not one.
std::shared_ptr<AudioClip> Make(std::string_view name);
// The process's one copy of a stock sound, made on first use and never changed afterwards, so
// every engine context (and every test) shares it.
AudioClipPtr Stock(std::string_view name);

}  // namespace engine::sounds
