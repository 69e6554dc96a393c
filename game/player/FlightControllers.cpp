/*
 * The movement is written once in FlightMover against four virtual accessors, through which each
 * concrete class supplies its static flags and step sizes. Because the flags are static, raising
 * one moves every running instance of that class. Nothing here raises them; that is left to
 * outside code, after Start has run.
 */
#include "game/player/FlightControllers.h"

#include "engine/core/Transform.h"

bool BikeflyContrloler::bike_trans_check = false;
bool BikeflyContrloler::bike_trans_up_check = false;
bool Carflycontroler::car_trans_check = false;
bool Carflycontroler::car_trans_up_check = false;
bool Helicoptercontroler::heli_trans_check = false;
bool Helicoptercontroler::heli_trans_up_check = false;
bool PlaneControler::plane_trans_check = false;
bool PlaneControler::plane_trans_up_check = false;
bool Roboflycontroler::car_trans_check = false;
bool Roboflycontroler::car_trans_up_check = false;

IRON_CLASS(FlightMover) {}
IRON_CLASS(BikeflyContrloler) {}
IRON_CLASS(Carflycontroler) {}
IRON_CLASS(Helicoptercontroler) {}
IRON_CLASS(PlaneControler) {}
IRON_CLASS(Roboflycontroler) {}

void FlightMover::Start() {
  // The accessor returns a reference, so this writes the shared static: an instance starting late
  // also halts those already flying.
  ForwardFlag() = false;
  ClimbFlag() = false;
}

void FlightMover::Update() {
  // Both moves follow the object's own axes and can combine: a plane with both flags raised goes
  // 1.0 forward and 0.2 up per frame.
  if (ForwardFlag()) transform().Translate({0, 0, ForwardStep()}, engine::Space::Self);
  if (ClimbFlag()) transform().Translate({0, ClimbStep(), 0}, engine::Space::Self);
}
