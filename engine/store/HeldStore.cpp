/*
 * Keeps progress values in memory while the SQLite file cannot be opened, and moves over to the
 * file once it can. A null `file` means memory mode: reads come from `values`, while `held` and
 * `clearHeld` record what the file has yet to receive. Each change retries through TrySave, and
 * after one successful open all calls go straight to the file.
 */
#include "engine/store/HeldStore.h"

#include "engine/log/Log.h"

namespace engine {

HeldStore::HeldStore(std::string path, SqliteStore::Values stored, std::string problem)
    : path(std::move(path)), values(std::move(stored)), problem(std::move(problem)) {}

HeldStore::~HeldStore() {
  // The last chance to save, tried only when something is still waiting.
  if (!file && (!held.empty() || clearHeld) && !TrySave())
    log::Error("progress store ", path, ": ", held.size(), " values could not be saved (", problem, ")");
}

int32_t HeldStore::GetInt(std::string_view key) {
  if (file) return file->GetInt(key);
  auto it = values.find(key);
  return it == values.end() ? 0 : it->second;
}

bool HeldStore::SetInt(std::string_view key, int32_t value) {
  if (file) return file->SetInt(key, value);
  values[std::string(key)] = value;
  held[std::string(key)] = value;
  return TrySave();
}

bool HeldStore::HasKey(std::string_view key) {
  if (file) return file->HasKey(key);
  return values.find(key) != values.end();
}

void HeldStore::DeleteAll() {
  if (file) return file->DeleteAll();
  values.clear();
  // Values set before the delete must not be replayed after it.
  held.clear();
  clearHeld = true;
  TrySave();
}

std::vector<std::pair<std::string, int32_t>> HeldStore::All() {
  if (file) return file->All();
  return {values.begin(), values.end()};
}

std::string HeldStore::SaveProblem() const { return file ? file->SaveProblem() : problem; }

// Opening runs the full check again, so a file that went bad meanwhile is never written into.
bool HeldStore::TrySave() {
  SqliteStore::OpenResult opened = SqliteStore::Open(path);
  if (opened.status != SqliteStore::OpenStatus::Ok) {
    // Only this status refreshes the reason; other failures keep the earlier one.
    if (opened.status == SqliteStore::OpenStatus::CannotOpen) problem = WhyNotWritable(path, opened.reason);
    return false;
  }
  // The delete goes first, because `held` contains only values set after it.
  if (clearHeld) opened.store->DeleteAll();
  // Counted now, as `held` is emptied before the log line.
  size_t count = held.size();
  for (const auto& [key, value] : held) opened.store->SetInt(key, value);
  file = std::move(opened.store);
  held.clear();
  values.clear();
  clearHeld = false;
  log::Info("progress store ", path, " takes writes again; saved the ", count, " values held in memory");
  return file->SaveProblem().empty();
}

}  // namespace engine
