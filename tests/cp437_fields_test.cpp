// A field read as code page 437 (a DOS book's) is written back in code page 437: the bytes the
// user did not change stay as they were, and what is typed takes its code there; a character
// with none keeps the whole text as UTF-8, and the user is told.

#include <gtest/gtest.h>

#include "app/session.h"
#include "base/text_decoding.h"
#include "dialogs/text_entry.h"
#include "machine/dos_path.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

TEST(Cp437Test, EachCharacterOfTheCodePageHasItsByteAndTheTextItsCodePage) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::u32string character(1, Cp437Character(static_cast<unsigned char>(byte)));
    EXPECT_EQ(EncodeCp437(character), std::string(1, static_cast<char>(byte))) << byte;
  }
  EXPECT_EQ(EncodeCp437(U"\u20AC"), std::nullopt);
  const struct {
    std::string before;
    std::u32string characters;
    std::string bytes;
    bool lost;
  } rows[] = {
      {"CAF\x82.EXE", U"CAF\u00E9.EXE /x", "CAF\x82.EXE /x", false},
      {"CAF\x82.EXE", U"CAF\u00E9.EXE \u00C4", "CAF\x82.EXE \x8E", false},
      {"CAF\x82.EXE", U"CAF\u00E9 \u20AC", "CAF\xC3\xA9 \xE2\x82\xAC", true},
      // Bytes of code page 437 that would read as UTF-8 (\xC3\xA9) read as other characters.
      {"\x82", U"\u251C\u2310", "\xE2\x94\x9C\xE2\x8C\x90", true},
      {"\x82", U"plain", "plain", false},
      {"Caf\xC3\xA9", U"Caf\u00E9!", "Caf\xC3\xA9!", false},
      {"ascii", U"\u00E9", "\xC3\xA9", false},
  };
  for (const auto& row : rows) {
    const WrittenText written = WrittenLike(row.before, row.characters);
    EXPECT_EQ(written.bytes, row.bytes) << row.before;
    EXPECT_EQ(written.cp437_lost, row.lost) << row.before;
  }
}

class Cp437FieldsTest : public BookCommandsTest {
 protected:
  std::string Book(const std::string& title, const std::string& program) const {
    return title + "\r\n{\r\nmusic.pic\r\n[\r\n 40 \r\n 40 \r\n" + program + "\r\n" + Here() +
           "\r\n]\r\n}\r\n";
  }
  std::string Here() const { return DosPathOf(scratch_.path().string()); }
  // Alter's program prompt: the text kept, then an end typed after it; the search path kept.
  static std::string AlterAppending(const std::string& typed, const std::string& after = "") {
    return "choose Icon | Alter an Icon's Properties\nwait 0.1\n" + Pick(1) + kClickYes +
           "key Right\nkey Space\ntype " + typed + "\nkey Enter\nwait 0.1\n" + after +
           "key Enter\nwait 0.1\n" + kSettle;
  }
};

TEST_F(Cp437FieldsTest, AlterKeepsEveryByteItDidNotChange) {
  MakeDesk(Book("Spiele", "CAF\x82.EXE"), 1);
  Start();
  Drive(AlterAppending("/x"));
  EXPECT_EQ(BookText(), Book("Spiele", "CAF\x82.EXE /x"));
  EXPECT_EQ(session().desk.page.IconProgram[1], "CAF\x82.EXE /x");
}

TEST_F(Cp437FieldsTest, ACharacterCodePage437LacksKeepsTheTextAsUtf8AndIsTold) {
  MakeDesk(Book("Spiele", "CAF\x82.EXE"), 1);
  Start();
  Drive(AlterAppending("\u20AC", "shot told.png\n" + std::string(kClickOkay)));
  EXPECT_EQ(session().desk.page.IconProgram[1], "CAF\xC3\xA9.EXE \xE2\x82\xAC");
  EXPECT_NE(DialogText("told.png").find(kCp437LostNotice), std::string::npos)
      << DialogText("told.png");
}

TEST_F(Cp437FieldsTest, ANewTitleIsWrittenInTheCodePageOfTheOneItReplaces) {
  MakeDesk(Book("Caf\x82", "GO.EXE"), 1);
  Start();
  Drive("choose Page | Retitle this Page\nwait 0.1\n" + Answer("Caf\u00E9 \u00C4rger") + kSettle);
  EXPECT_EQ(BookText().substr(0, 15), "Caf\x82 \x8Erger\r\n{\r\n");
  EXPECT_EQ(session().desk.page.PageTitle, "Caf\x82 \x8Erger");
}

}  // namespace
}  // namespace iconbook
