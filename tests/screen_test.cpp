// Drawing on the framebuffer: lines and their styles, clipping, boxes and text cells.

#include "video/screen.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/test_support.h"
#include "video/font.h"
#include "video/image_layout.h"
#include "video/screen_patch.h"

namespace iconbook {
namespace {

class ScreenTest : public HeadlessTest {};

// The box of attribute 3 goes down first so that a zero bit shows as 3, not as a drawn 0. The mask
// is 0xF0F1, whose lone last bit sets pixel 15 and so tells the bit order; pixels 16 and 32 start
// the mask again.
TEST_F(ScreenTest, StyleMaskRepeatsMostSignificantBitFirstAndLeavesZeroBitsAlone) {
  FillBox(session().console.screen, 0, 0, 39, 0, 3);
  DrawLine(session().console.screen, 0, 0, 39, 0, 15,
           0xF0F0 ^ 0x0001);  // 1111000011110001, repeating
  const std::string expected = "FFFF3333FFFF333FFFFF3333FFFF333FFFFF3333";
  EXPECT_EQ(RowAsHex(0, 0, 40), expected);
}

TEST_F(ScreenTest, EveryOtherPixelStyleAndDefaultAttribute) {
  DrawLine(session().console.screen, 10, 5, 10, 12, 8,
           21845);  // 0101...: the first pixel is left alone
  EXPECT_EQ(ColumnAsHex(10, 5, 8), "08080808");
  // Without attribute and style the line is solid in 15, and its end point x 3 is drawn too.
  DrawLine(session().console.screen, 0, 20, 3, 20);
  EXPECT_EQ(RowAsHex(0, 20, 5), "FFFF0");
}

// The mask counts from the line's given start, also when that is off the screen: x 0 is the fifth
// pixel of a line from -4, and the fifth bit of 1010... is set.
TEST_F(ScreenTest, LinesClipAtTheEdgesAndKeepTheirPhase) {
  DrawLine(session().console.screen, -4, 2, 3, 2, 15,
           0xAAAA);  // 1010...: pixels -4, -2, 0, 2 are set
  EXPECT_EQ(RowAsHex(0, 2, 4), "F0F0");
  DrawLine(session().console.screen, 630, 470, 700, 470);
  EXPECT_EQ(session().console.screen.At(639, 470), 15);
  DrawLine(session().console.screen, 0, 16, 640,
           16);  // the desk's full-width line reaches one pixel past the edge
  EXPECT_EQ(session().console.screen.At(639, 16), 15);
  DrawLine(session().console.screen, -10, -10, -1,
           -1);  // wholly off the screen: nothing, and no fault
}

TEST_F(ScreenTest, DiagonalAndReversedLines) {
  DrawLine(session().console.screen, 3, 3, 0, 0, 5);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(session().console.screen.At(i, i), 5) << i;
  // A diagonal sets one pixel for each step, so the neighbour beside it stays untouched.
  EXPECT_EQ(session().console.screen.At(1, 0), 0);
}

TEST_F(ScreenTest, BoxOutlineAndFillIncludeBothCorners) {
  DrawBox(session().console.screen, 5, 5, 8, 7, 9);
  EXPECT_EQ(RowAsHex(4, 5, 6), "099990");
  EXPECT_EQ(RowAsHex(4, 6, 6), "090090");
  EXPECT_EQ(RowAsHex(4, 7, 6), "099990");
  // The fill covers the outline drawn before it, turning 090090 into 022220; x 4 and x 9 lie just
  // outside and stay 0.
  FillBox(session().console.screen, 8, 7, 5, 5, 2);  // corners in either order
  EXPECT_EQ(RowAsHex(4, 6, 6), "022220");
}

TEST_F(ScreenTest, TextCellsAreEightBySixteenInAttributeFifteenOnZero) {
  // On a ground of 4, a pixel the text leaves alone would still read 4, so the check below shows
  // that a cell writes its background as well as its ink. The three probes after it show that the
  // neighbouring cells are not touched.
  FillBox(session().console.screen, 0, 0, 639, 479, 4);
  SetTextCursor(session().console.screen, 2, 3);  // row 2 spans y 16..31, column 3 spans x 16..23
  PrintText(session().console.screen, "ab", true);
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 32; ++x) {
      const auto a = session().console.screen.At(x, y);
      EXPECT_TRUE(a == 0 || a == 15) << x << "," << y;
    }
  EXPECT_EQ(session().console.screen.At(15, 16), 4);
  EXPECT_EQ(session().console.screen.At(32, 16), 4);
  EXPECT_EQ(session().console.screen.At(16, 32), 4);
  // Ending the line moves to column 1 of the next row.
  PrintText(session().console.screen, "X", false);
  // The first print passed true and ended its line, giving row 3, column 1; the second passed
  // false, so its one letter only moves the cursor on to column 2.
  EXPECT_EQ(session().console.screen.cursor_row, 3);
  EXPECT_EQ(session().console.screen.cursor_column, 2);
}

TEST_F(ScreenTest, TextPastColumnEightyIsCutNotWrapped) {
  // Only columns 79 and 80, x 624..639, are left for four letters. Wrapped text would land in the
  // first two cells of row 2, which have to stay empty.
  SetTextCursor(session().console.screen, 1, 79);
  PrintText(session().console.screen, "MMMM", false);
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(session().console.screen.At(x, y), 0);
  bool ink = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 624; x < 640; ++x) ink = ink || session().console.screen.At(x, y) == 15;
  EXPECT_TRUE(ink);
}

TEST_F(ScreenTest, UnknownCharactersShowAsABoxAndArrowsDiffer) {
  // Position 0, which showed nothing on DOS, is the one our font leaves to the box.
  const std::string box(reinterpret_cast<const char*>(MissingGlyph()), 16);
  // The box must have ink of its own, or an unknown character could not be told from a space.
  EXPECT_NE(box, GlyphBits(' '));
  EXPECT_EQ(GlyphBits(0), box);
  EXPECT_NE(GlyphBits(26), GlyphBits(27));
  EXPECT_NE(GlyphBits(26), box);
  EXPECT_NE(GlyphBits(175), box) << "the cut mark of a clipped list entry";
  for (int c = 33; c < 127; ++c) EXPECT_NE(GlyphBits(c), box) << c;
}

TEST_F(ScreenTest, PaletteEntriesUseBlueGreenRedComponents) {
  // A value is blue * 65536 + green * 256 + red, each 0..63, and is scaled to 0..255. For entry 4,
  // red 30 gives 121, green 20 gives 80.95 and so 81, and blue 10 gives 40. Entry 7 is not set
  // here, so its green of 170 comes from the palette the session began with.
  SetPaletteEntry(session().console.screen, 0, 63 * 65536 + 63 * 256 + 63);
  SetPaletteEntry(session().console.screen, 15, 0);
  SetPaletteEntry(session().console.screen, 4, 10 * 65536 + 20 * 256 + 30);
  const Rgb8 c = PaletteToRgb8(session().console.screen.palette[4]);
  EXPECT_EQ(c.r, 121);
  EXPECT_EQ(c.g, 81);
  EXPECT_EQ(c.b, 40);
  EXPECT_EQ(PaletteToRgb8(session().console.screen.palette[0]).r, 255);
  EXPECT_EQ(PaletteToRgb8(session().console.screen.palette[7]).g, 170);
}

// The window shows only the area reported as changed, so every drawing must report every pixel
// it changed: random drawing, each step checked against a copy of the screen.
TEST_F(ScreenTest, EveryChangedPixelLiesInTheReportedArea) {
  // The fixed seed makes a failing step come back in the next run of the same build.
  std::mt19937 random(7);
  auto any = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  ImageBuffer buffer("test", 15001);
  for (int step = 0; step < 140; ++step) {
    // Taken and dropped, so that the area read after the drawing covers this step alone. An area
    // left from an earlier step could hide a pixel that this one failed to report.
    TakeChangedArea(session().console.screen);
    const auto before = session().console.screen.pixels;
    switch (step % 7) {
      case 0:
        SetPixel(session().console.screen, any(-5, 645), any(-5, 485), any(0, 15));
        break;
      case 1:
        DrawLine(session().console.screen, any(-50, 700), any(-50, 530), any(-50, 700),
                 any(-50, 530), any(1, 15), static_cast<std::uint16_t>(any(1, 65535)));
        break;
      case 2:
        DrawBox(session().console.screen, any(-20, 650), any(-20, 490), any(-20, 650),
                any(-20, 490), any(1, 15));
        break;
      case 3:
        FillBox(session().console.screen, any(-20, 650), any(-20, 490), any(-20, 650),
                any(-20, 490), any(1, 15));
        break;
      case 4: {
        // The capture stays on the screen, since x reaches at most 600 + 39 = 639 and y 440 + 39 =
        // 479; the put may hang over an edge. This case comes every seven steps, so step is even
        // and odd in turn and both modes get used.
        const int x = any(0, 600), y = any(0, 440);
        CaptureImage(session().console.screen, x, y, x + any(0, 39), y + any(0, 39), buffer);
        PutImage(session().console.screen, any(-30, 630), any(-30, 470), buffer,
                 step % 2 ? PutMode::Xor : PutMode::Pset);
        break;
      }
      case 5:
        // Row 30 is the last, 480 / 16, and column 81 is already one past the right edge.
        SetTextCursor(session().console.screen, any(1, 30), any(1, 81));
        PrintText(session().console.screen, "Changed " + std::to_string(step), step % 2 == 0);
        break;
      case 6:
        // True at steps 6, 41, 76 and 111 only, so that drawings pile up between the clears. In
        // the other steps of this case nothing is drawn.
        if (step % 35 == 6) ClearScreen(session().console.screen);
        break;
    }
    const Rectangle area = TakeChangedArea(session().console.screen);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const auto i = static_cast<std::size_t>(y * kScreenWidth + x);
        // The area may be larger than the change but must not miss any of it, so unchanged pixels
        // are passed over wherever they lie. Its right and bottom edges belong to it.
        if (before[i] == session().console.screen.pixels[i]) continue;
        ASSERT_TRUE(x >= area.left && x <= area.right && y >= area.top && y <= area.bottom)
            << "step " << step << ": pixel " << x << "," << y << " changed outside the area";
      }
  }
}

// The drag captures and puts eight pixels at a time where whole plane bytes lie on the screen,
// one at a time elsewhere: every width and alignment, clipped at each edge, both modes, against
// the pixels one by one.
TEST_F(ScreenTest, CaptureAndPutKeepEveryPixelAtAnyPlaceAndWidth) {
  Framebuffer& screen = session().console.screen;
  std::mt19937 random(11);
  auto any = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  // Random attributes put data in all four bits of a pixel, so a mix-up between planes shows.
  for (std::uint8_t& pixel : screen.pixels) pixel = static_cast<std::uint8_t>(any(0, 15));
  auto on_screen = [](int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  };
  // Valid only after on_screen: x -1 in row 5 would give 3199, the last pixel of row 4.
  auto at = [](int x, int y) { return static_cast<std::size_t>(y * kScreenWidth + x); };
  ImageBuffer buffer("test", 15001);
  for (int step = 0; step < 400; ++step) {
    // Widths up to 41 take in every remainder of eight and up to five whole bytes. A left of -45
    // or 645 puts the whole area off the screen.
    const int width = any(1, 41), height = any(1, 12);
    const int left = any(-45, 645), top = any(-15, 485);
    const auto before = screen.pixels;
    CaptureImage(screen, left, top, left + width - 1, top + height - 1, buffer);
    ASSERT_EQ(buffer.width(), width);
    // Pixels off the screen are captured as 0 and keep their place in the image. With left -3,
    // pixels 0 to 2 read 0 and pixel 3 is the screen's x 0.
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i)
        ASSERT_EQ(ImageAttribute(buffer.data(), i, j),
                  on_screen(left + i, top + j) ? before[at(left + i, top + j)] : 0)
            << "step " << step << ": captured pixel " << i << "," << j;
    const int x = any(-45, 645), y = any(-15, 485);
    const PutMode mode = step % 3 == 0 ? PutMode::Xor : PutMode::Pset;
    // Copied before the put, since the expected result needs the old pixels, above all for Xor.
    // The screen is not reset between steps, so each step starts from what the last one left.
    auto expected = screen.pixels;
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        if (!on_screen(x + i, y + j)) continue;
        const std::uint8_t attribute = ImageAttribute(buffer.data(), i, j);
        std::uint8_t& pixel = expected[at(x + i, y + j)];
        pixel = mode == PutMode::Pset ? attribute : static_cast<std::uint8_t>(pixel ^ attribute);
      }
    PutImage(screen, x, y, buffer, mode);
    ASSERT_TRUE(screen.pixels == expected) << "step " << step << ": put at " << x << "," << y;
  }
}

// The drag's byte-a-pixel copies stand for a capture and a Pset put: the same pixels, the same
// changed area, clipped at each edge alike, and a captured image unpacks to the same copy.
TEST_F(ScreenTest, PatchesCopyAndPasteAsCaptureAndPutDo) {
  Framebuffer& screen = session().console.screen;
  std::mt19937 random(12);
  auto any = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (std::uint8_t& pixel : screen.pixels) pixel = static_cast<std::uint8_t>(any(0, 15));
  ImageBuffer buffer("test", 15001);
  // Both patches are used again in every step, so after a larger area a smaller one must leave no
  // old pixels behind.
  ScreenPatch copied, unpacked;
  for (int step = 0; step < 300; ++step) {
    const int width = any(1, 70), height = any(1, 70);
    const int left = any(-75, 645), top = any(-75, 485);
    CaptureImage(screen, left, top, left + width - 1, top + height - 1, buffer);
    // The right corner is passed before the left one, so the copy has to accept corners in either
    // order as well as clip.
    CopyScreenArea(screen, left + width - 1, top, left, top + height - 1, copied);
    UnpackImage(buffer, unpacked);
    ASSERT_EQ(copied.width, width);
    ASSERT_EQ(copied.height, height);
    ASSERT_TRUE(unpacked.pixels == copied.pixels) << "step " << step;
    const int x = any(-75, 645), y = any(-75, 485);
    // The copy gives both ways the same start: equal pixels and an equal generation. The paste
    // then has to advance generation exactly as the put does. The pending areas are dropped on
    // both sides, so the two compared at the end come from this step alone.
    Framebuffer put = screen;
    TakeChangedArea(put);
    PutImage(put, x, y, buffer, PutMode::Pset);
    TakeChangedArea(screen);
    PastePatch(screen, x, y, copied);
    ASSERT_TRUE(screen.pixels == put.pixels) << "step " << step << ": pasted at " << x << "," << y;
    ASSERT_EQ(screen.generation, put.generation);
    const Rectangle pasted = TakeChangedArea(screen), drawn = TakeChangedArea(put);
    ASSERT_TRUE(pasted.left == drawn.left && pasted.top == drawn.top &&
                pasted.right == drawn.right && pasted.bottom == drawn.bottom);
  }
}

}  // namespace
}  // namespace iconbook
