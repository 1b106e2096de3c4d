// The desk: the sample desk as the real program draws it, the menu bar's geometry, page titles
// centred and cut right of the flip buttons, the stacking of icons and pictures that are missing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/startup.h"
#include "base/fatal.h"
#include "desk/desk_drawing.h"
#include "pictures/picture.h"
#include "tests/test_support.h"
#include "video/image_layout.h"
#include "video/screen.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kSampleDesk = {
    "flipl.pic",    "flipr.pic",    "up.pic",    "down.pic",  "pgup.pic",   "pgdown.pic",
    "okay.pic",     "cancel.pic",   "yes.pic",   "no.pic",    "jot.mnu",    "book.dat",
    "terminal.pic", "editor.pic",   "files.pic", "calc.pic",  "web.pic",    "music.pic",
    "game.pic",     "settings.pic", "clock.pic", "paint.pic", "photos.pic", "processes.pic"};

// A picture file's pixels, for comparing with what was drawn.
struct Picture {
  explicit Picture(const std::string& file_name) { LoadPicture(file_name, buffer); }
  int width() const { return buffer.width(); }
  int height() const { return buffer.height(); }
  int At(int i, int j) const { return ImageAttribute(buffer.data(), i, j); }
  ImageBuffer buffer{"test", kSmallBufferWords};
};

// Where the pixels at (x, y) onwards differ from the picture; "" when they match.
template <typename Pixels>
std::string PictureMismatch(const Pixels& at, int x, int y, const Picture& picture) {
  for (int j = 0; j < picture.height(); ++j)
    for (int i = 0; i < picture.width(); ++i)
      if (at(x + i, y + j) != picture.At(i, j))
        return "pixel " + std::to_string(i) + "," + std::to_string(j);
  return "";
}

// Whether the text cell at column (row 1) shows the character, over its first rows.
bool CellShows(const PixelAt& at, int column, char c, int rows = 16) {
  GlyphReading how;
  how.rows = rows;
  return CellShows(at, 1, column, c, how);
}

class DeskDrawingTest : public HeadlessTest {
 protected:
  PixelAt ScreenPixel() { return PixelsOf(session().console.screen.pixels); }
  DeskDrawingTest() {
    CopyDeskFiles(scratch_.path(), kSampleDesk);
    WriteFile(scratch_.path() / "cpg.~~", "1 \r\n");
  }
  void WriteBook(const std::string& text) { WriteFile(scratch_.path() / "book.dat", text); }
  void WriteMenus(const std::string& text) { WriteFile(scratch_.path() / "jot.mnu", text); }
};

TEST_F(DeskDrawingTest, TheSampleDeskAsTheProgramDrawsIt) {
  // The first icon's program and directory are there, as a new desk fills them in, so its
  // picture carries no broken mark on any machine.
  std::string book = ReadFile(scratch_.path() / "book.dat");
  for (std::size_t at = book.find("%HOME%"); at != std::string::npos; at = book.find("%HOME%"))
    book.replace(at, 6, scratch_.path().string());
  WriteBook(book);
  const fs::path bin = scratch_.path() / "bin";
  fs::create_directory(bin);
  WriteFile(bin / "x-terminal-emulator", "#!/bin/sh\n");
  fs::permissions(bin / "x-terminal-emulator", fs::perms::owner_all);
  const ScopedVariable path("PATH", bin.string() + ":" + std::getenv("PATH"));
  const ProgramResult result = RunScript(scratch_.path(), "wait 0.2\nshot s.png\nclose\n");
  ASSERT_EQ(result.status, 0) << result.output;
  const IndexedImage shot = ReadShot(scratch_.path() / "s.png");
  ASSERT_EQ(shot.width, 640);
  const auto at = [&shot](int x, int y) { return shot.At(x, y); };

  // File, Page and Icon end the bar at 8 x 25 = 200: the line under it stops there, the one
  // under the top row runs the full width.
  for (int x = 0; x <= 200; ++x) EXPECT_EQ(at(x, 14), 15) << "y 14, x " << x;
  for (int x = 201; x < 223; ++x) EXPECT_EQ(at(x, 14), 0) << "y 14, x " << x;
  for (int x = 0; x < 640; ++x) EXPECT_EQ(at(x, 16), 15) << "y 16, x " << x;
  for (const int x : {72, 136, 200})
    for (int y = 0; y <= 16; ++y) EXPECT_EQ(at(x, y), 15) << "separator " << x << "," << y;
  EXPECT_TRUE(CellShows(at, 4, 'F', 14));
  EXPECT_TRUE(CellShows(at, 12, 'P', 14));

  EXPECT_EQ(PictureMismatch(at, 223, 0, Picture("flipl.pic")), "");
  EXPECT_EQ(PictureMismatch(at, 24 + 228, 0, Picture("flipr.pic")), "");

  // The sample's first page title, 25 characters centred on column 60.
  const std::string title = "Terminal - Editor - Files";
  for (int k = 0; k < 25; ++k)
    EXPECT_TRUE(CellShows(at, 48 + k, title[static_cast<std::size_t>(k)])) << "column " << 48 + k;
  EXPECT_TRUE(CellShows(at, 47, ' '));
  EXPECT_TRUE(CellShows(at, 73, ' '));

  // The first icon of the sample book: terminal.pic at (40, 40).
  EXPECT_EQ(PictureMismatch(at, 40, 40, Picture("terminal.pic")), "");
}

TEST_F(DeskDrawingTest, MenuBarGeometry) {
  const struct {
    const char* menus;
    std::vector<int> columns;
  } cases[] = {
      {"0\r\n", {1}},
      {"2\r\nAbcd\r\n0\r\nAbcdef\r\n1\r\nExit\r\n", {1, 9, 19}},
      {"3,File,0,Page,0,Icon,0\r\n", {1, 9, 17, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menus);
    NewSession();
    WriteMenus(c.menus);
    StartUp(session());
    const int end = 8 * c.columns.back();
    EXPECT_EQ(session().desk.MenuBarEnd, end);
    EXPECT_EQ(std::vector<int>(session().desk.MenuColumn.begin(), session().desk.MenuColumn.end()),
              c.columns);
    EXPECT_EQ(RowAsHex(0, 14, end + 2), std::string(static_cast<std::size_t>(end + 1), 'F') + "0");
    // A separator after each title, none before the first.
    EXPECT_EQ(ColumnAsHex(8, 0, 14), std::string(14, '0'));
    for (std::size_t m = 1; m < c.columns.size(); ++m)
      EXPECT_EQ(ColumnAsHex(8 * c.columns[m], 0, 17), std::string(17, 'F')) << "menu " << m;
    EXPECT_EQ(session().desk.FlipWidth, 24);
    EXPECT_EQ(session().desk.FlipHeight, 15);
    EXPECT_EQ(session().desk.FlipRightX, 252);
  }
}

// Titles are centred on column 60 and moved left to end by column 80, never wrapped; they
// never start left of the flip buttons (column 36 on the sample desk), where a longer title is
// cut, the cut mark in column 80, and the menus' names and the buttons stay whole.
TEST_F(DeskDrawingTest, PageTitlesAreCentredAndCutRightOfTheFlipButtons) {
  std::string letters;
  for (int i = 0; i < 130; ++i) letters += static_cast<char>('A' + i % 26);
  const struct {
    std::string title;
    int first_column;
    bool cut;
  } cases[] = {
      {"Kavel", 58, false},
      {letters.substr(0, 42), 39, false},
      {letters.substr(0, 45), 36, false},
      {letters.substr(0, 46), 36, true},
      {letters.substr(0, 100), 36, true},
      {letters, 36, true},  // would start left of column 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.size());
    NewSession();
    WriteBook(c.title + "\r\n{\r\n}\r\n");
    StartUp(session());
    EXPECT_EQ(FirstTitleColumn(session().desk), 36);
    EXPECT_TRUE(CellShows(ScreenPixel(), c.first_column, c.title[0]));
    const auto last = c.cut ? 79 - c.first_column : c.title.size() - 1;
    EXPECT_TRUE(CellShows(ScreenPixel(), c.first_column + static_cast<int>(last), c.title[last]));
    if (c.cut) {
      EXPECT_TRUE(CellShows(ScreenPixel(), 80, '\xAF'));
    }
    EXPECT_TRUE(CellShows(ScreenPixel(), 12, 'P', 14));
    EXPECT_TRUE(CellShows(ScreenPixel(), 20, 'I', 14));
    EXPECT_EQ(PictureMismatch(ScreenPixel(), 252, 0, Picture("flipr.pic")), "");
    for (int y = 17; y < 32; ++y)
      EXPECT_EQ(RowAsHex(0, y, 640), std::string(640, '0')) << "row 2, y " << y;
  }
}

TEST_F(DeskDrawingTest, IconsAreDrawnLastToFirstSoTheFirstLiesOnTop) {
  WriteBook(
      "Kavel\r\n{\r\neditor.pic\r\n[\r\n100\r\n100\r\n\r\n\r\n]\r\nterminal.pic\r\n["
      "\r\n100\r\n100\r\n"
      "\r\n\r\n]\r\n}\r\n");
  const Picture editor("editor.pic");
  // editor.pic covers terminal.pic and differs from it, so the order shows.
  ASSERT_NE(PictureMismatch([&editor](int i, int j) { return editor.At(i, j); }, 0, 0,
                            Picture("terminal.pic")),
            "");
  StartUp(session());
  EXPECT_EQ(PictureMismatch(ScreenPixel(), 100, 100, editor), "");
}

TEST_F(DeskDrawingTest, AMissingIconPictureShowsAPlaceholderAndAMissingSystemPictureIsFatal) {
  WriteBook("Kavel\r\n{\r\ngone.pic\r\n[\r\n100\r\n200\r\nprog\r\n\r\n]\r\n}\r\n");
  StartUp(session());
  ASSERT_EQ(session().desk.page.IconCount, 1);
  EXPECT_EQ(session().desk.page.IconRect[1].width, 32);
  EXPECT_EQ(session().desk.page.IconRect[1].height, 32);
  // The frame's top edge, the broken mark at its right end.
  EXPECT_EQ(RowAsHex(100, 200, 33), std::string(25, '8') + std::string(7, 'F') + "0");
  EXPECT_EQ(ColumnAsHex(100, 200, 33), std::string(32, '8') + "0");
  int ink = 0;
  for (int y = 202; y < 230; ++y)
    for (int x = 102; x < 130; ++x) ink += session().console.screen.At(x, y) == 15;
  EXPECT_GT(ink, 20) << "the question mark";
  ++session().desk.page.IconRect[1].x;  // dragged, so the save writes the page
  Shutdown(session());
  EXPECT_NE(
      ReadFile(scratch_.path() / "book.dat").find("gone.pic\r\n[\r\n 101 \r\n 200 \r\nprog\r\n"),
      std::string::npos);

  for (const char* system : {"flipl.pic", "flipr.pic"}) {
    NewSession();
    CopyDeskFiles(scratch_.path(), {"flipl.pic", "flipr.pic"});
    fs::remove(scratch_.path() / system);
    try {
      StartUp(session());
      ADD_FAILURE() << "started without " << system;
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("cannot open picture '") + system + "': no such file");
    }
  }
}

// A picture the launcher cannot load never makes its page impossible to open.
TEST_F(DeskDrawingTest, AnIconPictureThatCannotBeLoadedShowsThePlaceholder) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"too large for the icon buffer",
       [](const fs::path& p) {
         WriteFile(p, std::string("\xFD\0\0\0\0\x70\x17", 7) + std::string(6000, '\0'));
       }},
      {"shorter than its header", [](const fs::path& p) { WriteFile(p, "\xFD\0\0"); }},
      {"of an impossible size",
       [](const fs::path& p) { WriteFile(p, std::string("\xFD\0\0\0\0\x04\0\0\0\0\0", 11)); }},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    const std::string name = "bad" + std::to_string(++n) + ".pic";
    c.make(scratch_.path() / name);
    WriteBook("Kavel\r\n{\r\n" + name + "\r\n[\r\n100\r\n200\r\nprog\r\n\r\n]\r\n}\r\n");
    StartUp(session());
    ASSERT_EQ(session().desk.page.IconCount, 1);
    EXPECT_EQ(session().desk.page.IconRect[1].width, 32);
    // The frame's top edge, the broken mark at its right end.
    EXPECT_EQ(RowAsHex(100, 200, 33), std::string(25, '8') + std::string(7, 'F') + "0");
    ++session().desk.page.IconRect[1].x;  // dragged, so the save writes the page
    Shutdown(session());
    EXPECT_NE(ReadFile(scratch_.path() / "book.dat").find(name + "\r\n[\r\n 101 \r\n 200 \r\n"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace iconbook
