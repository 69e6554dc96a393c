// The inspector's edits: a field read into its widget value, changed, and written back through
// the registered setter reads back as the console would show it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/console/StaticFields.h"
#include "engine/core/GameObject.h"
#include "engine/debug/FieldEdit.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace debugtest {

// One field for each kind the tests edit, plus a reference. The defaults matter: some tests read
// 2.5 and idle without setting them first.
class Rig : public Component {
  IRON_COMPONENT(Rig, Component)

 public:
  int hp = 10;
  float speed = 2.5f;
  bool armed = false;
  std::string label = "idle";
  Vector3 aim{1, 2, 3};
  Ref<GameObject> target;
};

class HeavyRig : public Rig {
  IRON_COMPONENT(HeavyRig, Rig)

 public:
  int armour = 3;
};

}  // namespace debugtest

using debugtest::HeavyRig;
using debugtest::Rig;

// The registration order is also the order in which the fields are listed, as the test of derived
// classes expects.
IRON_CLASS(Rig) {
  c.Field("hp", &Rig::hp);
  c.Field("speed", &Rig::speed);
  c.Field("armed", &Rig::armed);
  c.Field("label", &Rig::label);
  c.Field("aim", &Rig::aim);
  c.Field("target", &Rig::target);
}
// Registers only its own field; the six of Rig are found through the base class.
IRON_CLASS(HeavyRig) { c.Field("armour", &HeavyRig::armour); }

namespace {

class FieldEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([&] { rig = GameObject::Create("Rig").AddComponent<Rig>(); });
  }
  // Dereferences the lookup result directly, so the name must be one registered for Rig.
  const FieldInfo& Field(const char* name) { return *Rig::StaticClass().FindField(name); }

  test::Harness h;
  Ref<Rig> rig;
};

TEST_F(FieldEditTest, EveryWritableKindGoesBackThroughTheSetter) {
  // change sets the one widget member that belongs to the kind, and readsBack is the getter's text
  // afterwards. The fractions used, such as 0.75 and 0.25, are exact in binary, so the text has no
  // rounding in it.
  struct Case {
    const char* field;
    FieldKind kind;
    std::function<void(debug::FieldEdit&)> change;
    std::string readsBack;
  };
  const Case cases[] = {
      {"hp", FieldKind::Int, [](debug::FieldEdit& e) { e.integer = -3; }, "-3"},
      {"speed", FieldKind::Float, [](debug::FieldEdit& e) { e.number = 0.75; }, "0.75"},
      {"armed", FieldKind::Bool, [](debug::FieldEdit& e) { e.flag = true; }, "true"},
      {"label", FieldKind::String, [](debug::FieldEdit& e) { e.text = "boss fight"; }, "boss fight"},
      {"aim", FieldKind::Vector3,
       [](debug::FieldEdit& e) {
         e.vector = {0.5f, -2, 0.25f};
       },
       "(0.5, -2, 0.25)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The edit is a separate value: changing it leaves the component alone until ApplyEdit sends
    // it to the setter.
    debug::FieldEdit e = debug::ReadEdit(Field(c.field), *rig);
    EXPECT_EQ(e.kind, c.kind);
    ASSERT_TRUE(e.writable);
    c.change(e);
    EXPECT_TRUE(debug::ApplyEdit(Field(c.field), *rig, e));
    EXPECT_EQ(Field(c.field).get(*rig), c.readsBack);
  }
}

TEST_F(FieldEditTest, ReadingGivesTheWidgetTheFieldsValues) {
  rig->hp = 42;
  rig->aim = {4, 5, 6};
  rig->armed = true;
  // The members were set directly, so what is seen here came through the getters and not from an
  // earlier edit.
  EXPECT_EQ(debug::ReadEdit(Field("hp"), *rig).integer, 42);
  EXPECT_DOUBLE_EQ(debug::ReadEdit(Field("speed"), *rig).number, 2.5);
  EXPECT_TRUE(debug::ReadEdit(Field("armed"), *rig).flag);
  EXPECT_EQ(debug::ReadEdit(Field("aim"), *rig).vector, Vector3(4, 5, 6));
  EXPECT_EQ(debug::ReadEdit(Field("label"), *rig).text, "idle");
}

// The getter shows six digits; an edit must not round the float it writes.
TEST_F(FieldEditTest, AFloatEditKeepsEveryBitOfTheFloat) {
  debug::FieldEdit e = debug::ReadEdit(Field("speed"), *rig);
  // Six digits would give 0.333333, which reads back as a different float from 1/3, about
  // 0.33333334. Widening to double loses nothing, so exact equality can be demanded.
  e.number = static_cast<double>(1.0f / 3.0f);
  ASSERT_TRUE(debug::ApplyEdit(Field("speed"), *rig, e));
  EXPECT_EQ(rig->speed, 1.0f / 3.0f);
}

TEST_F(FieldEditTest, AReferenceShowsItsTargetAndIsNotWritten) {
  h.Fixture([&] {
    GameObject& arena = GameObject::Create("Arena");
    rig = GameObject::Create("Rig").AddComponent<Rig>();
    rig->target = &GameObject::Create("Boss", &arena.transform());
  });
  debug::FieldEdit e = debug::ReadEdit(Field("target"), *rig);
  EXPECT_EQ(e.kind, FieldKind::ObjectRef);
  // The text is the path from the root, not the bare name.
  EXPECT_EQ(e.text, "Arena/Boss");
  EXPECT_FALSE(e.writable);
  e.text = "none";
  EXPECT_FALSE(debug::ApplyEdit(Field("target"), *rig, e));
  EXPECT_EQ(rig->target->name(), "Boss");
}

TEST_F(FieldEditTest, TextThatDoesNotReadAsItsKindIsShownOnly) {
  FieldInfo odd;
  odd.name = "odd";
  odd.kind = FieldKind::Int;
  // The kind says Int but the text is no number, so the edit falls back to Other and keeps the
  // text for display.
  odd.get = [](const Component&) { return std::string("n/a"); };
  bool wrote = false;
  // Records that it was called at all, since ApplyEdit must turn the edit down before it gets to
  // the setter.
  odd.set = [&](Component&, std::string_view) { return wrote = true; };
  debug::FieldEdit e = debug::ReadEdit(odd, *rig);
  EXPECT_EQ(e.kind, FieldKind::Other);
  EXPECT_EQ(e.text, "n/a");
  EXPECT_FALSE(e.writable);
  EXPECT_FALSE(debug::ApplyEdit(odd, *rig, e));
  EXPECT_FALSE(wrote);
}

TEST_F(FieldEditTest, ASetterThatRefusesTheTextReportsIt) {
  FieldInfo picky;
  picky.name = "picky";
  picky.kind = FieldKind::Int;
  picky.get = [](const Component&) { return std::string("1"); };
  // Accepts just 1. The field still counts as writable, as its text reads as an int, and the
  // refusal of 2 shows only in the result of ApplyEdit.
  picky.set = [](Component&, std::string_view text) { return text == "1"; };
  debug::FieldEdit e = debug::ReadEdit(picky, *rig);
  ASSERT_TRUE(e.writable);
  e.integer = 2;
  EXPECT_FALSE(debug::ApplyEdit(picky, *rig, e));
  e.integer = 1;
  EXPECT_TRUE(debug::ApplyEdit(picky, *rig, e));
}

TEST_F(FieldEditTest, ClassWideValuesEditTheSameWay) {
  // Register is given the addresses, so the variables are static to stay valid after the test
  // returns.
  static int level = 1;
  static bool paused = false;
  StaticFields::Register("DebugTestLevel", "index", &level);
  StaticFields::Register("DebugTestLevel", "paused", &paused);
  const StaticField& index = *StaticFields::Find("DebugTestLevel", "index");
  debug::FieldEdit e = debug::ReadEdit(index);
  EXPECT_EQ(e.integer, 1);
  e.integer = 4;
  EXPECT_TRUE(debug::ApplyEdit(index, e));
  EXPECT_EQ(level, 4);
  const StaticField& pausedField = *StaticFields::Find("DebugTestLevel", "paused");
  debug::FieldEdit p = debug::ReadEdit(pausedField);
  p.flag = true;
  EXPECT_TRUE(debug::ApplyEdit(pausedField, p));
  EXPECT_TRUE(paused);
}

TEST_F(FieldEditTest, ADerivedClassShowsItsBasesFieldsFirst) {
  std::vector<std::string> names;
  for (const FieldInfo* f : debug::InspectableFields(HeavyRig::StaticClass())) names.push_back(f->name);
  EXPECT_EQ(names, (std::vector<std::string>{"hp", "speed", "armed", "label", "aim", "target", "armour"}));
}

}  // namespace
