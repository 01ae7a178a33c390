// A started screen in headless mode and small BMP fixtures written beside
// the test program, in the layout this binary is built for.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "config/build_config.h"
#include "engine/engine.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/test_support.h"
#include "tools/replay/headless_driver.h"

namespace screen_test {

// Every test (and layout) keeps its fixtures in a folder of its own: ctest
// runs them side by side.
inline std::string FixtureDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string id = std::to_string(cfg::W) + "x" + std::to_string(cfg::H);
  if (info) id += std::string(info->test_suite_name()) + "." + info->name();
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (const char c : id) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  char dir[16];
  std::snprintf(dir, sizeof dir, "T%08X/", h);
  return dir;
}

using test_support::WriteFile;

// Writes a picture under a relative name; returns the name.
inline std::string WritePicture(const std::string& tag, int w, int h,
                                const std::function<std::uint32_t(int, int)>& rgbAt) {
  const std::string dir = plat::ProgramDirectory() + FixtureDir();
  mkdir(dir.c_str(), 0755);
  std::vector<std::uint32_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgb.push_back(rgbAt(x, y));
  const std::string name = FixtureDir() + tag + ".BMP";
  EXPECT_TRUE(WriteFile(plat::ProgramDirectory() + name, headless::EncodeBmp24(w, h, rgb)));
  return name;
}

inline std::string WriteBytes(const std::string& tag, const std::vector<std::uint8_t>& bytes) {
  const std::string dir = plat::ProgramDirectory() + FixtureDir();
  mkdir(dir.c_str(), 0755);
  const std::string name = FixtureDir() + tag + ".BMP";
  EXPECT_TRUE(WriteFile(plat::ProgramDirectory() + name, bytes));
  return name;
}

inline std::uint32_t Px(int x, int y) { return plat::ReadPixel(*BackBuffer, x, y); }
inline std::uint32_t Pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return plat::PixelFromRgb(*BackBuffer, r, g, b);
}
inline std::uint32_t PixelOf(std::uint32_t rgb) {
  return Pixel(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
               static_cast<std::uint8_t>(rgb));
}

class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLoadColorKey(0);
    ASSERT_TRUE(headless::StartScreen());
    boxes = plat::MessageBoxCount();
  }
  void TearDown() override {
    ReleaseScreen();
    PackFileName[0] = '\0';
    TransitionState = {0, 0, 0, 0};
  }
  int NewBoxes() const { return plat::MessageBoxCount() - boxes; }
  static void ExpectNoNamedEntry(int from = 4) {
    for (int id = from; id < kObjectCount; ++id) {
      EXPECT_EQ(ObjectTable[id].name[0], '\0') << "id " << id;
      EXPECT_EQ(ObjectTable[id].surface, nullptr) << "id " << id;
    }
  }
  int boxes = 0;
};

}  // namespace screen_test
