/*
 * Passes the static flags of five flight controllers to the engine's registry as pointers under
 * their class and field names, then adds one reset callback that sets the same ten flags back to
 * false.
 */
#include "game/player/PlayerClassWide.h"

#include "engine/console/StaticFields.h"
#include "engine/testing/Harness.h"
#include "game/player/FlightControllers.h"

void RegisterPlayerClassWide() {
  static bool registered = false;
  // Later calls leave here, so neither the entries nor the reset callback are added twice.
  if (registered) return;
  registered = true;
  using engine::StaticFields;
  StaticFields::Register("BikeflyContrloler", "bike_trans_check", &BikeflyContrloler::bike_trans_check);
  StaticFields::Register("BikeflyContrloler", "bike_trans_up_check", &BikeflyContrloler::bike_trans_up_check);
  StaticFields::Register("Carflycontroler", "car_trans_check", &Carflycontroler::car_trans_check);
  StaticFields::Register("Carflycontroler", "car_trans_up_check", &Carflycontroler::car_trans_up_check);
  StaticFields::Register("Helicoptercontroler", "heli_trans_check", &Helicoptercontroler::heli_trans_check);
  StaticFields::Register("Helicoptercontroler", "heli_trans_up_check", &Helicoptercontroler::heli_trans_up_check);
  StaticFields::Register("PlaneControler", "plane_trans_check", &PlaneControler::plane_trans_check);
  StaticFields::Register("PlaneControler", "plane_trans_up_check", &PlaneControler::plane_trans_up_check);
  // These two fields have the same names as those of Carflycontroler; only the class name keeps
  // the entries apart.
  StaticFields::Register("Roboflycontroler", "car_trans_check", &Roboflycontroler::car_trans_check);
  StaticFields::Register("Roboflycontroler", "car_trans_up_check", &Roboflycontroler::car_trans_up_check);
  // This list has to be kept in step with the registrations above: a flag registered there but
  // left out here would carry its value from one harness into the next.
  engine::test::Harness::AddClassReset([] {
    for (bool* flag : {&BikeflyContrloler::bike_trans_check, &BikeflyContrloler::bike_trans_up_check,
                       &Carflycontroler::car_trans_check, &Carflycontroler::car_trans_up_check,
                       &Helicoptercontroler::heli_trans_check, &Helicoptercontroler::heli_trans_up_check,
                       &PlaneControler::plane_trans_check, &PlaneControler::plane_trans_up_check,
                       &Roboflycontroler::car_trans_check, &Roboflycontroler::car_trans_up_check})
      *flag = false;
  });
}
