// iconbook-pic: text art and PNG into pictures and back, and its reports on bad input.

#include <gtest/gtest.h>

#include <algorithm>

#include "pictures/png_file.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

// Runs the converter binary as a separate process and judges it by its exit status, its output and
// the files it leaves. Each test writes its inputs into the scratch directory, calls the program
// with bare file names, which must resolve there, and reads the results back from the same place.
// GoogleTest builds a new fixture for each test, so no file carries over from one test to the
// next.
class PictureToolTest : public ::testing::Test {
 protected:
  ProgramResult Pic(const std::string& in, const std::string& out) {
    return RunProgram(dir_.path(), {ICONBOOK_PIC_BINARY, in, out});
  }
  ScratchDirectory dir_;
};

TEST_F(PictureToolTest, TextArtBecomesAPictureWithMarkerAndLength) {
  WriteFile(dir_.path() / "a.txt", "0123456789\nFEDCBA9870\n");
  ASSERT_EQ(Pic("a.txt", "a.pic").status, 0);
  const std::string pic = ReadFile(dir_.path() / "a.pic");
  // 7 header bytes, 4 for width and height, then 2 rows of 4 planes; 10 pixels at one bit each
  // round up to 2 bytes per plane row, so 27 in all.
  ASSERT_EQ(pic.size(), 7u + 4 + 2 * 4 * 2);
  EXPECT_EQ(static_cast<unsigned char>(pic[0]), 0xFD);
  EXPECT_EQ(pic.substr(1, 4), std::string(4, '\0'));
  // The low byte of the length counts what follows the header: 4 + 16 = 20.
  EXPECT_EQ(static_cast<unsigned char>(pic[5]), 20);
  // Width 10 and height 2, low byte first; the explicit length 4 keeps the string from ending at
  // its first zero byte.
  EXPECT_EQ(pic.substr(7, 4), std::string("\x0a\0\x02\0", 4));
}

TEST_F(PictureToolTest, PictureToPngAndBackKeepsEveryAttribute) {
  std::string art;
  for (int row = 0; row < 3; ++row) art += "0123456789ABCDEF\n";
  WriteFile(dir_.path() / "all.txt", art);
  ASSERT_EQ(Pic("all.txt", "all.pic").status, 0);
  ASSERT_EQ(Pic("all.pic", "all.png").status, 0);
  const IndexedImage png = ReadShot(dir_.path() / "all.png");
  ASSERT_EQ(png.width, 16);
  // Column x was drawn with digit x, so the palette index must equal the attribute, here in the
  // last of the three rows.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(png.At(x, 2), x);
  EXPECT_EQ(png.palette[0], (std::array<std::uint8_t, 3>{255, 255, 255}));
  ASSERT_EQ(Pic("all.png", "again.pic").status, 0);
  EXPECT_EQ(ReadFile(dir_.path() / "again.pic"), ReadFile(dir_.path() / "all.pic"));
}

TEST_F(PictureToolTest, BadInputIsReportedWithStatusOne) {
  // 120 x 90 takes 4 + 90 * 4 * 15 = 5404 bytes, more than the launcher's picture buffers hold;
  // 100 x 100 takes 5204 and loads.
  RgbaImage large{120, 90, std::vector<std::uint8_t>(120 * 90 * 4, 255)};
  ASSERT_EQ(WriteRgbaPng((dir_.path() / "large.png").string(), large), "");
  // The accepted neighbour of the oversized case: 100 pixels need 13 bytes per plane row, so 4 +
  // 100 * 4 * 13 = 5204.
  RgbaImage fits{100, 100, std::vector<std::uint8_t>(100 * 100 * 4, 255)};
  ASSERT_EQ(WriteRgbaPng((dir_.path() / "fits.png").string(), fits), "");
  ASSERT_EQ(Pic("fits.png", "fits.pic").status, 0);
  ASSERT_EQ(ReadFile(dir_.path() / "fits.pic").size(), 7u + 5204);
  WriteFile(dir_.path() / "ragged.txt", "000\n00\n");
  WriteFile(dir_.path() / "letters.txt", "0G0\n");
  // The header promises 0x14 = 20 bytes but only 2 follow; the count 9 keeps the embedded zeros.
  WriteFile(dir_.path() / "short.pic", std::string("\xFD\0\0\0\0\x14\0\x08\0", 9));
  const struct {
    const char* in;
    const char* out;
    const char* report;
  } rows[] = {{"ragged.txt", "r.pic", "ragged.txt line 2"},
              {"letters.txt", "l.pic", "'G' is not a hexadecimal digit"},
              {"short.pic", "s.png", "ends after 2 of the 20 bytes"},
              {"missing.png", "m.pic", "cannot read 'missing.png': No such file or directory"},
              {"missing.svg", "m.pic", "cannot read 'missing.svg': No such file or directory"},
              {"missing.txt", "m.pic", "cannot read 'missing.txt': No such file or directory"},
              {"a.txt", "a.bmp", "cannot convert .txt to .bmp"},
              {"large.png", "large.pic",
               "a 120 x 90 picture takes 5404 bytes; the launcher's pictures hold at most 5268"}};
  // No a.txt is written in this test, so its row also requires the pair of extensions to be
  // refused before the input is read.
  for (const auto& row : rows) {
    const auto result = Pic(row.in, row.out);
    EXPECT_EQ(result.status, 1) << row.in;
    EXPECT_NE(result.output.find(row.report), std::string::npos) << result.output;
    // Each error said once: the file named once, on one line.
    EXPECT_EQ(result.output.find(row.in), result.output.rfind(row.in)) << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
  }
  // A refused conversion must not leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "large.pic"));
}

// The command line as the other programs take it: help and version on standard output, a
// usage error with status 2.
TEST_F(PictureToolTest, HelpVersionAndUsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* output;
  } rows[] = {
      {{"--help"}, 0, "Usage: iconbook-pic IN OUT\n"},
      {{"-h"}, 0, "Usage: iconbook-pic IN OUT\n"},
      {{"--version"}, 0, "iconbook-pic " ICONBOOK_VERSION "\n"},
      {{}, 2, "iconbook-pic: give the picture to read and the one to write\n"},
      {{"a.txt", "b.pic", "c.pic"}, 2, "iconbook-pic: more than two pictures given\n"},
      {{"--frobnicate", "a", "b"}, 2, "iconbook-pic: unknown option '--frobnicate'\n"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> argv = {ICONBOOK_PIC_BINARY};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    const auto result = RunProgram(dir_.path(), argv);
    EXPECT_EQ(result.status, row.status) << row.output;
    // rfind from position 0 matches only at the start, so further text, such as more help, may
    // follow the expected line.
    EXPECT_EQ(result.output.rfind(row.output, 0), 0u) << result.output;
  }
}

}  // namespace
}  // namespace iconbook
