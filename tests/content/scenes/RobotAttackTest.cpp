// The robot's three attacks as the gameplay scene wires them: the timelines, the controls taken
// away and given back, the special's burst and button lock, and a kick that scores.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "game/enemies/DroidHealth.h"
#include "game/level/DamageManager.h"
#include "game/player/GaitAnimator.h"
#include "game/player/Human_Controller1.h"
#include "game/player/RoboEffectsController.h"
#include "packages/gamepad/TouchButton.h"
#include "packages/gamepad/TouchJoystick.h"
#include "packages/gamepad/VirtualGamepad.h"
#include "packages/weapons/WeaponLauncher.h"

namespace scenetest {
namespace {

class RobotAttacks : public SceneTest {
 protected:
  void SetUp() override {
    LoadGameplay(2);
    robo = &Get<RoboEffectsController>("Robot");
  }
  int attackParam() { return Get<engine::Animator>("Robot").GetInteger("Attack"); }
  bool joystickOn() { return Get<packages::gamepad::TouchJoystick>("Canvas/CF2Panel/playerjoystick").bindingEnabled(); }
  bool runOn() { return Get<packages::gamepad::TouchButton>("Canvas/CF2Panel/RobotOnly/RunButton").bindingEnabled(); }
  bool damageOn() { return Active("Robot/DamageVolume"); }
  // Steps to `at` seconds after the press made at `pressedAt`, to the nearest frame.
  void To(double pressedAt, double at) {
    h.Frames(static_cast<int>(std::lround((at - (engine::Time::time() - pressedAt)) / h.dt)));
  }

  engine::Ref<RoboEffectsController> robo;
};

TEST_F(RobotAttacks, EachAttackFollowsItsTimelineAndGivesTheControlsBack) {
  struct Case {
    int n;
    double damageOnAt;  // the hit effect and the damage window
    double poseAt;      // controls back
  };
  for (Case c : {Case{1, 1.2, 2.4}, Case{2, 1.7, 2.8}, Case{3, 0, 2.8}}) {
    SCOPED_TRACE("attack " + std::to_string(c.n));
    const double pressed = engine::Time::time();
    robo->AttackButton(c.n);
    EXPECT_TRUE(robo->inAttack);
    EXPECT_EQ(robo->counter, c.n);
    EXPECT_EQ(attackParam(), c.n);
    EXPECT_FALSE(joystickOn());
    EXPECT_FALSE(runOn());
    EXPECT_EQ(damageOn(), c.n == 3);
    if (c.n != 3) {
      To(pressed, c.damageOnAt - 0.05);
      EXPECT_FALSE(damageOn());
    }
    To(pressed, c.damageOnAt + 0.05);
    EXPECT_TRUE(damageOn());
    To(pressed, c.damageOnAt + 0.95);
    EXPECT_TRUE(damageOn());
    To(pressed, c.damageOnAt + 1.05);
    EXPECT_FALSE(damageOn());
    To(pressed, c.poseAt - 0.05);
    EXPECT_TRUE(robo->inAttack);
    EXPECT_FALSE(joystickOn());
    To(pressed, c.poseAt + 0.05);
    EXPECT_FALSE(robo->inAttack);
    EXPECT_EQ(attackParam(), 0);
    EXPECT_TRUE(joystickOn());
    EXPECT_TRUE(runOn());
    EXPECT_FALSE(Active("Robot/KickGlow"));
    EXPECT_FALSE(Active("Robot/SpecialGlow"));
  }
}

TEST_F(RobotAttacks, TheMovesCallTheWalkersOneShotActions) {
  auto& walker = Get<Human_Controller1>("Robot");
  auto& source = Get<engine::AudioSource>("Robot");
  // Walking first: the footsteps loop at half pitch.
  engine::Input::SetAxis("Vertical", 1);
  h.Seconds(0.5);
  engine::Input::SetAxis("Vertical", 0);
  ASSERT_TRUE(source.loop);
  // The kick's stomp: a single shot at full pitch, and the footsteps restart with the next step.
  robo->AttackButton(2);
  h.Seconds(0.2);
  EXPECT_TRUE(walker.checksound);
  EXPECT_FALSE(source.loop);
  EXPECT_FLOAT_EQ(source.pitch, 1);
  h.Seconds(3);
  // The burst cuts the sound the same way.
  walker.checksound = false;
  source.loop = true;
  robo->AttackButton(3);
  h.Seconds(0.2);
  EXPECT_TRUE(walker.checksound);
  EXPECT_FALSE(source.loop);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(RobotAttacks, AnAttackNumberItDoesNotHaveNeverTakesTheControls) {
  for (int n : {0, 4, -1}) {
    robo->AttackButton(n);
    EXPECT_FALSE(robo->inAttack) << n;
    EXPECT_TRUE(joystickOn()) << n;
    EXPECT_TRUE(runOn()) << n;
    EXPECT_EQ(attackParam(), 0) << n;
  }
  int said = 0;
  for (const std::string& line : Lines(engine::LogLevel::Warning)) said += line.find("no attack 4") != std::string::npos;
  EXPECT_EQ(said, 1);
  robo->AttackButton(2);  // and the real ones still work
  EXPECT_TRUE(robo->inAttack);
}

TEST_F(RobotAttacks, PressesDuringAnAttackAreDropped) {
  const double pressed = engine::Time::time();
  robo->AttackButton(1);
  h.Seconds(0.5);
  robo->AttackButton(3);
  robo->AttackButton(2);
  EXPECT_EQ(robo->counter, 1);
  EXPECT_EQ(attackParam(), 1);
  EXPECT_FALSE(Active("Robot/Model/Upper/Guns"));
  EXPECT_TRUE(Get<packages::gamepad::TouchButton>("AttackSpecial").interactable());
  // Back in the pose at 2.4 s after the first press, not later: no second timer runs.
  To(pressed, 2.45);
  EXPECT_FALSE(robo->inAttack);
  To(pressed, 5);
  EXPECT_EQ(attackParam(), 0);
  for (const char* gun : {"Robot/Model/Upper/Guns/GunL", "Robot/Model/Upper/Guns/GunR"})
    EXPECT_EQ(Get<packages::weapons::WeaponLauncher>(gun).shotsFired(), 0) << gun;
}

TEST_F(RobotAttacks, TheSpecialFiresFourVolleysLeavesOneSecondIntervalsAndLocksItsButtonForTenSeconds) {
  auto& left = Get<packages::weapons::WeaponLauncher>("Robot/Model/Upper/Guns/GunL");
  auto& right = Get<packages::weapons::WeaponLauncher>("Robot/Model/Upper/Guns/GunR");
  auto& button = Get<packages::gamepad::TouchButton>("AttackSpecial");
  const double pressed = engine::Time::time();
  robo->AttackButton(3);
  EXPECT_FALSE(button.interactable());
  EXPECT_TRUE(Active("Robot/Model/Upper/Guns"));
  struct Volley {
    double at;
    int shots;
  };
  for (Volley v : {Volley{0.05, 0}, Volley{0.15, 1}, Volley{0.25, 2}, Volley{0.65, 2}, Volley{0.75, 3},
                   Volley{0.9, 4}}) {
    To(pressed, v.at);
    EXPECT_EQ(left.shotsFired(), v.shots) << v.at;
    EXPECT_EQ(right.shotsFired(), v.shots) << v.at;
  }
  EXPECT_FALSE(Active("Robot/Model/Upper/Guns"));
  EXPECT_FLOAT_EQ(left.fireRate, 1);
  EXPECT_FLOAT_EQ(right.fireRate, 1);
  // Attacks 1 and 2 work again once the robot is back, the special only after 10 s.
  To(pressed, 3);
  robo->AttackButton(1);
  EXPECT_EQ(robo->counter, 1);
  To(pressed, 9.95);
  EXPECT_FALSE(button.interactable());
  To(pressed, 10.05);
  EXPECT_TRUE(button.interactable());
}

TEST_F(RobotAttacks, WhileAttackingTheRobotNeitherWalksNorTurnsByTheStick) {
  const engine::Vector3 start = Object("Robot").transform().position();
  engine::Input::SetAxis("Vertical", 1);
  engine::Input::SetAxis("Horizontal", 1);
  h.Frames(10);
  EXPECT_GT(glm::distance(Object("Robot").transform().position(), start), 0.5f);
  robo->AttackButton(2);
  h.Frames(2);
  const engine::Vector3 at = Object("Robot").transform().position();
  const engine::Quaternion facing = Object("Robot").transform().rotation();
  h.Seconds(2);
  EXPECT_LT(glm::distance(Object("Robot").transform().position(), at), 0.05f);
  EXPECT_TRUE(engine::math::SameRotation(Object("Robot").transform().rotation(), facing));
  EXPECT_FALSE(Get<Human_Controller1>("Robot").checkRot);
  h.Seconds(1);  // back in the pose: it walks on
  EXPECT_GT(glm::distance(Object("Robot").transform().position(), at), 0.5f);
  engine::Input::SetAxis("Vertical", 0);
  engine::Input::SetAxis("Horizontal", 0);
}

TEST_F(RobotAttacks, AFingerThatSlidesFromTheJoystickOntoAnAttackButtonNeitherSticksNorFires) {
  auto& pad = packages::gamepad::VirtualGamepad::Get();
  const engine::Vector2 stick = Centre("Canvas/CF2Panel/playerjoystick");
  const engine::Vector2 punch = Centre("AttackPunch");
  engine::Input::BeginTouch(4, stick);
  h.Frames(2);
  bool pressed = false;
  for (int i = 1; i <= 10; ++i) {
    engine::Input::MoveTouch(4, stick + (punch - stick) * (static_cast<float>(i) / 10));
    h.Frames(1);
    pressed |= pad.GetButton("Attack1");
  }
  h.Frames(3);
  engine::Input::EndTouch(4);
  h.Frames(2);
  EXPECT_FALSE(pressed);
  EXPECT_FALSE(robo->inAttack);
  EXPECT_EQ(pad.GetAxis("Vertical"), 0);  // let go: the stick does not stay pushed
  EXPECT_EQ(pad.GetAxis("Horizontal"), 0);
  // A finger put down on the button itself does fire.
  engine::Input::BeginTouch(5, punch);
  h.Frames(2);
  engine::Input::EndTouch(5);
  h.Frames(1);
  EXPECT_TRUE(robo->inAttack);
  EXPECT_EQ(robo->counter, 1);
}

TEST_F(RobotAttacks, APunchSpawnsItsHitAtTheRobotAndHurtsTheDroidInFrontButNeverTheRobot) {
  // Stand the robot right in front of the level's first droid.
  // A droid's hit points are its own health's; the damage component shows them.
  auto& droid = Get<DamageManager>("Level2/Droid1");
  Get<DroidHealth>("Level2/Droid1").health = 250;
  engine::Transform& robot = Object("Robot").transform();
  const engine::Vector3 target = droid.transform().position();
  robot.SetPosition(target - robot.forward() * 2.0f);
  h.Frames(2);
  const int32_t robotHp = Get<DamageManager>("Robot").HP;
  const engine::Vector3 from = robot.position();
  robo->AttackButton(1);
  h.Seconds(1.25);
  engine::GameObject* hit = h.Find("PunchHit");
  ASSERT_TRUE(hit);
  EXPECT_LT(glm::distance(hit->transform().position(), from), 0.05f);  // offset 0: at the pivot
  EXPECT_TRUE(engine::math::SameRotation(hit->transform().rotation(), robot.rotation()));
  h.Seconds(0.2);
  EXPECT_EQ(droid.HP, 150);
  EXPECT_FLOAT_EQ(Get<DroidHealth>("Level2/Droid1").health, 150);
  EXPECT_GE(Get<DamageManager>("Robot").HP, robotHp - 10);  // only the tank's shells, if any
}

// The punch and the burst play on the upper body while the legs go on with their walk (the step
// into reach, a stagger); the kick takes the legs too.
TEST_F(RobotAttacks, ThePunchAndTheBurstPlayOverTheWalkingLegsAndTheKickTakesThem) {
  auto& anim = Get<engine::Animator>("Robot");
  ASSERT_EQ(anim.layerCount(), 2);
  Get<GaitAnimator>("Robot").SetEnabled(false);  // held walking, whatever the body does
  anim.SetInteger("Move", 1);
  h.Frames(3);
  ASSERT_EQ(anim.GetCurrentStateName(0), "Walk");
  engine::Transform& leg = Object("Robot/Model/LegL").transform();
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    robo->AttackButton(n);
    h.Seconds(0.8);
    EXPECT_EQ(anim.GetCurrentStateName(0), "Walk");
    EXPECT_EQ(anim.GetCurrentStateName(1), "Attack" + std::to_string(n));
    const engine::Quaternion before = leg.localRotation();
    h.Seconds(0.2);
    EXPECT_FALSE(engine::math::SameRotation(before, leg.localRotation())) << "the legs walk on";
    h.Seconds(2.6);
    EXPECT_EQ(anim.GetCurrentStateName(1), "Rest");
  }
  robo->AttackButton(2);
  h.Seconds(0.5);
  EXPECT_EQ(anim.GetCurrentStateName(0), "Attack2");
  EXPECT_EQ(anim.GetCurrentStateName(1), "Attack2");
  h.Seconds(3);
  EXPECT_EQ(anim.GetCurrentStateName(0), "Walk");
}

}  // namespace
}  // namespace scenetest
