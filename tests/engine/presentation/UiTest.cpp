/*
 * Checks UI components by calling them directly, without simulated pointers: image fill, rect
 * scale, button clicks and slider values. Each test builds its objects inside a harness fixture,
 * changes them through their setters and compares the result. Handlers come in two forms, code
 * listeners and bindings that name an operation on a Receiver, and the Receiver's recorded calls
 * show what arrived and in which form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Receiver.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

using namespace engine;
using presentationtest::Receiver;
using Calls = std::vector<std::string>;

TEST(UiImage, FillAmountIsClampedToZeroOne) {
  test::Harness h;
  Image* image = nullptr;
  h.Fixture([&] { image = &GameObject::Create("Health").AddComponent<Image>(); });
  // NaN needs its own row: it compares false with both bounds, so a plain clamp would hand it back
  // unchanged. Here it has to become 0, while infinity is cut to 1 like any large value.
  struct Case {
    float in, out;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}, {NAN, 0}, {INFINITY, 1}};
  for (const Case& c : cases) {
    image->SetFillAmount(c.in);
    EXPECT_EQ(image->fillAmount(), c.out) << "in " << c.in;
  }
}

TEST(UiRectTransform, ScaleIsTheObjectsTransformScale) {
  test::Harness h;
  RectTransform* rect = nullptr;
  h.Fixture([&] { rect = &GameObject::Create("Minimap").AddComponent<RectTransform>(); });
  // Written through one side and read through the other, in both directions, so a separate copy of
  // the scale in the rect would be noticed.
  rect->SetLocalScale({0, 0, 0});
  EXPECT_EQ(rect->transform().localScale(), Vector3(0, 0, 0));
  rect->transform().SetLocalScale({0.75f, 0.75f, 1});
  EXPECT_EQ(rect->localScale(), Vector3(0.75f, 0.75f, 1));
}

// A number button bound in the scene: clicks only while interactable, enabled and active.
TEST(UiButton, ClickHonoursInteractableEnabledAndActiveAndPassesItsArgument) {
  // Each row after the first switches off exactly one condition, so a failure names the one that
  // was ignored. In the last row the button itself stays active and its parent blocks it.
  struct Case {
    const char* name;
    bool interactable, enabled, active, parentActive, clicks;
  } cases[] = {
      {"all on", true, true, true, true, true},
      {"not interactable", false, true, true, true, false},
      {"disabled", true, false, true, true, false},
      {"inactive", true, true, false, true, false},
      {"parent inactive", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    // A new harness per row starts the receiver's calls and the click count from nothing.
    test::Harness h;
    Ref<Button> button;
    Ref<Receiver> receiver;
    Ref<GameObject> panel;
    h.Fixture([&] {
      GameObject& p = GameObject::Create("Panel");
      GameObject& b = GameObject::Create("Level3", &p.transform());
      receiver = p.AddComponent<Receiver>();
      Button& btn = b.AddComponent<Button>();
      btn.onClick.AddBinding(receiver, "LevelSelect", 3);
      button = btn;
      panel = p;
    });
    h.Frames(1);
    button->SetInteractable(c.interactable);
    button->SetEnabled(c.enabled);
    button->gameObject().SetActive(c.active);
    panel->SetActive(c.parentActive);
    // Through the registered "Click", as a finger (and the harness) presses it.
    EXPECT_EQ(h.Press("Panel/Level3"), c.clicks) << c.name;
    EXPECT_EQ(receiver->calls, c.clicks ? Calls{"LevelSelect 3"} : Calls{}) << c.name;
    EXPECT_EQ(button->clickCount(), c.clicks ? 1 : 0) << c.name;
  }
}

TEST(UiButton, FailingHandlersAreLoggedAndTheOthersStillRun) {
  test::Harness h;
  log::SetEchoToStderr(false);
  Ref<Button> button;
  Ref<Receiver> receiver, doomed;
  std::vector<std::string> order;
  h.Fixture([&] {
    GameObject& g = GameObject::Create("Next");
    receiver = g.AddComponent<Receiver>();
    doomed = GameObject::Create("Doomed").AddComponent<Receiver>();
    Button& b = g.AddComponent<Button>();
    b.onClick.AddListener([&] { order.push_back("code"); });
    b.onClick.AddBinding(receiver, "Explode");
    b.onClick.AddListener([] { throw std::runtime_error("handler threw"); });
    b.onClick.AddBinding(receiver, "NoSuchOperation");
    b.onClick.AddBinding(doomed, "Btn_Next");
    b.onClick.AddBinding(receiver, "Btn_Next");
    b.onClick.AddListener([&] { order.push_back("last"); });
    button = b;
  });
  // Destroyed after the binding was made, so the button still holds a binding whose target is gone
  // when it clicks.
  DestroyImmediate(&doomed->gameObject());
  // Clears messages from the setup and the destruction, so what is found below was logged by the
  // click.
  log::ClearRecent();

  EXPECT_TRUE(button->Click());
  log::SetEchoToStderr(true);
  EXPECT_EQ(order, (Calls{"code", "last"}));
  // One call, not two: the binding to the destroyed receiver is skipped and does not land on the
  // living one.
  EXPECT_EQ(receiver->calls, Calls{"Btn_Next"});
  EXPECT_TRUE(log::Contains("boom", LogLevel::Error));
  EXPECT_TRUE(log::Contains("handler threw", LogLevel::Error));
  EXPECT_TRUE(log::Contains("no operation 'NoSuchOperation'", LogLevel::Error));
  EXPECT_TRUE(log::Contains("lost its target", LogLevel::Error));
}

TEST(UiSlider, ValueStaysInRangeAndHandlersHearEachChange) {
  test::Harness h;
  Ref<Slider> slider;
  Ref<Receiver> receiver;
  std::vector<float> heard;
  h.Fixture([&] {
    GameObject& g = GameObject::Create("Volume");
    receiver = g.AddComponent<Receiver>();
    Slider& s = g.AddComponent<Slider>();
    s.SetMaxValue(10);
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s.onValueChanged.AddBinding(receiver, "SetVolume");  // no authored argument: gets the value
    slider = s;
  });
  slider->SetValue(15);
  EXPECT_EQ(slider->value(), 10);
  slider->SetValue(10);  // unchanged: no call
  slider->SetValue(-2);
  EXPECT_EQ(slider->value(), 0);
  // Silent, so 4 is missing from the list of heard values even though the slider holds it.
  slider->SetValueWithoutNotify(4);
  EXPECT_EQ(slider->value(), 4);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.6f);
  EXPECT_EQ(slider->value(), 4);  // rounds to the value it already had: no call
  slider->SetValue(6.4f);
  slider->SetMaxValue(5);  // the range shrinks under the value
  EXPECT_EQ(slider->value(), 5);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
  // Setting 15 is heard as 10, -2 as 0 and 6.4 as 6 once whole numbers are on. Lowering the
  // maximum to 5 pushes the 6 down and is heard as well.
  EXPECT_EQ(heard, (std::vector<float>{10, 0, 6, 5}));
  EXPECT_EQ(receiver->calls.size(), 4u);
  EXPECT_EQ(receiver->calls.front(), "SetVolume " + std::to_string(10.0f));
}
