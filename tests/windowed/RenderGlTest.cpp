// The renderer against a real GL context: SDL's offscreen driver on Mesa, an OpenGL 3.3 core or
// an OpenGL ES 3.0 context, small frames read back and probed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 90;

struct Pixel {
  int r, g, b;
};

class RenderGl : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    bool es = GetParam();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("render test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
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
    h_.reset();  // the renderer frees its GPU objects while the context lives
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Draw() {
    render_->Render(kW, kH);
    image_ = render_->ReadPixels(kW, kH);
  }
  // (x, y) from the top left, as the picture is stored.
  Pixel At(int x, int y) const {
    const uint8_t* p = &image_[(static_cast<size_t>(y) * kW + x) * 4];
    return {p[0], p[1], p[2]};
  }
  Pixel Centre() const { return At(kW / 2, kH / 2); }
  int Brightness(int x, int y) const {
    Pixel p = At(x, y);
    return p.r + p.g + p.b;
  }

  // A camera at the origin looking along +z; a sun from above, behind the camera.
  Camera& Scene(Color clear = {0, 0, 0, 1}, Camera::ClearFlags flags = Camera::ClearFlags::SolidColor) {
    RenderSettings::Current().fog = false;
    GameObject& cam = GameObject::Create("Camera");
    Camera& c = cam.AddComponent<Camera>();
    c.clearColor = clear;
    c.clearFlags = flags;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(math::Euler(30, 10, 0));
    Light& l = sun.AddComponent<Light>();
    l.type = Light::Type::Directional;
    l.shadows = true;
    return c;
  }

  static MaterialPtr Mat(const char* shader, Color c = Color::White) {
    MaterialPtr m = Material::Create(shader);
    m->SetColor(c);
    return m;
  }

  std::unique_ptr<test::Harness> h_;
  RenderSystem* render_ = nullptr;
  std::vector<uint8_t> image_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Contexts, RenderGl, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OpenGLES30" : "OpenGL33"; });

}  // namespace

TEST_P(RenderGl, EveryShaderBuildsAndALitBoxStandsInFrontOfTheSky) {
  EXPECT_FALSE(log::Contains("shader", LogLevel::Error));
  h_->Fixture([&] {
    Scene({0, 0, 0, 1}, Camera::ClearFlags::Skybox);
    GameObject& box =
        Primitives::CreateObject(PrimitiveType::Box, "Box", Mat("Standard", {0.9f, 0.1f, 0.1f}));
    box.transform().SetPosition({0, 0, 5});
  });
  Draw();
  Pixel c = Centre();
  EXPECT_GT(c.r, 120);
  EXPECT_LT(c.g, 60);
  EXPECT_LT(c.b, 60);
  // Above the box: the sky's blue, lighter near the horizon than high up.
  Pixel top = At(kW / 2, 1), low = At(5, kH / 2 - 2);
  EXPECT_GT(top.b, top.r + 40);
  EXPECT_GT(low.r + low.g + low.b, top.r + top.g + top.b);
  const RenderStats& s = render_->stats();
  EXPECT_EQ(s.cameras, 1);
  EXPECT_EQ(s.instances, 1);
  EXPECT_GE(s.shadowDrawCalls, 1);
  EXPECT_EQ(s.triangles, 12 * 2);  // the box in the shadow map and in the view
}

// Programs and the shadow map are made the first time a frame draws with them, and from then on
// each kind still draws: a plain lit box, then the sun's shadows and the sky, then each other
// surface kind and particles.
TEST_P(RenderGl, ProgramsAreMadeWhenAFrameFirstNeedsThem) {
  const RenderPrograms start = render_->programs();
  EXPECT_TRUE(start.screen) << "the screen's program proves the context at start";
  EXPECT_FALSE(start.lit[0] || start.lit[1] || start.lit[2] || start.lit[3] || start.shadow ||
               start.dissolveShadow || start.sky || start.particle || start.shadowMap);
  Ref<Camera> cam;
  Ref<Light> sun;
  Ref<MeshRenderer> box;
  Ref<GameObject> flash;
  h_->Fixture([&] {
    cam = &Scene({0, 0, 0, 1});
    sun = FindObjectOfType<Light>();
    sun->shadows = false;
    GameObject& b = Primitives::CreateObject(PrimitiveType::Box, "Box", Mat("Standard", {0.9f, 0.1f, 0.1f}));
    b.transform().SetPosition({0, 0, 5});
    box = b.GetComponent<MeshRenderer>();
    // A burst of particles, waiting until the last step.
    GameObject& o = GameObject::Create("Flash");
    o.transform().SetPosition({0, 2, 4});
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.main.loop = false;
    ps.main.startSpeed = 0;
    ps.main.startLifetime = 1;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0, 3}};
    o.SetActive(false);
    flash = &o;
  });
  Draw();
  RenderPrograms p = render_->programs();
  EXPECT_TRUE(p.lit[0]);
  EXPECT_FALSE(p.lit[1] || p.lit[2] || p.lit[3] || p.sky || p.particle);
  EXPECT_FALSE(p.shadow || p.shadowMap) << "no sun casts shadows yet";
  EXPECT_GT(Centre().r, 120);

  sun->shadows = true;
  cam->clearFlags = Camera::ClearFlags::Skybox;
  Draw();
  p = render_->programs();
  EXPECT_TRUE(p.shadow && p.shadowMap && p.sky);
  EXPECT_FALSE(p.dissolveShadow) << "no dissolving caster yet";
  EXPECT_GE(render_->stats().shadowDrawCalls, 1);
  EXPECT_GT(At(kW / 2, 1).b, At(kW / 2, 1).r + 40) << "the sky";

  // Each further kind: its program appears and the box still shows (dissolve at full visibility).
  struct Case {
    const char* shader;
    int program;
  } cases[] = {{"Burn", 1}, {"Dissolve", 2}, {"Unlit", 3}};
  for (const Case& c : cases) {
    box->SetMaterial(Mat(c.shader, {0.9f, 0.1f, 0.1f}));
    Draw();
    EXPECT_TRUE(render_->programs().lit[c.program]) << c.shader;
    EXPECT_GT(Centre().r, 120) << c.shader;
  }
  EXPECT_TRUE(render_->programs().dissolveShadow);

  flash->SetActive(true);
  h_->Frames(1);
  Draw();
  EXPECT_TRUE(render_->programs().particle);
  EXPECT_EQ(render_->stats().particles, 3);
  EXPECT_FALSE(log::Contains("shader", LogLevel::Error));

  // A restarted renderer (as on a new context) makes them again on first use.
  render_->Shutdown();
  ASSERT_TRUE(render_->Start(GetParam()));
  EXPECT_FALSE(render_->programs().lit[0] || render_->programs().shadowMap);
  Draw();
  EXPECT_TRUE(render_->programs().lit[3] && render_->programs().shadowMap);
}

TEST_P(RenderGl, CamerasDrawInDepthOrderWhileActiveAndEnabled) {
  Ref<Camera> a, b;
  h_->Fixture([&] {
    a = &Scene({1, 0, 0, 1});
    GameObject& second = GameObject::Create("Second");
    b = second.AddComponent<Camera>();
    b->clearFlags = Camera::ClearFlags::SolidColor;
    b->clearColor = {0, 0, 1, 1};
    b->depth = 1;
  });
  struct Case {
    const char* name;
    std::function<void()> set;
    bool blueLeft, blueRight;
    int drawn, covered;  // a camera under a higher one that clears the whole screen is skipped
  } cases[] = {
      {"higher depth draws last", [&] {}, true, true, 1, 1},
      {"lower depth draws first", [&] { b->depth = -1; }, false, false, 1, 1},
      {"an inactive camera draws nothing",
       [&] {
         b->depth = 1;
         b->gameObject().SetActive(false);
       },
       false, false, 1, 0},
      {"a disabled one neither",
       [&] {
         b->gameObject().SetActive(true);
         b->SetEnabled(false);
       },
       false, false, 1, 0},
      {"a camera on half the screen",
       [&] {
         b->SetEnabled(true);
         b->rect = {0.5f, 0, 0.5f, 1};
       },
       false, true, 2, 0},
  };
  for (const Case& c : cases) {
    c.set();
    Draw();
    EXPECT_EQ(At(10, 45).b > 200, c.blueLeft) << c.name;
    EXPECT_EQ(At(150, 45).b > 200, c.blueRight) << c.name;
    EXPECT_EQ(At(10, 45).r > 200, !c.blueLeft) << c.name;
    EXPECT_EQ(render_->stats().cameras, c.drawn) << c.name;
    EXPECT_EQ(render_->stats().coveredCameras, c.covered) << c.name;
  }
  // An overlay camera that clears only depth keeps the picture below it and adds its objects.
  b->rect = {0, 0, 1, 1};
  b->clearFlags = Camera::ClearFlags::Depth;
  b->cullingMask = 1 << 4;
  a->cullingMask = ~(1 << 4);
  GameObject& marker = Primitives::CreateObject(PrimitiveType::Box, "Marker", Mat("Unlit", {0, 1, 0}));
  marker.transform().SetPosition({0, 0, 4});
  marker.SetLayer(4);
  Draw();
  EXPECT_GT(At(10, 45).r, 200);
  EXPECT_GT(Centre().g, 200);
  EXPECT_LT(Centre().r, 50);
  EXPECT_EQ(render_->stats().cameras, 2);  // an overlay covers nothing
}

TEST_P(RenderGl, DissolveAndBurnFollowTheirMaterialValues) {
  Ref<MeshRenderer> fading, burning;
  h_->Fixture([&] {
    Scene();
    // A sign that fades (one surface, so its holes show the black behind) and a box that burns.
    GameObject& f = Primitives::CreateObject(PrimitiveType::Quad, "Fading", Mat("Dissolve"));
    f.transform().SetPosition({-1.2f, 0, 4});
    f.transform().SetLocalScale({2, 2, 1});
    fading = f.GetComponent<MeshRenderer>();
    GameObject& b = Primitives::CreateObject(PrimitiveType::Box, "Burning", Mat("Burn", {0.8f, 0.8f, 0.8f}));
    b.transform().SetPosition({1.2f, 0, 4});
    burning = b.GetComponent<MeshRenderer>();
  });
  // About 19.5 pixels a metre at 4 m: the sign spans x 37..76, the box 93..113.
  auto patch = [&](int cx, int half) {
    int sum = 0, holes = 0, n = 0;
    for (int y = kH / 2 - half; y < kH / 2 + half; ++y)
      for (int x = cx - half; x < cx + half; ++x, ++n) {
        sum += Brightness(x, y);
        holes += Brightness(x, y) == 0;
      }
    return std::pair{sum / n, holes * 100 / n};
  };
  struct Case {
    float visibility, burn;
  } cases[] = {{1, 0}, {0.5f, 0.5f}, {0, 1}};
  int intact = 0;
  for (const Case& c : cases) {
    fading->material()->SetFloat("_Visibility", c.visibility);
    burning->material()->SetFloat("_BurnLevel", c.burn);
    Draw();
    auto [fadeLight, holePercent] = patch(57, 15);
    int burnLight = patch(103, 7).first;
    if (c.visibility == 1) {
      EXPECT_EQ(holePercent, 0);
      EXPECT_GT(fadeLight, 150);
      intact = burnLight;
    } else if (c.visibility == 0) {
      EXPECT_EQ(holePercent, 100) << "nothing of the sign is left";
      EXPECT_LT(burnLight, intact / 3) << "charred";
    } else {
      EXPECT_GT(holePercent, 15);
      EXPECT_LT(holePercent, 85);
    }
  }
}

TEST_P(RenderGl, ADissolvingCastersShadowGoesWithIt) {
  Ref<MeshRenderer> sign;
  h_->Fixture([&] {
    Camera& c = Scene();
    c.transform().SetPosition({0, 10, 0});
    c.transform().SetRotation(math::Euler(90, 0, 0));  // looking straight down
    FindObjectOfType<Light>()->transform().SetRotation(math::Euler(60, 0, 0));
    Primitives::CreateObject(PrimitiveType::Plane, "Ground", Mat("Standard"))
        .transform()
        .SetLocalScale({3, 1, 3});
    // Held 3 m up and back so that its shadow falls on the middle of the view.
    GameObject& q = Primitives::CreateObject(PrimitiveType::Quad, "Sign", Mat("Dissolve"));
    q.transform().SetPosition({0, 3, -3 / std::tan(60 * math::kDeg2Rad)});
    q.transform().SetRotation(math::Euler(90, 0, 0));
    q.transform().SetLocalScale({2, 2, 1});
    sign = q.GetComponent<MeshRenderer>();
  });
  Draw();
  int shaded = Brightness(kW / 2, kH / 2);
  int lit = Brightness(kW / 2, 5);
  EXPECT_LT(shaded, lit * 2 / 3) << "the sign's shadow";
  sign->material()->SetFloat("_Visibility", 0);
  Draw();
  EXPECT_NEAR(Brightness(kW / 2, kH / 2), lit, 12) << "no sign, no shadow";
}

TEST_P(RenderGl, TextureOffsetsScrollAndChangedImagesUploadAgain) {
  TextureLibrary& lib = h_->engine().System<TextureLibrary>();
  lib.Set("halves", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  Ref<MeshRenderer> quad;
  h_->Fixture([&] {
    Camera& c = Scene();
    c.orthographic = true;
    c.orthographicSize = 0.5f;  // the unit quad fills the height
    MaterialPtr m = Mat("Unlit");
    m->SetMainTexture("halves");
    GameObject& q = Primitives::CreateObject(PrimitiveType::Quad, "Sign", m);
    q.transform().SetPosition({0, 0, 2});
    quad = q.GetComponent<MeshRenderer>();
  });
  // A quarter of the quad in from each side: the middle of each texel.
  const int leftX = kW / 2 - kH / 4, rightX = kW / 2 + kH / 4;
  Draw();
  EXPECT_GT(At(leftX, 45).r, 240);
  EXPECT_GT(At(rightX, 45).b, 240);
  quad->material()->SetMainTextureOffset({0.5f, 0});
  Draw();
  EXPECT_GT(At(leftX, 45).b, 240);
  EXPECT_GT(At(rightX, 45).r, 240);
  lib.Set("halves", 2, 1, {0, 255, 0, 255, 0, 255, 0, 255});
  Draw();
  EXPECT_GT(At(leftX, 45).g, 240);
  EXPECT_GT(At(rightX, 45).g, 240);
}

// An image the engine can paint again keeps no pixels once uploaded, and is painted again when a
// fresh context needs it; one handed in keeps its pixels.
TEST_P(RenderGl, PaintedImagesLetTheirPixelsGoOnceOnTheGpu) {
  TextureLibrary& lib = h_->engine().System<TextureLibrary>();
  int paintings = 0;
  auto paint = [&paintings] {
    ++paintings;
    return std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255};
  };
  lib.SetPainted("painted", 2, 1, paint(), paint);
  lib.Set("handed", 1, 1, {0, 255, 0, 255});
  h_->Fixture([&] {
    Camera& c = Scene();
    c.orthographic = true;
    c.orthographicSize = 0.5f;
    MaterialPtr m = Mat("Unlit");
    m->SetMainTexture("painted");
    Primitives::CreateObject(PrimitiveType::Quad, "Sign", m).transform().SetPosition({0, 0, 2});
    MaterialPtr g = Mat("Unlit");
    g->SetMainTexture("handed");
    Primitives::CreateObject(PrimitiveType::Quad, "Far", g).transform().SetPosition({5, 0, 2});
  });
  const int leftX = kW / 2 - kH / 4, rightX = kW / 2 + kH / 4;
  for (int context = 0; context < 2; ++context) {
    SCOPED_TRACE(context);
    if (context == 1) ASSERT_TRUE(render_->Start(GetParam()));  // a new context uploads everything again
    Draw();
    EXPECT_GT(At(leftX, 45).r, 240);
    EXPECT_GT(At(rightX, 45).b, 240);
    EXPECT_TRUE(lib.Get(lib.Find("painted"))->rgba.empty());
    EXPECT_EQ(lib.Get(lib.Find("handed"))->rgba.size(), 4u);
    EXPECT_EQ(paintings, 1 + context);
  }
}

TEST_P(RenderGl, EditedMeshesUploadAgainAndFreedOnesGo) {
  Ref<MeshFilter> filter;
  h_->Fixture([&] {
    Scene();
    GameObject& o = Primitives::CreateObject(PrimitiveType::Box, "Crate", Mat("Unlit"));
    o.transform().SetPosition({0, 0, 4});
    filter = o.GetComponent<MeshFilter>();
  });
  Draw();
  EXPECT_GT(Brightness(kW / 2, kH / 2), 700);
  // Slide every vertex of this object's own copy a metre up: the middle is empty, the top is not.
  MeshPtr mesh = filter->mesh();
  auto v = mesh->vertices();
  for (auto& p : v) p.y += 1.0f;
  mesh->SetVertices(v);
  mesh->RecalculateBounds();
  Draw();
  EXPECT_EQ(Brightness(kW / 2, kH / 2 + 20), 0);
  EXPECT_GT(Brightness(kW / 2, kH / 2 - 25), 700);
  // Cutting the triangles to none leaves nothing to draw.
  mesh->SetTriangles({}, 0);
  Draw();
  EXPECT_EQ(render_->stats().instances, 0);
  EXPECT_EQ(Brightness(kW / 2, kH / 2 - 25), 0);
}

TEST_P(RenderGl, AThousandsOfBoxesCityStaysAFewDrawCalls) {
  h_->Fixture([&] {
    Camera& c = Scene();
    c.transform().SetPosition({0, 60, -40});
    c.transform().LookAt(Vector3(0, 0, 40));
    c.farClipPlane = 400;
    MaterialPtr a = Mat("Standard", {0.7f, 0.7f, 0.7f}), b = Mat("Standard", {0.5f, 0.6f, 0.8f});
    for (int i = 0; i < 2000; ++i) {
      MaterialPtr m = (i % 2 ? a : b)->Clone();
      GameObject& o = Primitives::CreateObject(PrimitiveType::Box, "Building", m);
      o.transform().SetPosition({static_cast<float>(i % 50) * 3 - 75, 1, static_cast<float>(i / 50) * 3});
      o.transform().SetLocalScale({2, 2 + static_cast<float>(i % 7), 2});
    }
  });
  const uint64_t walks = h_->engine().sceneWalks();
  Draw();
  EXPECT_EQ(h_->engine().sceneWalks(), walks) << "drawing a frame walked the whole scene";
  const RenderStats& s = render_->stats();
  EXPECT_GT(s.instances, 1000);
  EXPECT_EQ(s.instances + s.culled, 2000);
  // The sky (cleared here), one batch for the view and one for the shadow map.
  EXPECT_LE(s.drawCalls, 4);
  EXPECT_GT(Brightness(kW / 2, kH / 2), 100);
}

TEST_P(RenderGl, TheScreenListDrawsFromTheTopLeftClippedAndBlended) {
  h_->Fixture([&] { Scene({0, 0, 0, 1}); });
  int id = Screen::Current().AddProducer([](DrawList2D& list, int w, int h) {
    list.AddQuad(0, 0, 20, 10, {1, 0, 0, 1});
    list.AddQuad(0, static_cast<float>(h) - 10, 20, 10, {0, 0, 1, 1});
    list.AddQuad(60, 40, 40, 20, {1, 1, 1, 0.5f});  // half over black
    list.PushClip(120, 0, 20, 90);
    list.AddQuad(110, 40, 40, 20, {0, 1, 0, 1});
    list.PopClip();
  });
  Draw();
  EXPECT_GT(At(5, 5).r, 240);
  EXPECT_GT(At(5, kH - 5).b, 240);
  EXPECT_NEAR(At(80, 50).g, 128, 3);
  EXPECT_EQ(At(115, 50).g, 0);  // outside the clip
  EXPECT_GT(At(125, 50).g, 240);
  EXPECT_EQ(At(145, 50).g, 0);
  EXPECT_EQ(render_->stats().screenDrawCalls, 2);  // one per clip state
  Screen::Current().RemoveProducer(id);
}

TEST_P(RenderGl, AScreenListThatChangesIsDrawnAnewAndOneThatDoesNotStays) {
  h_->Fixture([&] { Scene({0, 0, 0, 1}); });
  float x = 0;
  int id = Screen::Current().AddProducer([&](DrawList2D& list, int, int) { list.AddQuad(x, 0, 20, 10, {1, 0, 0, 1}); });
  // The same quad on three frames, then moved: each frame shows where it is now.
  for (float at : {0.0f, 0.0f, 0.0f, 60.0f, 60.0f}) {
    x = at;
    Draw();
    EXPECT_GT(At(static_cast<int>(at) + 5, 5).r, 240) << "at " << at;
    EXPECT_EQ(At(static_cast<int>(60 - at) + 5, 5).r, 0) << "at " << at;
  }
  Screen::Current().RemoveProducer(id);
}

TEST_P(RenderGl, NothingIsDrawnPastTheFogsEnd) {
  GameObject* far = nullptr;
  h_->Fixture([&] {
    Camera& c = Scene({0, 0, 0, 1});
    c.farClipPlane = 1000;
    // A tower 450 m off fills the view's middle.
    far = &Primitives::CreateObject(PrimitiveType::Box, "Tower", Mat("Unlit", {1, 0, 0}));
    far->transform().SetPosition({0, 0, 450});
    far->transform().SetLocalScale({200, 200, 1});
  });
  struct Case {
    bool fog;
    float fogEnd;
    int instances;
  } cases[] = {{false, 400, 1}, {true, 400, 0}, {true, 500, 1}};
  for (const Case& c : cases) {
    RenderSettings& look = RenderSettings::Current();
    look.fog = c.fog;
    look.fogStart = 0;
    look.fogEnd = c.fogEnd;
    Draw();
    EXPECT_EQ(render_->stats().instances, c.instances) << "fog " << c.fog << " ending at " << c.fogEnd;
  }
}

TEST_P(RenderGl, ParticlesGlowWhileTheyLive) {
  Ref<ParticleSystem> p;
  h_->Fixture([&] {
    Scene();
    GameObject& o = GameObject::Create("Flash");
    o.transform().SetPosition({0, 0, 5});
    p = o.AddComponent<ParticleSystem>();
    p->main.loop = false;
    p->main.startSpeed = 0;
    p->main.startSize = 3;
    p->main.startLifetime = 0.5f;
    p->emission.rateOverTime = 0;
    p->emission.bursts = {{0, 5}};
  });
  h_->Frames(1);
  Draw();
  EXPECT_EQ(render_->stats().particles, 5);
  EXPECT_GT(Brightness(kW / 2, kH / 2), 400);
  EXPECT_LT(Brightness(2, 2), 10);  // a soft dot, not a square over the screen
  h_->Frames(40);
  Draw();
  EXPECT_EQ(render_->stats().particles, 0);
  EXPECT_EQ(Brightness(kW / 2, kH / 2), 0);
}

TEST_P(RenderGl, WithoutACameraTheScreenIsBlack) {
  h_->Fixture([&] {
    Primitives::CreateObject(PrimitiveType::Box, "Alone").transform().SetPosition({0, 0, 4});
  });
  Draw();
  EXPECT_EQ(render_->stats().cameras, 0);
  EXPECT_EQ(Brightness(kW / 2, kH / 2), 0);
}

// Coverage images (font pages) go up as one channel and draw as white times coverage, tinted by
// the vertex colour; an RGBA image after them in the same list draws its own colours again.
TEST_P(RenderGl, CoverageImagesDrawAsTintedWhite) {
  TextureLibrary& lib = h_->engine().System<TextureLibrary>();
  const TextureId coverage = lib.Set("coverage", 2, 1, {255, 64}, PixelFormat::Coverage8);
  const TextureId rgba = lib.Set("rgba", 1, 1, {0, 0, 255, 255});
  h_->Fixture([&] { Scene({0, 0, 0, 1}); });
  int id = Screen::Current().AddProducer([&](DrawList2D& list, int, int) {
    list.AddQuad(0, 0, 40, 40, {1, 0.5f, 0, 1}, coverage, {0.25f, 0.5f}, {0.25f, 0.5f});  // full
    list.AddQuad(40, 0, 40, 40, {1, 0.5f, 0, 1}, coverage, {0.75f, 0.5f}, {0.75f, 0.5f});  // a quarter
    list.AddQuad(80, 0, 40, 40, {1, 1, 1, 1}, rgba);
  });
  Draw();
  EXPECT_GT(At(20, 20).r, 245);
  EXPECT_NEAR(At(20, 20).g, 128, 3);
  EXPECT_LT(At(20, 20).b, 5);
  EXPECT_NEAR(At(60, 20).r, 64, 3);
  EXPECT_NEAR(At(60, 20).g, 32, 3);
  EXPECT_LT(At(100, 20).r, 5);
  EXPECT_GT(At(100, 20).b, 245);
  EXPECT_FALSE(log::Contains("renderer", LogLevel::Error));
  EXPECT_EQ(lib.Get(coverage)->ToRgba(), (std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 255, 64}));
  Screen::Current().RemoveProducer(id);
}

TEST_P(RenderGl, TheViewDrawsAtItsRenderScaleAndTheScreenListAtFullSizeWhateverTheSize) {
  h_->Fixture([&] {
    Scene({0.1f, 0.2f, 0.9f, 1});
    GameObject& box = Primitives::CreateObject(PrimitiveType::Box, "Box", Mat("Unlit", {0.9f, 0.1f, 0.1f}));
    box.transform().SetPosition({0, 0, 5});
  });
  // A one-pixel white line at x = 41: drawn at full size it stays one pixel wide.
  int id = Screen::Current().AddProducer([](DrawList2D& list, int, int h) {
    list.AddQuad(41, 0, 1, static_cast<float>(h), {1, 1, 1, 1});
  });
  struct Case {
    float scale;
    int width, height;  // one after the other: the view's target follows every change
  };
  const Case cases[] = {{1, 160, 90}, {0.5f, 160, 90}, {0.5f, 120, 80}, {0.75f, 160, 90}, {0.5f, 160, 90}, {1, 100, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.width << " x " << c.height);
    render_->SetRenderScale(c.scale);
    Screen::Current().width = c.width;
    Screen::Current().height = c.height;
    render_->Render(c.width, c.height);
    const std::vector<uint8_t> img = render_->ReadPixels(c.width, c.height);
    auto at = [&](int x, int y) {
      const uint8_t* p = &img[(static_cast<size_t>(y) * c.width + x) * 4];
      return Pixel{p[0], p[1], p[2]};
    };
    // The camera's clear colour reaches every corner: the view fills the whole screen.
    for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}}) {
      EXPECT_GT(at(x, y).b, 200) << x << "," << y;
      EXPECT_LT(at(x, y).r, 60) << x << "," << y;
    }
    EXPECT_GT(at(c.width / 2, c.height / 2).r, 180);  // the box, in the middle
    EXPECT_GT(at(41, c.height / 2).g, 240);
    EXPECT_LT(at(40, c.height / 2).g, 120);
    EXPECT_LT(at(42, c.height / 2).g, 120);
  }
  EXPECT_FLOAT_EQ(render_->renderScale(), 1.0f);
  render_->SetRenderScale(0.01f);  // below the floor
  EXPECT_FLOAT_EQ(render_->renderScale(), RenderSystem::kLowestRenderScale);
  render_->SetRenderScale(NAN);
  EXPECT_FLOAT_EQ(render_->renderScale(), 1.0f);
  Screen::Current().RemoveProducer(id);
}
