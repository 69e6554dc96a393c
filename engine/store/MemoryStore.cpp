/*
 * Answers from a map that lasts as long as the object. A store built with a problem text still
 * keeps what is written, so values read back although SetInt returns false.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

int32_t MemoryStore::GetInt(std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? 0 : it->second;
}

bool MemoryStore::SetInt(std::string_view key, int32_t value) {
  auto it = values.find(key);
  if (it == values.end()) {
    // A string is built only for a new key.
    values.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  return problem.empty();
}

bool MemoryStore::HasKey(std::string_view key) { return values.find(key) != values.end(); }

void MemoryStore::DeleteAll() { values.clear(); }

std::vector<std::pair<std::string, int32_t>> MemoryStore::All() { return {values.begin(), values.end()}; }

std::unique_ptr<ProgressStore> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace engine
