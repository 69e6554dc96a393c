/*
 * Checks the path from a scene of objects to the batches a view draws. The tests that draw build a
 * scene inside Harness::Fixture, let DrawQueue::Gather read its renderers into items, then let
 * DrawQueue::Batch cull, choose detail and sort those items into a DrawList3D. Gather has to come
 * first, since Batch works on the gathered items. A batch does not hold its instances: it names a
 * range of the list's shared instance array. Other tests check the frustum, the detail choice and
 * the memory count on their own.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

MaterialPtr Mat(const char* shader, const char* texture = "") {
  MaterialPtr m = Material::Create(shader);
  if (*texture) m->SetMainTexture(texture);
  return m;
}

// The view of a camera at the origin looking along +z.
Frustum AheadView(float farPlane = 500) {
  // glm::perspective looks down -z while the engine looks along +z, so z is mirrored first. A
  // point at (0, 0, 10) becomes (0, 0, -10) and lies in front; without the flip the frustum would
  // keep what is behind the eye.
  glm::mat4 view = glm::scale(glm::mat4(1), Vector3(1, 1, -1));
  return Frustum(glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.3f, farPlane) * view);
}

}  // namespace

// Two textures must give two batches even though the scene holds 300 separate materials: the
// clones share shader, mesh and texture, and what differs between them goes into the instance
// data. With i % 3 choosing, 200 buildings are brick and 100 glass.
TEST(RenderDrawQueue, ACityOfBoxesDrawsInOneBatchPerTextureWithPerInstanceLooks) {
  test::Harness h;
  TextureLibrary& textures = h.engine().System<TextureLibrary>();
  textures.Set("brick", 1, 1, {200, 50, 50, 255});
  textures.Set("glass", 1, 1, {50, 50, 200, 255});
  MaterialPtr brick = Mat("Standard", "brick"), glass = Mat("Standard", "glass");
  h.Fixture([&] {
    for (int i = 0; i < 300; ++i) {
      // Every building has its own material copy with its own tint and tiling.
      MaterialPtr m = (i % 3 ? brick : glass)->Clone();
      // Red is i / 300, a different value for each building, so counting distinct reds at the end
      // shows that no tint was lost or merged.
      m->SetColor({i / 300.0f, 1, 1, 1});
      m->SetTextureScale("_MainTex", {1, static_cast<float>(1 + i % 5)});
      GameObject& b = Primitives::CreateObject(PrimitiveType::Box, "Building", m);
      // Rows of 20 buildings, 6 m apart. For i = 45 the column is 5 and the row 2, so x = 5 * 6 -
      // 60 = -30 and z = 20 + 2 * 6 = 32.
      b.transform().SetPosition(
          {static_cast<float>(i % 20) * 6 - 60, 5, 20 + static_cast<float>(i / 20) * 6});
    }
  });
  DrawQueue q;
  q.Gather(&textures);
  ASSERT_EQ(q.items().size(), 300u);
  DrawList3D list;
  q.Batch(Frustum(), ~0, Vector3(0), false, list);
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.instances.size(), 300u);
  EXPECT_EQ(list.batches[0].instanceCount + list.batches[1].instanceCount, 300u);
  for (const DrawBatch& b : list.batches) {
    TextureId want = b.texture;
    EXPECT_TRUE(want == textures.Find("brick") || want == textures.Find("glass"));
    for (uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i)
      EXPECT_GE(list.instances[i].texST.w, 1);
  }
  // The tints travel with the instances, not the batch.
  std::set<float> reds;
  for (const InstanceData& d : list.instances) reds.insert(d.color.x);
  EXPECT_EQ(reds.size(), 300u);
}

TEST(RenderDrawQueue, OnlyEnabledRenderersOnActiveObjectsWithAMeshAreRead) {
  test::Harness h;
  Ref<GameObject> hidden, disabled, bare, twoParts;
  h.Fixture([&] {
    Primitives::CreateObject(PrimitiveType::Box, "Shown");
    hidden = &Primitives::CreateObject(PrimitiveType::Box, "Hidden");
    disabled = &Primitives::CreateObject(PrimitiveType::Sphere, "Disabled");
    bare = &GameObject::Create("No Filter");
    bare->AddComponent<MeshRenderer>().SetSharedMaterial(Mat("Standard"));
    // Two sub-meshes and one material: the second sub-mesh has no slot and is not drawn.
    twoParts = &Primitives::CreateObject(PrimitiveType::Box, "Two Parts");
    // mesh() gives this filter its own copy. Adding a sub-mesh to the shared box instead would
    // change the Shown object as well.
    MeshPtr mesh = twoParts->GetComponent<MeshFilter>()->mesh();
    mesh->SetTriangles(mesh->GetTriangles(0), 1);
  });
  hidden->SetActive(false);
  disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
  DrawQueue q;
  q.Gather(nullptr);
  ASSERT_EQ(q.items().size(), 2u);
  EXPECT_EQ(q.items()[1].subMesh, 0);
  twoParts->GetComponent<MeshRenderer>()->SetSharedMaterials({Mat("Standard"), Mat("Burn")});
  q.Gather(nullptr);
  // A second Gather replaces the items rather than adding to them: one for Shown plus two for Two
  // Parts makes 3, not 5. Each sub-mesh takes the material at its own index, so sub-mesh 1 gets
  // Burn.
  ASSERT_EQ(q.items().size(), 3u);
  EXPECT_EQ(q.items()[2].subMesh, 1);
  EXPECT_EQ(q.items()[2].shader, ShaderKind::Burn);
}

// Each case follows one material to its instance: _BurnLevel lands in params.x and _Visibility in
// params.y, with 0 and 1 when the material does not set them. An unknown shader name falls back to
// Standard, and a texture name the library does not hold gives id 0; both leave a warning in the
// log.
TEST(RenderDrawQueue, MaterialValuesShaderNamesAndTexturesReachTheInstance) {
  test::Harness h;
  TextureLibrary& textures = h.engine().System<TextureLibrary>();
  TextureId skin = textures.Set("robot_skin_1", 1, 1, {1, 2, 3, 255});
  struct Case {
    const char* shader;
    ShaderKind kind;
    const char* texture;
    bool setValues;
    Vector4 params;
    TextureId id;
  } cases[] = {
      {"Standard", ShaderKind::Standard, "", false, {0, 1, 0, 0}, 0},
      {"Burn", ShaderKind::Burn, "robot_skin_1", true, {0.25f, 0.5f, 0, 0}, skin},
      {"Dissolve", ShaderKind::Dissolve, "robot_skin_1", false, {0, 1, 0, 0}, skin},
      {"Unlit", ShaderKind::Unlit, "no such texture", false, {0, 1, 0, 0}, 0},
      {"Particle", ShaderKind::Particle, "", false, {0, 1, 0, 0}, 0},
      {"Legacy/Diffuse", ShaderKind::Standard, "", false, {0, 1, 0, 0}, 0},
  };
  log::SetEchoToStderr(false);
  for (const Case& c : cases) {
    MaterialPtr m = Mat(c.shader, c.texture);
    if (c.setValues) {
      m->SetFloat("_BurnLevel", 0.25f);
      m->SetFloat("_Visibility", 0.5f);
    }
    m->SetMainTextureOffset({0.5f, 0.125f});
    m->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    // Each case needs a scene of its own: an object left from the case before would be gathered
    // too and break the expected count of one.
    h.Fixture([&] { Primitives::CreateObject(PrimitiveType::Box, "Thing", m); });
    DrawQueue q;
    q.Gather(&textures);
    ASSERT_EQ(q.items().size(), 1u) << c.shader;
    const RenderItem& it = q.items()[0];
    EXPECT_EQ(it.shader, c.kind) << c.shader;
    EXPECT_EQ(it.texture, c.id) << c.shader;
    EXPECT_EQ(it.instance.params, c.params) << c.shader;
    EXPECT_EQ(it.instance.texST, Vector4(0.5f, 0.125f, 1, 1)) << c.shader;
    EXPECT_EQ(it.instance.color, Vector4(0.1f, 0.2f, 0.3f, 0.4f)) << c.shader;
  }
  log::SetEchoToStderr(true);
  EXPECT_TRUE(log::Contains("unknown shader 'Legacy/Diffuse'", LogLevel::Warning));
  EXPECT_TRUE(log::Contains("no texture named 'no such texture'", LogLevel::Warning));
  // Reading material values never warns about absent ones.
  EXPECT_FALSE(log::Contains("has no float property", LogLevel::Warning));
}

TEST(RenderDrawQueue, ViewsCullByFrustumAndLayerAndDrawTransparentFarToNear) {
  test::Harness h;
  h.Fixture([&] {
    Primitives::CreateObject(PrimitiveType::Box, "Ahead").transform().SetPosition({0, 0, 10});
    Primitives::CreateObject(PrimitiveType::Box, "Behind").transform().SetPosition({0, 0, -10});
    Primitives::CreateObject(PrimitiveType::Box, "Too far").transform().SetPosition({0, 0, 900});
    GameObject& ui = Primitives::CreateObject(PrimitiveType::Box, "Other layer");
    ui.transform().SetPosition({0, 0, 12});
    ui.SetLayer(5);
    Primitives::CreateObject(PrimitiveType::Quad, "Near glass", Mat("Particle"))
        .transform()
        .SetPosition({0, 0, 5});
    Primitives::CreateObject(PrimitiveType::Quad, "Far glass", Mat("Particle"))
        .transform()
        .SetPosition({0, 0, 30});
    GameObject& ground = Primitives::CreateObject(PrimitiveType::Plane, "Ground");
    ground.transform().SetPosition({0, -1, 10});
    ground.GetComponent<MeshRenderer>()->castShadows = false;
  });
  DrawQueue q;
  q.Gather(nullptr);
  DrawList3D list;
  q.Batch(AheadView(), ~(1 << 5), Vector3(0), false, list);
  EXPECT_EQ(list.culled, 2);  // behind, too far; the other layer is skipped without counting
  ASSERT_EQ(list.instances.size(), 4u);
  // Opaque first (ahead, ground), then the glass far to near (one batch: instances draw in order).
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_FALSE(list.batches[0].transparent || list.batches[1].transparent);
  const DrawBatch& glass = list.batches[2];
  ASSERT_TRUE(glass.transparent);
  ASSERT_EQ(glass.instanceCount, 2u);
  // glm matrices are indexed column first, so model[3] is the translation and model[3][2] its z.
  // Blending needs the quad at 30 laid down before the one at 5, although the near one was created
  // first.
  EXPECT_FLOAT_EQ(list.instances[glass.firstInstance].model[3][2], 30);
  EXPECT_FLOAT_EQ(list.instances[glass.firstInstance + 1].model[3][2], 5);

  // The shadow pass: casters only, no transparent ones, the layer mask still applies.
  q.Batch(Frustum(), ~0, Vector3(0), true, list);
  // The same list is passed again and holds only the new result: 4 instances, not 8. The default
  // frustum brings back the boxes behind and too far off, the mask of ~0 brings back the one on
  // layer 5, and the ground is out because its castShadows is false.
  EXPECT_EQ(list.instances.size(), 4u);  // ahead, behind, too far, other layer
}

TEST(RenderFrustum, BoxesInsideOutsideAndMovedBounds) {
  Frustum view = AheadView(100);
  // At z = 10 the view reaches 10 * tan(30 degrees) * 16 / 9, about 10.3 m, to each side. A 1 m
  // box at x = 50 is outside, but one 90 m wide spans 5 to 95 and crosses the edge. The box at z =
  // 120 with depth 45 starts at 97.5, before the far plane at 100.
  struct Case {
    Vector3 center;
    Vector3 size;
    bool seen;
  } cases[] = {
      {{0, 0, 10}, {1, 1, 1}, true},   {{0, 0, -10}, {1, 1, 1}, false}, {{50, 0, 10}, {1, 1, 1}, false},
      {{50, 0, 10}, {90, 1, 1}, true}, {{0, 0, 150}, {1, 1, 1}, false}, {{0, 0, 0}, {1, 1, 1}, true},
      {{0, 0, 120}, {1, 1, 45}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(view.Intersects(Bounds(c.center, c.size)), c.seen) << c.center;
  // A 2 x 1 x 1 box turned a quarter about y and moved: 1 x 1 x 2 around (5, 0, 0).
  glm::mat4 m = glm::translate(glm::mat4(1), Vector3(5, 0, 0)) * glm::mat4_cast(math::Euler(0, 90, 0));
  Bounds b = TransformBounds(m, Bounds(Vector3(0), Vector3(2, 1, 1)));
  EXPECT_NEAR(glm::distance(b.center, Vector3(5, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(b.size(), Vector3(1, 1, 2)), 0, 1e-5f);
}

// The memory line counts what the scene holds once: a mesh or material shared by many renderers
// is one of each; disabled renderers and those being destroyed are not drawn, so not counted.
TEST(RenderDrawQueue, RenderMemoryCountsSharedMeshesAndMaterialsOnce) {
  test::Harness h;
  TextureLibrary& textures = h.engine().System<TextureLibrary>();
  textures.Set("brick", 2, 2, std::vector<uint8_t>(16, 255));
  MeshPtr box = Primitives::Box();
  MaterialPtr shared = Mat("Standard", "brick");
  Renderer* off = nullptr;
  h.Fixture([&] {
    // Renderers 0 to 3 share one material and number 4 has its own; number 3 is disabled
    // afterwards. That leaves 4 renderers, 1 mesh and 2 materials.
    for (int i = 0; i < 5; ++i) {
      GameObject& g = GameObject::Create("b" + std::to_string(i));
      g.AddComponent<MeshFilter>().SetSharedMesh(box);
      Renderer& r = g.AddComponent<MeshRenderer>();
      r.SetSharedMaterial(i == 4 ? Mat("Unlit") : shared);
      if (i == 3) off = &r;
    }
  });
  off->SetEnabled(false);
  RenderMemory m = MeasureRenderMemory();
  EXPECT_EQ(m.renderers, 4u);
  EXPECT_EQ(m.meshes, 1u);
  EXPECT_EQ(m.materials, 2u);
  const size_t boxBytes = box->vertexCount() * 32 + box->GetTriangles(0).size() * 4;
  EXPECT_EQ(m.meshBytes, boxBytes);
  EXPECT_EQ(m.textures, textures.size());
  EXPECT_EQ(m.textureBytes, textures.pixelBytes());
  EXPECT_GE(m.textureBytes, 16u + 4u);  // the white pixel and the 2 x 2 brick
}

TEST(RenderDrawQueue, TheLevelOfDetailIsTheCoarsestWhoseErrorShowsAsAtMostAPixel) {
  test::Harness h;
  MeshPtr full = Mesh::Create("full"), fine = Mesh::Create("fine"), coarse = Mesh::Create("coarse");
  full->SetLods(0, {{fine, 0.01f}, {coarse, 0.05f}});
  const ViewScale near{1000, true}, flat{10, false}, none{};
  struct Case {
    float scale, distance;
    ViewScale view;
    const MeshPtr* want;
  } cases[] = {
      {1, 5, near, &full},     // 0.01 m at 5 m: 2 px
      {1, 10, near, &fine},    // 1 px exactly
      {1, 20, near, &fine},    // the coarse one would show 2.5 px
      {1, 50, near, &coarse},  // 1 px
      {2, 20, near, &fine},    // twice the size: 0.02 m at 20 m is 1 px
      {1, 0, near, &full},     // the eye inside the bounds
      {1, 1, flat, &coarse},   // a parallel view: 0.5 px whatever the distance
      {50, 1000, none, &full}, // no scale known: always the full mesh
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseLod(full, c.scale, c.distance, c.view).get(), c.want->get())
        << "scale " << c.scale << " at " << c.distance << " m";

  // A view's scale comes from its projection and height in pixels.
  ViewScale p = ViewScale::Of(glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.3f, 400.0f), 720);
  EXPECT_TRUE(p.perspective);
  // The figure is pixels per metre at 1 m from the eye: half the screen, 360 rows, covers tan(30
  // degrees) = 0.577 m there, which gives about 623.5.
  EXPECT_NEAR(p.pixelsPerMetre, 360 / std::tan(glm::radians(30.0f)), 0.01f);
  ViewScale o = ViewScale::Of(glm::ortho(-8.0f, 8.0f, -5.0f, 5.0f, 0.3f, 100.0f), 200);
  EXPECT_FALSE(o.perspective);
  // 200 rows over the 10 m between -5 and 5 give 20 pixels per metre at any distance.
  EXPECT_NEAR(o.pixelsPerMetre, 20, 1e-4f);
}

TEST(RenderDrawQueue, ViewsDrawLevelsByDistanceAndTheShadowPassLeavesOutSpecks) {
  test::Harness h;
  Ref<GameObject> speck, open;
  h.Fixture([&] {
    for (float z : {3.0f, 200.0f})
      Primitives::CreateObject(PrimitiveType::Sphere, "Ball").transform().SetPosition({0, 0, z});
    // A pebble 40 m off covers about 3 px at 720 rows: it throws no shadow worth drawing.
    speck = &Primitives::CreateObject(PrimitiveType::Box, "Pebble");
    speck->transform().SetPosition({0, 0, 40});
    speck->transform().SetLocalScale(Vector3(0.12f));
    open = &Primitives::CreateObject(PrimitiveType::Quad, "Sign");
    open->transform().SetPosition({2, 0, 10});
    // A centimetre grain as far off: under half a pixel, not drawn at all.
    GameObject& grain = Primitives::CreateObject(PrimitiveType::Box, "Grain");
    grain.transform().SetPosition({1, 0, 40});
    grain.transform().SetLocalScale(Vector3(0.01f));
  });
  DrawQueue q;
  q.Gather(nullptr);
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.3f, 400.0f);
  // The frustum and the projection must describe the same view, hence 400 as the far plane in
  // both. The projection only supplies the scale in pixels, so it needs no flip of z.
  const Frustum frustum = AheadView(400);
  BatchOptions view;
  view.detail = ViewScale::Of(projection, 720);
  DrawList3D list;
  q.Batch(frustum, view, list);
  const MeshPtr& sphere = Primitives::Shared(PrimitiveType::Sphere);
  ASSERT_FALSE(sphere->lods().empty());
  std::set<const Mesh*> spheres;
  for (const DrawBatch& b : list.batches)
    if (b.mesh == sphere || b.mesh == sphere->lods().back().mesh) spheres.insert(b.mesh.get());
  EXPECT_EQ(spheres.size(), 2u) << "the near ball in full, the far one at its coarsest";
  EXPECT_EQ(list.instances.size(), 4u) << "the view leaves out only the grain";
  EXPECT_EQ(list.culled, 1);

  BatchOptions casters = view;
  casters.castersOnly = true;
  // casterView carries the camera's scale into the shadow pass, so that casters too small on the
  // player's screen can be left out.
  casters.casterView = view.detail;
  q.Batch(frustum, casters, list);
  // All three start false, so a sign or ball missing from the shadow pass fails its check just as
  // one with the wrong faces does.
  bool pebble = false, sign = false, closedBall = false;
  for (const DrawBatch& b : list.batches) {
    pebble |= b.mesh == Primitives::Shared(PrimitiveType::Box);
    if (b.mesh == Primitives::Shared(PrimitiveType::Quad)) sign = b.twoSided;
    if (b.mesh->name == "Sphere") closedBall = !b.twoSided;
  }
  EXPECT_FALSE(pebble);
  EXPECT_TRUE(sign) << "an open quad casts from both faces";
  EXPECT_TRUE(closedBall) << "a closed ball casts from its back faces only";
  // Without a camera's scale every caster casts, as before.
  q.Batch(frustum, ~0, Vector3(0), true, list);
  EXPECT_EQ(list.instances.size(), 5u);
}

TEST(RenderDrawQueue, OpaqueBatchesComeNearestFirstSoWhatStandsInFrontHidesTheRest) {
  test::Harness h;
  h.Fixture([&] {
    // A road under everything, far buildings, a robot near the eye, and smoke between them.
    GameObject& road = Primitives::CreateObject(PrimitiveType::Plane, "Road");
    road.transform().SetPosition({0, -1, 60});
    for (float z : {80.0f, 120.0f})
      Primitives::CreateObject(PrimitiveType::Box, "Building").transform().SetPosition({0, 0, z});
    Primitives::CreateObject(PrimitiveType::Sphere, "Robot").transform().SetPosition({0, 0, 4});
    Primitives::CreateObject(PrimitiveType::Quad, "Smoke", Mat("Particle")).transform().SetPosition({0, 0, 30});
  });
  DrawQueue q;
  q.Gather(nullptr);
  DrawList3D list;
  q.Batch(AheadView(), ~0, Vector3(0), false, list);
  // Five objects make four batches, since the two buildings share one. That batch takes its place
  // by its nearest instance, 80 m off, behind the road at about 60 and the robot at 4.
  ASSERT_EQ(list.batches.size(), 4u);
  std::vector<std::string> order;
  for (const DrawBatch& b : list.batches) order.push_back(b.mesh->name);
  EXPECT_EQ(order, (std::vector<std::string>{"Sphere", "Plane", "Box", "Quad"}))
      << "the road's centre is nearer than the buildings'; the transparent smoke stays last";
  // The loop stops before the last batch: the smoke at 30 m is nearer than the road yet drawn
  // last, so it would break the rising order.
  for (size_t i = 1; i + 1 < list.batches.size(); ++i) EXPECT_LE(list.batches[i - 1].nearest, list.batches[i].nearest);
}
