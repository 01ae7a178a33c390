// Start-up's loads in every layout and revision, from the game's data folder:
// each picture in its own handle in the fixed order, both sounds, the
// screen and the view. A missing file costs its own load an error box and
// nothing more. These binaries carry no embedded copies, so a file missing
// from the folder is missing for good.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/resources.h"
#include "game/title.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/sound/wave_files.h"

namespace {

constexpr const char* kPictureBox = "znDraw::LoadObject : BMPファイルを読み込めません";
constexpr const char* kSoundBox = "znSound::LoadObject : WAVEリソースが見つかりません";

struct ScreenRow {
  int w, h;
  ViewRectangle view;
};

constexpr ScreenRow Screens[] = {
    {640, 480, {140, 0, 500, 480}},
    {800, 600, {220, 0, 580, 600}},
    {360, 480, {0, 0, 360, 480}},
    {360, 600, {0, 0, 360, 600}},
};

const ScreenRow& ThisScreen() {
  for (const ScreenRow& s : Screens)
    if (s.w == cfg::W && s.h == cfg::H) return s;
  ADD_FAILURE() << "no row for this layout";
  return Screens[0];
}

static_assert(sizeof(ImageHandleTable) == PictureLoadCount * sizeof(int),
              "one handle per picture load and nothing else");

const int* AllHandles() { return reinterpret_cast<const int*>(&ImageHandles); }

class ResourceTable : public ::testing::Test {
 protected:
  void TearDown() override {
    ReleaseScreen();
    ReleaseSound();
    plat::UseDiskAudioWhenHeadless(nullptr);
  }

  // The program's start as far as its loads: a headless platform whose
  // program folder is `dir`, the window, then the game's own loading. Every
  // value the loading writes starts out wrong.
  void LoadFrom(const std::string& dir, bool withSound) {
    plat::HeadlessOptions options;
    options.programDirectory = dir;
    plat::StartHeadless(options);
    plat::UseDiskAudioWhenHeadless(withSound ? (scratch_.path() + "stream.raw").c_str() : nullptr);
    InitEngineState();
    FullScreenFlag = cfg::FullScreen ? 1 : 0;
    plat::WindowSpec want;
    want.fullScreen = cfg::FullScreen;
    want.clientWidth = cfg::W;
    want.clientHeight = cfg::H;
    ASSERT_TRUE(plat::CreateMainWindow(want));
    boxes_ = plat::MessageBoxCount();
    std::memset(&ImageHandles, 0x5A, sizeof ImageHandles);
    ShotSoundId = ExplosionSoundId = 77;
    HiScore = 123;
    GameState = 3;
    PrevGameState = 2;
    PlayerX = PlayerY = -1;
    LoadGameResources();
  }

  // The data folder again, as links, less the files named.
  std::string DataWithout(const std::vector<std::string>& missing) {
    const std::string dir = scratch_.path() + "data/";
    namespace fs = std::filesystem;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(GAME_DATA_DIR)) {
      const fs::path to = fs::path(dir) / fs::relative(e.path(), GAME_DATA_DIR);
      if (e.is_directory()) fs::create_directories(to);
      else fs::create_symlink(e.path(), to);
    }
    for (const std::string& name : missing) EXPECT_TRUE(std::filesystem::remove(dir + name)) << name;
    return dir;
  }

  // Walks the loads in their order: a load whose file is missing leaves 0
  // (or -1 for a sound) and one box; the others take the next id, holding
  // the picture they name. Returns the boxes expected, in order.
  static std::vector<std::string> ExpectLoadsInOrder(const std::set<std::string>& missing) {
    std::vector<std::string> expectedBoxes;
    int nextPicture = 4, nextSound = 0;
    auto sound = [&](const char* name, int got) {
      if (missing.count(name)) {
        EXPECT_EQ(got, -1) << name;
        expectedBoxes.push_back(kSoundBox);
      } else {
        EXPECT_EQ(got, nextSound++) << name;
      }
    };
    for (int k = 0; k < PictureLoadCount; ++k) {
      if (k == PictureLoadsBeforeSounds) {
        sound("SOUND/SHOT.WAV", ShotSoundId);
        sound("SOUND/BOM.WAV", ExplosionSoundId);
      }
      const char* path = PictureLoads[k].path;
      const int id = ImageHandles.*PictureLoads[k].handle;
      if (missing.count(path)) {
        EXPECT_EQ(id, 0) << path;
        expectedBoxes.push_back(kPictureBox);
        continue;
      }
      EXPECT_EQ(id, nextPicture++) << path;
      if (id > 3 && id < kObjectCount) {
        EXPECT_STREQ(ObjectTable[id].name, path);
        EXPECT_NE(ObjectTable[id].surface, nullptr) << path;
      }
    }
    EXPECT_EQ(ObjectTable[nextPicture].name[0], '\0') << "an entry past the last load is taken";
    return expectedBoxes;
  }

  soundtest::ScratchDir scratch_;
  int boxes_ = 0;
};

TEST_F(ResourceTable, EveryFileLoadsIntoItsOwnHandle) {
  LoadFrom(GAME_DATA_DIR "/", true);
  EXPECT_EQ(plat::MessageBoxCount(), boxes_) << plat::LastMessageBoxText();
  EXPECT_TRUE(ExpectLoadsInOrder({}).empty());

  // by name, whatever the table says: handle = 3 + load number
  EXPECT_EQ(ImageHandles.COIN1, 4);
  EXPECT_EQ(ImageHandles.VAL402, 181);
  EXPECT_EQ(ImageHandles.VAL402_SecondLoad, 182);
  EXPECT_EQ(ImageHandles.ZFIRE2, 227);
  EXPECT_EQ(ImageHandles.Kiti01, 228);
  EXPECT_EQ(ImageHandles.TITLEC, 236);
  EXPECT_EQ(ImageHandles.CONTINU1, 241);
  EXPECT_STREQ(ObjectTable[ImageHandles.VAL402_SecondLoad].name, "IMAGE/VAL402.BMP");
  EXPECT_EQ(ObjectTable[ImageHandles.TITLEC].width, 360);
  EXPECT_EQ(ObjectTable[ImageHandles.TITLEC].height, 480);
  EXPECT_EQ(ShotSoundId, 0);
  EXPECT_EQ(ExplosionSoundId, 1);
  EXPECT_STREQ(SoundName[ShotSoundId], "SOUND/SHOT.WAV");
  EXPECT_STREQ(SoundName[ExplosionSoundId], "SOUND/BOM.WAV");

  // every handle written, each with an id of its own
  std::set<int> ids(AllHandles(), AllHandles() + PictureLoadCount);
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(PictureLoadCount));
  EXPECT_EQ(*ids.begin(), 4);
  EXPECT_EQ(*ids.rbegin(), 241);
}

TEST_F(ResourceTable, ScreenViewAndFirstStateForThisLayout) {
  const ScreenRow& s = ThisScreen();
  LoadFrom(GAME_DATA_DIR "/", true);
  EXPECT_EQ(ScreenWidth, s.w);
  EXPECT_EQ(ScreenHeight, s.h);
  ASSERT_NE(BackBuffer, nullptr);
  EXPECT_EQ(BackBuffer->width, s.w);
  EXPECT_EQ(BackBuffer->height, s.h);
  EXPECT_EQ(ViewRect.left, s.view.left);
  EXPECT_EQ(ViewRect.top, s.view.top);
  EXPECT_EQ(ViewRect.right, s.view.right);
  EXPECT_EQ(ViewRect.bottom, s.view.bottom);
  EXPECT_EQ(HiScore, 500);
  EXPECT_EQ(GameState, 1);
  EXPECT_EQ(PrevGameState, 0);
  EXPECT_EQ(PlayerX, cfg::X0 + 150);  // the player's reset ran
  EXPECT_EQ(PlayerY, 400 + cfg::DY);
}

// Sound fails quietly without a device: no box, no id, the pictures as ever.
TEST_F(ResourceTable, WithoutASoundDeviceTheSoundsGetNoIdAndNoBox) {
  LoadFrom(GAME_DATA_DIR "/", false);
  EXPECT_EQ(ShotSoundId, -1);
  EXPECT_EQ(ExplosionSoundId, -1);
  EXPECT_EQ(plat::MessageBoxCount(), boxes_);
  EXPECT_EQ(ImageHandles.TITLEC, 236);
  EXPECT_EQ(ImageHandles.CONTINU1, 241);
}

// The first title frame after the loads: the picture whole at (X0, DY/2),
// black around it.
TEST_F(ResourceTable, TitlePictureSitsInThePlayfield) {
  LoadFrom(GAME_DATA_DIR "/", false);
  StateEntered = 1;
  RunTitleScreen();
  ASSERT_NE(ImageHandles.TITLEC, 0);
  const plat::Surface& title = *ObjectTable[ImageHandles.TITLEC].surface;
  auto rgb = [](const plat::Surface& s, int x, int y) {
    std::uint8_t r, g, b;
    plat::RgbFromPixel(s, plat::ReadPixel(s, x, y), r, g, b);
    return (r << 16) | (g << 8) | b;
  };
  const int left = cfg::X0, top = cfg::DY / 2;
  int wrong = 0, lit = 0;
  for (int y = 0; y < cfg::H; ++y)
    for (int x = 0; x < cfg::W; ++x) {
      const bool inside = x >= left && x < left + 360 && y >= top && y < top + 480;
      const int want = inside ? rgb(title, x - left, y - top) : 0;
      const int got = rgb(*BackBuffer, x, y);
      if (got != want && ++wrong <= 3) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
      if (inside && got != 0) ++lit;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(lit, 360 * 480 / 2);  // a picture, not a black square
}

struct MissingCase {
  const char* label;
  std::vector<std::string> missing;
};

std::ostream& operator<<(std::ostream& os, const MissingCase& c) { return os << c.label; }

class MissingFiles : public ResourceTable, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingFiles, EachFailedLoadKeepsItsHandleAndTheRestGoOn) {
  const MissingCase& c = GetParam();
  LoadFrom(DataWithout(c.missing), true);
  const std::vector<std::string> boxes =
      ExpectLoadsInOrder(std::set<std::string>(c.missing.begin(), c.missing.end()));
  EXPECT_EQ(plat::MessageBoxCount() - boxes_, static_cast<int>(boxes.size()));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(plat::LastMessageBoxText(), boxes.back());
  EXPECT_EQ(GameState, 1);  // and the program runs on
}

INSTANTIATE_TEST_SUITE_P(
    ResourceTable, MissingFiles,
    ::testing::Values(MissingCase{"FirstPicture", {"IMAGE/COIN1.BMP"}},
                      MissingCase{"TitlePicture", {"IMAGE/TITLEC.BMP"}},
                      MissingCase{"PictureLoadedTwice", {"IMAGE/VAL402.BMP"}},
                      MissingCase{"ShotSound", {"SOUND/SHOT.WAV"}},
                      MissingCase{"ExplosionSoundAndTheNextPicture",
                                  {"SOUND/BOM.WAV", "IMAGE/BACK/Kiti01.BMP"}},
                      MissingCase{"LastPicture", {"IMAGE/CONTINU1.BMP"}}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.label); });

}  // namespace
