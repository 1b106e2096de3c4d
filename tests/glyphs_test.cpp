// Characters on the screen: text in any language drawn from our own font and GNU Unifont, wide
// glyphs in two cells, and the Unifont file read only once a character needs it, or missing;
// our own font's Latin letters, accents and box drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "base/text_decoding.h"
#include "host/file_calls.h"
#include "tests/desk_fixture.h"
#include "tests/unifont_reference.h"
#include "video/font.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {
namespace {

// The language names the failing case in the trace. The bytes are UTF-8 in the first five entries
// and single bytes of code page 437 in the last, so one decoder has to cope with both.
struct Sample {
  const char* language;
  // A hex escape swallows the hex digits that follow it, so the German literal is split before its
  // "e"; joined, \x9Fe would be one escape too large for a char.
  std::string bytes;
};

// A title, a directory and a list entry of each language, as the host's files hold them.
const std::vector<Sample> kLanguages = {
    {"Spanish", "M\xC3\xBAsica y Im\xC3\xA1genes"},
    {"German",
     "Gr\xC3\xBC\xC3\x9F"
     "e aus K\xC3\xB6ln"},
    {"Greek",
     "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 "
     "\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5"},
    {"Russian",
     "\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0 \xD0\xB8 "
     "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE"},
    {"Japanese", "\xE9\x9F\xB3\xE6\xA5\xBD\xE3\x81\xA8\xE5\x86\x99\xE7\x9C\x9F"},
    {"code page 437", "M\xA3sica \x84\x94\x81 \xE0\xE1\xE2 \xC9\xCD\xBB \xAF"},
};

class GlyphsTest : public DeskTest {
 protected:
  PixelAt Screen() { return PixelsOf(session().console.screen.pixels); }
};

TEST_F(GlyphsTest, TextOfEveryLanguageShowsItsCharactersCellByCell) {
  ASSERT_TRUE(UnifontInstalled());
  for (const Sample& sample : kLanguages) {
    SCOPED_TRACE(sample.language);
    ClearScreen(session().console.screen);
    SetTextCursor(session().console.screen, 3, 2);
    PrintText(session().console.screen, sample.bytes, false);
    const std::u32string characters = DecodeText(sample.bytes);
    EXPECT_EQ(TextMismatch(Screen(), 3, 2, characters), "");
    EXPECT_EQ(session().console.screen.cursor_column, 2 + ExpectedCells(characters));
    EXPECT_EQ(TextCells(sample.bytes), ExpectedCells(characters));
  }
  // Japanese takes two cells a character.
  EXPECT_EQ(TextCells(kLanguages[4].bytes), 10);
}

TEST_F(GlyphsTest, AWideCharacterIsNeverHalfDrawnAtTheRowsEnd) {
  ASSERT_TRUE(UnifontInstalled());
  FillBox(session().console.screen, 0, 0, 639, 15, 4);
  SetTextCursor(session().console.screen, 1, 79);
  PrintCharacters(session().console.screen, U"音楽", false);
  EXPECT_EQ(TextMismatch(Screen(), 1, 79, U"音"), "");
  EXPECT_EQ(session().console.screen.cursor_column, 81);
  SetTextCursor(session().console.screen, 2, 80);
  PrintCharacters(session().console.screen, U"音", false);
  EXPECT_EQ(RowAsHex(632, 20, 8), "00000000") << "the cell is left as it was";
}

// Every character of Latin-1 and Latin Extended-A is our own font's, none a box: Unifont is
// never opened for them.
TEST_F(GlyphsTest, EveryLatinOneAndExtendedALetterIsOurOwn) {
  ScopedUnifontFile fresh;
  SetFileCallFault(FileCallFault{FileCall::Open, 0, 0, kInstalledUnifont});
  std::u32string latin;
  for (char32_t c = 0xA0; c <= 0x17F; ++c) latin += c;
  for (std::size_t first = 0; first < latin.size(); first += kTextColumns) {
    const std::u32string row = latin.substr(first, kTextColumns);
    SetTextCursor(session().console.screen, 1, 1);
    PrintCharacters(session().console.screen, row, false);
    EXPECT_EQ(TextMismatch(Screen(), 1, 1, row), "");
  }
  EXPECT_EQ(FileCallsMade(FileCall::Open), 0) << "Unifont was opened";
  SetFileCallFault(std::nullopt);
  for (const char32_t c : latin)
    EXPECT_NE(ExpectedGlyph(c), OwnFontRows(MissingGlyph())) << CodePoint(c) << " is the box";
}

// "Café Ärger" is one weight: each accented letter is its plain letter, pixel for pixel, under
// an accent whose strokes are two pixels wide like the stems.
TEST_F(GlyphsTest, AnAccentedLetterIsItsPlainLetterUnderAnAccentOfTheSameWeight) {
  PrintText(session().console.screen, "Caf\xC3\xA9 \xC3\x84rger", false);
  const struct {
    int column;
    char plain;
  } accented[] = {{4, 'e'}, {6, 'A'}};
  for (const auto& letter : accented) {
    SCOPED_TRACE(letter.plain);
    const GlyphRows plain = ExpectedGlyph(static_cast<unsigned char>(letter.plain));
    GlyphRows shown;
    for (int r = 0; r < 16; ++r) {
      std::string row;
      for (int b = 0; b < 8; ++b) row += Screen()(8 * (letter.column - 1) + b, r) == 15 ? '#' : '.';
      shown.push_back(row);
    }
    const auto top = static_cast<std::size_t>(
        std::find_if(plain.begin(), plain.end(),
                     [](const std::string& row) { return row.find('#') != std::string::npos; }) -
        plain.begin());
    for (std::size_t r = 0; r < 16; ++r) {
      if (r >= top) {
        EXPECT_EQ(shown[r], plain[r]) << "row " << r;
        continue;
      }
      // The accent: every run of ink along a row is two pixels or more.
      for (std::size_t b = 0; b < 8; ++b) {
        const bool run_starts = shown[r][b] == '#' && (b == 0 || shown[r][b - 1] == '.');
        const bool two_wide = b + 1 < 8 && shown[r][b + 1] == '#';
        EXPECT_TRUE(!run_starts || two_wide) << "row " << r << ", pixel " << b;
      }
    }
    EXPECT_NE(shown, plain) << "no accent";
  }
}

// Box-drawing lines meet across cells: wherever a line crosses a cell's edge, it does so at the
// place of a single line or of a double one, the same on the facing edge of its neighbour.
TEST_F(GlyphsTest, BoxDrawingLinesMeetAcrossCells) {
  std::set<std::string> left, right, top, bottom;
  int drawn = 0;
  for (char32_t c = 0x2500; c <= 0x257F; ++c) {
    const std::uint8_t* glyph = OwnGlyph(c);
    if (glyph == nullptr) continue;
    ++drawn;
    std::string at_left, at_right;
    for (int r = 0; r < 16; ++r) {
      at_left += (glyph[r] & 0x80) != 0 ? '#' : '.';
      at_right += (glyph[r] & 0x01) != 0 ? '#' : '.';
    }
    left.insert(at_left);
    right.insert(at_right);
    top.insert(OwnFontRows(glyph).front());
    bottom.insert(OwnFontRows(glyph).back());
  }
  EXPECT_EQ(drawn, 40) << "the box drawing of code page 437";
  EXPECT_EQ(left, right);
  EXPECT_EQ(top, bottom);
  EXPECT_EQ(left.size(), 3u) << "no line, a single line, a double line";
  EXPECT_EQ(top.size(), 3u) << "no line, a single line, a double line";
}

TEST_F(GlyphsTest, UnifontIsReadOnlyWhenACharacterNeedsItAndOnceForTheProcess) {
  ScopedUnifontFile fresh;
  SetFileCallFault(FileCallFault{FileCall::Open, 0, 0, kInstalledUnifont});
  // A whole start of the sample desk, its pages, menus and a list, in ASCII.
  MakeDesk();
  Start();
  EXPECT_FALSE(
      Drive("key PgDn\nkey PgDn\nchoose Page | Turn to Page...\nwait 0.1\nkey Esc\n"
            "key F10\nkey Right\nkey Esc\ntype find\nkey Esc\nwait 0.1\n"));
  PrintCharacters(session().console.screen, U"ASCII, the cut mark », Café Ärger, ╔═╗ and ☺", false);
  EXPECT_EQ(FileCallsMade(FileCall::Open), 0);
  SetTextCursor(session().console.screen, 5, 1);
  PrintText(session().console.screen, "\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0", false);
  EXPECT_EQ(FileCallsMade(FileCall::Open), 1);
  // Later characters, and later starts, use what was read.
  PrintText(session().console.screen, "\xCE\xBB", false);
  NewSession();
  SetTextCursor(session().console.screen, 5, 1);
  PrintText(session().console.screen, "\xE9\x9F\xB3", false);
  EXPECT_EQ(FileCallsMade(FileCall::Open), 1);
  SetFileCallFault(std::nullopt);
}

TEST_F(GlyphsTest, WithoutUnifontEachCharacterIsOneBoxAndNothingElseChanges) {
  ScopedUnifontFile missing((scratch_.path() / "no-unifont.hex").string());
  testing::internal::CaptureStderr();
  for (const Sample& sample : kLanguages) {
    SCOPED_TRACE(sample.language);
    ClearScreen(session().console.screen);
    SetTextCursor(session().console.screen, 3, 2);
    PrintText(session().console.screen, sample.bytes, false);
    const std::u32string characters = DecodeText(sample.bytes);
    EXPECT_EQ(TextMismatch(Screen(), 3, 2, characters, false), "");
    EXPECT_EQ(TextCells(sample.bytes), static_cast<int>(characters.size()));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a missing package is no fault";
}

TEST_F(GlyphsTest, AFontFileThatCannotBeReadIsToldOnceAndShowsBoxes) {
  ASSERT_TRUE(UnifontInstalled());
  ScopedUnifontFile fresh;
  SetFileCallFault(FileCallFault{FileCall::Read, 1, EIO, kInstalledUnifont});
  testing::internal::CaptureStderr();
  PrintCharacters(session().console.screen, U"ж", false);
  PrintCharacters(session().console.screen, U"ж", false);
  const std::string told = testing::internal::GetCapturedStderr();
  SetFileCallFault(std::nullopt);
  EXPECT_EQ(told,
            std::string("iconbook: cannot read the font '") + kInstalledUnifont +
                "': input/output error; characters outside iconbook's own font show as boxes\n");
  EXPECT_EQ(TextMismatch(Screen(), 1, 1, U"жж", false), "");
}

TEST_F(GlyphsTest, LinesOfTheFontThatAreNotGlyphsArePassedOver) {
  WriteFile(scratch_.path() / "font.hex",
            "not a glyph\n"
            "0436:00000C300000424242424242463A0000\n"  // ж, 8 x 16
            "0434:0000\n"                              // too few digits
            "0444:XX000C300000424242424242463A0000\n"  // not hexadecimal
            "3042:00000400020002C01F000480048007E00D101508220826082A10106000000000\r\n"
            "0436:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n");  // given twice: the first counts
  ScopedUnifontFile own((scratch_.path() / "font.hex").string());
  EXPECT_EQ(GlyphOf(U'ж').cells, 1);
  EXPECT_EQ(GlyphOf(U'ж').rows[2], 0x0C00);
  EXPECT_EQ(GlyphOf(U'あ').cells, 2);
  EXPECT_EQ(GlyphOf(U'あ').rows[1], 0x0400);
  const CharacterGlyph box = GlyphOf(U'\u2603');
  for (const char32_t c : {U'д', U'ф'}) {
    EXPECT_EQ(GlyphOf(c).rows, box.rows);
    EXPECT_EQ(GlyphOf(c).cells, 1);
  }
}

}  // namespace
}  // namespace iconbook
