// Keeps a damaged store file for a later look instead of deleting it: renames it, with its -wal,
// -shm and -journal companions, to "<path>.corrupt-<UTC yyyymmdd-hhmmss>" ("-2", "-3"... when that
// name is taken), so that opening the moved file still finds its own WAL.
#pragma once

#include <ctime>
#include <string>

namespace engine {

// Returns the new name of the main file, or an empty string with *error set (nothing moved).
// Companions without a main file are moved too.
std::string MoveAside(const std::string& path, std::time_t now, std::string* error);

// True when any of the -wal, -shm or -journal files beside path exists.
bool HasCompanionFiles(const std::string& path);

}  // namespace engine
