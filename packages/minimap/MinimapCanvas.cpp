#include "packages/minimap/MinimapCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "packages/minimap/MinimapMarker.h"

namespace packages::minimap {

namespace math = engine::math;
using engine::Vector2;
using engine::Vector3;

IRON_CLASS(MinimapCanvas) {
  c.Field("player", &MinimapCanvas::player);
  c.Field("mapCamera", &MinimapCanvas::mapCamera);
  c.Field("height", &MinimapCanvas::height);
  c.Field("rotateWithPlayer", &MinimapCanvas::rotateWithPlayer);
  c.Field("round", &MinimapCanvas::round);
  c.Field("dotSize", &MinimapCanvas::dotSize);
  c.Field("dotsShown", &MinimapCanvas::dotsShown_);
}

namespace {

constexpr const char* kPlate = "minimap_plate";
constexpr const char* kArrow = "minimap_arrow";
constexpr const char* kDot = "minimap_dot";
constexpr int kSide = 128;

// The map's sprites, made once per engine context: the plate is clear inside the dial, a light
// rim, and the HUD's dark panel colour in the corners; the arrow points up; the dot is round.
void MakeSprites() {
  auto& library = engine::Engine::Current().System<engine::TextureLibrary>();
  if (library.Find(kPlate)) return;
  auto paint = [&](const char* name, auto&& colour) {
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const float u = (x + 0.5f) / kSide - 0.5f, v = (y + 0.5f) / kSide - 0.5f;
        const engine::Color c = colour(u, v);
        uint8_t* p = &rgba[(y * kSide + x) * 4];
        p[0] = static_cast<uint8_t>(c.r * 255);
        p[1] = static_cast<uint8_t>(c.g * 255);
        p[2] = static_cast<uint8_t>(c.b * 255);
        p[3] = static_cast<uint8_t>(c.a * 255);
      }
    library.Set(name, kSide, kSide, std::move(rgba));
  };
  paint(kPlate, [](float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    if (r < 0.455f) return engine::Color{0, 0, 0, 0};
    if (r < 0.49f) return engine::Color{0.72f, 0.78f, 0.85f, 1};
    return engine::Color{0.04f, 0.06f, 0.09f, 1};
  });
  paint(kArrow, [](float u, float v) {
    // Texture rows run down the screen: the tip is at the top (v = -0.5).
    const float t = (v + 0.5f);             // 0 at the tip, 1 at the base
    // A dart: a triangle with a notch cut into its base.
    const bool inside = t > 0.05f && t < 0.95f && std::abs(u) < 0.42f * t && !(t > 0.7f && std::abs(u) < (t - 0.7f) * 1.2f);
    return inside ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0};
  });
  paint(kDot, [](float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    return r < 0.45f ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0};
  });
}

engine::Image& Sprite(engine::GameObject& parent, const std::string& name, const char* sprite, Vector2 size) {
  engine::GameObject& g = engine::GameObject::Create(name, &parent.transform());
  auto& rect = g.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = size;
  auto& image = g.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.raycastTarget = false;
  return image;
}

}  // namespace

engine::Vector3 MinimapCanvas::rectScale() const {
  if (auto* rect = GetComponent<engine::RectTransform>()) return rect->localScale();
  return transform().localScale();
}

void MinimapCanvas::SetRectScale(engine::Vector3 scale) {
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->SetLocalScale(scale);
  else
    transform().SetLocalScale(scale);
}

bool MinimapCanvas::shown() const {
  engine::Vector3 s = rectScale();
  return s.x != 0 && s.y != 0;
}

void MinimapCanvas::Awake() {
  MakeSprites();
  // Only a canvas on the UI draws sprites; a bare object keeps the camera and the maths.
  if (!GetComponent<engine::RectTransform>()) return;
  const auto* rect = GetComponent<engine::RectTransform>();
  const Vector2 size = rect->sizeDelta;
  if (round) Sprite(gameObject(), "MapPlate", kPlate, size).color = engine::Color::White;
  engine::Image& arrow = Sprite(gameObject(), "PlayerArrow", kArrow, {18, 22});
  arrow.color = {1.0f, 0.64f, 0.12f, 1};
  arrow_ = &arrow;
}

float MinimapCanvas::Radius() const {
  const auto* rect = GetComponent<engine::RectTransform>();
  const Vector2 size = rect ? rect->sizeDelta : Vector2(200, 200);
  return 0.5f * std::min(size.x, size.y);
}

Vector2 MinimapCanvas::MapPoint(Vector3 world) const {
  const engine::Transform* target = player.Get();
  if (!target) return {0, 0};
  float half = 40;  // world metres from the centre to the map's edge
  if (const engine::Transform* cam = mapCamera.Get())
    if (const auto* camera = cam->gameObject().GetComponent<engine::Camera>()) half = camera->orthographicSize;
  const Vector3 offset = world - target->position();
  const float yaw = rotateWithPlayer ? target->eulerAngles().y : 0.0f;
  const Vector3 forward = math::Euler(0, yaw, 0) * Vector3(0, 0, 1);
  const Vector3 right = math::Euler(0, yaw, 0) * Vector3(1, 0, 0);
  const float scale = Radius() / std::max(half, 1e-3f);
  return {glm::dot(offset, right) * scale, glm::dot(offset, forward) * scale};
}

engine::Image& MinimapCanvas::Dot(size_t index) {
  while (dots_.size() <= index) {
    engine::Image& dot = Sprite(gameObject(), "MarkerDot" + std::to_string(dots_.size()), kDot, {dotSize, dotSize});
    dots_.emplace_back(&dot);
  }
  return *dots_[index].Get();
}

void MinimapCanvas::LateUpdate() {
  engine::Transform* target = player.Get();
  engine::Transform* camera = mapCamera.Get();
  // After every mover of the frame, so the map never lags a frame behind the player.
  if (target && camera) {
    camera->SetPosition(target->position() + engine::Vector3(0, height, 0));
    float yaw = rotateWithPlayer ? target->eulerAngles().y : 0.0f;
    camera->SetEulerAngles({90, yaw, 0});
  }
  if (!GetComponent<engine::RectTransform>()) return;

  // The arrow: straight up on a map that turns, turning on a map that keeps north up (a turn
  // about the canvas's z turns clockwise on the screen, as a heading does).
  if (engine::Image* a = arrow_.Get()) {
    a->gameObject().SetActive(target != nullptr);
    if (target) a->transform().SetLocalEulerAngles({0, 0, rotateWithPlayer ? 0.0f : target->eulerAngles().y});
  }

  size_t shownCount = 0;
  if (target) {
    const float rim = Radius() - dotSize * 0.5f - 3;
    const bool flashOn = std::fmod(engine::Time::time(), kFlashPeriod) < kFlashPeriod * 0.5f;
    for (const auto& ref : MinimapMarkers::Get().list()) {
      MinimapMarker* m = ref.Get();
      if (!m || !m->markerActive || !m->isActiveAndEnabled()) continue;
      Vector2 at = MapPoint(m->transform().position());
      const float r = glm::length(at);
      if (round && r > rim) {
        at *= rim / r;  // far markers wait on the rim, pointing the way
      } else if (!round) {
        const float edge = Radius() - dotSize * 0.5f;
        at = {math::Clamp(at.x, -edge, edge), math::Clamp(at.y, -edge, edge)};
      }
      engine::Image& dot = Dot(shownCount++);
      dot.gameObject().SetActive(true);
      if (auto* rect = dot.GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
      dot.color = m->shootingIndicatorShown() && flashOn ? shootingColor : markerColor;
    }
  }
  for (size_t i = shownCount; i < dots_.size(); ++i)
    if (engine::Image* d = dots_[i].Get()) d->gameObject().SetActive(false);
  dotsShown_ = static_cast<int>(shownCount);
}

}  // namespace packages::minimap
