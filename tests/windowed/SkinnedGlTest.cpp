// Skinned meshes against a real GL context (SDL's offscreen driver on Mesa), on OpenGL 3.3 core
// and OpenGL ES 3.0: the vertex shader puts each vertex where its bones are, the sun's shadow
// follows the pose, and distant bodies draw a coarser level.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/asset/ModelAsset.h"
#include "engine/console/StaticFields.h"
#include "engine/core/EnabledSet.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 90;

class SkinnedGl : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const bool es = GetParam();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("skinned test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    h_ = std::make_unique<test::Harness>();
    Screen::Current().width = kW;
    Screen::Current().height = kH;
    log::ClearRecent();
    render_ = &h_->engine().System<RenderSystem>();
    ASSERT_TRUE(render_->Start(es));
  }
  void TearDown() override {
    h_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Draw() {
    render_->Render(kW, kH);
    image_ = render_->ReadPixels(kW, kH);
  }
  int Red(int x, int y) const { return image_[(static_cast<size_t>(y) * kW + x) * 4]; }

  // A camera at the origin looking along +z, a sun from above and behind it.
  void Scene() {
    RenderSettings::Current().fog = false;
    GameObject& cam = GameObject::Create("Camera");
    Camera& c = cam.AddComponent<Camera>();
    c.clearColor = {0, 0, 0, 1};
    c.clearFlags = Camera::ClearFlags::SolidColor;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(math::Euler(50, 0, 0));
    Light& l = sun.AddComponent<Light>();
    l.type = Light::Type::Directional;
    l.shadows = true;
  }

  // A red box (the primitive's triangles) whose every vertex hangs on bone 1, the child "Bone"
  // of the returned body; bone 0, the body itself, holds nothing.
  SkinnedMeshRenderer& Body(Vector3 at, const std::vector<std::vector<std::vector<uint32_t>>>& lods = {}) {
    auto sm = std::make_shared<SkinnedMesh>();
    sm->mesh = Primitives::Box();
    sm->weights.assign(sm->mesh->vertexCount(), BoneWeights{{1, 0, 0, 0}, {1, 0, 0, 0}});
    sm->inverseBind = {glm::mat4(1), glm::mat4(1)};
    sm->boneNames = {"Body", "Bone"};
    sm->lods = lods.empty() ? std::vector<std::vector<std::vector<uint32_t>>>{{sm->mesh->GetTriangles(0)}} : lods;
    GameObject& body = GameObject::Create("Body");
    body.transform().SetPosition(at);
    GameObject& bone = GameObject::Create("Bone", &body.transform());
    auto& r = body.AddComponent<SkinnedMeshRenderer>();
    r.mesh = sm;
    r.bones = {&body.transform(), &bone.transform()};
    auto m = Material::Create("Standard");
    m->SetColor({0.9f, 0.1f, 0.1f, 1});
    r.SetSharedMaterial(m);
    return r;
  }

  std::unique_ptr<test::Harness> h_;
  RenderSystem* render_ = nullptr;
  std::vector<uint8_t> image_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Contexts, SkinnedGl, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OpenGLES30" : "OpenGL33"; });

}  // namespace

TEST_P(SkinnedGl, VerticesGoWhereTheirBoneIs) {
  SkinnedMeshRenderer* body = nullptr;
  h_->Fixture([&] {
    Scene();
    body = &Body({0, 0, 5});
  });
  Draw();
  EXPECT_FALSE(log::Contains("shader", LogLevel::Error));
  EXPECT_GT(Red(kW / 2, kH / 2), 120) << "at rest the box stands in the middle";
  EXPECT_GE(render_->stats().drawCalls, 2) << "the view and the shadow map";
  EXPECT_GE(render_->stats().shadowDrawCalls, 1);

  // The bone moves right: the box goes with it, the body stays.
  Transform* bone = body->transform().Find("Bone");
  ASSERT_TRUE(bone);
  bone->SetLocalPosition({2, 0, 0});
  Draw();
  EXPECT_LT(Red(kW / 2, kH / 2), 40) << "the middle is empty once the bone moved away";
  EXPECT_GT(Red(kW / 2 + 32, kH / 2), 120) << "the box is right of the middle";

  // Turning the bone a quarter about z lays a tall box down: it gets wider on screen.
  bone->SetLocalPosition({0, 0, 0});
  body->transform().SetLocalScale({1, 1, 1});
  bone->SetLocalScale({0.3f, 2, 0.3f});
  Draw();
  const bool tallAtTop = Red(kW / 2, kH / 2 - 12) > 120, narrow = Red(kW / 2 + 12, kH / 2) < 40;
  bone->SetLocalRotation(math::AngleAxis(90, {0, 0, 1}));
  Draw();
  EXPECT_TRUE(tallAtTop && narrow) << "standing, the box reaches up and stays narrow";
  EXPECT_LT(Red(kW / 2, kH / 2 - 12), 40) << "laid down, it no longer reaches up";
  EXPECT_GT(Red(kW / 2 + 12, kH / 2), 120) << "laid down, it reaches sideways";
}

TEST_P(SkinnedGl, TheShadowFollowsThePose) {
  SkinnedMeshRenderer* body = nullptr;
  GameObject* floor = nullptr;
  h_->Fixture([&] {
    Scene();
    auto m = Material::Create("Standard");
    m->SetColor({0.1f, 0.9f, 0.1f, 1});
    floor = &Primitives::CreateObject(PrimitiveType::Box, "Floor", m);
    floor->transform().SetPosition({0, -1.5f, 6});
    floor->transform().SetLocalScale({12, 0.2f, 12});
    body = &Body({0, 0, 6});
  });
  Transform* bone = body->transform().Find("Bone");
  ASSERT_TRUE(bone);
  // Far off to the side the box casts nothing here; lifted over the floor, above the lower half
  // of the view, what it leaves there is its shadow.
  // Floor pixels in shade: green, but well below the sunlit floor's green.
  auto shaded = [&] {
    int n = 0;
    for (int y = kH / 2 + 5; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint8_t* p = &image_[(static_cast<size_t>(y) * kW + x) * 4];
        if (p[1] > 40 && p[1] < 150 && p[0] < 40) ++n;
      }
    return n;
  };
  bone->SetLocalPosition({100, 0, 0});
  Draw();
  const int unshadowed = shaded();
  bone->SetLocalPosition({0, 2.5f, 0});
  bone->SetLocalScale({3, 0.2f, 3});
  Draw();
  const int shadowed = shaded();
  EXPECT_EQ(unshadowed, 0) << "nothing shades the floor while the box is away";
  EXPECT_GT(shadowed, 40) << "the posed box shades the floor below it";
}

TEST_P(SkinnedGl, DistantBodiesDrawACoarserLevel) {
  // Level 1 is the box's first half: drawn once the body is small on screen.
  auto full = Primitives::Box()->GetTriangles(0);
  std::vector<uint32_t> half(full.begin(), full.begin() + static_cast<long>(full.size() / 2));
  SkinnedMeshRenderer* body = nullptr;
  h_->Fixture([&] {
    Scene();
    body = &Body({0, 0, 3}, std::vector<std::vector<std::vector<uint32_t>>>{{full}, {half}});
    body->castShadows = false;
  });
  Draw();
  const long nearTriangles = render_->stats().triangles;
  body->transform().SetPosition({0, 0, 60});
  Draw();
  EXPECT_EQ(nearTriangles, static_cast<long>(full.size() / 3));
  EXPECT_EQ(render_->stats().triangles, static_cast<long>(half.size() / 3));
}

TEST_P(SkinnedGl, TheLastFramesCountsAreClassWideValuesForScripts) {
  h_->Fixture([&] {
    Scene();
    Body({0, 0, 5});
  });
  Draw();
  const RenderStats& s = render_->stats();
  struct Case {
    const char* field;
    long want;
  };
  for (const Case& c : {Case{"drawCalls", s.drawCalls}, Case{"shadowDrawCalls", s.shadowDrawCalls},
                        Case{"triangles", s.triangles}, Case{"cameras", s.cameras}}) {
    const StaticField* f = StaticFields::Find("RenderStats", c.field);
    ASSERT_TRUE(f) << c.field;
    EXPECT_EQ(f->get(), std::to_string(c.want)) << c.field;
  }
  EXPECT_GT(s.triangles, 0);
}


TEST_P(SkinnedGl, TheShadowIsCastByTheCoarsestLevelInOneDraw) {
  // Two sub-meshes (the box's two halves) over three levels: the view draws the near level,
  // the sun's map the coarsest, both halves in one draw as they sit together.
  const auto full = Primitives::Box()->GetTriangles(0);
  const auto cut = [&](size_t from, size_t to) {
    return std::vector<uint32_t>(full.begin() + static_cast<long>(from), full.begin() + static_cast<long>(to));
  };
  const size_t n = full.size(), third = n / 18 * 3;
  const std::vector<std::vector<std::vector<uint32_t>>> lods = {
      {cut(0, n / 2), cut(n / 2, n)}, {cut(0, n / 4), cut(n / 2, n / 2 + n / 4)}, {cut(0, third), cut(n / 2, n / 2 + third)}};
  h_->Fixture([&] {
    Scene();
    SkinnedMeshRenderer& r = Body({0, 0, 4}, lods);
    r.SetSharedMaterials({r.sharedMaterials()[0], r.sharedMaterials()[0]});
  });
  Draw();
  const RenderStats& s = render_->stats();
  EXPECT_EQ(s.shadowDrawCalls, 1);
  EXPECT_EQ(s.triangles, static_cast<long>(n / 3 + 2 * third / 3)) << "the full body in view, the coarsest in the map";
}

TEST_P(SkinnedGl, AnUnlitSubMeshShowsItsOwnColourInTheDark) {
  h_->Fixture([&] {
    Scene();
    RenderSettings::Current().ambientLight = Color(0, 0, 0, 1);
    for (Light* l : EnabledSet<Light>::InHierarchyOrder()) l->intensity = 0;
    SkinnedMeshRenderer& r = Body({0, 0, 5});
    auto glow = Material::Create("Unlit");
    glow->SetColor({0.9f, 0.1f, 0.1f, 1});
    r.SetSharedMaterial(glow);
  });
  Draw();
  EXPECT_GT(Red(kW / 2, kH / 2), 200) << "lit by nothing, the glowing body keeps its colour";
}
