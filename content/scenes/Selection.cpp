// The selection scene (build index 2): the mode panel, the level panel with its loading overlay,
// and the challenges list with the three tier pickers, over the city skyline.
#include <string>
#include <vector>

#include "content/models/Materials.h"
#include "content/scenes/FrontendScenery.h"
#include "content/scenes/PanelSwitch.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/frontend/LevelSelectionController.h"
#include "game/frontend/MissionSelection.h"
#include "game/frontend/ModeSelectionController.h"
#include "packages/tween/TweenScale.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using ui::Box;

namespace {

// Anchors as fractions of the parent, (0, 0) being the bottom left. Offsets count from the anchor,
// so a box at the right or top edge needs negative ones to move inwards.
constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0},
    kBottomLeft{0, 0}, kBottomRight{1, 0};

// What the panel builders share while the scene is being built. The controllers take the pointers
// they need from it, so it can be a local of BuildSelection. `coins` stays null until
// TitleAndCoins has run, which must therefore come before the mode and level panels.
struct Screen {
  GameObject* canvas = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::AudioClipPtr click;
  engine::Text* coins = nullptr;
};

// The operation is found by its text, so renaming one on a handler means changing the string here
// too.
void Bind(engine::Button& button, engine::Component& handler, const char* op, engine::OpArg arg = {}) {
  button.onClick.AddBinding(Ref<engine::Component>(&handler), op, std::move(arg));
}

// A pulse that starts switched off: the panels switch it on for the marked button.
void AddPulse(GameObject& button) {
  auto& pulse = button.AddComponent<packages::tween::TweenScale>();
  pulse.to = 1.08f;
  // Only the tween is switched off, not its object, so the button stays visible at its normal
  // size.
  pulse.SetEnabled(false);
}

// The dimmed cover with the word LOCKED that sits on a locked card.
GameObject& LockCover(GameObject& card, int fontSize) {
  engine::Image& cover = ui::Panel("Lock", card, {kCentre, {0, 0}, {0, 0}}, {0.02f, 0.03f, 0.05f, 0.72f});
  // The panel's own size of zero does not matter, as this stretches it over the card.
  ui::Fill(cover.gameObject(), 3);
  // Presses pass through the cover to the button, whose interactable flag alone decides whether
  // they count.
  cover.raycastTarget = false;
  ui::Label("LockText", cover.gameObject(), {kBottom, {0, 10}, {200, 34}}, "LOCKED", fontSize,
            {0.85f, 0.88f, 0.92f, 1}, TextAnchor::MiddleCenter, true);
  return cover.gameObject();
}

// An accent outline around a card, hidden until its card is the chosen one.
void GlowFrame(GameObject& card, Vector2 size) {
  // Four strips lie just outside the card. For a 210 by 280 card and a thickness of 6, top and
  // bottom are 222 by 6 and the sides 6 by 292, so they meet at the corners without a notch.
  GameObject& glow = GameObject::Create("Glow", &card.transform());
  ui::Fill(glow);
  const float t = 6;
  const Box edges[] = {{kTop, {0, t}, {size.x + 2 * t, t}},
                       {kBottom, {0, -t}, {size.x + 2 * t, t}},
                       {{0, 0.5f}, {-t, 0}, {t, size.y + 2 * t}},
                       {{1, 0.5f}, {t, 0}, {t, size.y + 2 * t}}};
  for (const Box& e : edges) ui::Panel("Edge", glow, e, ui::kAccent).raycastTarget = false;
  // No reference to the frame is kept here, so whoever lights it has to find it under the card;
  // keep its name.
  glow.SetActive(false);
}

// The title bands and the coins start below the two top banners (50 high), which stay up for the
// whole run.
constexpr float kBelowBanners = 62;

void TitleAndCoins(Screen& s) {
  engine::Image& coinBox =
      ui::RoundPanel("CoinBox", *s.canvas, {kTopRight, {-24, -kBelowBanners}, {250, 70}}, ui::kPanel);
  coinBox.raycastTarget = false;
  ui::Label("CoinCaption", coinBox.gameObject(), {kTopLeft, {16, -6}, {120, 24}}, "COINS", 18, ui::kAccent,
            TextAnchor::UpperLeft, true);
  // Kept in the shared struct because the mode and level controllers are both given this one
  // label.
  s.coins = &ui::Label("CoinsText", coinBox.gameObject(), {{1, 0.5f}, {-16, -6}, {200, 44}}, "0", 34,
                       ui::kWhite, TextAnchor::MiddleRight, true);
}

void PanelTitle(GameObject& panel, const char* title, const char* line) {
  engine::Image& band = ui::RoundPanel("TitleBand", panel, {kTopLeft, {0, -kBelowBanners}, {640, 110}}, ui::kPanel);
  band.raycastTarget = false;
  ui::Title("Title", band.gameObject(), {kTopLeft, {40, -8}, {580, 60}}, title, 48, ui::kAccent,
            TextAnchor::MiddleLeft);
  ui::Label("Line", band.gameObject(), {{0, 0}, {42, 10}, {580, 34}}, line, 22, ui::kWhite, TextAnchor::MiddleLeft);
}

engine::Button& BottomButton(const char* name, GameObject& parent, const char* caption, bool right,
                             engine::Color colour) {
  // `right` flips the anchor and the sign of the offset together, so both buttons stand 40 inside
  // their own edge.
  return ui::MakeButton(name, parent, {right ? kBottomRight : kBottomLeft, {right ? -40.0f : 40.0f, 36}, {260, 84}},
                        caption, colour, 34);
}

// Makes the controller first, then one card per mode. Each card adds one entry to `modeBtns` and
// one to `locks`, so index i in both means mode i + 1, the number its press passes to OnClick.
ModeSelectionController& ModePanel(Screen& s, GameObject& panel) {
  PanelTitle(panel, "SELECT MODE", "Win all ten missions to open the next mode.");
  auto& mode = panel.AddComponent<ModeSelectionController>();
  mode.soundSource = s.audio;
  mode.buttonSound = s.click;
  mode.coinsText = s.coins;
  // One name for each turn of the loop below; the two counts must change together.
  static const char* kNames[] = {"STREET WAR", "HARBOUR RAID", "NIGHT SIEGE", "IRON STORM"};
  const Vector2 card{210, 280};
  for (int i = 0; i < 4; ++i) {
    // Centres the row: with a step of 234 the four cards stand at -351, -117, 117 and 351.
    const float x = (static_cast<float>(i) - 1.5f) * (card.x + 24);
    const std::string n = std::to_string(i + 1);
    engine::Button& b = ui::MakeButton("Mode" + n, panel, {kCentre, {x, 10}, card}, "", ui::kBlue, 30);
    // Cards start locked, with the cover on and presses ignored, until something opens them.
    b.SetInteractable(false);
    GameObject& g = b.gameObject();
    ui::Label("Number", g, {kTop, {0, -26}, {200, 110}}, n, 96, ui::kWhite, TextAnchor::MiddleCenter, true);
    ui::Label("Caption", g, {kBottom, {0, 62}, {200, 40}}, kNames[i], 22, ui::kWhite, TextAnchor::MiddleCenter, true);
    GlowFrame(g, card);
    AddPulse(g);
    Bind(b, mode, "OnClick", i + 1);
    mode.modeBtns.emplace_back(&g);
    // Made last, so the cover lies over the number, the caption and the frame.
    mode.locks.emplace_back(&LockCover(g, 24));
  }
  Bind(BottomButton("BackButton", panel, "BACK", false, ui::kGrey), mode, "GotoMenu");
  Bind(BottomButton("NextButton", panel, "NEXT", true, ui::kGreen), mode, "GotoNext");
  return mode;
}

// Lays out ten missions the way ModePanel lays out its modes, with the two lists again in step.
// The overlay and its percent label belong to the canvas and are built by the caller, so that the
// cover is not tied to this panel.
LevelSelectionController& LevelPanel(Screen& s, GameObject& panel, GameObject& overlay, engine::Text& percent) {
  PanelTitle(panel, "SELECT LEVEL", "Pick an open mission, then press PLAY.");
  auto& level = panel.AddComponent<LevelSelectionController>();
  level.soundSource = s.audio;
  level.buttonSound = s.click;
  level.coinsText = s.coins;
  level.loading = &overlay;
  level.loadingText = &percent;
  const Vector2 size{160, 136};
  for (int i = 0; i < 10; ++i) {
    // Five to a row: i = 7 gives column 2 of row 1, so x = 0 and y = -76. The rows are 168 apart
    // for tiles 136 high, which leaves a gap of 32.
    const int column = i % 5, row = i / 5;
    const float x = (static_cast<float>(column) - 2) * (size.x + 22);
    const float y = row == 0 ? 92.0f : -76.0f;
    const std::string n = std::to_string(i + 1);
    engine::Button& b = ui::MakeButton("Level" + n, panel, {kCentre, {x, y}, size}, n, ui::kBlue, 64);
    b.SetInteractable(false);
    // The number keeps to the upper part of the tile, so that LOCKED has the band under it.
    auto* number = b.transform().Find("Label")->GetComponent<engine::RectTransform>();
    number->anchorMin = {0, 0.3f};
    AddPulse(b.gameObject());
    Bind(b, level, "OnClick", i + 1);
    level.levelBtns.emplace_back(&b.gameObject());
    GameObject& lock = LockCover(b.gameObject(), 20);
    // LockCover makes its text 200 wide, more than this 160 wide tile, so it is placed again at
    // 150.
    ui::Place(lock.transform().Find("LockText")->gameObject(), {kBottom, {0, 6}, {size.x - 10, 30}});
    level.locks.emplace_back(&lock);
  }
  Bind(BottomButton("LevelBackButton", panel, "BACK", false, ui::kGrey), level, "GotoMenu");
  Bind(BottomButton("PlayButton", panel, "PLAY", true, ui::kGreen), level, "PlayBt");

  // A hint for a player who lingers on the panel.
  GameObject& hint = ui::RoundPanel("Hint", panel, {kBottom, {0, 40}, {520, 70}}, ui::kPanel).gameObject();
  ui::Label("HintText", hint, {kCentre, {0, 0}, {500, 60}}, "Locked missions open as you win.", 24, ui::kWhite);
  hint.SetActive(false);
  // PLAY reaches 300 in from the right edge and the arrow ends at 310, so it points at the button
  // from just beside it.
  GameObject& arrow = ui::Label("HintArrow", panel, {kBottomRight, {-310, 50}, {80, 60}}, ">>", 44, ui::kAccent,
                                TextAnchor::MiddleCenter, true).gameObject();
  arrow.SetActive(false);
  auto& later = panel.AddComponent<scrim>();
  later.a = &hint;
  later.b = &arrow;
  return level;
}

// Returns the hidden cover and hands its percent label back through `percent`. The label's name is
// built from the cover's, so the two covers of this scene have distinct labels. A cover that is up
// also catches the presses meant for the panels under it.
GameObject& LoadingOverlay(GameObject& canvas, const char* name, engine::Text*& percent) {
  engine::Image& cover = ui::Panel(name, canvas, {}, {0.02f, 0.03f, 0.05f, 0.94f});
  ui::Fill(cover.gameObject());
  ui::Title("LoadingTitle", cover.gameObject(), {kCentre, {0, 90}, {700, 80}}, "LOADING", 64, ui::kAccent);
  percent = &ui::Label(std::string(name) + "Text", cover.gameObject(), {kCentre, {0, -10}, {500, 90}}, "0%", 60,
                       ui::kWhite, TextAnchor::MiddleCenter, true);
  cover.gameObject().SetActive(false);
  return cover.gameObject();
}

// One tier picker: a caption over six numbered buttons, each with a LOCKED tab on its top edge
// (the button's first child).
template <class Picker>
Picker& TierRow(Screen& s, GameObject& panel, const char* name, const char* caption, float y, GameObject& overlay,
                engine::Slider* bar, engine::Text* text) {
  // A template because the picker classes are filled in the same way. Each must have the fields
  // assigned here and operations OnBtnLevel1 to OnBtnLevel6.
  GameObject& row = GameObject::Create(name, &panel.transform());
  ui::Place(row, {kCentre, {0, y}, {840, 132}});
  // The source goes on the same object as the picker, which is given only the clip.
  auto& audio = row.AddComponent<engine::AudioSource>();
  audio.playOnAwake = false;
  auto& picker = row.AddComponent<Picker>();
  picker.buttonSound = s.click;
  picker.loading = &overlay;
  // With null the picker keeps its own default. The assignment is still compiled for each picker
  // type, so all of them need both fields.
  if (bar) picker.loadingbar = bar;
  if (text) picker.loadingText = text;
  // From the top: the caption (26), a gap, the tiles' LOCKED tabs (22, on each tile's top edge) and
  // the tiles (80).
  ui::Label("Caption", row, {kTopLeft, {0, 0}, {400, 26}}, caption, 22, ui::kAccent, TextAnchor::MiddleLeft, true);
  static const char* kOps[] = {"OnBtnLevel1", "OnBtnLevel2", "OnBtnLevel3", "OnBtnLevel4", "OnBtnLevel5", "OnBtnLevel6"};
  for (int k = 0; k < 6; ++k) {
    const std::string n = std::to_string(k + 1);
    engine::Button& b =
        ui::MakeButton(n, row, {{0, 0}, {144.0f * k, 0}, {120, 80}}, n, ui::kBlue, 40);
    b.SetInteractable(false);
    engine::Image& tab = ui::Panel("Lock", b.gameObject(), {kTop, {0, 24}, {104, 22}}, {0.6f, 0.12f, 0.1f, 1});
    tab.raycastTarget = false;
    ui::Label("LockText", tab.gameObject(), {kCentre, {0, 0}, {104, 22}}, "LOCKED", 15, ui::kWhite,
              TextAnchor::MiddleCenter, true);
    // The button's own label was made earlier and would otherwise be child 0. Code that reaches
    // the lock by child index depends on this move.
    tab.transform().SetAsFirstSibling();
    AddPulse(b.gameObject());
    Bind(b, picker, kOps[k]);
    picker.levelsContent.emplace_back(&b.gameObject());
  }
  return picker;
}

// The three rows share one loading cover, made on the canvas and not in this panel. It has to be
// built first, because the rows are given the cover, its bar and its label.
void TiersPanel(Screen& s, GameObject& panel) {
  PanelTitle(panel, "CHALLENGES", "Hunt tanks and trucks across the city.");
  engine::Text* barText = nullptr;
  GameObject& overlay = LoadingOverlay(*s.canvas, "TierLoading", barText);
  // Lets the pickers put markup in the loading text.
  barText->richText = true;
  GameObject& barObject = GameObject::Create("LoadingBar", &overlay.transform());
  ui::Place(barObject, {kCentre, {0, -110}, {640, 36}});
  auto& bar = barObject.AddComponent<engine::Slider>();
  // The slider only shows progress; the player must not be able to drag it.
  bar.SetInteractable(false);
  bar.fillColor = ui::kAccent;
  // Kept because the panel's MENU button needs a handler and the first row's picker serves for the
  // whole panel. The rows are 132 high and 132 apart, at 104, -28 and -160, so they touch without
  // overlapping.
  auto& one = TierRow<MissionOneSelection>(s, panel, "Tanks", "TANKS", 104, overlay, &bar, barText);
  // Rows close enough that the bottom one's tiles keep a thumb's height clear of MENU below them.
  TierRow<MissionTwoSelection>(s, panel, "Trucks", "TRUCKS", -28, overlay, &bar, barText);
  TierRow<MissionThreeSelection>(s, panel, "HeavyTrucks", "HEAVY TRUCKS", -160, overlay, nullptr, nullptr);
  Bind(BottomButton("TiersBackButton", panel, "MENU", false, ui::kGrey), one, "OnBtnBack");
}

}  // namespace

// Builds every panel at once and leaves only the mode panel showing; moving between them is a
// matter of switching objects on and off. The order counts: the coins and the loading cover come
// before the controllers that are given them, and the final stacking waits until all children
// exist.
void BuildSelection() {
  Palette palette(0);
  BuildFrontendScenery(palette, {0, 5, -30}, {0, 14, 40});

  Screen s;
  GameObject& canvas = ui::MakeCanvas("Canvas");
  s.canvas = &canvas;
  s.audio = &canvas.AddComponent<engine::AudioSource>();
  s.audio->playOnAwake = false;
  s.click = engine::AudioClips::Get(engine::sounds::kClick);
  TitleAndCoins(s);

  GameObject& modePanel = ui::Group("ModePanel", canvas);
  GameObject& levelPanel = ui::Group("LevelPanel", canvas, false);
  GameObject& tiersPanel = ui::Group("TiersPanel", canvas, false);
  engine::Text* percent = nullptr;
  GameObject& overlay = LoadingOverlay(canvas, "Loading", percent);

  ModeSelectionController& mode = ModePanel(s, modePanel);
  LevelSelectionController& level = LevelPanel(s, levelPanel, overlay, *percent);
  // The two pairs of lists mirror each other: what the mode panel's controller switches off is
  // what the level panel's switches on, and the reverse.
  mode.offObj = {&modePanel};
  mode.onObj = {&levelPanel};
  level.offObj = {&levelPanel};
  level.onObj = {&modePanel};

  TiersPanel(s, tiersPanel);
  engine::Button& tiers = ui::MakeButton("ChallengesButton", modePanel, {kBottom, {0, 36}, {300, 84}},
                                         "CHALLENGES", ui::kBlue, 30);
  auto& open = tiers.gameObject().AddComponent<PanelSwitch>();
  // The tiers panel's own button leads to the menu, so this switch needs no counterpart to bring
  // the mode panel back.
  open.hide = {&modePanel};
  open.show = {&tiersPanel};
  open.audioSource = s.audio;
  open.clickSound = s.click;
  Bind(tiers, open, "Open");
  // The coins sit above every panel; the loading covers go over everything.
  canvas.transform().Find("CoinBox")->SetAsLastSibling();
  // Each call moves its object to the very end, so the order of the calls is the order of the
  // layers: coins, then the level cover, then the tier cover on top.
  overlay.transform().SetAsLastSibling();
  // Found by name, as TiersPanel does not return its cover; the text must match the one given to
  // LoadingOverlay there.
  canvas.transform().Find("TierLoading")->SetAsLastSibling();
}

}  // namespace content
