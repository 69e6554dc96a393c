/*
 * Builds per-mode keys and adds integers without wrapping.
 */
#include "engine/store/Prefs.h"

#include <limits>

namespace engine {

std::string PrefKey(std::string_view stem, int32_t mode) {
  std::string key(stem);
  key += std::to_string(mode);
  return key;
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
  int32_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Overflow needs operands of the same sign, so b alone tells which limit was passed.
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace engine
