// The ending: its phases on the clock, the free flight, the text lines, the
// way back to the title (Space or the end) and its music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/backgrounds.h"
#include "game/ending.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/weapons.h"
#include "platform/platform.h"
#include "tests/game/ending_setup.h"
#include "tests/game/player_setup.h"
#include "tools/replay/headless_driver.h"

namespace {

using namespace ending_setup;

// The ship after the world reset, one pixel inside its sprite.
Probe ShipProbe() { return {290 + 30, 400 + 35, Ship}; }

// ---- phases ------------------------------------------------------------------

struct Phase {
  const char* name;
  float c;
  bool flight, ranking, text, first, second, leaves;
};

void PrintTo(const Phase& p, std::ostream* os) { *os << p.name; }

class EndingPhases : public EndingScreen, public ::testing::WithParamInterface<Phase> {};

// The stars are first set to y 481, so only a frame that brings them back leaves every star at y 0
// or above the top; a leaving frame parks them instead, so their checks are skipped there.
TEST_P(EndingPhases, EachWindowShowsItsOwnPicturesOnly) {
  const Phase& p = GetParam();
  for (Star& s : Stars) s.y = 481;  // fallen past the bottom: the star field brings them back
  FrameAt(p.c);
  if (!p.leaves) {  // leaving parks the stars anew
    // The starting values lie outside the speed range, so the first star replaces both.
    float slowest = 1000, fastest = 0;
    for (const Star& s : Stars) {
      EXPECT_LE(s.y, 0) << "the stars fall in every phase";
      slowest = std::min(slowest, s.speed);
      fastest = std::max(fastest, s.speed);
    }
    // 80 + rand() % 80 px/s: a hundred draws come near both ends
    EXPECT_GE(slowest, 80);
    EXPECT_LT(slowest, 90);
    EXPECT_LT(fastest, 160);
    EXPECT_GE(fastest, 150);
  }
  // Each probe sits inside its sprite: MYGOODN is 300 by 100, and (320, 150) is 150 across and 50
  // down from its corner at (170, 100).
  EXPECT_EQ(Shows({320, 150, Congratulation}), p.flight);  // MYGOODN at (170, 100)
  EXPECT_EQ(Shows(ShipProbe()), p.flight);
  // The digit sprite is 200 by 25; the probe is 10 across and 12 down from the first digit's
  // corner.
  EXPECT_EQ(Shows({130, 12, Digits}), p.flight);           // score digit 0 at (120, 0)
  // RANKING1 is 400 by 100; (320, 90) is 200 across and 50 down from (120, 40).
  EXPECT_EQ(Shows({320, 90, RankingPanel}), p.ranking);    // panel at (120, 40)
  EXPECT_EQ(Shows({160, 177, Digits}), p.ranking);         // rank 1 at (150, 165)
  EXPECT_EQ(Shows({200, 180, TextBack}), p.text);          // line 1 at (200, 180)
  // Both pictures are probed at the same pixel. Their colours differ, so each flag reads only its
  // own picture.
  EXPECT_EQ(Shows({320, 240, FirstPicture}), p.first);     // PXCG1 at (140, 0)
  EXPECT_EQ(Shows({320, 240, SecondPicture}), p.second);   // PXCG2 at (140, 0)
  // Every picture the ending does not show, stars included, is the blank object, so a gap frame
  // must leave every pixel at zero.
  if (!(p.flight || p.ranking || p.text || p.first || p.second)) {
    EXPECT_TRUE(BufferIsBlack()) << "only the stars (none here) in a gap";
  }
  // GameState 1 is the title after leaving; 4 keeps the ending running.
  EXPECT_EQ(GameState, p.leaves ? 1 : 4);
}

// Each window is tested at its first and last whole clock value and at the half unit after it. For
// example, the flight runs from 0 to 300, then 300.5 is a gap, and the ranking starts at 301. Only
// 1101 leaves.
INSTANTIATE_TEST_SUITE_P(
    ByClock, EndingPhases,
    ::testing::Values(Phase{"FlightFirst", 0, true, false, false, false, false, false},
                      Phase{"FlightLast", 300, true, false, false, false, false, false},
                      Phase{"GapAfterFlight", 300.5f, false, false, false, false, false, false},
                      Phase{"RankingFirst", 301, false, true, false, false, false, false},
                      Phase{"RankingLast", 500, false, true, false, false, false, false},
                      Phase{"GapAfterRanking", 500.5f, false, false, false, false, false, false},
                      Phase{"TextFirst", 501, false, false, true, false, false, false},
                      Phase{"TextLast", 700, false, false, true, false, false, false},
                      Phase{"GapAfterText", 700.5f, false, false, false, false, false, false},
                      Phase{"FirstPictureFirst", 701, false, false, false, true, false, false},
                      Phase{"FirstPictureLast", 900, false, false, false, true, false, false},
                      Phase{"GapAfterFirstPicture", 900.5f, false, false, false, false, false, false},
                      Phase{"SecondPictureFirst", 901, false, false, false, false, true, false},
                      Phase{"SecondPictureLast", 1100, false, false, false, false, true, false},
                      Phase{"GapBeforeTheEnd", 1100.5f, false, false, false, false, false, false},
                      Phase{"End", 1101, false, false, false, false, false, true}),
    [](const auto& info) { return info.param.name; });

using EndingClock = EndingScreen;

// With StateEntered set, the 5000 left by stage two is discarded: the clock restarts at 0 and
// gains 0.5 s × 18 = 9 in the same frame.
TEST_F(EndingClock, EntryStartsTheClockAtZeroThenEighteenUnitsASecond) {
  StageClock = 5000;  // what stage two left
  StateEntered = 1;
  FrameSeconds = 0.5f;
  RunEndingSequence();
  EXPECT_EQ(StageClock, 9);
  EXPECT_EQ(GameState, 4);
  EXPECT_TRUE(Shows(CongratulationProbe()));
  StateEntered = 0;
  FrameSeconds = 0.25f;
  RunEndingSequence();
  // Once StateEntered is 0 the clock just advances: 9 + 0.25 × 18 = 13.5.
  EXPECT_EQ(StageClock, 13.5f);
}

// ---- free flight -------------------------------------------------------------

struct Flight {
  const char* name;
  float before;  // the clock before a frame of 0.25 s (4.5 units)
  // Says whether the ship, the main shot and the missile all move, and a shot is fired, in that
  // frame.
  bool flies;
};

void PrintTo(const Flight& f, std::ostream* os) { *os << f.name; }

class EndingFlight : public EndingScreen, public ::testing::WithParamInterface<Flight> {};

// Right and N are both down as real keys and as held key states. The only variable across cases is
// the clock before the frame.
TEST_P(EndingFlight, OnlyTheFlightMovesShipShotsAndMissiles) {
  const Flight& f = GetParam();
  player_setup::Press({plat::VK_RIGHT, 'N'});
  PlayerKeyStates[KeyRight] = 3;  // held since an earlier frame
  PlayerKeyStates[KeyMainN] = 3;
  // Slot 101 and missile 7 are loaded directly as active records at (200, 300). Their movement is
  // the evidence that the flight update ran.
  MainShot& shot = MainShots[101];
  shot = MainShot{200, 300, 0, 1};
  HomingMissile& missile = HomingMissiles[7];
  missile = HomingMissile{200, 300, 30, 1, -1.5707964f};  // straight up

  // The clock after the frame decides the phase. For example, 295.5 + 4.5 = 300 is still flight,
  // while 296 + 4.5 = 300.5 falls in the gap.
  StageClock = f.before;
  FrameSeconds = 0.25f;
  RunEndingSequence();

  // At 160 px/s for 0.25 s the ship moves 40 px, from 290 to 330.
  EXPECT_EQ(PlayerX, f.flies ? 290 + 160 * 0.25f : 290);
  // The held N fires one main shot, but only in flight.
  EXPECT_EQ(MainShotCounter, f.flies ? 1 : 0);
  EXPECT_EQ(shot.y != 300, f.flies);
  EXPECT_EQ(missile.x != 200 || missile.y != 300, f.flies);
  // PlayerX is 330 after the frame, yet the sprite's left edge shows at x 290 and not at 289. The
  // draw used the position from before the move.
  if (f.flies) {
    // drawn where it stood, moved after the draw
    EXPECT_TRUE(Shows({290, 435, Ship}));
    EXPECT_FALSE(Shows({289, 435, Ship}));
  }
}

// Each Flight case's before value plus 4.5 is the clock checked. For example, 295.5 and 296
// straddle the flight's last unit, 300.
INSTANTIATE_TEST_SUITE_P(
    ByClock, EndingFlight,
    ::testing::Values(Flight{"Flight", 100, true}, Flight{"ToTheLastFlightUnit", 295.5f, true},
                      Flight{"IntoTheGap", 296, false}, Flight{"Ranking", 400, false},
                      Flight{"Text", 600, false}, Flight{"Pictures", 1000, false}),
    [](const auto& info) { return info.param.name; });

// ---- text lines --------------------------------------------------------------

using EndingText = EndingScreen;

// Clock 600 lies in the text window 501..700. The frame is copied, the screen cleared, and the
// seven lines redrawn by hand at (200, 180 + 20k).
TEST_F(EndingText, SevenLinesTwentyPixelsApartFromTwoHundredOneEighty) {
  FrameAt(600);
  const std::vector<std::uint8_t> shown = BackBuffer->pixels;
  ClearScreen();
  for (int k = 0; k < 7; ++k) DrawTextLine(200, 180 + 20 * k, EndingTextLines[k]);
  // The whole pixel vectors are compared, so any extra or missing pixel from the ending fails.
  EXPECT_TRUE(shown == BackBuffer->pixels) << "the lines differ from the seven at their places";
  for (int k = 0; k < 7; ++k) {
    EXPECT_TRUE(Shows({200, 180 + 20 * k, TextBack})) << "line " << k + 1;
    EXPECT_EQ(Px(200, 179 + 20 * k), 0u) << "above line " << k + 1;
  }
}

// This test reads only the line table. It needs no screen, so it is a plain TEST.
TEST(EndingLines, SixTitlesAfterTheirYearsThenAJapaneseCredit) {
  const char* years[6] = {"2011 ", "2001 ", "2003 ", "2010 ", "2011 ", "2011 "};
  for (int k = 0; k < 6; ++k) {
    // Each of the first six lines must begin with the five characters given: four digits and a
    // space.
    EXPECT_EQ(std::strncmp(EndingTextLines[k], years[k], 5), 0) << EndingTextLines[k];
    EXPECT_GT(std::strlen(EndingTextLines[k]), 6u) << "line " << k + 1 << " names a title";
  }
  const std::string credit = EndingTextLines[6];
  EXPECT_FALSE(credit.empty());
  EXPECT_FALSE(credit[0] >= '0' && credit[0] <= '9');
  EXPECT_NE(credit.find("\xE3\x83"), std::string::npos) << "katakana in the credit line";
}

// ---- leaving -----------------------------------------------------------------

struct Leave {
  const char* name;
  float c;
  int lastKey;
  bool leaves;
};

void PrintTo(const Leave& l, std::ostream* os) { *os << l.name; }

class EndingLeave : public EndingScreen, public ::testing::WithParamInterface<Leave> {};

// Score, lives, position, weapon level and one shot are set away from their reset values, so a
// leaving frame visibly resets each of them.
TEST_P(EndingLeave, SpaceOrTheEndResetsTheWorldAndHandsOverToTheTitle) {
  const Leave& l = GetParam();
  Score = 1234500;
  HiScore = 25000000;
  Lives = 7;
  PlayerX = 200;
  WeaponLevelWide = 1;
  MainShots[3].active = 1;
  LastKey = l.lastKey;
  // Recording the command count limits the stop check to commands sent during this frame.
  const int commandsBefore = plat::MciCommandCount();
  FrameAt(l.c);

  EXPECT_EQ(LastKey, l.lastKey);  // left for its release
  // The hi score survives the reset whether or not the frame leaves.
  EXPECT_EQ(HiScore, 25000000);
  if (!l.leaves) {
    EXPECT_EQ(GameState, 4);
    // A counter of 0 means no transition was started.
    EXPECT_EQ(TransitionState.counter, 0);
    EXPECT_EQ(Score, 1234500);
    return;
  }
  EXPECT_EQ(GameState, 1);
  EXPECT_EQ(PrevGameState, 0);
  EXPECT_EQ(TransitionState.type, 3);
  EXPECT_EQ(TransitionState.steps, 60);
  EXPECT_EQ(TransitionState.counter, 60);
  EXPECT_EQ(TransitionState.direction, -1);
  // all three resets
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Lives, 1);
  EXPECT_EQ(PlayerX, 290);
  EXPECT_EQ(PlayerY, 400);
  EXPECT_EQ(WeaponLevelWide, 0);
  EXPECT_EQ(MainShots[3].active, 0);
  // The stage clock and frame counter are reset too, so the next visit to the ending begins from
  // zero.
  EXPECT_EQ(StageClock, 0);
  EXPECT_EQ(StageFrameCounter, 0);
  // A prefix test: rfind at position 0 returns 0 only when the command starts with "stop".
  for (int i = commandsBefore; i < plat::MciCommandCount(); ++i)
    EXPECT_NE(plat::MciCommand(i).rfind("stop", 0), 0u) << "the music goes on over the title";
}

// Space leaves in any phase, while the clock alone leaves only from 1101. At 1100 the second
// picture is still up, and X is not Space.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndingLeave,
    ::testing::Values(Leave{"SpaceInTheFlight", 0, plat::VK_SPACE, true},
                      Leave{"SpaceOnTheRanking", 400, plat::VK_SPACE, true},
                      Leave{"SpaceOnTheSecondPicture", 1000, plat::VK_SPACE, true},
                      Leave{"OtherKeysDoNot", 400, 'X', false},
                      Leave{"LastFrameOfTheSecondPicture", 1100, 0, false},
                      Leave{"TheEnd", 1101, 0, true},
                      Leave{"TheEndWithSpace", 1101, plat::VK_SPACE, true}),
    [](const auto& info) { return info.param.name; });

// Object 1's surface holds the capture taken on leaving. It shows the second picture at (320, 240)
// and black at x 139, one pixel left of PXCG2's edge at 140.
TEST_F(EndingLeave, TheTransitionStartsFromTheFrameJustShown) {
  LastKey = plat::VK_SPACE;
  FrameAt(1000);
  ASSERT_EQ(GameState, 1);
  const plat::Surface& capture = *ObjectTable[1].surface;
  EXPECT_EQ(plat::ReadPixel(capture, 320, 240), PixelOf(SecondPicture));
  EXPECT_EQ(plat::ReadPixel(capture, 139, 240), 0u);
}

// Even when Space leaves on the entry frame, the music is opened and set to loop first.
TEST_F(EndingLeave, SpaceOnTheFirstFrameLeavesWithTheMusicStarted) {
  LastKey = plat::VK_SPACE;
  StateEntered = 1;
  StageFrameCounter = 0;
  MidiState = {0, 1};
  FrameSeconds = 1.0f / 60;
  RunEndingSequence();
  EXPECT_EQ(GameState, 1);
  EXPECT_EQ(MidiState.open, 1);
  EXPECT_EQ(MidiState.loop, 1);
}

// ---- music -------------------------------------------------------------------

struct Music {
  const char* name;
  // counterBefore seeds StageFrameCounter; frames is the number of frames run at clock 100.
  int counterBefore, frames;
  int opens;         // of "MIDI/OPN1.MID"
  int counterAfter;
};

void PrintTo(const Music& m, std::ostream* os) { *os << m.name; }

class EndingMusic : public EndingScreen, public ::testing::WithParamInterface<Music> {};

// Counts commands from index from that open the ending's MIDI file under the alias midi. Both the
// open prefix and the path with its tail must match.
int OpensOfTheEndingMusic(int from) {
  int n = 0;
  for (int i = from; i < plat::MciCommandCount(); ++i) {
    const std::string c = plat::MciCommand(i);
    if (c.rfind("open \"", 0) == 0 && c.find("MIDI/OPN1.MID\" type sequencer alias midi") !=
                                           std::string::npos)
      ++n;
  }
  return n;
}

// Traced through the cases: from 0 one frame opens the music once and leaves 1. Three hundred
// frames still open it once. From 100999998 the counter goes back to 0 with no open, and a second
// frame then starts at 0 and opens again.
TEST_P(EndingMusic, StartsOnTheCountersFirstFrameOnly) {
  const Music& m = GetParam();
  StageFrameCounter = m.counterBefore;
  const int from = plat::MciCommandCount();
  for (int i = 0; i < m.frames; ++i) FrameAt(100);
  EXPECT_EQ(OpensOfTheEndingMusic(from), m.opens);
  EXPECT_EQ(StageFrameCounter, m.counterAfter);
  if (m.opens > 0) {
    EXPECT_EQ(MidiState.loop, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counter, EndingMusic,
    ::testing::Values(Music{"FirstFrame", 0, 1, 1, 1}, Music{"ManyFrames", 0, 300, 1, 300},
                      Music{"LastBeforeTheWrap", 100999997, 1, 0, 100999998},
                      Music{"Wraps", 100999998, 1, 0, 0},
                      Music{"AfterTheWrapAgain", 100999998, 2, 1, 1}),
    [](const auto& info) { return info.param.name; });

// ---- the whole ending, through the program's loop -------------------------------

constexpr std::int64_t kCalendarStart = 1800000000;

TEST(EndingWholeRun, RunsItsCourseThenTheTitleGoesOnWithItsMusic) {
  headless::RunOptions run{6000, kCalendarStart};  // frames, calendar start
  int enteredAt = 0, leftAt = 0, titleFrames = 0, entryCommands = 0;
  std::int64_t enteredNanos = 0, leftNanos = 0;
  float lastClock = -1, leavingSeconds = 0;
  TransitionRecord transition{};
  int scoreAfter = -1, hiScoreAfter = -1, prevAfter = -1;
  // Runs after each frame of the program's own loop. The callback moves the world into the ending
  // at frame 2, then records the entry, the last clock and the leaving frame.
  run.afterFrame = [&](int frame) {
    if (frame == 2) {
      ResetSharedObjects();  // as the end of stage two leaves the world
      ResetStageObjects();
      GameState = 4;
      PrevGameState = 0;
      Score = 1500000;
      HiScore = 1500000;
      entryCommands = plat::MciCommandCount();
      return;
    }
    // Frames 1 and 2 are startup and the setup above, so they are not observed.
    if (frame < 3) return;
    if (GameState == 4) {
      if (enteredAt == 0) {
        enteredAt = frame;
        enteredNanos = plat::VirtualNanos();
      }
      lastClock = StageClock;
    } else if (leftAt == 0) {
      leftAt = frame;
      leftNanos = plat::VirtualNanos();
      leavingSeconds = FrameSeconds;
      transition = TransitionState;
      scoreAfter = Score;
      hiScoreAfter = HiScore;
      prevAfter = PrevGameState;
    } else if (++titleFrames == 20) {
      plat::PostQuitMessage(0);
    }
  };
  headless::Run(run);
  ASSERT_EQ(enteredAt, 3);
  ASSERT_GT(leftAt, 0) << "the ending never ended";
  EXPECT_EQ(GameState, 1);
  // the frame that left was the first whose clock reached 1101
  EXPECT_LT(lastClock, 1101);
  // The last clock seen in the ending is under 1101, and one more frame's advance at 18 units a
  // second reaches it.
  EXPECT_GE(lastClock + leavingSeconds * 18, 1101);
  const double seconds = static_cast<double>(leftNanos - enteredNanos) / 1e9;
  // 1101 / 18 is about 61.2 seconds of virtual time between entry and leaving.
  EXPECT_NEAR(seconds, 1101.0 / 18, 0.5);
  EXPECT_EQ(prevAfter, 0);
  EXPECT_EQ(transition.steps, 60);
  EXPECT_EQ(transition.counter, 60);
  EXPECT_EQ(transition.direction, -1);
  EXPECT_EQ(scoreAfter, 0);
  // The score is reset to 0 while the hi score keeps 1500000.
  EXPECT_EQ(hiScoreAfter, 1500000);
  EXPECT_EQ(OpensOfTheEndingMusic(entryCommands), 1);
  for (int i = entryCommands; i < plat::MciCommandCount(); ++i)
    EXPECT_NE(plat::MciCommand(i).rfind("stop", 0), 0u) << plat::MciCommand(i);
}

// A Space key-down is scripted for frame 50. states[f - 1] is read as the game state after frame
// f.
TEST(EndingWholeRun, SpaceEndsItEarly) {
  headless::RunOptions run{200, kCalendarStart};
  headless::ScriptEvent space;
  space.frame = 50;
  space.kind = headless::ScriptEvent::KeyDown;
  space.a = plat::VK_SPACE;
  run.events = {space};
  std::vector<int> states;
  run.afterFrame = [&](int frame) {
    if (frame == 2) {
      GameState = 4;
      PrevGameState = 0;
    }
    states.push_back(GameState);
  };
  headless::Run(run);
  ASSERT_GE(states.size(), 60u);
  for (int f = 3; f < 50; ++f) EXPECT_EQ(states[f - 1], 4) << "frame " << f;
  EXPECT_EQ(states[50 - 1], 1);  // Space reaches the frame it went down before
  EXPECT_EQ(states.back(), 1);
  // LastKey still holds Space after the run, because the ending leaves it for the key's release.
  EXPECT_EQ(LastKey, plat::VK_SPACE);
}

}  // namespace
