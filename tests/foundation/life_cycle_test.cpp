// Shutdown on both paths, the error box text, and the safe path and format
// helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

// Records the type of each message peeked and dispatches every one except WM_QUIT. It stops at
// WM_QUIT, so anything queued after it stays unread.
std::vector<std::uint32_t> DrainAndDispatch() {
  std::vector<std::uint32_t> seen;
  plat::Message msg;
  while (plat::PeekMessage(msg)) {
    seen.push_back(msg.message);
    if (msg.message == plat::WM_QUIT) break;
    plat::DispatchMessage(msg);
  }
  return seen;
}

class LifeCycle : public ::testing::Test {
 protected:
  // Every test needs a main window to close and ShutdownDone at 0. ASSERT_TRUE stops the test if
  // the window cannot be created.
  void SetUp() override {
    plat::StartHeadless({});
    plat::SetWindowProcedure(WindowProc);
    InitEngineState();
    ShutdownDone = 0;
    ASSERT_TRUE(plat::CreateMainWindow({}));
  }
};

// Key 27 shuts down before any dispatch, setting ShutdownDone to 1 and CloseState to 2. The queue
// then holds exactly one WM_CLOSE and then WM_QUIT, and the window is gone.
TEST_F(LifeCycle, EscShutsDownOncePostsOneCloseAndQuits) {
  HandleGameKey(27);
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_EQ(CloseState, 2);
  const auto seen = DrainAndDispatch();
  const std::vector<std::uint32_t> expected = {plat::WM_CLOSE, plat::WM_QUIT};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(plat::HasMainWindow());
}

// When WM_CLOSE arrives first, shutdown runs from it, and the queue gains WM_QUIT but no second
// WM_CLOSE.
TEST_F(LifeCycle, CloseFirstShutsDownWithoutPostingAnotherClose) {
  plat::InjectClose();
  const auto seen = DrainAndDispatch();
  const std::vector<std::uint32_t> expected = {plat::WM_CLOSE, plat::WM_QUIT};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_EQ(CloseState, 2);
}

// A repeated Shutdown still returns 1 but queues no further WM_CLOSE.
TEST_F(LifeCycle, SecondShutdownDoesNothing) {
  EXPECT_EQ(Shutdown(), 1);
  EXPECT_EQ(Shutdown(), 1);
  const auto seen = DrainAndDispatch();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), plat::WM_CLOSE), 1);
}

// ErrorBox returns 0, shows exactly one box, and joins the two strings with " : ".
TEST_F(LifeCycle, ErrorBoxShowsWhereAndWhatInOneLine) {
  const int before = plat::MessageBoxCount();
  EXPECT_EQ(ErrorBox("znDraw::LoadObject", "BMPファイルを読み込めません"), 0);
  EXPECT_EQ(plat::MessageBoxCount(), before + 1);
  EXPECT_EQ(plat::LastMessageBoxText(), "znDraw::LoadObject : BMPファイルを読み込めません");
}

// One three-byte character plus 300 ASCII bytes overflows, so the text is cut at exactly 255
// bytes. With 100 three-byte characters, 4 + 249 = 253 bytes fit, because 251 would split a
// character.
TEST_F(LifeCycle, ErrorBoxTextIsCutAt255BytesOnACharacterBoundary) {
  const std::string what(300, 'x');
  ErrorBox("znSystem::SetWait", ("ウ" + what).c_str());
  EXPECT_EQ(plat::LastMessageBoxText().size(), 255u);
  // A long run of three-byte characters must not end in half a character.
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "ウ";
  ErrorBox("a", wide.c_str());
  const std::string shown = plat::LastMessageBoxText();
  EXPECT_LE(shown.size(), 255u);
  EXPECT_EQ((shown.size() - std::strlen("a : ")) % 3, 0u);
}

// The data path is the base directory joined directly to the relative name, with no separator
// added.
TEST(DataPaths, BaseDirectoryEndsWithASlash) {
  const std::string dir = GetBaseDirectory(0);
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  char path[256];
  ASSERT_TRUE(BuildDataPath(path, sizeof path, "IMAGE/COIN1.BMP"));
  EXPECT_EQ(std::string(path), dir + "IMAGE/COIN1.BMP");
}

// A 300-byte name cannot fit in 256 bytes, so BuildDataPath returns false and leaves an empty
// string.
TEST(DataPaths, APathThatDoesNotFitFailsInsteadOfBeingCut) {
  char path[256];
  const std::string longName(300, 'n');
  EXPECT_FALSE(BuildDataPath(path, sizeof path, longName.c_str()));
  EXPECT_EQ(path[0], '\0');
}

// A fitting result returns its length, 7 here. Forty characters overflow 32 bytes, and 256
// characters need 257 bytes with the terminator, so both calls return -1 and leave the buffer
// empty.
TEST(Formatting, OverflowEmptiesTheBufferInsteadOfCutting) {
  char small[32];
  EXPECT_EQ(FormatString32(small, "%d", 1234567), 7);
  EXPECT_STREQ(small, "1234567");
  EXPECT_EQ(FormatString32(small, "%s", std::string(40, 'z').c_str()), -1);
  EXPECT_STREQ(small, "");
  char large[256];
  EXPECT_EQ(FormatString256(large, "%s", std::string(256, 'z').c_str()), -1);
  EXPECT_STREQ(large, "");
}

}  // namespace
