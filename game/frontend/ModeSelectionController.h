// For now only the class-wide flag the level results set; the mode panel itself arrives with the
// front end.
#pragma once

class ModeSelectionController {
 public:
  // Set by the results' next button: the selection scene opens straight on its level panel.
  static inline bool fromNextLevel = false;
};
