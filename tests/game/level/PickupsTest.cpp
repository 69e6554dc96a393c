// Pickups, damage triggers, scraping sparks and the marker switches, on real physics contacts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "game/level/CollisioManager.h"
#include "game/level/DamageManager.h"
#include "game/level/ForDamageCheck.h"
#include "game/level/ForGetHealth.h"
#include "game/level/ForPowerUps.h"
#include "game/level/OffOnMapMarkers.h"
#include "game/level/OffOnObjs.h"
#include "packages/minimap/MinimapMarker.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A walking form: a dynamic ball without gravity, tagged "Player", with its damage component.
GameObject& Form(Vector3 at, int32_t hp) {
  GameObject& form = GameObject::Create("Form");
  form.SetTag("Player");
  form.transform().SetPosition(at);
  form.AddComponent<engine::SphereCollider>().radius = 0.5f;
  form.AddComponent<engine::Rigidbody>().useGravity = false;
  DamageManager& dm = form.AddComponent<DamageManager>();
  // Set after the component is added, so it replaces whatever HP DamageManager begins with.
  dm.HP = hp;
  form.AddComponent<ForGetHealth>().dm = &dm;
  return form;
}

GameObject& Pickup(const char* tag, Vector3 at) {
  GameObject& p = GameObject::Create(std::string(tag) + "Pickup");
  p.SetTag(tag);
  p.transform().SetPosition(at);
  auto& box = p.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {1, 1, 1};
  p.AddComponent<ForPowerUps>();
  // Has to be the first child, since shown() reads GetChild(0).
  GameObject::Create("Visual", &p.transform());
  return p;
}

class Pickups : public ::testing::Test {
 protected:
  void Build(int32_t hp) {
    h.Fixture([&] {
      // Starts 10 units away from the health pickup and further from the money, so nothing is
      // taken before a test moves it.
      form = &Form({0, 0, -10}, hp);
      health = &Pickup("Health", {0, 0, 0});
      money = &Pickup("Money", {10, 0, 0});
      GameObject& text = GameObject::Create("HealthText");
      // Hidden at first, so finding a text active later proves that its pickup switched it on.
      text.SetActive(false);
      form->GetComponent<ForGetHealth>()->healthPickUpText = &text;
      GameObject& coins = GameObject::Create("MoneyText");
      coins.SetActive(false);
      form->GetComponent<ForGetHealth>()->moneyPickUpText = &coins;
    });
    h.Frames(1);
  }
  // Puts the form on a spot and lets the physics notice.
  void StandAt(Vector3 at) {
    form->transform().SetPosition(at);
    // Setting the position is not enough by itself; the frames let physics find the overlap, and
    // without gravity the form does not fall away from the spot.
    h.Frames(3);
  }
  int32_t hp() { return form->GetComponent<DamageManager>()->HP; }
  // Looks at the visual child, not the pickup's own object, because a taken pickup hides its
  // visual and turns its collider off.
  bool shown(const engine::Ref<GameObject>& p) { return p->transform().GetChild(0)->gameObject().activeSelf(); }

  engine::test::Harness h;
  engine::Ref<GameObject> form, health, money;
};

TEST_F(Pickups, HealthAddsTenAndCapsAtAHundredWhateverTheFormStartedWith) {
  struct Case {
    int32_t before, after;
  };
  // 95 + 10 is cut to 100, not 105. The cap also lowers a form that was above it, so 500 drops to
  // 100 and loses hit points.
  for (Case c : {Case{50, 60}, Case{95, 100}, Case{100, 100}, Case{120, 100}, Case{500, 100}}) {
    SCOPED_TRACE(c.before);
    // Each case builds its own pickups, since a taken one stays away for 60 s.
    Build(c.before);
    StandAt({0, 0, 0});
    EXPECT_EQ(hp(), c.after);
    EXPECT_FALSE(shown(health));
    EXPECT_TRUE(h.Find("HealthText")->activeSelf());
    EXPECT_FALSE(h.Find("MoneyText")->activeSelf());
  }
}

TEST_F(Pickups, MoneyPaysAHundredCoinsAtOnce) {
  Build(100);
  h.SetKey("Coins", 250);
  StandAt({10, 0, 0});
  EXPECT_EQ(h.Key("Coins"), 350);
  EXPECT_EQ(hp(), 100);
  EXPECT_TRUE(h.Find("MoneyText")->activeSelf());
  // A full purse stays full rather than wrapping round.
  StandAt({0, 0, -10});
  // 100 more than this would not fit in int32_t; the sum is held at INT32_MAX.
  h.SetKey("Coins", INT32_MAX - 10);
  h.Seconds(61);
  StandAt({10, 0, 0});
  EXPECT_EQ(h.Key("Coins"), INT32_MAX);
}

TEST_F(Pickups, ATakenPickupIsGoneForSixtySecondsThenCanBeTakenAgain) {
  Build(50);
  StandAt({0, 0, 0});
  ASSERT_EQ(hp(), 60);
  EXPECT_FALSE(health->GetComponent<engine::BoxCollider>()->enabled());
  // Stepping off and on again during the 60 s does nothing.
  StandAt({0, 0, -10});
  StandAt({0, 0, 0});
  EXPECT_EQ(hp(), 60);
  // Off the spot before the time is up, since otherwise the returning pickup could be taken at
  // once and the later check that it is shown would fail.
  StandAt({0, 0, -10});
  h.Seconds(55);
  EXPECT_FALSE(shown(health));
  // The count starts when the pickup is taken, so 55 s plus 5.1 s is just past 60 s.
  h.Seconds(5.1);
  EXPECT_TRUE(shown(health));
  EXPECT_TRUE(health->GetComponent<engine::BoxCollider>()->enabled());
  StandAt({0, 0, 0});
  EXPECT_EQ(hp(), 70);
}

TEST_F(Pickups, OtherTagsAndAPickupWithoutItsComponentAreHandledQuietly) {
  h.Fixture([&] {
    form = &Form({0, 0, -10}, 50);
    // Has ForPowerUps and a trigger but neither tag, so standing in it changes nothing.
    Pickup("Untagged", {0, 0, 0});
    GameObject& bare = GameObject::Create("Bare");
    bare.SetTag("Health");
    bare.transform().SetPosition({5, 0, 0});
    bare.AddComponent<engine::BoxCollider>().isTrigger = true;
  });
  h.Frames(1);
  StandAt({0, 0, 0});
  EXPECT_EQ(hp(), 50);
  // A health pickup without ForPowerUps still heals, and says what is wrong with the scene.
  engine::log::ClearRecent();
  // Healing goes by the tag, so 50 becomes 60 here; the missing component brings a log line
  // instead of stopping it.
  StandAt({5, 0, 0});
  EXPECT_EQ(hp(), 60);
  bool named = false;
  for (const auto& line : engine::log::Recent()) named |= line.text.find("'Bare' has no ForPowerUps") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST(DamageTrigger, HurtsEveryDamageableThingThatEntersButThePlayer) {
  engine::test::Harness h;
  engine::Ref<GameObject> volume;
  engine::Ref<DamageManager> enemy, player, crate;
  h.Fixture([&] {
    GameObject& e = GameObject::Create("Enemy");
    e.SetTag("Enemy");
    e.AddComponent<engine::BoxCollider>();
    enemy = &e.AddComponent<DamageManager>();
    enemy->HP = 300;
    GameObject& p = Form({3, 0, 0}, 300);
    player = p.GetComponent<DamageManager>();
    GameObject& c = GameObject::Create("Crate");
    c.transform().SetPosition({-3, 0, 0});
    c.AddComponent<engine::BoxCollider>();
    crate = &c.AddComponent<DamageManager>();
    crate->HP = 300;
    GameObject& v = GameObject::Create("DamageVolume");
    auto& box = v.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    // 8 wide, the box covers x from -4 to 4, so the player at 3 and the crate at -3 are both
    // inside. The player is spared by what it is, not by distance.
    box.size = {8, 2, 2};
    // The enemy and the crate have no rigidbody, so the volume brings its own; kinematic keeps it
    // in place.
    v.AddComponent<engine::Rigidbody>().isKinematic = true;
    v.AddComponent<ForDamageCheck>();
    v.SetActive(false);
    volume = &v;
  });
  h.Frames(1);
  volume->SetActive(true);
  h.Frames(3);
  EXPECT_EQ(enemy->HP, 200);
  EXPECT_EQ(crate->HP, 200);
  EXPECT_EQ(player->HP, 300);
  // Staying inside is one entry; switching the volume off and on again is another.
  h.Frames(5);
  EXPECT_EQ(enemy->HP, 200);
  volume->SetActive(false);
  h.Frames(2);
  volume->SetActive(true);
  h.Frames(2);
  EXPECT_EQ(enemy->HP, 100);
  EXPECT_EQ(player->HP, 300);
}

TEST(ScrapeSparks, FollowTheContactWhileABodySlidesAlongAWall) {
  engine::test::Harness h;
  engine::Ref<GameObject> sparks, body;
  h.Fixture([&] {
    GameObject& ground = GameObject::Create("Ground");
    // The ground is 1 thick and centred at -0.5, so its top lies at y 0, where the sparks are
    // expected.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    GameObject& s = GameObject::Create("Sparks");
    s.SetActive(false);
    sparks = &s;
    GameObject& b = GameObject::Create("Sled");
    b.transform().SetPosition({0, 0.5f, 0});
    b.AddComponent<engine::BoxCollider>();
    b.AddComponent<engine::Rigidbody>();
    b.AddComponent<CollisioManager>().sparks = &s;
    body = &b;
  });
  h.Frames(1);
  body->GetComponent<engine::Rigidbody>()->SetVelocity({4, 0, 0});
  h.Seconds(0.3);
  ASSERT_TRUE(sparks->activeSelf());
  const Vector3 at = sparks->transform().position();
  EXPECT_NEAR(at.y, 0, 0.1f);
  // Unbraked, the sled would go 4 * 0.3 = 1.2 units; the bound of 0.3 leaves room for friction.
  EXPECT_GT(at.x, 0.3f);  // it moved along with the sled
  // Turned so that its up axis (before the -90 degree tilt) points out of the floor.
  const Vector3 along = sparks->transform().rotation() * engine::math::Euler(90, 0, 0) * Vector3(0, 1, 0);
  // Multiplying by +90 degrees undoes the tilt, and what remains turns the up axis to the floor's
  // normal (0, 1, 0).
  EXPECT_NEAR(along.y, 1, 1e-3f);

  // Without its sparks object it says so once, when created, and never fails a contact.
  engine::log::ClearRecent();
  h.Fixture([&] {
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    GameObject& b = GameObject::Create("Sled");
    b.transform().SetPosition({0, 0.5f, 0});
    b.AddComponent<engine::BoxCollider>();
    b.AddComponent<engine::Rigidbody>();
    b.AddComponent<CollisioManager>();
  });
  h.Seconds(0.5);
  int warnings = 0, errors = 0;
  for (const auto& line : engine::log::Recent()) {
    warnings += line.text.find("the sparks object is missing") != std::string::npos;
    errors += line.level >= engine::LogLevel::Error;
  }
  // The sled rests on the ground for much of the half second, so a warning per contact would count
  // higher than 1.
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(errors, 0);
}

TEST(MarkerSwitches, MarkersHideWhileTheObjectIsOnAndObjectsSwitchWhenItGoesOff) {
  engine::test::Harness h;
  engine::Ref<GameObject> holder, a, b;
  engine::Ref<packages::minimap::MinimapMarker> m1, m2;
  engine::Ref<OffOnObjs> objs;
  h.Fixture([&] {
    m1 = &GameObject::Create("E1").AddComponent<packages::minimap::MinimapMarker>();
    m2 = &GameObject::Create("E2").AddComponent<packages::minimap::MinimapMarker>();
    a = &GameObject::Create("A");
    b = &GameObject::Create("B");
    GameObject& g = GameObject::Create("Holder");
    // Off while the components are added, so the first SetActive(true) below is the moment they
    // are enabled.
    g.SetActive(false);
    auto& markers = g.AddComponent<OffOnMapMarkers>();
    // Both lists carry a null between two real entries; the entry after it must still be switched.
    markers.markers = {m1, nullptr, m2};
    objs = &g.AddComponent<OffOnObjs>();
    objs->objs = {a, nullptr, b};
    holder = &g;
  });
  h.Frames(1);
  EXPECT_TRUE(m1->markerActive);
  holder->SetActive(true);
  // No frame runs in between, so the switch has to happen inside SetActive.
  EXPECT_FALSE(m1->markerActive);
  EXPECT_FALSE(m2->markerActive);
  EXPECT_TRUE(a->activeSelf());  // enabling switches no objects

  struct Case {
    bool enableWithObject;
    bool objectsAfter;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    // Set to the opposite of what is expected, so the later checks pass only if the objects were
    // really switched.
    a->SetActive(!c.objectsAfter);
    b->SetActive(!c.objectsAfter);
    holder->SetActive(true);
    // Takes effect when the holder goes off: false turns the objects on, true turns them off.
    objs->enableWithObject = c.enableWithObject;
    holder->SetActive(false);
    EXPECT_EQ(a->activeSelf(), c.objectsAfter) << c.enableWithObject;
    EXPECT_EQ(b->activeSelf(), c.objectsAfter) << c.enableWithObject;
    EXPECT_TRUE(m1->markerActive);
    EXPECT_TRUE(m2->markerActive);
  }
}

}  // namespace
