// The robot garage: pages through the robot skins, buys a locked one with coins and plays with the
// one on show. Robot 0 is always owned; robots 1 to 3 are owned when "Robo1".."Robo3" are 1.
// `SelectionController` is the garage of the scene chain; `SnakeSelection` is the same screen
// without the robot's voice and without an advert on select.
//   counter          the robot on show, 0 .. robots - 1
//   prices           coins each robot costs
//   buyBt, selectBt  the buy and the select button; exactly one of them shows
//   LowCashText      the not-enough-coins message, shown for 3 seconds
//   cash             shows "Coins"
//   CashRequired     the price of the robot on show, "0" once owned
//   roboMat, carMat, bikeMat   the displayed robot's, car's and bike's materials
//   roboTextures, carTextures, bikeTextures   the skins by robot; the robots are roboTextures
//   soundSource, clickSound    the click
//   roboSounds       what the robot says when tapped (SelectionController)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"

class RobotGarage : public engine::Component {
  IRON_COMPONENT(RobotGarage, engine::Component)

 public:
  int32_t counter = 0;
  std::vector<int32_t> prices;
  engine::Ref<engine::GameObject> buyBt;
  engine::Ref<engine::GameObject> selectBt;
  engine::Ref<engine::GameObject> LowCashText;
  engine::Ref<engine::Text> cash;
  engine::Ref<engine::Text> CashRequired;
  engine::MaterialPtr roboMat, carMat, bikeMat;
  std::vector<std::string> roboTextures, carTextures, bikeTextures;
  engine::Ref<engine::AudioSource> soundSource;
  engine::AudioClipPtr clickSound;

  void Start() override;

  void NextBtn();
  void PreviousBtn();
  void BuyRobot();
  void RoboSelected();
  void BackBt();
  void CarCheck();
  void ChangeRoboTextures();
  void textoff();

  int32_t robots() const { return static_cast<int32_t>(roboTextures.size()); }
  // Robot 0, and any index without an ownership key, is owned; 1..3 when their key is 1.
  static bool Owned(int32_t robot);

 protected:
  RobotGarage() = default;
  virtual bool advertOnSelect() const = 0;

 private:
  int32_t PriceOf(int32_t robot) const;
};

class SelectionController : public RobotGarage {
  IRON_COMPONENT(SelectionController, RobotGarage)

 public:
  engine::AudioClipPtr roboSounds;

  void OnRoboClick();

 protected:
  bool advertOnSelect() const override { return true; }
};
