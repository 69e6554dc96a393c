// Tells the player, once, that their progress is not reaching the disk (full disk, read-only
// store): a small notice they can dismiss. It watches the store; what they earn meanwhile is held
// and saved when the store takes writes again, and the notice goes away then.
//   notice   the notice's object, shown and hidden
//   message  its text: "Progress cannot be saved: " and the store's reason
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class SaveNotice : public engine::Component {
  IRON_COMPONENT(SaveNotice, engine::Component)

 public:
  static inline engine::Ref<SaveNotice> instance;

  engine::Ref<engine::GameObject> notice;
  engine::Ref<engine::Text> message;

  void Awake() override;
  void Update() override;
  // The notice's close button.
  void Dismiss();

 private:
  std::string shown;  // the reason last put on screen; the same reason is not shown twice
};
