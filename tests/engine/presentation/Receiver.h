// A component whose operations write down how they were called, for handlers, events and
// messages to land on.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace presentationtest {

class Receiver : public engine::Component {
  IRON_COMPONENT(Receiver, engine::Component)

 public:
  std::vector<std::string> calls;

  void Btn_Next() { calls.push_back("Btn_Next"); }
  void LevelSelect(int level) { calls.push_back("LevelSelect " + std::to_string(level)); }
  void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
  void OnStep(const std::string& foot) { calls.push_back("OnStep " + foot); }
  void Explode() { throw std::runtime_error("boom"); }
};

}  // namespace presentationtest
