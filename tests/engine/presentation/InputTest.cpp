/*
 * Injects keys, mouse buttons, axis values and touches, then checks what game code reads from
 * Input frame by frame. Watch puts a Probe in the scene, and its Update stores one string per
 * frame step, so a test can compare a whole history at once. Injected presses and touches are read
 * after a frame step, so the order of injections and h.Frames calls decides the expected strings.
 * The axis test reads Input directly and leaves the probe's record unchecked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Writes down, each frame step, what a component reading the input would see.
class Probe : public Component {
  IRON_COMPONENT(Probe, Component)
 public:
  std::function<std::string()> read;
  std::vector<std::string> seen;
  void Update() override { seen.push_back(read()); }
};

}  // namespace

IRON_CLASS(Probe) {}

namespace {

class InputFrames : public ::testing::Test {
 protected:
  void Watch(std::function<std::string()> read) {
    h.Fixture([&] { probe = GameObject::Create("Probe").AddComponent<Probe>(); });
    // The reader must be in place before the first step, because Update calls it and an empty
    // std::function throws. That first frame is then cleared, so the record starts with the
    // caller's next frame.
    probe->read = std::move(read);
    h.Frames(1);
    probe->seen.clear();
  }
  std::vector<std::string>& seen() { return probe->seen; }
  test::Harness h;
  Ref<Probe> probe;
};

std::string Flags(bool held, bool down, bool up) {
  return std::string(held ? "held" : "-") + (down ? " down" : "") + (up ? " up" : "");
}

}  // namespace

TEST_F(InputFrames, APressIsSeenInExactlyOneFrame) {
  struct Device {
    const char* name;
    std::function<void(bool)> inject;
    std::function<std::string()> read;
  } devices[] = {
      {"key", [](bool d) { Input::InjectKey("Space", d); },
       [] { return Flags(Input::GetKey("space"), Input::GetKeyDown("space"), Input::GetKeyUp("space")); }},
      {"pointer button", [](bool d) { Input::InjectMouseButton(0, d); },
       [] {
         return Flags(Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
       }},
  };
  for (const Device& d : devices) {
    Watch(d.read);
    d.inject(true);
    h.Frames(3);
    d.inject(false);
    h.Frames(2);
    // A tap that went down and up between two frames still shows as a press, then a release.
    d.inject(true);
    // The release waits a frame so the press is not lost: the three frames read "held down", "-
    // up", "-".
    d.inject(false);
    h.Frames(3);
    EXPECT_EQ(seen(),
              (std::vector<std::string>{"held down", "held", "held", "- up", "-", "held down", "- up", "-"}))
        << d.name;
  }
}

TEST_F(InputFrames, AxesCombineTheSetValueWithTheKeys) {
  Watch([] { return std::to_string(Input::GetAxisRaw("Horizontal")); });
  Input::SetAxis("Horizontal", 0.5f);
  Input::SetAxis("run", 2);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);  // set values count at once
  h.Frames(3);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);  // and hold
  EXPECT_EQ(Input::GetAxis("run"), 2);            // other axes are not clamped
  EXPECT_EQ(Input::GetAxis("Unused"), 0);

  h.dt = 0.1f;
  Input::InjectKey("d", true);
  h.Frames(1);
  // 0.5 set plus 1 from the key is 1.5, held to 1.
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);          // clamped
  // One 0.1 s frame brings the key's share to 0.3, added to the 0.5 that was set.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.8f, 1e-5);  // the key eases in
  Input::SetAxis("Horizontal", 0);
  Input::InjectKey("d", false);
  Input::InjectKey("left", true);
  h.Frames(1);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  // The 0.3 left from "d" is dropped before easing the other way; carried over, it would have
  // given 0.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);  // reversing starts from the middle
  Input::SetAxis("Vertical", -0.25f);
  Input::InjectKey("w", true);
  Input::InjectKey("up", true);
  h.Frames(1);
  // -0.25 plus 1 is 0.75; counting both keys would have reached the clamp at 1.
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.75f);  // two keys for one direction count once
}

TEST_F(InputFrames, TouchesGoThroughTheirPhases) {
  Watch([] {
    std::string s = std::to_string(Input::touchCount());
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      // Indexed by the enum's number, so the names must keep the order of TouchPhase.
      static const char* kPhase[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
      s += " " + std::to_string(t.fingerId) + ":" + kPhase[static_cast<int>(t.phase)] + "@" +
           std::to_string(static_cast<int>(t.position.x)) + "+" +
           std::to_string(static_cast<int>(t.deltaPosition.x));
    }
    return s;
  });
  Input::BeginTouch(3, {10, 10});
  h.Frames(2);
  Input::MoveTouch(3, {15, 10});
  Input::MoveTouch(3, {20, 10});  // moves within a frame add up
  Input::BeginTouch(4, {100, 50});
  h.Frames(1);
  Input::EndTouch(3);
  Input::CancelTouch(4);
  h.Frames(2);
  // Finger 3 moved 5 and 5, hence +10. Ended and canceled touches stay listed for one frame, then
  // the count drops to 0.
  EXPECT_EQ(seen(), (std::vector<std::string>{"1 3:Began@10+0", "1 3:Stationary@10+0",
                                              "2 3:Moved@20+10 4:Began@100+0",
                                              "2 3:Ended@20+0 4:Canceled@100+0", "0"}));
}
