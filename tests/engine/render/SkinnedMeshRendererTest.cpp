#include <gtest/gtest.h>

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/Harness.h"

using namespace engine;

// Scene after scene of skinned bodies beside ordinary boxes, switched off and on: the renderer's
// list holds exactly the enabled renderers (a skinned one that left its scene stayed listed once,
// and was drawn from freed memory in the next).
TEST(SkinnedMeshRenderer, TheRenderersListKeepsOnlyTheEnabledOnesThroughSceneChanges) {
  test::Harness h;
  auto mesh = std::make_shared<SkinnedMesh>();
  mesh->mesh = Primitives::Box();
  for (int scene = 0; scene < 3; ++scene) {
    SkinnedMeshRenderer* second = nullptr;
    h.Fixture([&] {
      for (int i = 0; i < 2; ++i) {
        GameObject& body = GameObject::Create("Body");
        auto& r = body.AddComponent<SkinnedMeshRenderer>();
        r.mesh = mesh;
        second = &r;
      }
      Primitives::CreateObject(PrimitiveType::Box, "Box");
    });
    h.Frames(1);
    EXPECT_EQ(EnabledSet<Renderer>::Count(), 3u) << "scene " << scene;
    second->SetEnabled(false);
    EXPECT_EQ(EnabledSet<Renderer>::Count(), 2u) << "scene " << scene;
    second->SetEnabled(true);
    EXPECT_EQ(EnabledSet<Renderer>::Count(), 3u) << "scene " << scene;
  }
}
