// The main menu's background slideshow: a new picture every 5 seconds, from the first one each
// time the object is enabled.
//   bg       the background image (authored)
//   menuBg   the pictures in order, sprite names (authored, at least one)
//   counter  index of the next picture
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class SwapMenuBg : public engine::Component {
  IRON_COMPONENT(SwapMenuBg, engine::Component)

 public:
  engine::Ref<engine::Image> bg;
  std::vector<std::string> menuBg;
  int32_t counter = 0;

  void OnEnable() override;
  void OnDisable() override;
  engine::Sequence Slideshow();
};
