// Values the whole run shares across scene loads. No instances.
#pragma once

#include <cstdint>

class GlobalScripts {
 public:
  // Entering the gameplay scene without passing the level panel plays level 2.
  static constexpr int32_t kInitialLevelIndex = 2;

  // The level of the current mode, counted from 1; written by the front end and the results.
  static inline int32_t CurrLevelIndex = kInitialLevelIndex;
};
