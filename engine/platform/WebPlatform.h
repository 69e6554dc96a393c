// The browser build's side of the platform (engine/platform/Web*.cpp, compiled only there): what
// the page does for the engine, and the page's hooks into it.
#pragma once

#ifdef __EMSCRIPTEN__

#include <string>

namespace engine::web {

// Opens the address in a new tab; a popup blocker's refusal keeps it for the next tap.
bool OpenInNewTab(const std::string& url);

// Asks the page to copy the progress store from memory to IndexedDB soon (coalesced).
void RequestStoreSync();

// Why the page has nowhere to keep the progress store (no IndexedDB, or the browser would not
// open it), or "" when it has: the store then lives in memory and the game says so.
std::string StoreProblem();

}  // namespace engine::web

#endif
