// Whatever book the reader accepts, a save writes in a form the reader reads back the same:
// every page's title, every icon with all its fields, and what a hand edit left in a page beside
// its icons. Checked over a generated corpus of hand-edited books, and on the cases that were
// once lost or written unreadable; a book in a wide encoding is refused, named as such.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "book/book_file.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

// What the book holds, as a reader sees it.
struct PageModel {
  std::string title;
  std::vector<std::string> icons;  // every field of each icon, joined
  std::vector<std::string> strays;
  bool operator==(const PageModel&) const = default;
};

std::vector<PageModel> ModelOf(const Book& book) {
  std::vector<PageModel> pages;
  for (const PagePlace& place : book.pages) {
    PageModel page{TitleOf(book, place), {}, {}};
    for (const IconBlockPlace& icon : place.icons) {
      const StoredIcon stored = ReadIconBlock(book, icon);
      std::string fields = stored.picture + "|" + std::to_string(stored.x) + "|" +
                           std::to_string(stored.y) + "|" + stored.program + "|" + stored.directory;
      for (const std::string& extra : stored.extra) fields += "|" + extra;
      page.icons.push_back(fields);
    }
    for (const std::size_t stray : place.strays) page.strays.emplace_back(book.items[stray].text);
    pages.push_back(page);
  }
  return pages;
}

void PrintTo(const PageModel& page, std::ostream* out) {
  *out << "{" << page.title << ":";
  for (const auto& icon : page.icons) *out << " [" << icon << "]";
  for (const auto& stray : page.strays) *out << " ~" << stray;
  *out << "}";
}

class BookRoundTripTest : public HeadlessTest {
 protected:
  // Saves every page in turn, each read back as the book was; false when the reader refuses
  // the book (or one of its pages) in the first place.
  bool SavesReadBackTheSame(const std::string& text) {
    WriteFile("book.dat", text);
    std::vector<PageModel> before;
    try {
      before = ModelOf(ReadBook());
    } catch (const FatalError&) {
      return false;
    }
    for (std::size_t page = 1; page <= before.size(); ++page) {
      NewSession();
      session().desk.page.CurrentPage = static_cast<std::int16_t>(page);
      LocatePage(session());
      LoadPageIcons(session());
      SavePage(session());
      std::vector<PageModel> after;
      const std::string report = ReportOf([&] { after = ModelOf(ReadBook()); });
      EXPECT_EQ(report, "(no failure)") << "saving page " << page << " of\n" << text;
      EXPECT_EQ(after, before) << "saving page " << page << " of\n" << text;
      if (after != before) return true;
    }
    return true;
  }
};

TEST_F(BookRoundTripTest, HandEditsOnceLostOrWrittenUnreadable) {
  const struct {
    const char* what;
    std::string book;
  } cases[] = {
      {"an icon without a picture", "P\r\n{\r\n[\r\n40\r\n40\r\ntrue\r\nC:\\\r\n]\r\n}\r\n"},
      {"an icon right after another's end",
       "P\r\n{\r\na\r\n[\r\n1\r\n2\r\n]\r\n[\r\n3\r\n4\r\n]\r\n}\r\n"},
      {"fields past the directory",
       "P\r\n{\r\na\r\n[\r\n1\r\n2\r\nprog\r\ndir\r\nmore\r\nand more\r\n]\r\n}\r\n"},
      {"stray items inside a page",
       "P\r\n{\r\nnote\r\na\r\n[\r\n1\r\n2\r\n]\r\nlast note\r\n}\r\n"},
      {"quoted items with blanks at their ends",
       "\" P \"\r\n{\r\n\" a \"\r\n[\r\n1\r\n2\r\n\" x\"\r\n\"\"\r\n]\r\n}\r\n"},
      {"items on one line", "P,{,a,[,1,2,\"b,c\",d,],}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(SavesReadBackTheSame(c.book)) << "refused";
  }
  // The icon without a picture keeps having none.
  SavesReadBackTheSame(cases[0].book);
  const Book book = ReadBook();
  EXPECT_EQ(ReadIconBlock(book, book.pages[0].icons[0]).picture, "");
  EXPECT_EQ(ReadIconBlock(book, book.pages[0].icons[0]).program, "true");
}

// Books made of the reader's whole alphabet: titles, marks, numbers in any form, quoted and bare
// items, blanks, commas and every kind of line end, in and out of place.
TEST_F(BookRoundTripTest, EveryBookTheReaderAcceptsSavesAsItReads) {
  std::mt19937 random(29);
  const std::vector<std::string> words = {
      "Tools",   " Games ", "\"q, r\"", "\" x \"", "\"\"",  "a\"b",   "edit.pic",
      "C:\\DOS", "10",      "-3",       " +7 ",    "007",   "[",      "]",
      "{",       "}",       "",         "sh -c x", "\"[\"", "\"a,\"", "\t t"};
  const std::vector<std::string> ends = {"\r\n", "\n", "\r", ","};
  const auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  const auto chance = [&random](int percent) {
    return std::uniform_int_distribution<int>(1, 100)(random) <= percent;
  };
  int accepted = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::string book;
    const auto item = [&](const std::string& text) { book += text + pick(ends); };
    const int pages = std::uniform_int_distribution<int>(1, 3)(random);
    for (int p = 0; p < pages; ++p) {
      if (chance(20)) item(pick(words));
      item(chance(90) ? "Page " + std::to_string(p) : pick(words));
      item("{");
      for (int k = std::uniform_int_distribution<int>(0, 4)(random); k > 0; --k) {
        if (chance(30)) {
          item(pick(words));  // a stray item, or the next icon's picture
          continue;
        }
        if (chance(80)) item(chance(70) ? "pic" + std::to_string(k) + ".pic" : pick(words));
        item("[");
        item(chance(85) ? std::to_string(k * 10) : pick(words));
        item(chance(85) ? " " + std::to_string(-k) + " " : pick(words));
        for (int f = std::uniform_int_distribution<int>(0, 4)(random); f > 0; --f) {
          std::string field = pick(words);
          if (field == "]") field = "x";
          if (f <= 2 || (field != "[" && field != "{" && field != "}")) item(field);
        }
        item("]");
      }
      item("}");
    }
    SCOPED_TRACE(book);
    accepted += SavesReadBackTheSame(book) ? 1 : 0;
    if (HasFailure()) break;
  }
  EXPECT_GT(accepted, 100) << "the corpus holds too few books the reader accepts";
}

TEST_F(BookRoundTripTest, ABookInAWideEncodingIsRefusedNamingIt) {
  const std::string ascii = "Kavel\r\n{\r\n}\r\n";
  std::string le, be;
  for (const char c : ascii) {
    le += std::string{c, '\0'};
    be += std::string{'\0', c};
  }
  const struct {
    std::string bytes;
    const char* encoding;
  } cases[] = {
      {"\xFF\xFE" + le, "UTF-16 (little-endian)"},
      {"\xFE\xFF" + be, "UTF-16 (big-endian)"},
      {le, "UTF-16 (little-endian)"},
      {std::string("\xFF\xFE\0\0", 4) + "K" + std::string(3, '\0'), "UTF-32 (little-endian)"},
  };
  for (const auto& c : cases) {
    WriteFile("book.dat", c.bytes);
    EXPECT_EQ(ReportOf([&] { LocatePage(session()); }),
              std::string("book.dat is ") + c.encoding +
                  " text, which the launcher does not read: save it as UTF-8 or ASCII");
    EXPECT_EQ(ReadFile("book.dat"), c.bytes) << "nothing is added to it";
  }
  WriteFile("book.dat", "\xEF\xBB\xBF" + ascii);
  const Book book = ReadBook();
  EXPECT_EQ(TitleOf(book, book.pages[0]), "Kavel");
}

// A book past the largest read is refused before it is read, naming the file and the limit.
TEST_F(BookRoundTripTest, ABookPastTheLargestReadIsRefusedUnread) {
  WriteFile("book.dat", "Kavel\r\n{\r\n}\r\n");
  std::filesystem::resize_file("book.dat", 2ull * 1024 * 1024 * 1024);
  EXPECT_EQ(ReportOf([&] { LocatePage(session()); }),
            "book.dat is 2147483648 bytes; at most 67108864 are read");
  EXPECT_EQ(std::filesystem::file_size("book.dat"), 2ull * 1024 * 1024 * 1024);
}

}  // namespace
}  // namespace iconbook
