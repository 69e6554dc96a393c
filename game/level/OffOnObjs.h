// Switches a set of objects when its object is disabled: they go with it (enableWithObject) or
// come on in its place. Enabling it again leaves them as they are.
//   objs              the objects to switch; entries may be empty
//   textInfo          a note for the scene's author
//   enableWithObject  true: the objects follow this object's state; false: its opposite
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class OffOnObjs : public engine::Component {
  IRON_COMPONENT(OffOnObjs, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> objs;
  std::string textInfo = "Switches objs when this object is disabled: off with it if enableWithObject, on otherwise";
  bool enableWithObject = false;

  void OnDisable() override;
};
