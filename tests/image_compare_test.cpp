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

}  // namespace
}  // namespace iconbook
