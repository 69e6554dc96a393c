// The objects enemies spawn by name: the droids' wrecks (one per kind, parts named like the
// droid's), their shots and the shots' sparks, and the scrap a fallen soldier throws up.
// RegisterEnemyTemplates puts them into the current engine context.
#pragma once

#include "content/models/Models.h"

namespace content {

inline constexpr const char* kRollerWreck = "RollerWreck";
inline constexpr const char* kHoverWreck = "HoverWreck";
inline constexpr const char* kTurretWreck = "TurretWreck";
inline constexpr const char* kDroidBolt = "DroidBolt";            // a straight energy bolt
inline constexpr const char* kDroidMissile = "DroidMissile";      // a homing missile
inline constexpr const char* kBoltSparks = "BoltSparks";          // where a bolt or missile ends
inline constexpr const char* kSoldierRound = "SoldierRound";      // a soldier's rifle bullet
inline constexpr const char* kSoldierScrap = "SoldierScrap";      // armour thrown up by a dying soldier

const char* WreckOf(DroidKind kind);

void RegisterEnemyTemplates();

}  // namespace content
