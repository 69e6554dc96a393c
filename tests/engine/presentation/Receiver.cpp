/*
 * Registers each Receiver method as an operation under a string equal to its own name.
 */
#include "Receiver.h"

namespace presentationtest {

IRON_CLASS(Receiver) {
  c.Op("Btn_Next", &Receiver::Btn_Next);
  c.Op("LevelSelect", &Receiver::LevelSelect);
  c.Op("SetVolume", &Receiver::SetVolume);
  c.Op("OnStep", &Receiver::OnStep);
  c.Op("Explode", &Receiver::Explode);
}

}  // namespace presentationtest
