/*
 * Registers class-wide variables by class and field name, then reads and writes them as text
 * through the entries the registry returns. An entry works on the variable itself, so changes made
 * by code and by text are visible to each other.
 */
#include <gtest/gtest.h>

#include "engine/console/StaticFields.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Static members keep one address for the whole run, so the registered pointers stay valid.
struct Level {
  static inline int index = 0;
  static inline float clock = 0;
  static inline Vector3 spawn{0, 0, 0};
  static inline Ref<GameObject> boss;
};
}  // namespace

TEST(StaticFields, TypedRegistrationReadsAndWritesTheVariable) {
  test::Harness h;
  StaticFields::Register("StaticFieldsTestLevel", "index", &Level::index);
  StaticFields::Register("StaticFieldsTestLevel", "clock", &Level::clock);
  StaticFields::Register("StaticFieldsTestLevel", "spawn", &Level::spawn);
  StaticFields::Register("StaticFieldsTestLevel", "boss", &Level::boss);

  const StaticField* index = StaticFields::Find("StaticFieldsTestLevel", "index");
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->kind, FieldKind::Int);
  Level::index = 4;
  // The value was changed after registration, so reading 4 shows that get looks at the live
  // variable.
  EXPECT_EQ(index->get(), "4");
  EXPECT_TRUE(index->set("7"));
  EXPECT_EQ(Level::index, 7);
  // Text that does not convert returns false and leaves the earlier 7 in place.
  EXPECT_FALSE(index->set("seven"));
  EXPECT_EQ(Level::index, 7);

  EXPECT_TRUE(StaticFields::Find("StaticFieldsTestLevel", "clock")->set("1.25"));
  EXPECT_FLOAT_EQ(Level::clock, 1.25f);
  EXPECT_TRUE(StaticFields::Find("StaticFieldsTestLevel", "spawn")->set("(1, 2, 3)"));
  EXPECT_EQ(Level::spawn, Vector3(1, 2, 3));

  const StaticField* boss = StaticFields::Find("StaticFieldsTestLevel", "boss");
  EXPECT_EQ(boss->kind, FieldKind::ObjectRef);
  EXPECT_FALSE(boss->set);  // references are set by the game, not by text
  EXPECT_EQ(boss->get(), "none");
  h.Fixture([] { Level::boss = &GameObject::Create("Boss", &GameObject::Create("Arena").transform()); });
  EXPECT_EQ(boss->get(), "Arena/Boss");
  // An empty fixture replaces the scene, which takes the boss with it.
  h.Fixture([] {});
  EXPECT_EQ(boss->get(), "none");  // gone with its scene
}

TEST(StaticFields, RegisteringAgainReplacesTheEntry) {
  int first = 1, second = 2;
  StaticFields::Register("StaticFieldsTestTwice", "value", &first);
  // Counted after the first registration, because the registry may also hold entries from
  // elsewhere; the second one must not add to it.
  size_t count = StaticFields::All().size();
  StaticFields::Register("StaticFieldsTestTwice", "value", &second);
  EXPECT_EQ(StaticFields::All().size(), count);
  // Reading 2 proves that the entry now points to the second variable.
  EXPECT_EQ(StaticFields::Find("StaticFieldsTestTwice", "value")->get(), "2");
  EXPECT_TRUE(StaticFields::HasClass("StaticFieldsTestTwice"));
  EXPECT_FALSE(StaticFields::HasClass("StaticFieldsTestNever"));
  EXPECT_EQ(StaticFields::Find("StaticFieldsTestTwice", "other"), nullptr);
}
