// Shows and hides the in-game privacy-policy text.
//   scrollview     the scrolling text (authored)
//   crossbt        its close button (authored)
//   privacyButton  the button that opens it (authored)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class privacypolicy : public engine::Component {
  IRON_COMPONENT(privacypolicy, engine::Component)

 public:
  engine::Ref<engine::GameObject> scrollview;
  engine::Ref<engine::GameObject> crossbt;
  engine::Ref<engine::GameObject> privacyButton;

  void OnPrivacyButtonClicked();
  void OnExitButtonClicked();
};
