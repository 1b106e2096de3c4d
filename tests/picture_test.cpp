// Pictures and image buffers: the planar byte layout against hand-built bytes, capture and put,
// the loader's limits and its reports.

#include "pictures/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "app/session.h"
#include "base/fatal.h"
#include "pictures/picture_convert.h"
#include "tests/test_support.h"
#include "video/screen.h"

namespace iconbook {
namespace {

// Exercises picture files and image buffers through a headless session. Most tests build a file
// from hand-made bytes, load it into the session's PictureBuffer, put it on the screen and read
// pixels back as one hex digit each. Others capture screen rectangles into the save buffers. An
// image is a width and a height, two bytes each with the low byte first, then four plane rows of
// whole bytes for each pixel row.
class PictureTest : public HeadlessTest {};

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// The length field is given apart from the image so that a test can state one that disagrees with
// the bytes that follow. It is stored low byte first: 5269 is 0x1495 and becomes 0x95, 0x14.
std::string PictureFile(const std::string& image, std::size_t length) {
  return Bytes({0xFD, 0x12, 0x34, 0x56, 0x78, static_cast<int>(length & 0xFF),
                static_cast<int>(length >> 8)}) +
         image;
}

// An 8 x 2 image: row 0 is attributes 1,2,4,8,15,0,0,3; row 1 is all 9 (planes 0 and 3).
const std::string kEightWide = Bytes({8, 0, 2, 0, 0x89, 0x49, 0x28, 0x18,  // row 0, planes 0..3
                                      0xFF, 0x00, 0x00, 0xFF});
// A 9 x 1 image: pixel 0 is attribute 1; the ninth, attribute 6, sits in bit 7 of each plane row's
// second byte.
const std::string kNineWide = Bytes({9, 0, 1, 0, 0x80, 0x00, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00});

TEST_F(PictureTest, EightAndNineWideImagesDrawFromTheirPlanes) {
  WriteFile("eight.pic", PictureFile(kEightWide, kEightWide.size()));
  LoadPicture("eight.pic", session().console.PictureBuffer);
  EXPECT_EQ(session().console.PictureBuffer.width(), 8);
  EXPECT_EQ(session().console.PictureBuffer.height(), 2);
  PutImage(session().console.screen, 10, 20, session().console.PictureBuffer, PutMode::Pset);
  EXPECT_EQ(RowAsHex(10, 20, 8), "1248F003");
  EXPECT_EQ(RowAsHex(10, 21, 8), "99999999");

  WriteFile("nine.pic", PictureFile(kNineWide, kNineWide.size()));
  LoadPicture("nine.pic", session().console.PictureBuffer);
  PutImage(session().console.screen, 0, 0, session().console.PictureBuffer, PutMode::Pset);
  EXPECT_EQ(RowAsHex(0, 0, 10), "1000000060");
}

TEST_F(PictureTest, CaptureWritesTheSameBytesAndClearsUnusedBits) {
  WriteFile("nine.pic", PictureFile(kNineWide, kNineWide.size()));
  LoadPicture("nine.pic", session().console.PictureBuffer);
  FillBox(session().console.screen, 100, 100, 120, 100,
          15);  // the bits right of the image must not leak into the capture
  PutImage(session().console.screen, 100, 100, session().console.PictureBuffer, PutMode::Pset);
  CaptureImage(session().console.screen, 100, 100, 108, 100, session().desk.DragSaveBuffer);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(session().desk.DragSaveBuffer.data()),
                        kNineWide.size()),
            kNineWide);
}

TEST_F(PictureTest, CapturePutRoundTripAndXorClearing) {
  for (int y = 50; y < 80; ++y)
    for (int x = 30; x < 70; ++x) SetPixel(session().console.screen, x, y, (x * 7 + y * 3) % 16);
  const std::string before = RowAsHex(30, 60, 40);
  CaptureImage(session().console.screen, 30, 50, 69, 79, session().console.DialogSaveBuffer);
  PutImage(session().console.screen, 30, 50, session().console.DialogSaveBuffer, PutMode::Pset);
  EXPECT_EQ(RowAsHex(30, 60, 40), before);
  PutImage(session().console.screen, 30, 50, session().console.DialogSaveBuffer, PutMode::Xor);
  for (int y = 50; y < 80; ++y) EXPECT_EQ(RowAsHex(30, y, 40), std::string(40, '0')) << y;
  EXPECT_NE(session().console.screen.At(29, 60), 1);  // nothing outside the rectangle changed
}

TEST_F(PictureTest, ImagesReachingPastTheEdgeAreClipped) {
  WriteFile("eight.pic", PictureFile(kEightWide, kEightWide.size()));
  LoadPicture("eight.pic", session().console.PictureBuffer);
  PutImage(session().console.screen, 636, 479, session().console.PictureBuffer, PutMode::Pset);
  EXPECT_EQ(RowAsHex(636, 479, 4), "1248");
  PutImage(session().console.screen, -4, -1, session().console.PictureBuffer, PutMode::Pset);
  EXPECT_EQ(RowAsHex(0, 0, 4), "9999");
}

TEST_F(PictureTest, SurplusBytesLoadButLaterBytesOfTheBufferStay) {
  session().console.PictureBuffer.data()[100] = 0xAB;
  WriteFile("long.pic", PictureFile(kEightWide + "surplus", kEightWide.size() + 7));
  LoadPicture("long.pic", session().console.PictureBuffer);
  PutImage(session().console.screen, 0, 0, session().console.PictureBuffer, PutMode::Pset);
  EXPECT_EQ(RowAsHex(0, 0, 8), "1248F003");
  EXPECT_EQ(session().console.PictureBuffer.data()[12], 's');
  EXPECT_EQ(session().console.PictureBuffer.data()[100], 0xAB);
}

TEST_F(PictureTest, TheLoaderNeverOverrunsAndReportsWhatIsWrong) {
  std::string huge(5269, '\0');
  huge[0] = 100;  // 100 x 100 would fit; the length alone is too large
  huge[2] = 100;
  struct Case {
    const char* name;
    std::string bytes;
    const char* report;
  } cases[] = {
      {"gone.pic", "", "cannot open picture 'gone.pic': no such file"},
      {"head.pic", Bytes({0xFD, 0, 0}), "picture 'head.pic' is shorter than its 7-byte header"},
      {"short.pic", PictureFile(kEightWide.substr(0, 6), 12), "ends after 6 of the 12 bytes"},
      {"big.pic", PictureFile(huge, huge.size()),
       "holds 5269 bytes, more than the 5268 bytes of PictureBuffer"},
      {"need.pic", PictureFile(kEightWide.substr(0, 8), 8),
       "its 8 x 2 image needs 12 bytes but only 8 were loaded"},
      {"zero.pic", PictureFile(Bytes({0, 0, 1, 0}), 4), "impossible size of 0 x 1"},
  };
  for (const auto& c : cases) {
    if (!c.bytes.empty()) WriteFile(c.name, c.bytes);
    try {
      LoadPicture(c.name, session().console.PictureBuffer);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find(c.report), std::string::npos) << error.what();
    }
  }
}

TEST_F(PictureTest, LargestImagesOfTheSmallBuffers) {
  EXPECT_EQ(ImageBytes(100, 100), 5204u);
  EXPECT_EQ(ImageBytes(102, 102), 5308u);
  EXPECT_EQ(ImageBytes(32, 32), 516u);
  EXPECT_EQ(ImageBytes(10, 2), 20u);
  CaptureImage(session().console.screen, 0, 0, 99, 99, session().desk.DragSaveBuffer);
  EXPECT_THROW(
      CaptureImage(session().console.screen, 0, 0, 101, 101, session().desk.DragSaveBuffer),
      FatalError);
}

TEST_F(PictureTest, NamesAreFoundWithoutRegardToCase) {
  WriteFile("yes.pic", PictureFile(kEightWide, kEightWide.size()));
  LoadPicture("Yes.pic", session().console.PictureBuffer);
  EXPECT_EQ(session().console.PictureBuffer.width(), 8);
}

}  // namespace
}  // namespace iconbook

namespace iconbook {
namespace {

// An outside picture reduced to the 16 desk colours, dithered as the import makes its icons: a
// desk colour stays flat, a hue between desk colours is mixed from the desk colours nearest it,
// and a light figure on a transparent ground keeps its outline on the white desk.
TEST(DeskColours, DitheringKeepsHuesFlatColoursAndALightFiguresOutline) {
  const auto reduced = [](std::array<std::uint8_t, 4> (*colour)(int x, int y)) {
    RgbaImage image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4)};
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const auto rgba = colour(x, y);
        std::copy(rgba.begin(), rgba.end(), &image.rgba[(y * 16 + x) * 4]);
      }
    const DeskImage desk = ReduceToDeskColours(image, true);
    return std::vector<int>(desk.attributes.begin(), desk.attributes.end());
  };
  // The desk's green (attribute 2) is flat.
  for (const int a : reduced([](int, int) { return std::array<std::uint8_t, 4>{0, 170, 0, 255}; }))
    EXPECT_EQ(a, 2);
  // Orange is mixed of the reds, brown and yellow, never of greys, white or black.
  std::set<int> orange;
  for (const int a : reduced([](int, int) {
         return std::array<std::uint8_t, 4>{255, 150, 0, 255};
       }))
    orange.insert(a);
  EXPECT_GE(orange.size(), 2u);
  for (const int a : orange) EXPECT_TRUE(a == 4 || a == 6 || a == 12 || a == 14) << a;
  // A white disc on a transparent ground: white inside, dark grey where it meets the ground,
  // the ground the white desk.
  const std::vector<int> disc = reduced([](int x, int y) {
    const bool inside = (x - 8) * (x - 8) + (y - 8) * (y - 8) <= 25;
    return std::array<std::uint8_t, 4>{255, 255, 255, static_cast<std::uint8_t>(inside ? 255 : 0)};
  });
  EXPECT_EQ(disc[8 * 16 + 8], 0) << "inside";
  EXPECT_EQ(disc[8 * 16 + 3], 8) << "the edge";
  EXPECT_EQ(disc[8 * 16 + 13], 8) << "the edge";
  EXPECT_EQ(disc[0], 0) << "the ground";
}

}  // namespace
}  // namespace iconbook
