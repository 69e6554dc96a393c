// The splash scene's accept button: on to the main menu, with a full-screen advert.
#pragma once

#include "engine/core/Component.h"

class SplashController : public engine::Component {
  IRON_COMPONENT(SplashController, engine::Component)

 public:
  void accept();
};
