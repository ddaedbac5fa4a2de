/*
 * Checks that next_screenshot_path gives the lowest number, from 001, whose file is not in the
 * folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/sdl/screenshot.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

TEST(SdlScreenshot, TakesTheFirstFreeNumberSoNoShotIsReplaced) {
  test::TempFolder folder;
  EXPECT_EQ(next_screenshot_path(folder.path()), folder / "vorn2-shot-001.png");
  std::ofstream(folder / "vorn2-shot-001.png") << "x";
  std::ofstream(folder / "vorn2-shot-002.png") << "x";
  std::ofstream(folder / "vorn2-shot-004.png") << "x";
  // With 001, 002 and 004 present the gap is filled, rather than going on from the highest number.
  EXPECT_EQ(next_screenshot_path(folder.path()), folder / "vorn2-shot-003.png");
  std::ofstream(folder / "vorn2-shot-003.png") << "x";
  EXPECT_EQ(next_screenshot_path(folder.path()), folder / "vorn2-shot-005.png");
}

}  // namespace
}  // namespace vorn2
