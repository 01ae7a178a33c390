// The ending's frame on a started headless screen, every picture a plain
// stand-in: solid colours for the ones the ending shows, and nothing at all
// for the rest (the stars among them), so a probe reads one picture alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/ending.h"
#include "game/game_state.h"
#include "game/image_handles.h"
#include "game/player.h"
#include "game/title.h"
#include "game/world_reset.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/game/player_setup.h"

namespace ending_setup {

struct Rgb {
  std::uint8_t r, g, b;
};
// Exact in 5-6-5 as well as in 32 bits.
constexpr Rgb Congratulation{248, 0, 0};  // MYGOODN
constexpr Rgb Ship{0, 252, 0};            // MYME1
constexpr Rgb Digits{248, 248, 0};        // SUJI09_2: score and ranking digits
constexpr Rgb RankingPanel{0, 248, 248};  // RANKING1
constexpr Rgb FirstPicture{248, 0, 248};  // PXCG1
constexpr Rgb SecondPicture{248, 128, 0}; // PXCG2
constexpr Rgb TextBack{0, 0, 128};

// Where each picture shows, one pixel inside it.
struct Probe {
  int x, y;
  Rgb colour;
};
inline Probe CongratulationProbe() { return {cfg::X0 + 30 + 150, 100 + 50, Congratulation}; }
inline Probe ScoreProbe() { return {cfg::X0 - 20 + 10, 12, Digits}; }
inline Probe RankingProbe() { return {cfg::X0 - 20 + 200, 40 + cfg::DY / 2 + 50, RankingPanel}; }
inline Probe RankingRowProbe() { return {cfg::X0 + 10 + 10, 165 + cfg::DY / 2 + 12, Digits}; }
inline Probe TextProbe() { return {cfg::X0 + 60, 180, TextBack}; }  // line 1's corner
inline Probe FirstPictureProbe() { return {cfg::X0 + 180, cfg::DY + 240, FirstPicture}; }
inline Probe SecondPictureProbe() { return {cfg::X0 + 180, cfg::DY + 240, SecondPicture}; }

inline std::uint32_t Px(int x, int y) { return plat::ReadPixel(*BackBuffer, x, y); }
inline std::uint32_t PixelOf(Rgb c) { return plat::PixelFromRgb(*BackBuffer, c.r, c.g, c.b); }
inline bool Shows(const Probe& p) { return Px(p.x, p.y) == PixelOf(p.colour); }

inline bool BufferIsBlack() {
  for (int y = 0; y < cfg::H; ++y)
    for (int x = 0; x < cfg::W; ++x)
      if (Px(x, y) != 0) return false;
  return true;
}

class EndingScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    player_setup::Start();
    FullScreenFlag = cfg::FullScreen ? 1 : 0;
    plat::WindowSpec want;
    want.fullScreen = cfg::FullScreen;
    want.clientWidth = cfg::W;
    want.clientHeight = cfg::H;
    ASSERT_TRUE(plat::CreateMainWindow(want));
    SetLoadColorKey(0);
    ASSERT_EQ(znDraw::Screen(cfg::W, cfg::H, 2), 1);
    savedHandles_ = ImageHandles;
    UsePlainPictures();

    ResetBackgroundsAndPlayer();
    ResetSharedObjects();
    ResetStageObjects();
    std::fill(std::begin(PlayerKeyStates), std::end(PlayerKeyStates), 0);
    PlayMode = 1;
    ControlKeyboard = 1;
    ControlMouse = 0;
    NoDeathOption = 0;
    HiScore = 500;
    GameState = PrevGameState = 4;
    StateEntered = 0;
    FrameSeconds = 0;
  }
  void TearDown() override {
    ImageHandles = savedHandles_;
    ReleaseScreen();
  }

  // One frame whose clock reads exactly c.
  static void FrameAt(float c) {
    StageClock = c;
    FrameSeconds = 0;
    RunEndingSequence();
  }

 private:
  ImageHandleTable savedHandles_{};

  static int Solid(int w, int h, Rgb c) {
    const int id = znDraw::CreateObject(w, h, 2);
    plat::Surface* s = ObjectTable[id].surface;
    plat::ColourFill(s, {0, 0, w, h}, plat::PixelFromRgb(*s, c.r, c.g, c.b));
    return id;
  }

  static void UsePlainPictures() {
    const int blank = znDraw::CreateObject(cfg::W + 200, cfg::H + 200, 2);
    ASSERT_NE(blank, 0);
    int* handles = reinterpret_cast<int*>(&ImageHandles);
    std::fill(handles, handles + sizeof ImageHandles / sizeof(int), blank);
    ImageHandles.MYGOODN = Solid(300, 100, Congratulation);
    ImageHandles.MYME1 = Solid(240, 70, Ship);
    ImageHandles.SUJI09_2 = Solid(200, 25, Digits);
    ImageHandles.RANKING1 = Solid(400, 100, RankingPanel);
    ImageHandles.PXCG1 = Solid(360, 480, FirstPicture);
    ImageHandles.PXCG2 = Solid(360, 480, SecondPicture);
  }
};

}  // namespace ending_setup
