#include "game/ending.h"

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/backgrounds.h"
#include "game/collisions.h"
#include "game/game_state.h"
#include "game/image_handles.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/score_panel.h"
#include "game/weapons.h"
#include "game/world_reset.h"
#include "platform/platform.h"

// The second revision came out a year later; its own lines carry that year.
const char* const EndingTextLines[EndingTextLineCount] = {
    cfg::Revision == 1 ? "2011  KESTRAVOLDEN SHOOTING GAME" : "2012  KESTRAVOLDEN SHOOTING GAME",
    "2001  MOSSGATE PUZZLE PARLOUR",
    "2003  TINROOF RALLY",
    "2010  LANTERN CAVE EXPLORER",
    "2011  KESTRAVOLDEN BLOCK BREAKER",
    cfg::Revision == 1 ? "2011  STARWELL TYPING TRAINER" : "2012  STARWELL TYPING TRAINER",
    "プログラム・絵・音楽　ケストラヴォルデン制作室",
};

namespace {

constexpr float kClockRate = cfg::Revision == 1 ? 18 : 20;  // units per second

// Free flight over the stars: the ship flies and fires as in a stage, but
// moves, hits and steers its missiles before the present.
void RunFreeFlight() {
  DrawHomingMissiles();
  DrawPlayerShots();
  UpdateLaserBeam();
  DrawPlayer();
  DrawScorePanel();
  DrawObject(cfg::X0 + 30, 100, ImageHandles.MYGOODN, 0, 0, 300, 100);
  MovePlayer();
  CheckCollisions();
  UpdateHomingMissiles();
}

void DrawTextLines() {
  for (int k = 1; k <= EndingTextLineCount; ++k)
    DrawTextLine(cfg::X0 + 60, 160 + 20 * k, EndingTextLines[k - 1]);
}

// The music is left playing: it goes on over the title.
void LeaveForTitle() {
  ResetSharedObjects();
  ResetStageObjects();
  ResetBackgroundsAndPlayer();
  ChangeGameState(1, 60);
}

}  // namespace

void RunEndingSequence() {
  if (StateEntered) StageClock = 0;

  StageFrameCounter += 1;
  if (StageFrameCounter == 1) PlayMidi("MIDI/OPN1.MID", 1);
  if (StageFrameCounter >= 100999999) StageFrameCounter = 0;

  ClearScreen();
  StageClock += FrameSeconds * kClockRate;
  const float c = StageClock;

  UpdateStarField(80, 80);  // no background strip: the stars fall over black

  // Each window holds both its bounds; between them only the stars show.
  if (c >= 0 && c <= 300) RunFreeFlight();
  if (c >= 301 && c <= 500) DrawRanking();
  if (c >= 501 && c <= 700) DrawTextLines();
  if (c >= 701 && c <= 900) DrawObject(cfg::X0, cfg::DY, ImageHandles.PXCG1, 0, 0, 360, 480);
  if (c >= 901 && c <= 1100) DrawObject(cfg::X0, cfg::DY, ImageHandles.PXCG2, 0, 0, 360, 480);

  SetVSync(1);
  PresentScreen();
  if (cfg::Revision == 1) plat::SleepMs(10);

  // Both tests run; a frame that meets both leaves twice, to the same end.
  if (c >= 1101) LeaveForTitle();
  if (LastKey == plat::VK_SPACE) LeaveForTitle();
}
