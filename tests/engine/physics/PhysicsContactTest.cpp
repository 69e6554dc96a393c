#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "PhysicsFixtures.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace physicstest;

namespace {

constexpr float kStep = 0.02f;

void Step(test::Harness& h, int steps = 1) {
  for (int i = 0; i < steps; ++i) h.engine().Step(kStep);
}

// Destroys or deactivates objects from inside a contact hook, the way damage triggers do.
class Wrecker : public Component {
  IRON_COMPONENT(Wrecker, Component)
 public:
  enum class Act { DestroyOther, DestroyBoth, DeactivateOther, Throw } act = Act::DestroyOther;
  int calls = 0;
  static inline int allCalls = 0;
  void OnCollisionEnter(const Collision& c) override { Hit(c.gameObject.Get()); }
  void OnTriggerEnter(Collider& other) override { Hit(&other.gameObject()); }

 private:
  void Hit(GameObject* other) {
    ++calls;
    ++allCalls;
    switch (act) {
      case Act::DestroyOther:
        Destroy(other);
        break;
      case Act::DestroyBoth:
        Destroy(other);
        Destroy(&gameObject());
        break;
      case Act::DeactivateOther:
        other->SetActive(false);
        break;
      case Act::Throw:
        throw std::runtime_error("handler blew up");
    }
  }
};

IRON_CLASS(Wrecker) {}

}  // namespace

TEST(ContactTest, TriggerReportsEnterOnceAndExitOnceToBothSides) {
  test::Harness h;
  Ref<GameObject> gate, ball;
  Ref<ContactLog> gateLog, ballLog;
  h.Fixture([&] {
    gate = TriggerBox("Gate", {0, 0, 0}, {2, 2, 2});
    gateLog = &gate->AddComponent<ContactLog>();
    ball = Ball("Ball", {-5, 0, 0});
    ball->GetComponent<Rigidbody>()->useGravity = false;
    ballLog = &ball->AddComponent<ContactLog>();
  });
  ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  Step(h, 150);  // three seconds: through the gate and out the far side
  ASSERT_GT(ball->transform().position().x, 5);
  for (ContactLog* log : {gateLog.Get(), ballLog.Get()}) {
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
    EXPECT_EQ(log->Count("CollisionEnter"), 0);
    ASSERT_EQ(log->heard.size(), 2u);
    EXPECT_EQ(log->heard[0].what, "TriggerEnter");
  }
  EXPECT_EQ(gateLog->heard[0].other, "Ball");
  EXPECT_EQ(ballLog->heard[1].other, "Gate");
  // The ball went through: a trigger does not push.
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().x, 5, 1e-4f);
}

TEST(ContactTest, TriggerNeedsARealOverlapNotJustTouchingBoxes) {
  // A ball passing the corner of a trigger box: the bounding boxes overlap, the shapes never do.
  test::Harness h;
  Ref<GameObject> ball;
  Ref<ContactLog> log;
  h.Fixture([&] {
    TriggerBox("Gate", {0, 0, 0}, {2, 2, 2});
    ball = Ball("Ball", {-5, 1.4f, 1.4f}, 0.5f);
    ball->GetComponent<Rigidbody>()->useGravity = false;
    log = &ball->AddComponent<ContactLog>();
  });
  ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  Step(h, 150);
  EXPECT_EQ(log->Count("TriggerEnter"), 0);
}

TEST(ContactTest, CollisionStayRepeatsEveryStepWithNormalsPointingAwayFromTheOther) {
  test::Harness h;
  Ref<GameObject> crate, ground;
  Ref<ContactLog> crateLog, groundLog;
  h.Fixture([&] {
    ground = Ground();
    groundLog = &ground->AddComponent<ContactLog>();
    crate = Crate("Crate", {0, 0.5f, 0});
    crateLog = &crate->AddComponent<ContactLog>();
  });
  Step(h, 150);
  ASSERT_EQ(crateLog->Count("CollisionEnter"), 1);
  ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());  // resting bodies still touch
  crateLog->heard.clear();
  groundLog->heard.clear();
  int before = crateLog->fixedSteps;
  Step(h, 60);
  int steps = crateLog->fixedSteps - before;
  ASSERT_EQ(steps, 60);
  EXPECT_EQ(crateLog->Count("CollisionStay"), steps);
  EXPECT_EQ(groundLog->Count("CollisionStay"), steps);
  EXPECT_EQ(crateLog->Count("CollisionEnter") + crateLog->Count("CollisionExit"), 0);
  for (const Heard& e : crateLog->heard) {
    EXPECT_GT(e.contacts, 0);
    EXPECT_NEAR(e.normal.y, 1, 1e-3f);  // away from the ground, towards the crate
    EXPECT_EQ(e.other, "Ground");
  }
  for (const Heard& e : groundLog->heard) EXPECT_NEAR(e.normal.y, -1, 1e-3f);
  // Lifted off: one exit on each side, then silence.
  crate->transform().SetPosition({0, 5, 0});
  crate->GetComponent<Rigidbody>()->useGravity = false;
  Step(h, 3);
  EXPECT_EQ(crateLog->Count("CollisionExit"), 1);
  EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
  EXPECT_EQ(crateLog->heard.back().what, "CollisionExit");
}

TEST(ContactTest, ImpactCarriesContactsVelocityAndImpulse) {
  struct Probe : ContactLog {};
  test::Harness h;
  Ref<GameObject> ball;
  Collision seen;
  struct Keep : Component {
    Collision* out = nullptr;
    void OnCollisionEnter(const Collision& c) override { *out = c; }
  };
  h.Fixture([&] {
    Ground();
    ball = Ball("Ball", {0, 3, 0});
    ball->AddComponent<Keep>().out = &seen;
  });
  Step(h, 60);
  ASSERT_TRUE(seen.collider);
  EXPECT_EQ(seen.gameObject->name(), "Ground");
  EXPECT_FALSE(seen.rigidbody);  // static ground
  ASSERT_GT(seen.contactCount(), 0);
  EXPECT_NEAR(seen.GetContact(0).point.y, 0, 0.1f);  // it hits at speed, a little way in
  EXPECT_EQ(seen.GetContact(0).otherCollider, seen.collider);
  EXPECT_GT(seen.relativeVelocity.y, 6);  // the ground comes up at the falling ball
  EXPECT_GT(seen.impulse.y, 0);
}

TEST(ContactTest, DestroyingAnObjectMidContactIsSafeAndSilencesIt) {
  test::Harness h;
  Ref<GameObject> ground, ball, bystander;
  std::vector<Heard> groundHeard, ballHeard;
  Wrecker::allCalls = 0;
  h.Fixture([&] {
    ground = Ground();
    ground->AddComponent<Wrecker>().act = Wrecker::Act::DestroyBoth;
    ground->GetComponent<Wrecker>()->SetEnabled(false);
    ground->AddComponent<ContactLog>().sink = &groundHeard;  // after the wrecker on the same object
    ball = Ball("Ball", {0, 0.5f, 0});
    ball->AddComponent<ContactLog>().sink = &ballHeard;
    bystander = Ball("Bystander", {3, 0.5f, 0});
  });
  Step(h, 150);
  ASSERT_TRUE(bystander->GetComponent<Rigidbody>()->IsSleeping());
  ball->transform().SetPosition({0, 2, 0});  // lift it clear, then let it land again
  Step(h, 2);
  groundHeard.clear();
  ballHeard.clear();
  ground->GetComponent<Wrecker>()->SetEnabled(true);
  for (int i = 0; i < 100 && Wrecker::allCalls == 0; ++i) Step(h);
  EXPECT_EQ(Wrecker::allCalls, 1);
  // Its object was going: no further calls about the ball, nor to the ball's side.
  EXPECT_EQ(
      std::count_if(groundHeard.begin(), groundHeard.end(), [](const Heard& e) { return e.other == "Ball"; }),
      0);
  EXPECT_TRUE(ballHeard.empty());
  EXPECT_FALSE(ground);  // both went at the end of that frame
  EXPECT_FALSE(ball);
  EXPECT_EQ(h.engine().System<PhysicsSystem>().colliderCount(), 1);
  Step(h, 30);
  EXPECT_EQ(Wrecker::allCalls, 1);                    // no stale pair left to report on
  EXPECT_LT(bystander->transform().position().y, 0);  // woken when its ground went
}

TEST(ContactTest, DeactivatedObjectGetsNoFurtherContactsAndNoExit) {
  test::Harness h;
  Ref<GameObject> gate, ball;
  Ref<ContactLog> gateLog, ballLog;
  h.Fixture([&] {
    gate = TriggerBox("Gate", {0, 0, 0}, {2, 2, 2});
    gate->AddComponent<Wrecker>().act = Wrecker::Act::DeactivateOther;
    gateLog = &gate->AddComponent<ContactLog>();
    ball = Ball("Ball", {0, 0, 0});
    ball->GetComponent<Rigidbody>()->useGravity = false;
    ballLog = &ball->AddComponent<ContactLog>();
  });
  Step(h, 5);
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_EQ(gate->GetComponent<Wrecker>()->calls, 1);
  EXPECT_TRUE(gateLog->heard.empty());
  EXPECT_TRUE(ballLog->heard.empty());
  Step(h, 5);
  EXPECT_TRUE(gateLog->heard.empty());
  // Back again inside the gate: a fresh entry.
  ball->SetActive(true);
  gate->GetComponent<Wrecker>()->act = Wrecker::Act::Throw;
  log::SetEchoToStderr(false);
  Step(h, 2);
  log::SetEchoToStderr(true);
  EXPECT_EQ(gate->GetComponent<Wrecker>()->calls, 2);
  EXPECT_TRUE(log::Contains("handler blew up", LogLevel::Error));
  // The throw cost one call; the rest of the delivery went on.
  EXPECT_EQ(gateLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(ballLog->Count("TriggerEnter"), 1);
}

TEST(ContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
  test::Harness h;
  Ref<GameObject> car, bumper;
  Ref<ContactLog> carLog, bumperLog, disabled;
  h.Fixture([&] {
    Ground();
    car = GameObject::Create("Car");
    car->transform().SetPosition({0, 2, 0});
    car->AddComponent<Rigidbody>();
    carLog = &car->AddComponent<ContactLog>();
    disabled = &car->AddComponent<ContactLog>();
    disabled->SetEnabled(false);
    bumper = GameObject::Create("Bumper", &car->transform());
    bumper->transform().SetLocalPosition({0, -0.5f, 0});
    bumper->AddComponent<BoxCollider>().size = {2, 1, 4};
    bumperLog = &bumper->AddComponent<ContactLog>();
  });
  Step(h, 100);
  EXPECT_EQ(carLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(bumperLog->Count("CollisionEnter"), 1);
  EXPECT_TRUE(disabled->heard.empty());
  EXPECT_NEAR(car->transform().position().y, 1, 0.02f);
  EXPECT_EQ(bumper->GetComponent<Collider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
}

TEST(ContactTest, IgnoredLayersPassThrough) {
  test::Harness h;
  Ref<GameObject> ball;
  h.Fixture([&] {
    Ground().SetLayer(9);
    ball = Ball("Ghost", {0, 2, 0});
    ball->SetLayer(8);
  });
  h.engine().System<PhysicsSystem>().IgnoreLayerCollision(8, 9, true);
  Step(h, 60);
  EXPECT_LT(ball->transform().position().y, -1);
}

TEST(ContactTest, TriggerRidingOnABodyMeetsStaticGeometryAndComesBackWhenReenabled) {
  // A damage volume on a moving body runs into a static crate; switching the volume off and on
  // while it overlaps gives a fresh entry, with no exit in between.
  test::Harness h;
  Ref<GameObject> robot, crate;
  Ref<ContactLog> robotLog, volumeLog;
  Ref<BoxCollider> volume;
  h.Fixture([&] {
    robot = Ball("Robot", {-6, 0, 0});
    robot->GetComponent<Rigidbody>()->useGravity = false;
    robotLog = &robot->AddComponent<ContactLog>();
    GameObject& v = GameObject::Create("Volume", &robot->transform());
    v.transform().SetLocalPosition({1.5f, 0, 0});
    volume = &v.AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volumeLog = &v.AddComponent<ContactLog>();
    crate = Crate("Crate", {0, 0, 0}, {1, 1, 1}, false);
  });
  robot->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
  for (int i = 0; i < 200 && volumeLog->Count("TriggerEnter") == 0; ++i) Step(h);
  ASSERT_EQ(volumeLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(robotLog->Count("TriggerEnter"), 1);  // the body's object hears its volume too
  EXPECT_EQ(volumeLog->heard[0].other, "Crate");
  // The ball itself has not reached the crate yet.
  EXPECT_EQ(robotLog->Count("CollisionEnter"), 0);
  EXPECT_LT(robot->transform().position().x, -1.4f);
  robot->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  volume->SetEnabled(false);
  Step(h, 3);
  volume->SetEnabled(true);
  Step(h, 3);
  EXPECT_EQ(volumeLog->Count("TriggerExit"), 0);
  EXPECT_EQ(volumeLog->Count("TriggerEnter"), 2);
}
