/*
 * Builds a showcase scene from primitives, particle systems, a grid of boxes and a canvas.
 * LoadDemo passes the engine a callback that sets fog and shadow ranges, creates the camera and
 * sun, then runs Stage, City and Overlay in turn. Nothing is animated here: the builders attach
 * the Demo behaviours, set their fields and leave the motion to their updates. Stage and City
 * share no data but depend on each other's hard-coded positions, since City leaves out the lots
 * Stage occupies. The overlay's button reaches the stage by looking up its material waves by type.
 */
#include "content/demo/Demo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/demo/DemoMotion.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/math/RandomGenerator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

namespace {

// The material is named after its texture, or after the shader when there is none; tiling has no
// effect without a texture.
MaterialPtr Lit(Color color, const std::string& texture = "", Vector2 tiling = {1, 1},
                const std::string& shader = "Standard") {
  MaterialPtr m = Material::Create(shader, texture.empty() ? shader : texture);
  m->SetColor(color);
  if (!texture.empty()) {
    m->SetMainTexture(texture);
    m->SetTextureScale("_MainTex", tiling);
  }
  return m;
}

// A zero spin adds no DemoSpin, so still objects carry no per-frame update.
GameObject& Shape(PrimitiveType type, const char* name, Vector3 position, Vector3 scale, MaterialPtr material,
                  Vector3 spin = {0, 0, 0}) {
  GameObject& o = Primitives::CreateObject(type, name, std::move(material));
  o.transform().SetPosition(position);
  o.transform().SetLocalScale(scale);
  if (spin != Vector3(0)) o.AddComponent<DemoSpin>().degreesPerSecond = spin;
  return o;
}

void Stage() {
  // Ground, with a road that scrolls along it as if the stage were driving.
  Shape(PrimitiveType::Plane, "Ground", {0, 0, 150}, {60, 1, 60}, Lit(Color::White, "ground", {150, 150}))
      .GetComponent<MeshRenderer>()
      ->castShadows = false;
  // Raised 1 cm above the ground plane so the two surfaces do not fight over the same depth. City
  // keeps the line x = -9 free, so moving the road means changing the test there too.
  GameObject& road = Shape(PrimitiveType::Plane, "Road", {-9, 0.01f, 150}, {0.7f, 1, 60},
                           Lit(Color::White, "road", {1, 90}));
  road.GetComponent<MeshRenderer>()->castShadows = false;
  road.AddComponent<DemoScroll>().speed = {0, -0.6f};

  // A row of lit primitives; the red box stands still (the screenshot test looks for it).
  Shape(PrimitiveType::Box, "Red Box", {-5, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, Lit({0.85f, 0.12f, 0.1f}));
  Shape(PrimitiveType::Sphere, "Green Sphere", {-2.5f, 0.8f, 0}, {1.6f, 1.6f, 1.6f},
        Lit({0.2f, 0.75f, 0.25f}), {0, 40, 0});
  Shape(PrimitiveType::Cylinder, "Blue Cylinder", {0, 0.8f, 0}, {1.2f, 0.8f, 1.2f}, Lit({0.15f, 0.35f, 0.9f}),
        {0, 25, 0});
  Shape(PrimitiveType::Capsule, "Yellow Capsule", {2.5f, 1, 0}, {1, 1, 1}, Lit({0.95f, 0.78f, 0.1f}),
        {0, 0, 30});
  Shape(PrimitiveType::RoundedBox, "Robot Crate", {5, 0.8f, 0}, {1.6f, 1.6f, 1.6f},
        Lit(Color::White, "robot_skin_0"), {0, -35, 0});

  // Burning and dissolving wrecks behind the row.
  GameObject& burn = Shape(PrimitiveType::RoundedBox, "Burning Crate", {-3, 1.1f, 4.5f}, {2.2f, 2.2f, 2.2f},
                           Lit(Color::White, "robot_skin_3", {1, 1}, "Burn"), {0, 12, 0});
  burn.GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_BurnLevel", 0);
  auto& wave = burn.AddComponent<DemoMaterialWave>();
  wave.property = "_BurnLevel";
  wave.period = 7;
  wave.hold = 1.2f;
  // The swing is already 0.8 s in at time 0: with a ramp of 7 / 2 - 1.2 = 2.3 s, the burn level
  // starts near 0.8 / 2.3 = 0.35.
  wave.phase = 0.8f;

  GameObject& fade = Shape(PrimitiveType::Sphere, "Dissolving Sphere", {3.6f, 1.3f, 5}, {2.6f, 2.6f, 2.6f},
                           Lit(Color::White, "robot_skin_0", {2, 1}, "Dissolve"), {0, -15, 0});
  fade.GetComponent<MeshRenderer>()->sharedMaterial()->SetFloat("_Visibility", 1);
  auto& fadeWave = fade.AddComponent<DemoMaterialWave>();
  fadeWave.property = "_Visibility";
  // The ends are swapped so that visibility falls from 1 to 0 first and then returns. The ramp
  // takes 8 / 2 - 1 = 3 s, so a phase of 1 s starts it at 1 - 1/3 = 0.67.
  fadeWave.low = 1;
  fadeWave.high = 0;
  fadeWave.period = 8;
  fadeWave.hold = 1;
  fadeWave.phase = 1.0f;

  // A spark fountain between them, and smoke over the burning crate.
  GameObject& sparks = GameObject::Create("Sparks");
  sparks.transform().SetPosition({0, 0.2f, 5});
  sparks.transform().SetRotation(math::Euler(-90, 0, 0));  // forward points up
  auto& ps = sparks.AddComponent<ParticleSystem>();
  ps.main.startLifetime = 1.6f;
  ps.main.startSpeed = 7;
  ps.main.startSpeedSpread = 0.3f;
  ps.main.startSize = 0.35f;
  ps.main.startSizeSpread = 0.4f;
  ps.main.startColor = {1, 0.75f, 0.3f, 1};
  ps.main.gravityModifier = 0.7f;
  // About 140 x 1.6 = 224 sparks are alive at once, well under this cap; a higher rate or lifetime
  // has to stay below it as well.
  ps.main.maxParticles = 600;
  ps.emission.rateOverTime = 140;
  ps.shape.angle = 14;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.start = {1, 1, 0.8f, 1};
  ps.colorOverLifetime.end = {1, 0.2f, 0.05f, 0};
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.end = 0.3f;
  ps.randomSeed = 3;

  GameObject& smoke = GameObject::Create("Smoke", &burn.transform());
  // Set after parenting, straight above the crate's centre. The crate turns about its vertical
  // axis, so the smoke stays over it instead of circling.
  smoke.transform().SetPosition({-3, 2.2f, 4.5f});
  smoke.transform().SetRotation(math::Euler(-90, 0, 0));
  auto& sm = smoke.AddComponent<ParticleSystem>();
  sm.main.startLifetime = 3.5f;
  sm.main.startSpeed = 1.2f;
  sm.main.startSize = 1.2f;
  sm.main.startColor = {0.25f, 0.24f, 0.23f, 0.55f};
  sm.main.maxParticles = 200;
  sm.emission.rateOverTime = 14;
  sm.shape.angle = 20;
  sm.colorOverLifetime.enabled = true;
  sm.colorOverLifetime.start = {1, 1, 1, 0.9f};
  sm.colorOverLifetime.end = {1, 1, 1, 0};
  sm.sizeOverLifetime.enabled = true;
  sm.sizeOverLifetime.end = 3;
  sm.renderer.texture = "smoke";
  sm.renderer.additive = false;
  sm.randomSeed = 5;
}

// Buildings on a grid of lots around the stage, nearest lots first, the stage and road kept clear.
void City(int count) {
  // The fixed seed repeats the same city as long as the draws keep their order: width, depth,
  // height, tint, x shift, z shift. An extra draw changes the buildings after it.
  RandomGenerator random(2024);
  struct Lot {
    float x, z, d;
  };
  std::vector<Lot> lots;
  // The widest building is 10.5 m and shifts by up to 0.8 m, so neighbours keep at least 13 - 10.5
  // - 1.6 = 0.9 m between them.
  const float step = 13;
  for (int i = -40; i <= 40; ++i)
    for (int j = -20; j <= 60; ++j) {
      float x = static_cast<float>(i) * step, z = static_cast<float>(j) * step;
      if (z < 30 && std::fabs(x) < 36) continue;  // the stage and the camera
      // Of the grid's columns, x = -13 alone falls in this band (|-13 + 9| = 4), which clears the
      // road along its whole length.
      if (std::fabs(x + 9) < 6) continue;         // the road
      lots.push_back({x, z, std::hypot(x, z - 10)});
    }
  // Distance is measured from (0, 10), so a small count still gathers round the stage. Mirrored
  // lots are equally far away; the stable sort keeps them in creation order, so each one meets the
  // same random draws.
  std::stable_sort(lots.begin(), lots.end(), [](const Lot& a, const Lot& b) { return a.d < b.d; });
  MaterialPtr facade = Lit(Color::White, "building");
  static const Color kTints[] = {{1, 1, 1}, {0.85f, 0.9f, 1}, {1, 0.92f, 0.82f}, {0.8f, 0.8f, 0.8f}};
  GameObject& city = GameObject::Create("City");
  for (int n = 0; n < count && n < static_cast<int>(lots.size()); ++n) {
    const Lot& lot = lots[static_cast<size_t>(n)];
    // Low blocks near the stage, towers further out.
    float w = random.Range(7.0f, 10.5f), d = random.Range(7.0f, 10.5f);
    // The ceiling grows with distance, 28 m at 40 m out, and levels off at 60 m from about 131 m
    // on.
    float h = random.Range(9.0f, std::min(14.0f + lot.d * 0.35f, 60.0f));
    // Tint and tiling differ per building, so the facade is cloned rather than changed.
    MaterialPtr m = facade->Clone();
    m->SetColor(kTints[random.Range(0, 4)]);
    // A texture tile is four windows wide and eight floors high: 8 m x 24 m, whole windows only.
    m->SetTextureScale("_MainTex",
                       {std::max(1.0f, std::round(w / 2)) / 4, std::max(1.0f, std::round(h / 3)) / 8});
    GameObject& b = Primitives::CreateObject(PrimitiveType::Box, "Building", m, &city.transform());
    // The box is centred on its position, so half the height puts its foot on y = 0.
    b.transform().SetPosition(
        {lot.x + random.Range(-0.8f, 0.8f), h * 0.5f, lot.z + random.Range(-0.8f, 0.8f)});
    b.transform().SetLocalScale({w, h, d});
  }
}

// Both anchors take one point, and callers pass the same point as pivot, so the position is an
// offset from it: {32, -24} is 32 right of and 24 below the top left corner.
RectTransform& Rect(GameObject& o, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

Text& Label(GameObject& o, const std::string& s, int size, Color color, TextAnchor align) {
  auto& t = o.AddComponent<Text>();
  t.SetText(s);
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  return t;
}

void Overlay() {
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720});

  GameObject& title = GameObject::Create("Title", &canvas.transform());
  Rect(title, {0, 1}, {0, 1}, {32, -24}, {900, 56});
  Label(title, "IRONSHIFT ENGINE", 44, Color::White, TextAnchor::UpperLeft).font = "DejaVuSans-Bold";
  GameObject& sub = GameObject::Create("Subtitle", &canvas.transform());
  Rect(sub, {0, 1}, {0, 1}, {34, -80}, {900, 30});
  Label(sub, "lit primitives - textured ground - particles - <color=#ff8a3c>burn</color> - dissolve", 20,
        {0.92f, 0.95f, 1, 1}, TextAnchor::UpperLeft);

  GameObject& stats = GameObject::Create("Stats", &canvas.transform());
  Rect(stats, {1, 1}, {1, 1}, {-24, -28}, {560, 28});
  Label(stats, "", 18, {1, 1, 1, 0.9f}, TextAnchor::UpperRight);
  // DemoStats looks for the Text on its own object, so it belongs beside the label. The line stays
  // empty for the first half second.
  stats.AddComponent<DemoStats>();

  // A fill bar: dark frame, orange fill that swings, a caption.
  GameObject& bar = GameObject::Create("Fill Bar", &canvas.transform());
  Rect(bar, {0, 0}, {0, 0}, {32, 40}, {420, 30});
  bar.AddComponent<Image>().color = {0.05f, 0.06f, 0.08f, 0.75f};
  GameObject& fill = GameObject::Create("Fill", &bar.transform());
  Rect(fill, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {412, 22});
  auto& fillImage = fill.AddComponent<Image>();
  fillImage.color = {1, 0.55f, 0.12f, 1};
  fillImage.type = Image::Type::Filled;
  fillImage.fillMethod = Image::FillMethod::Horizontal;
  fill.AddComponent<DemoFillWave>();
  GameObject& caption = GameObject::Create("Caption", &canvas.transform());
  Rect(caption, {0, 0}, {0, 0}, {34, 74}, {420, 26});
  Label(caption, "ENERGY", 18, Color::White, TextAnchor::LowerLeft);

  // A button that brings the fading sphere back.
  GameObject& button = GameObject::Create("Reset Button", &canvas.transform());
  Rect(button, {1, 0}, {1, 0}, {-32, 36}, {240, 64});
  button.AddComponent<Image>().color = {0.12f, 0.45f, 0.85f, 1};
  auto& b = button.AddComponent<Button>();
  b.onClick.AddListener([] {
    // Cancels the elapsed time so that each wave restarts at its low end: 0 for the crate's burn,
    // 1 for the sphere's visibility. At time 20 the phase becomes -20, and time + phase runs on
    // from 0. The starting offsets of 0.8 s and 1 s are dropped.
    for (auto* w : FindObjectsOfType<DemoMaterialWave>()) w->phase = -Time::time();
  });
  GameObject& label = GameObject::Create("Label", &button.transform());
  Rect(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 64});
  Label(label, "RESTART", 26, Color::White, TextAnchor::MiddleCenter).font = "DejaVuSans-Bold";
}

}  // namespace

void LoadDemo(Engine& engine, const DemoOptions& options) {
  engine.LoadFixture("Demo", [&] {
    RenderSettings& look = RenderSettings::Current();
    look.fogStart = 50;
    // The fog closes well inside the 600 m far plane, so distant towers fade out before they can
    // be clipped.
    look.fogEnd = 320;
    look.shadowDistance = 45;

    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 6.5f, -13});
    cam.transform().LookAt(Vector3(0, 1.6f, 4));
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 55;
    camera.farClipPlane = 600;
    cam.AddComponent<AudioListener>();

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(math::Euler(48, -35, 0));
    auto& light = sun.AddComponent<Light>();
    light.type = Light::Type::Directional;
    light.color = {1, 0.95f, 0.86f, 1};
    light.intensity = 1.05f;
    light.shadows = true;

    Stage();
    City(std::max(0, options.buildings));
    Overlay();
  });
}

}  // namespace content
