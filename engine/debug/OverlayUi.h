// What the overlay keeps of Dear ImGui between frames; shared by its source files only.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct ImFont;

namespace engine {

struct DebugOverlay::Ui {
  bool started = false;
  ImFont* text = nullptr;  // DejaVu Sans, or ImGui's own font when it is missing
  ImFont* mono = nullptr;  // DejaVu Sans Mono for the console's lines
  Ref<GameObject> selected;
  int treeRows = 12;  // rows the tree showed last frame: its box fits them next frame
};

}  // namespace engine
