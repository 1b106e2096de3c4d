// The book's texts in any language: titles of five languages and of a book from DOS drawn on
// the desk (every byte of it as DOS showed it), their bytes written back as they were, found by
// typing in any case, and kept whole in the list of pages.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/type_to_find.h"
#include "base/text_decoding.h"
#include "desk/desk_drawing.h"
#include "desk/focus_frame.h"
#include "host/file_calls.h"
#include "tests/desk_fixture.h"
#include "tests/unifont_reference.h"
#include "video/font.h"

namespace iconbook {
namespace {

std::string Icon(int x, const std::string& program, const std::string& directory = "C:\\tmp") {
  return "music.pic\r\n[\r\n " + std::to_string(x) + " \r\n 100 \r\n" + program + "\r\n" +
         directory + "\r\n]\r\n";
}

std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}

std::string WithoutBlanksAtLineEnds(std::string text) {
  for (const char* blank : {"\r\n ", " \r\n"})
    for (auto at = text.find(blank); at != std::string::npos; at = text.find(blank))
      text.erase(blank[0] == ' ' ? at : at + 2, 1);
  return text;
}

class BookTextTest : public DeskTest {
 protected:
  PixelAt Screen() { return PixelsOf(session().console.screen.pixels); }
  // The column a title of so many cells starts at: centred on column 60, ending by column 80,
  // never left of the flip buttons.
  int TitleColumn(int cells) {
    return std::max(FirstTitleColumn(session().desk), std::min(60 - cells / 2, 81 - cells));
  }
  std::string Book() const { return ReadFile(scratch_.path() / "book.dat"); }
};

TEST_F(BookTextTest, TitlesOfEveryLanguageAreCentredByTheirCells) {
  ASSERT_TRUE(UnifontInstalled());
  const struct {
    const char* language;
    std::string title;
  } cases[] = {
      {"Spanish", "M\xC3\xBAsica y Im\xC3\xA1genes"},
      {"German",
       "Gr\xC3\xBC\xC3\x9F"
       "e aus K\xC3\xB6ln"},
      {"Greek", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1"},
      {"Russian", "\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0"},
      {"Japanese", "\xE9\x9F\xB3\xE6\xA5\xBD\xE3\x81\xA8\xE5\x86\x99\xE7\x9C\x9F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    NewSession();
    MakeDesk(Page(c.title));
    Start();
    const std::u32string characters = DecodeText(c.title);
    EXPECT_EQ(TextMismatch(Screen(), 1, TitleColumn(ExpectedCells(characters)), characters), "");
  }
}

// Too long for the room right of the flip buttons (45 cells): cut before the last cell, which
// holds the cut mark, with no half of a wide character before it.
TEST_F(BookTextTest, ALongTitleIsCutBetweenCharacters) {
  ASSERT_TRUE(UnifontInstalled());
  const struct {
    std::u32string title;
    std::u32string shown;  // from column 36
  } cases[] = {
      {std::u32string(50, U'ú'), std::u32string(44, U'ú') + U"»"},
      {std::u32string(25, U'音'), std::u32string(22, U'音') + U"»"},
      {U"a" + std::u32string(25, U'音'), U"a" + std::u32string(21, U'音') + U" »"},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(Page(EncodeUtf8(c.title)));
    Start();
    EXPECT_EQ(TextMismatch(Screen(), 1, 36, c.shown), "") << EncodeUtf8(c.shown);
  }
}

// A book written on DOS: its bytes from 0x80 to 0xFF, which are not UTF-8, are the characters
// of code page 437, and a start that turns every page and saves each writes them back as they
// were. (The writer drops the blanks around numbers, as it always has.)
TEST_F(BookTextTest, ABookFromDosShowsItsCodePageAndKeepsItsBytes) {
  ASSERT_TRUE(UnifontInstalled());
  std::string book;
  std::vector<std::string> titles;
  for (int first = 0x80; first <= 0xFF; first += 32) {
    std::string title;
    for (int b = first; b < first + 32; ++b) title += static_cast<char>(b);
    titles.push_back(title);
    book += Page(title, Icon(100, "caf\x82 " + title.substr(0, 4), "C:\\JOS\x82\\M\xA3SICA"));
  }
  MakeDesk(book);
  Start();
  for (std::size_t page = 0; page < titles.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const std::u32string characters = DecodeText(titles[page]);
    ASSERT_EQ(characters.size(), titles[page].size());
    EXPECT_EQ(TextMismatch(Screen(), 1, TitleColumn(ExpectedCells(characters)), characters), "");
    Drive("key PgDn\nwait 0.1\n");
  }
  // Found by its characters, typed as the keyboard gives them: "CAFÉ" is caf\x82.
  Drive("key Home\nwait 0.1\ntype CAF\xC3\x89\nwait 0.1\nkey Esc\nwait 0.1\n");
  EXPECT_EQ(FocusedIcon(session().desk), 1);
  Shutdown(session());
  EXPECT_EQ(WithoutBlanksAtLineEnds(Book()), WithoutBlanksAtLineEnds(book));
}

// Every byte of a title from DOS shows as the character DOS showed for it, drawn by our own
// font: the pictures of the controls (but CR and LF, which no line of the book holds) and
// every character from 0x80 on, none a box, none from Unifont, no two alike. Controls in a
// title of ASCII alone, which reads as UTF-8, show as their pictures too.
TEST_F(BookTextTest, EveryByteOfATitleFromDosShowsAsItsDosCharacterInOurFont) {
  const std::u32string controls = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";  // 0x01 to 0x1F
  const std::u32string high =
      U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥"
      U"╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";  // 0x80 to 0xFF
  std::string line_bytes;
  std::u32string line_shown;
  for (int b = 0x01; b <= 0x1F; ++b)
    if (b != '\n' && b != '\r') {
      line_bytes += static_cast<char>(b);
      line_shown += controls[static_cast<std::size_t>(b - 1)];
    }
  line_bytes += '\x7F';
  line_shown += U'⌂';
  // Four titles of 32 bytes from 0x80 on and 8 controls, the tab inside, where it is kept.
  struct Title {
    std::string bytes;
    std::u32string shown;
  };
  std::vector<Title> titles;
  for (std::size_t i = 0; i < 4; ++i) {
    Title title;
    for (std::size_t k = 32 * i; k < 32 * i + 32; ++k) title.bytes += static_cast<char>(0x80 + k);
    title.shown = high.substr(32 * i, 32);
    title.bytes += line_bytes.substr(8 * i, 8);
    title.shown += line_shown.substr(8 * i, 8);
    titles.push_back(title);
  }
  titles.push_back({"\x03\x04\x05\x06 DOS", U"♥♦♣♠ DOS"});
  std::string book;
  std::string script;
  for (std::size_t page = 0; page < titles.size(); ++page) {
    book += Page(titles[page].bytes);
    script += "shot " + std::to_string(page + 1) + ".png\nkey PgDn\nwait 0.1\n";
  }
  MakeDesk(book);
  ScopedUnifontFile fresh;
  SetFileCallFault(FileCallFault{FileCall::Open, 0, 0, kInstalledUnifont});
  Start();
  Drive(script);
  for (std::size_t page = 0; page < titles.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const std::u32string& shown = titles[page].shown;
    const IndexedImage shot = ReadShot(scratch_.path() / (std::to_string(page + 1) + ".png"));
    EXPECT_EQ(TextMismatch(PixelsOf(shot), 1, TitleColumn(static_cast<int>(shown.size())), shown),
              "");
  }
  // CR and LF, which only a title set some other way could hold.
  session().desk.page.PageTitle = "\r\n\x82";
  DrawDesk(session().desk);
  EXPECT_EQ(TextMismatch(Screen(), 1, TitleColumn(3), U"♪◙é"), "");
  EXPECT_EQ(FileCallsMade(FileCall::Open), 0) << "Unifont was opened";
  SetFileCallFault(std::nullopt);

  std::set<std::string> glyphs;
  const std::string box(reinterpret_cast<const char*>(MissingGlyph()), 16);
  for (const char32_t c : controls + U"⌂" + high) {
    const std::uint8_t* own = OwnGlyph(c);
    ASSERT_NE(own, nullptr) << CodePoint(c);
    const std::string rows(reinterpret_cast<const char*>(own), 16);
    EXPECT_NE(rows, box) << CodePoint(c);
    EXPECT_TRUE(glyphs.insert(rows).second) << CodePoint(c) << " looks like another character";
  }
}

TEST_F(BookTextTest, TypeToFindIsBlindToCaseInEveryScript) {
  const std::string book =
      Page("Tools", Icon(100, "m\xC3\xBAsica --all") +
                        Icon(200, "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1")) +    // σοφία
      Page("More", Icon(100, "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0") +  // москва
                       Icon(200, "\xE9\x9F\xB3\xE6\xA5\xBD"));                      // 音楽
  const struct {
    const char* typed;
    int page, focused;
  } rows[] = {
      {"M\xC3\x9AS", 1, 1},                        // MÚS
      {"\xCE\xA3\xCE\x9F\xCE\xA6", 1, 2},          // ΣΟΦ
      {"\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A", 2, 1},  // МОСК
      {"\xE6\xA5\xBD", 2, 2},                      // 楽
      {"usi", 1, 0},                               // u is not ú
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    NewSession();
    MakeDesk(book, 1);
    Start();
    Drive(std::string("type ") + row.typed + "\nwait 0.1\n");
    EXPECT_EQ(session().desk.page.CurrentPage, row.page);
    EXPECT_EQ(FocusedIcon(session().desk), row.focused);
  }
}

// Backspace takes the last character off the find line, whatever its bytes.
TEST_F(BookTextTest, BackspaceOnTheFindLineTakesAWholeCharacter) {
  ASSERT_TRUE(UnifontInstalled());
  MakeDesk(Page("Tools", Icon(100, "m\xC3\xBAsica")));
  Start();
  Drive("type m\xC3\xBA\xE6\xA5\xBD\nkey Backspace\nwait 0.1\n");
  EXPECT_EQ(FocusedIcon(session().desk), 1);
  const std::u32string line = U"Find: mú";
  EXPECT_EQ(TextMismatch(Screen(), 1, TitleColumn(ExpectedCells(line)), line + U"  "), "");
}

// "Turn to Page..." lists each title by its first twelve characters, never half of one.
TEST_F(BookTextTest, TheListOfPagesCutsTitlesBetweenCharacters) {
  const std::string spanish = "Canci\xC3\xB3n de las \xC3\xA1guilas";  // Canción de las águilas
  MakeDesk(Page(spanish) + Page("\xE9\x9F\xB3\xE6\xA5\xBD") + Page("Caf\x82 \x82t\x82 \xAF\xAF"));
  Start();
  Drive("choose Page | Turn to Page...\nwait 0.1\nkey Esc\nwait 0.1\n");
  EXPECT_EQ(ReadFile(scratch_.path() / "junk"),
            "Canci\xC3\xB3n de l\r\n\xE9\x9F\xB3\xE6\xA5\xBD\r\nCaf\x82 \x82t\x82 \xAF\xAF\r\n");
}

}  // namespace
}  // namespace iconbook
