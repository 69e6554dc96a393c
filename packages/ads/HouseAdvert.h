// The adverts both SDK stand-ins draw: our own house adverts in the game's look, never fetched.
// A full-screen advert covers the screen above everything else and is the only one up (both SDKs
// wait while one is); it pauses the game's sound until it is closed (what was paused before
// stays paused), counts down to its close button, survives scene loads (callers load a scene and
// ask for an advert in the same press) and runs on the unscaled clock, so it also works over a
// stopped level. A banner is a small strip at a screen position.
//   title        the advert's line
//   rewarded     a video: closing before `seconds` have run skips it
//   seconds      the countdown to the close button, or the video's length
//   remaining    seconds left on the countdown
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace packages::ads {

class HouseAdvert : public engine::Component {
  IRON_COMPONENT(HouseAdvert, engine::Component)

 public:
  enum class Result { Finished, Skipped };

  std::string title;
  bool rewarded = false;
  float seconds = 3;
  float remaining = 3;
  std::function<void(Result)> onClosed;

  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<engine::Text> countdownText;

  // Builds and shows one; `sdk` names the stand-in in the corner ("AD", "VIDEO AD").
  static HouseAdvert& Show(const std::string& sdk, const std::string& title, bool rewarded, float seconds,
                           std::function<void(Result)> onClosed);
  // How many full-screen adverts are up (shown and not closed).
  static int shownCount();

  void Update() override;
  void OnDestroy() override;
  // The close button: ends the advert (skips a video that has not run to its end).
  void Close();

 private:
  bool closed_ = false;
};

// Marks a banner's strip, the part of the screen a banner takes while it is shown: the game keeps
// its own texts and controls out of it.
class BannerStrip : public engine::Component {
  IRON_COMPONENT(BannerStrip, engine::Component)
};

// Where a banner sits on the screen.
enum class ScreenPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, BottomCenter, Center };

// Builds a banner's canvas with its strip of width x height canvas units (width <= 0: the
// screen's width) hidden; the canvas object itself stays active, so a pump on it keeps running.
engine::GameObject& MakeBannerView(const std::string& name, const std::string& line, float width, float height,
                                   ScreenPosition position);
void SetBannerShown(engine::GameObject& view, bool shown);
bool BannerShown(const engine::GameObject& view);

// The house adverts' lines, in turn.
const std::string& NextHouseLine();

}  // namespace packages::ads
