// Progress kept in memory only: tests, ":memory:" and the fallback when no file can be opened.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/store/ProgressStore.h"

namespace engine {

class MemoryStore : public ProgressStore {
 public:
  MemoryStore() = default;
  // A stand-in for a file that cannot be used: every write answers false with this reason.
  explicit MemoryStore(std::string problem) : problem(std::move(problem)) {}

  int32_t GetInt(std::string_view key) override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, int32_t>> All() override;
  bool IsPersistent() const override { return false; }
  std::string Describe() const override { return "memory"; }
  std::string SaveProblem() const override { return problem; }

 private:
  std::string problem;
  std::map<std::string, int32_t, std::less<>> values;
};

}  // namespace engine
