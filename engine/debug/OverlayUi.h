// What the overlay keeps of Dear ImGui between frames; shared by its source files only.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct ImFont;
struct SDL_Window;

namespace engine {

struct DebugOverlay::Ui {
  bool ready = false;    // Start found a desktop GL window: F1 works
  bool started = false;  // Dear ImGui exists (made when the overlay is first opened)
  SDL_Window* window = nullptr;
  void* context = nullptr;
  ImFont* text = nullptr;  // DejaVu Sans, or ImGui's own font when it is missing
  ImFont* mono = nullptr;  // DejaVu Sans Mono for the console's lines
  Ref<GameObject> selected;
  int treeRows = 12;  // rows the tree showed last frame: its box fits them next frame
};

}  // namespace engine
