// Where the progress store and the log live on this machine. The app's command-line option wins
// over all of these and passes its path straight to OpenProgressStore.
#pragma once

#include <string>

namespace engine {

// $IRONSHIFT_STORE, else $XDG_DATA_HOME/ironshift/progress.db, else
// $HOME/.local/share/ironshift/progress.db (unset and empty variables count as absent).
std::string DefaultStorePath();

// Makes the folder that will hold path, with its parents; false when it cannot be made.
bool EnsureParentFolder(const std::string& path);

// "ironshift.log" in the store's folder; empty for the memory store.
std::string LogPathBeside(const std::string& storePath);

}  // namespace engine
