// The briefing that holds the clock at a level's start, and the intro's hand-over of the main
// camera to play, in a small scene loaded at a chosen build index.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/cinematics/SmoothFollow.h"
#include "game/cinematics/Start_game.h"
#include "game/cinematics/startmission.h"
#include "game/level/TimeController.h"
#include "game/progress/GlobalScripts.h"

using engine::GameObject;

namespace {

// Put into both Text components before any script runs, so finding it afterwards shows that the
// script left that text alone.
constexpr const char* kAuthored = "authored";

// Build() fills the Refs while the scene loads, so they are unset until a test calls Load();
// nothing here may be read before that.
class Briefing : public ::testing::Test {
 protected:
  engine::test::Harness h;
  engine::Ref<startmission> mission;
  engine::Ref<Start_game> intro;
  engine::Ref<TimeController> clock;
  engine::Ref<SmoothFollow> follow;
  engine::Ref<GameObject> dialog, statement, stopButton, target;
  engine::Ref<engine::Text> story, line;
  engine::Ref<engine::AudioSource> source;

  void Build() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 50, -50});
    TimeController& c = camera.AddComponent<TimeController>();
    // Clock and follow both start disabled. The intro test can then take enabled() after the first
    // frame as proof that something in the scene switched them on.
    c.SetEnabled(false);
    clock = &c;
    SmoothFollow& f = camera.AddComponent<SmoothFollow>();
    f.SetEnabled(false);
    follow = &f;

    GameObject& d = GameObject::Create("Briefing");
    // Starts hidden, so an active dialog after Load() means that the briefing opened it.
    d.SetActive(false);
    dialog = &d;
    GameObject& text = GameObject::Create("Story", &d.transform());
    story = &text.AddComponent<engine::Text>();
    story->SetText(kAuthored);
    GameObject& m = GameObject::Create("StartMission");
    source = &m.AddComponent<engine::AudioSource>();
    // Keeps the source quiet by itself; the single play counted after StartMission() is then the
    // button's click.
    source->playOnAwake = false;
    startmission& sm = m.AddComponent<startmission>();
    sm.missionDialoge = &d;
    sm.statementtxt = story;
    sm.btnsound = engine::AudioClips::Get("click");
    mission = &sm;

    GameObject& s = GameObject::Create("Statement");
    s.SetActive(false);
    statement = &s;
    line = &s.AddComponent<engine::Text>();
    line->SetText(kAuthored);
    stopButton = &GameObject::Create("StopButton");
    target = &GameObject::Create("PlayTarget");
    target->transform().SetPosition({10, 0, 10});
    // The intro sits on an object of its own because that object is expected to be inactive after
    // the first frame; the camera, dialogs and button must not go with it.
    GameObject& i = GameObject::Create("StartGame");
    Start_game& sg = i.AddComponent<Start_game>();
    sg.dialogmission = statement;
    sg.animationstopbt = stopButton;
    sg.maincam = target;
    sg.statementtxt = line;
    intro = &sg;
  }

  // The scene as build index `index` of a list of `index` + 1 scenes; its first frame runs.
  void Load(int32_t level, int index = 4) {
    // Set before the scene loads, so that scripts already see this level in the frame that Load()
    // runs.
    GlobalScripts::CurrLevelIndex = level;
    std::vector<engine::SceneEntry> list;
    // Empty scenes fill the places before the level: index 4 gives Marker0 to Marker3 and then
    // Level at 4, while index 0 adds no markers and puts Level first.
    for (int k = 0; k < index; ++k) list.push_back({"Marker" + std::to_string(k), [] {}});
    list.push_back({"Level", [this] { Build(); }});
    h.engine().SetBuildList(std::move(list));
    h.LoadScene(index);
    h.Frames(1);
  }
};

struct TextCase {
  int32_t index;
  const char* begins;  // the start of the text shown; null: the authored text stays
};
std::ostream& operator<<(std::ostream& o, const TextCase& c) { return o << "CurrLevelIndex " << c.index; }
class BriefingTexts : public Briefing, public ::testing::WithParamInterface<TextCase> {};

TEST_P(BriefingTexts, EachLevelIndexShowsItsStory) {
  const TextCase& c = GetParam();
  Load(c.index);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_TRUE(TimeController::isGamePaused);
  // The dialog and the pause must be there after the first frame; the text is given one frame
  // more.
  h.Frames(1);
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with";
  // a story containing the words further on gives npos and fails.
  if (c.begins)
    EXPECT_EQ(story->text().rfind(c.begins, 0), 0u) << story->text();
  else
    EXPECT_EQ(story->text(), kAuthored);
}

// Rows 10 and -1 lie just outside 0 and 9, the lowest and highest rows with a story, and expect
// the authored text to stay.
INSTANTIATE_TEST_SUITE_P(Table, BriefingTexts,
                         ::testing::Values(TextCase{0, "Terrorist organization made latest"},
                                           TextCase{1, "As you destroyed their powerful tanks"},
                                           TextCase{2, "Enemy is failing in their evil plan."},
                                           TextCase{5, "Enemy Jets, Helicopters"},
                                           TextCase{9, "Final wave of terrorist weapons is coming."},
                                           TextCase{10, nullptr}, TextCase{-1, nullptr}));

TEST_F(Briefing, TextsAreShownExactlyAsWritten) {
  // Typos and missing full stops are the game's own.
  EXPECT_STREQ(startmission::kBriefings[6],
               "Show your survival skills and beat this wave of enemy. Destroy terrorist weapons");
  EXPECT_STREQ(startmission::kBriefings[7],
               "Face the threat and come out as a hero of the nation. Kill the all");
  // The adjacent literals join into one string, so the space after "Enemy" at the end of the first
  // piece is part of the expected text.
  EXPECT_STREQ(startmission::kBriefings[1],
               "As you destroyed their powerful tanks enemy launched a most fragile and speedy weapon. Enemy "
               "Weaponized cars are coming with only aim. Destruction Shoot enemy cars.");
}

TEST_F(Briefing, HoldsTheClockHoweverLongUntilTheStartButton) {
  Load(2);
  // The intro has already enabled the clock component in the first frame, so it is the pause that
  // keeps the time at 300 through these two minutes.
  h.Seconds(120);
  EXPECT_TRUE(TimeController::isGamePaused);
  EXPECT_FLOAT_EQ(clock->timeToCompleteLevel, 300);
  EXPECT_TRUE(dialog->activeSelf());
  mission->StartMission();
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_FALSE(TimeController::isGamePaused);
  h.Seconds(10);
  // Of the 130 seconds run since loading, just the 10 after the button count: 300 - 10 = 290, with
  // a small allowance for frame steps.
  EXPECT_NEAR(clock->timeToCompleteLevel, 290, 0.05);
  // ASSERT rather than EXPECT, since front() on an empty list would be undefined.
  ASSERT_EQ(source->recentPlays().size(), 1u);
  EXPECT_EQ(source->recentPlays().front(), "click");
}

TEST_F(Briefing, TheIntroHandsOverInItsFirstFrameAndSwitchesTheClockOn) {
  Load(2);
  EXPECT_FALSE(intro->gameObject().activeSelf());
  EXPECT_TRUE(clock->enabled());
  EXPECT_TRUE(follow->enabled());
  EXPECT_EQ(follow->target.Get(), target.Get());
  EXPECT_FLOAT_EQ(follow->distance, 27.5f);
  EXPECT_FLOAT_EQ(follow->height, 10);
  EXPECT_FALSE(stopButton->activeSelf());
  // The statement dialog was never left on; its line is set all the same.
  EXPECT_FALSE(statement->activeSelf());
  EXPECT_EQ(line->text(), "Go Fight with Gangster");
}

struct LineCase {
  int buildIndex;
  const char* text;
};
std::ostream& operator<<(std::ostream& o, const LineCase& c) { return o << "scene " << c.buildIndex; }
class StatementLines : public Briefing, public ::testing::WithParamInterface<LineCase> {};

TEST_P(StatementLines, FollowTheLoadedScenesBuildIndex) {
  // The level index stays 2 in each row while the build index changes, so a differing line can
  // only come from the build index.
  Load(2, GetParam().buildIndex);
  EXPECT_EQ(line->text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatementLines,
    ::testing::Values(LineCase{0, kAuthored}, LineCase{1, kAuthored}, LineCase{2, "Go Fight with Gangster"},
                      LineCase{4, "Go Fight with Gangster"}, LineCase{5, "Plant the bomb on the Army Jeep"},
                      LineCase{6, "Plant the bomb on the Bridge"}, LineCase{7, kAuthored}));

}  // namespace
