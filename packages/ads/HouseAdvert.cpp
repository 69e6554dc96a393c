/*
 * Builds advert and banner views out of plain game objects and runs a full-screen advert from its
 * countdown to its close. Show assembles the hierarchy, adds the HouseAdvert component that drives
 * it, then counts the advert as up and holds the sound. Update runs the countdown, and Close gives
 * up the count and the hold before it reports the result. OnDestroy does the same release for an
 * advert that was never closed, with closed_ making sure it happens once. Banners take no part in
 * that count: their view is built hidden and switched through the root's children.
 */
#include "packages/ads/HouseAdvert.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace packages::ads {

using engine::GameObject;

IRON_CLASS(HouseAdvert) {
  // Show binds the close button to this op by its name, so the string here and the one in
  // AddBinding must stay the same.
  c.Op("Close", &HouseAdvert::Close);
  c.Field("title", &HouseAdvert::title);
  c.Field("rewarded", &HouseAdvert::rewarded);
  c.Field("seconds", &HouseAdvert::seconds);
  c.Field("remaining", &HouseAdvert::remaining);
}

IRON_CLASS(BannerStrip) {}

namespace {

// The game's look: dark glass panels, orange accent, bold white captions.
constexpr engine::Color kGlass{0.04f, 0.06f, 0.09f, 1};
constexpr engine::Color kAccent{1.0f, 0.64f, 0.12f, 1};
constexpr engine::Color kDim{0, 0, 0, 0.7f};

// Full-screen adverts up; each holds the sound silent until it is closed.
struct Shown {
  int count = 0;
};
Shown& shown() {
  static Shown s;
  return s;
}

// Adds the rectangle that places an object. Where the two anchors differ, size is added to the
// span between them, so {0, 0} fills the parent; where they coincide, size is the size itself.
engine::RectTransform& Rect(GameObject& g, engine::Vector2 aMin, engine::Vector2 aMax, engine::Vector2 pivot,
                            engine::Vector2 pos, engine::Vector2 size) {
  auto& r = g.AddComponent<engine::RectTransform>();
  r.anchorMin = aMin;
  r.anchorMax = aMax;
  r.pivot = pivot;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

// The new child has no placement yet; callers follow with Rect, as they do after Line.
engine::Image& Box(const std::string& name, GameObject& parent, engine::Color color) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  auto& image = g.AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& Line(const std::string& name, GameObject& parent, const std::string& text, int size,
                   engine::Color color, bool bold) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  auto& t = g.AddComponent<engine::Text>();
  t.SetText(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = engine::TextAnchor::MiddleCenter;
  if (bold) t.font = "DejaVuSans-Bold";
  return t;
}

std::string CountdownLine(const HouseAdvert& a) {
  // Rounded up so that the number reaches 0 only when the time has really run out: 2.1 seconds
  // left reads 3. The clamp covers the last frame, which can take remaining below zero.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, a.remaining)));
  if (a.rewarded) return left > 0 ? "Reward in " + std::to_string(left) : "Reward earned";
  return left > 0 ? "Close in " + std::to_string(left) : "";
}

}  // namespace

// Does not check whether another advert is up; callers consult shownCount first. A second call
// would simply add to the count and take another hold on the sound.
HouseAdvert& HouseAdvert::Show(const std::string& sdk, const std::string& title, bool rewarded, float seconds,
                               std::function<void(Result)> onClosed) {
  GameObject& root = GameObject::Create("HouseAdvert");
  auto& canvas = root.AddComponent<engine::Canvas>();
  // Above the banners, whose canvas sorts at 900.
  canvas.sortingOrder = 1000;
  engine::DontDestroyOnLoad(root);

  engine::Image& dim = Box("Dim", root, kDim);  // takes every finger: nothing under it is pressed
  Rect(dim.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

  engine::Image& card = Box("Card", root, kGlass);
  Rect(card.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 460});
  engine::Image& band = Box("Band", card.gameObject(), kAccent);
  band.raycastTarget = false;
  Rect(band.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 12});
  engine::Text& tag = Line("Sdk", card.gameObject(), sdk, 20, kAccent, true);
  Rect(tag.gameObject(), {0, 1}, {0, 1}, {0, 1}, {24, -24}, {200, 30}).gameObject();
  tag.alignment = engine::TextAnchor::MiddleLeft;
  engine::Text& heading = Line("Title", card.gameObject(), title, 40, {1, 1, 1, 1}, true);
  heading.wrap = true;
  Rect(heading.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {720, 160});
  engine::Text& small = Line("Line", card.gameObject(), "A word from the Ironshift team", 22,
                             {0.8f, 0.84f, 0.9f, 1}, false);
  Rect(small.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {720, 40});
  engine::Text& count = Line("Countdown", card.gameObject(), "", 24, kAccent, true);
  Rect(count.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {400, 40});

  engine::Image& closeFrame = Box("Close", card.gameObject(), {0.45f, 0.1f, 0.07f, 1});
  Rect(closeFrame.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-16, -24}, {64, 64});
  engine::Text& cross = Line("X", closeFrame.gameObject(), "X", 34, {1, 1, 1, 1}, true);
  Rect(cross.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

  auto& advert = root.AddComponent<HouseAdvert>();
  advert.title = title;
  advert.rewarded = rewarded;
  // A negative length becomes 0, which means the countdown is already over: an interstitial then
  // opens with its close button showing, and a video closes as Finished.
  advert.seconds = advert.remaining = std::max(0.0f, seconds);
  advert.onClosed = std::move(onClosed);
  advert.closeButton = &closeFrame.gameObject();
  advert.countdownText = &count;
  auto& button = closeFrame.gameObject().AddComponent<engine::Button>();
  button.onClick.AddBinding(engine::Ref<engine::Component>(&advert), "Close");
  // An interstitial's close button waits for its countdown; a video can be left at any time.
  if (!rewarded && advert.remaining > 0) closeFrame.gameObject().SetActive(false);
  // Needs rewarded and remaining filled in above; it gives the text its first value without
  // waiting for an Update.
  count.SetText(CountdownLine(advert));

  Shown& s = shown();
  // The count and the hold on the sound go up together here and come down together in Release.
  ++s.count;
  engine::AudioListener::HoldSilence();
  engine::log::Info("ads: showing '", title, "' (", sdk, ")");
  return advert;
}

int HouseAdvert::shownCount() { return shown().count; }

void HouseAdvert::Update() {
  // Once the countdown is over nothing more is done, so the block below that reveals the close
  // button runs once, in the frame that crosses zero.
  if (remaining <= 0) return;
  remaining -= engine::Time::unscaledDeltaTime();
  if (engine::Text* t = countdownText.Get()) t->SetText(CountdownLine(*this));
  if (remaining <= 0)
    if (GameObject* close = closeButton.Get()) close->SetActive(true);
}

namespace {
// An advert is off the screen from its close on (its object goes at the end of the frame): the
// sound comes back once the last one is closed.
void Release() {
  Shown& s = shown();
  // Keeps the count from going negative and a hold from being released that was never taken.
  if (s.count > 0) {
    --s.count;
    engine::AudioListener::ReleaseSilence();
  }
}
}  // namespace

void HouseAdvert::Close() {
  if (closed_) return;
  // Set before anything else, so that a second press before the object goes, or the OnDestroy that
  // follows, does not release again.
  closed_ = true;
  // Comes before the callback, so a handler that asks shownCount no longer finds this advert in it
  // and may show the next.
  Release();
  // A video closed with 1.2 seconds left is Skipped, at 0 or below Finished; an interstitial is
  // Finished either way.
  const Result result = rewarded && remaining > 0 ? Result::Skipped : Result::Finished;
  engine::Destroy(gameObject());
  if (onClosed) {
    // Moved to a local so the handler runs from its own copy, whatever happens to the member
    // meanwhile; the member is then cleared, as a moved-from function may hold anything.
    auto callback = std::move(onClosed);
    onClosed = nullptr;
    callback(result);
  }
}

void HouseAdvert::OnDestroy() {
  // Gone without a close (with the engine, or destroyed from outside).
  if (!closed_) {
    // onClosed is not called on this path; only the count and the sound are put right.
    closed_ = true;
    Release();
  }
}

GameObject& MakeBannerView(const std::string& name, const std::string& line, float width, float height,
                           ScreenPosition position) {
  GameObject& root = GameObject::Create(name);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = 900;
  engine::DontDestroyOnLoad(root);

  // Serves as both anchor and pivot, so the strip's own corner or edge meets that of the screen
  // and it never hangs outside.
  engine::Vector2 anchor{0.5f, 1};
  switch (position) {
    case ScreenPosition::Top: anchor = {0.5f, 1}; break;
    case ScreenPosition::Bottom:
    case ScreenPosition::BottomCenter: anchor = {0.5f, 0}; break;
    case ScreenPosition::TopLeft: anchor = {0, 1}; break;
    case ScreenPosition::TopRight: anchor = {1, 1}; break;
    case ScreenPosition::BottomLeft: anchor = {0, 0}; break;
    case ScreenPosition::BottomRight: anchor = {1, 0}; break;
    case ScreenPosition::Center: anchor = {0.5f, 0.5f}; break;
  }
  engine::Image& strip = Box("Strip", root, kGlass);
  // A house banner has nothing to open, so it lets fingers through to the controls under it.
  strip.raycastTarget = false;
  strip.gameObject().AddComponent<BannerStrip>();
  // Full width stretches between the left and right edges, so only the anchor's y matters: a top
  // strip 50 high gets anchors {0, 1} and {1, 1} with size {0, 50}.
  if (width <= 0)
    Rect(strip.gameObject(), {0, anchor.y}, {1, anchor.y}, anchor, {0, 0}, {0, height});
  else
    Rect(strip.gameObject(), anchor, anchor, anchor, {0, 0}, {width, height});
  engine::Image& edge = Box("Edge", strip.gameObject(), kAccent);
  edge.raycastTarget = false;
  Rect(edge.gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {6, 0});
  engine::Text& ad = Line("Ad", strip.gameObject(), "AD", 14, kAccent, true);
  Rect(ad.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-4, -2}, {30, 16});
  engine::Text& text = Line("Line", strip.gameObject(), line, height >= 100 ? 26 : 18, {1, 1, 1, 1}, true);
  // Leaves 14 units free on the left, past the 6-unit edge, and 42 on the right, past the AD tag
  // that ends 34 units in.
  Rect(text.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-14, 0}, {-56, 0});
  strip.gameObject().SetActive(false);
  return root;
}

// Switches the children and leaves the view itself active, which is why BannerShown looks at the
// children too.
void SetBannerShown(GameObject& view, bool shown) {
  for (engine::Transform* child : view.transform().children()) child->gameObject().SetActive(shown);
}

bool BannerShown(const GameObject& view) {
  for (const engine::Transform* child : view.transform().children())
    if (child->gameObject().activeSelf()) return true;
  return false;
}

const std::string& NextHouseLine() {
  static const std::vector<std::string> lines = {
      "New robot skins in the garage!",
      "Bike form: the fastest way across the city",
      "Clear every mode to open the next one",
      "Daily rewards: come back tomorrow for more coins",
  };
  static size_t next = 0;
  // Wraps round: with four lines, the fifth call returns the first again. The list is static, so
  // the returned reference stays valid.
  const std::string& line = lines[next % lines.size()];
  ++next;
  return line;
}

}  // namespace packages::ads
