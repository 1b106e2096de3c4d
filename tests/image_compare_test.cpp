#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// A failed comparison leaves both images where a developer finds them, named after the test,
// and says which pixel differs first.
TEST(ImageCompareTest, ADifferenceWritesBothImagesNamedAfterTheTest) {
  ScreenPixels expected{};
  ScreenPixels actual = expected;
  actual[kScreenWidth + 2] = 9;
  actual[2 * kScreenWidth] = 4;
  const fs::path dir(ICONBOOK_TEST_OUTPUT_DIR);
  const std::string name = "ImageCompareTest.ADifferenceWritesBothImagesNamedAfterTheTest";
  fs::remove(dir / (name + "-actual.png"));
  fs::remove(dir / (name + "-expected.png"));

  const ::testing::AssertionResult result = SamePixels(actual, expected);

  ASSERT_FALSE(result);
  EXPECT_NE(
      std::string(result.message()).find("2 pixels differ, the first at (2, 1): 9, expected 0"),
      std::string::npos)
      << result.message();
  EXPECT_EQ(ReadShot(dir / (name + "-actual.png")).At(2, 1), 9);
  EXPECT_EQ(ReadShot(dir / (name + "-expected.png")).At(2, 1), 0);
  EXPECT_TRUE(SamePixels(expected, expected));
  fs::remove(dir / (name + "-actual.png"));
  fs::remove(dir / (name + "-expected.png"));
}

// A shot the script never wrote fails the test that reads it, with a message; it does not end
// the test program.
TEST(ImageCompareTest, AMissingShotFailsItsTest) {
  ScratchDirectory scratch;
  IndexedImage shot;
  EXPECT_NONFATAL_FAILURE(shot = ReadShot(scratch.path() / "never-written.png"),
                          "cannot read the shot");
  EXPECT_EQ(shot.At(0, 0), -1);
  GlyphReading how;
  how.any_ink = true;
  EXPECT_EQ(CellsText(PixelsOf(shot), 15, 1, 3, how), "???");
}

}  // namespace
}  // namespace iconbook
