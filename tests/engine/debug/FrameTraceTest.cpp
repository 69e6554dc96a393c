#include "engine/debug/FrameTrace.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A ball dropped onto a floor that carries a navigation mesh, and an agent walking across it:
// physics, the background bake and the crowd all in a second of frames. Returns the trace.
std::string TraceOfARun(float ballHeight) {
  test::Harness h;
  std::ostringstream trace;
  h.engine().System<FrameTrace>().Open(&trace);
  Ref<NavMeshAgent> agent;
  h.Fixture([&] {
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<NavMeshSource>();
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {30, 1, 30};
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({1, ballHeight, 2});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    GameObject& walker = GameObject::Create("Walker");
    walker.transform().SetPosition({-5, 0, -5});
    agent = &walker.AddComponent<NavMeshAgent>();
  });
  h.Frames(2);
  agent->SetDestination({5, 0, 5});
  for (int i = 0; i < 60; ++i) {
    h.engine().random().NextUInt();  // the game draws from the stream every frame
    h.Frames(1);
  }
  return trace.str();
}

}  // namespace

TEST(FrameTraceTest, SameRunsTraceAlikeAndTheSmallestDriftShows) {
  const std::string first = TraceOfARun(3);
  ASSERT_NE(first.find("frame 62 "), std::string::npos) << first.substr(0, 400);
  EXPECT_NE(first.find("  Ball "), std::string::npos);
  EXPECT_NE(first.find("  Walker "), std::string::npos);
  EXPECT_EQ(first.find("  Floor "), std::string::npos) << "it does not move: only in the digest";
  EXPECT_EQ(TraceOfARun(3), first);
  const std::string nudged = TraceOfARun(3.0001f);
  ASSERT_NE(nudged, first);
  // They part on the first frame, in the digest and in the ball's line.
  EXPECT_NE(nudged.substr(0, nudged.find("frame 2 ")), first.substr(0, first.find("frame 2 ")));
}

TEST(FrameTraceTest, LookingDrawsNothingFromTheRandomStream) {
  test::Harness h;
  RandomGenerator before = h.engine().random();
  const std::string a = FrameTrace::Describe(h.engine());
  EXPECT_EQ(FrameTrace::Describe(h.engine()), a);
  EXPECT_EQ(h.engine().random().NextUInt(), before.NextUInt());
}
