// Five fliers that push their object forward and up by fixed steps every frame while their
// class's flags are raised (the steps follow the frame rate, not the clock). Every instance that
// first runs lowers its class's flags.
#pragma once

#include "engine/core/Component.h"

// Shared behaviour; each class below names its own flags and steps.
class FlightMover : public engine::Component {
  IRON_COMPONENT(FlightMover, engine::Component)

 public:
  void Start() override;
  void Update() override;

 protected:
  virtual bool& ForwardFlag() const = 0;
  virtual bool& ClimbFlag() const = 0;
  virtual float ForwardStep() const = 0;
  virtual float ClimbStep() const = 0;
};

class BikeflyContrloler : public FlightMover {
  IRON_COMPONENT(BikeflyContrloler, FlightMover)
 public:
  static bool bike_trans_check, bike_trans_up_check;
 protected:
  bool& ForwardFlag() const override { return bike_trans_check; }
  bool& ClimbFlag() const override { return bike_trans_up_check; }
  float ForwardStep() const override { return 0.7f; }
  float ClimbStep() const override { return 0.3f; }
};

class Carflycontroler : public FlightMover {
  IRON_COMPONENT(Carflycontroler, FlightMover)
 public:
  static bool car_trans_check, car_trans_up_check;
 protected:
  bool& ForwardFlag() const override { return car_trans_check; }
  bool& ClimbFlag() const override { return car_trans_up_check; }
  float ForwardStep() const override { return 0.8f; }
  float ClimbStep() const override { return 0.2f; }
};

class Helicoptercontroler : public FlightMover {
  IRON_COMPONENT(Helicoptercontroler, FlightMover)
 public:
  static bool heli_trans_check, heli_trans_up_check;
 protected:
  bool& ForwardFlag() const override { return heli_trans_check; }
  bool& ClimbFlag() const override { return heli_trans_up_check; }
  float ForwardStep() const override { return 0.7f; }
  float ClimbStep() const override { return 0.2f; }
};

class PlaneControler : public FlightMover {
  IRON_COMPONENT(PlaneControler, FlightMover)
 public:
  static bool plane_trans_check, plane_trans_up_check;
 protected:
  bool& ForwardFlag() const override { return plane_trans_check; }
  bool& ClimbFlag() const override { return plane_trans_up_check; }
  float ForwardStep() const override { return 1.0f; }
  float ClimbStep() const override { return 0.2f; }
};

// Its flags share the car flier's names but are its own.
class Roboflycontroler : public FlightMover {
  IRON_COMPONENT(Roboflycontroler, FlightMover)
 public:
  static bool car_trans_check, car_trans_up_check;
 protected:
  bool& ForwardFlag() const override { return car_trans_check; }
  bool& ClimbFlag() const override { return car_trans_up_check; }
  float ForwardStep() const override { return 0.001f; }
  float ClimbStep() const override { return 0.2f; }
};
