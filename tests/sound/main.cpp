// The sound tests' entry: the lines the sound says once a run are forgotten
// before every test, so each test hears its own whatever ran before it in
// this process.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

class ForgetSoundLines : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { plat::ForgetSoundLinesForTest(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSoundLines);
  return RUN_ALL_TESTS();
}
