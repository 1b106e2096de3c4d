// Importing the desktop's applications: which entries become icons and on which pages, their
// program lines, the pictures made from their icons, and the question the menu command asks.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "app/session.h"
#include "base/text.h"
#include "commands/import_applications.h"
#include "host/desktop_entries.h"
#include "host/file_calls.h"
#include "pictures/picture_convert.h"
#include "pictures/png_file.h"
#include "runner/program_line.h"
#include "tests/book_commands_fixture.h"
#include "tests/desktop_fixture.h"
#include "video/image_layout.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// At skips the first seven bytes and hands ImageAttribute a pointer to the size words, so x and y
// count from the picture's top left corner. It does no range check of its own: bytes must already
// hold a whole picture.
struct Picture {
  int width = 0, height = 0;
  std::string bytes;
  int At(int x, int y) const {
    return ImageAttribute(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 7, x, y);
  }
};
// Width and height are 16-bit values, low byte first, at offsets 7 and 9: bytes 48 and 0 give 48,
// bytes 44 and 1 give 44 + 256 = 300. The file must be at least eleven bytes long, as nothing here
// checks its length. The unsigned char pointer keeps bytes above 127 from turning negative.
Picture ReadPicture(const fs::path& path) {
  Picture p;
  p.bytes = ReadFile(path);
  const auto* b = reinterpret_cast<const unsigned char*>(p.bytes.data());
  p.width = b[7] | b[8] << 8;
  p.height = b[9] | b[10] << 8;
  return p;
}

// Spells one icon as an import writes it, with a blank on both sides of each coordinate. The tests
// search the book for the whole text, so a wrong position, program or directory each makes the
// search fail.
std::string Block(const std::string& picture, int x, int y, const std::string& program,
                  const std::string& directory) {
  return picture + "\r\n[\r\n " + std::to_string(x) + " \r\n " + std::to_string(y) + " \r\n" +
         program + "\r\n" + directory + "\r\n]\r\n";
}

// A field code goes together with the blank before it, so "viewer --name %c %i %k %u" ends at
// "--name". A doubled percent sign becomes a single one, also inside quotes, and a line of nothing
// but a field code comes out empty.
TEST(ImportText, ProgramLinesLoseFieldCodesAndGainATerminal) {
  const struct {
    const char* exec;
    bool terminal;
    const char* line;
  } rows[] = {
      {"editor %F", false, "editor"},
      {"viewer --name %c %i %k %u", false, "viewer --name"},
      {"calc 100%% %U", false, "calc 100%"},
      {"sh -c \"echo %%d\" %f", false, "sh -c \"echo %d\""},
      {"top", true, "x-terminal-emulator -e top"},
      {"%F", false, ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ProgramLineFromExec(row.exec, row.terminal), row.line) << row.exec;
  // The first category with a title of its own decides: GTK has none and is passed over, then
  // Utility wins because it stands before Development. With none that has a title, or an empty
  // list, the title is Other.
  EXPECT_EQ(CategoryTitle({"GTK", "Utility", "Development"}), "Accessories");
  EXPECT_EQ(CategoryTitle({"AudioVideo", "Audio"}), "Sound and Video");
  EXPECT_EQ(CategoryTitle({"Network"}), "Internet");
  EXPECT_EQ(CategoryTitle({"X-Custom"}), "Other");
  EXPECT_EQ(CategoryTitle({}), "Other");
}

// An Exec is a program and its arguments under the desktop entry rules, never a shell line: what
// they call invalid is left out, and the program line runs exactly that list.
TEST(ImportText, ExecLinesAreArgumentListsAndInvalidOnesAreLeftOut) {
  // In each row exactly one of line and problem is empty: a kept Exec has no problem text, and one
  // left out has no line.
  const struct {
    const char* exec;
    const char* line;     // "" when left out
    const char* problem;  // "" when kept
  } rows[] = {
      {"prog \"a;b\" c", "prog \"a;b\" c", ""},
      {"sh -c \"echo x | cat > out\"", "sh -c \"echo x | cat > out\"", ""},
      {"prog \"\" --k=v", "prog \"\" --k=v", ""},
      {"\"my prog\" %u", "\"my prog\"", ""},
      {"prog; touch PWNED", "", "\";\" must be quoted"},
      {"prog | touch PWNED", "", "\"|\" must be quoted"},
      {"prog && touch PWNED", "", "\"&\" must be quoted"},
      {"prog $(touch PWNED)", "", "\"$\" must be quoted"},
      {"prog `touch PWNED`", "", "\"`\" must be quoted"},
      {"prog > PWNED", "", "\">\" must be quoted"},
      {"prog \"$(touch PWNED)\"", "", "\"$\" inside quotes is not escaped"},
      {"prog \"\\$(touch PWNED)\"", "",
       "its argument $(touch PWNED) cannot be kept in a program line"},
      {"prog \"open", "", "a quote is not closed"},
      {"prog %z", "", "\"%z\" is not a field code"},
      {"A=1 prog", "", "the program's name holds \"=\""},
  };
  for (const auto& row : rows) {
    const ExecLine exec = ProgramLineOfExec(row.exec, false);
    EXPECT_EQ(exec.line, row.line) << row.exec;
    EXPECT_EQ(exec.problem, row.problem) << row.exec;
  }
  // The kept line, whether the cycle finds its program or hands it to a shell, runs the list.
  ScratchDirectory dir;
  // The absolute path lets the plan run the program without a shell. The arguments are compared
  // without the program itself and without their quotes, so "a;b" has to arrive as one argument.
  const ProgramPlan plan =
      PlanProgramLine(ProgramLineOfExec("/usr/bin/touch \"a;b\" c", false).line);
  EXPECT_EQ(plan.way, ProgramWay::Native);
  EXPECT_EQ(plan.arguments, (std::vector<std::string>{"a;b", "c"}));
  // Here the line really goes through a shell. If the quotes were lost on the way, the semicolon
  // would start a second command and create PWNED; kept, both odd texts are just names of files
  // that touch creates. The "--" ends the shell's options before the command text.
  const std::string shell = ProgramLineOfExec("touch \"x;touch PWNED\" \"y|z\"", false).line;
  ASSERT_EQ(RunProgram(dir.path(), {"/bin/sh", "-c", "--", shell}).status, 0);
  EXPECT_TRUE(fs::exists(dir.path() / "x;touch PWNED"));
  EXPECT_TRUE(fs::exists(dir.path() / "y|z"));
  EXPECT_FALSE(fs::exists(dir.path() / "PWNED"));
}

// Outside pictures that claim more than any icon needs are refused before they are decoded.
TEST(ImportText, PicturesPastTheLimitsAreRefusedBeforeDecoding) {
  ScratchDirectory dir;
  // The length is passed because the data holds zero bytes; without it the string would end at the
  // first of them and the picture header would be cut off.
  WriteFile(
      "huge.png",
      std::string(
          "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x01\x86\xA0\x00\x01"
          "\x86\xA0\x08\x06\x00\x00\x00\xA8\x52\x0B\xC8\x00\x00\x00\x08\x49\x44\x41\x54\x78\x9C\x03"
          "\x00\x00\x00\x00\x01\x48\x06\x89\xD2",
          53));
  RgbaImage image;
  EXPECT_EQ(ReadPictureToFit("huge.png", false, 48, image),
            "the picture is 100000 x 100000 pixels; at most 4096 a side are read");
  // Entity b stands for ten times a, and a for ten letters, so the text would grow to a mere 100
  // characters. The refusal is therefore for declaring entities at all, not for how large they
  // become.
  WriteFile("laughs.svg",
            "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
            "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><svg xmlns='http://www.w3.org/2000/svg' "
            "width='16' height='16'><text>&b;</text></svg>");
  EXPECT_EQ(ReadPictureToFit("laughs.svg", true, 48, image),
            "'laughs.svg' declares XML entities, which are not read");
  WriteFile("large.png", "");
  // Nine times 1024 * 1024 is 9437184 bytes, above the limit of 8388608. The file holds only zeros
  // and is no picture, so the message about its size shows that the size is looked at before the
  // content.
  fs::resize_file("large.png", 9 * 1024 * 1024);
  EXPECT_EQ(ReadPictureToFit("large.png", false, 48, image),
            "the file is larger than 8388608 bytes");
}

// Runs the built import program on a desk of its own, beside a made-up desktop under the same
// root. The book starts with one page that already holds an icon for held-already, so a test can
// tell old content from new and see that a program already in the book is not added again.
class ImportToolTest : public ::testing::Test {
 protected:
  ImportToolTest() : desktop_(root_.path()) {
    fs::create_directories(desk_);
    CopyDeskFiles(desk_, {"okay.pic"});
    WriteFile(desk_ / "book.dat", kBook);
  }
  ProgramResult Import() { return RunProgram(desk_, {ICONBOOK_IMPORT_BINARY, desk_.string()}); }
  // The titles of the pages after the first, in book order.
  std::vector<std::string> NewTitles() const {
    std::vector<std::string> titles;
    // Cuts off the page the book started with. This needs the old text to be unchanged at the
    // front of the book, and substr throws if the book has become shorter than it.
    std::string text = ReadFile(desk_ / "book.dat").substr(kBook.size());
    std::string previous;
    // Walks the lines, remembering the one before: a title is the line just above an opening
    // brace, so "Games" followed by "{" yields Games. Each line must end in a carriage return and
    // line feed, because the next start is reckoned from the end that was found.
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      const std::string line = text.substr(at, end - at);
      if (line == "{") titles.push_back(previous);
      previous = line;
      at = end + 2;
    }
    return titles;
  }

  // As a rewrite leaves a book: the copied coordinates without blanks.
  static inline const std::string kBook =
      "Kavel\r\n{\r\nokay.pic\r\n[\r\n40\r\n40\r\nheld-already\r\nC:\\tmp\r\n]\r\n}\r\n";
  // Must stay declared before desktop_ and desk_: members are built in this order, and both of
  // those take their paths from root_.
  ScratchDirectory root_;
  FixtureDesktop desktop_;
  fs::path desk_ = root_.path() / "desk";
};

// The 53 added are zed, abacus, top, mystery and 49 games. A page takes 48 icons, so the last game
// gets a second Games page, which makes six pages with Development, System, Accessories and Other.
TEST_F(ImportToolTest, EntriesBecomeIconsOnCategoryPagesAndASecondImportAddsNothing) {
  desktop_.Entry("sys1", "zed.desktop",
                 "Name=Zed\nExec=zed --new %F\nIcon=zed\nCategories=Development;Utility;");
  // The same id as the entry in sys1, which comes first and wins; zed-old must not reach the book.
  desktop_.Entry("sys2", "zed.desktop", "Name=Shadowed Zed\nExec=zed-old\nCategories=Development;");
  desktop_.Entry("sys1", "abacus.desktop",
                 "Name=Abacus\nExec=abacus 100%% %U\nIcon=abacus\nCategories=Utility;");
  desktop_.Entry("sys1", "kde/top.desktop",
                 "Name=Top\nExec=top\nTerminal=true\nIcon=no-such-icon\nCategories=System;");
  desktop_.Entry("sys2", "mystery.desktop", "Name=Mystery\nExec=mystery %u\nPath=/srv/games");
  // Its program is already on the book's first page, so it is not among the 53.
  desktop_.Entry("sys1", "held.desktop", "Name=Held\nExec=held-already\nCategories=Utility;");
  // Entries that do not show as applications, and one hidden by the user's own copy.
  desktop_.Entry("sys1", "nodisplay.desktop", "Name=N\nExec=n1\nNoDisplay=true");
  desktop_.Entry("sys1", "hidden.desktop", "Name=H\nExec=n2\nHidden=true");
  desktop_.Entry("sys1", "tryexec.desktop", "Name=T\nExec=n3\nTryExec=/no/such/program");
  desktop_.Entry("sys1", "link.desktop", "Name=L\nExec=n4\nType=Link");
  desktop_.Entry("sys1", "iconbook.desktop", "Name=iconbook\nExec=/usr/bin/iconbook %f");
  // The hidden copy in data-home still claims the id, so it also keeps out the visible entry of
  // the same id in sys1: neither n5 nor n6 may appear.
  desktop_.Entry("data-home", "mine.desktop", "Name=M\nExec=n5\nHidden=true");
  desktop_.Entry("sys1", "mine.desktop", "Name=M\nExec=n6");
  // Two digits make the order by name the same as the order by number, so game49 is surely the one
  // left for the second page.
  for (int i = 1; i <= 49; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "game%02d", i);
    desktop_.Entry("sys2", std::string(name) + ".desktop",
                   std::string("Name=") + name + "\nExec=" + name + "\nCategories=Game;");
  }
  // The small icon is black and the large one red, so the colour read back from the finished
  // picture tells which of the two was used.
  desktop_.PngIcon("zed", 16, {0, 0, 0});
  desktop_.PngIcon("zed", 64, {170, 0, 0});  // the nearest size above 48 wins over 16
  desktop_.SvgIcon("abacus", "#0000aa");
  // Takes the name the import would choose first, so the new picture has to become zed-2.pic and
  // this file must keep its content.
  WriteFile(desk_ / "zed.pic", "the user's own file");

  const ProgramResult first = Import();
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("Added 53 applications on 6 new pages."), std::string::npos)
      << first.output;
  const std::string book = ReadFile(desk_ / "book.dat");
  // An assertion that stops the test, because NewTitles below cuts the book at this length and
  // would read nonsense if the old text had moved.
  ASSERT_EQ(book.substr(0, kBook.size()), kBook);
  EXPECT_EQ(NewTitles(), (std::vector<std::string>{"Development", "Games", "Games 2", "System",
                                                   "Accessories", "Other"}));
  // An entry without a Path starts in the user's home directory. The book writes directories with
  // a drive and backslashes, as /srv/games becomes C:\srv\games further down.
  const std::string home = "C:" + (root_.path() / "home").string();
  std::string dos_home = home;
  std::replace(dos_home.begin(), dos_home.end(), '/', '\\');
  // The brace straight after the block shows that this icon is alone on its page. Its position
  // centres the picture in the first cell: 16 + 48 / 2 = 40 across and 28 + 48 / 2 = 52 down. The
  // 32 pixel pictures below stand at 24, 36, which gives the same centre.
  EXPECT_NE(
      book.find("Development\r\n{\r\n" + Block("zed-2.pic", 16, 28, "zed --new", dos_home) + "}"),
      std::string::npos)
      << book;
  // The directory in the entry's path becomes part of its id, so kde/top.desktop gives a picture
  // named kde-top.pic.
  EXPECT_NE(book.find(Block("kde-top.pic", 24, 36, "x-terminal-emulator -e top", dos_home)),
            std::string::npos);
  EXPECT_NE(book.find(Block("abacus.pic", 16, 28, "abacus 100%", dos_home)), std::string::npos);
  EXPECT_NE(book.find(Block("mystery.pic", 24, 36, "mystery", "C:\\srv\\games")),
            std::string::npos);
  EXPECT_NE(book.find("Games 2\r\n{\r\n" + Block("game49.pic", 24, 36, "game49", dos_home) + "}"),
            std::string::npos);
  // Each text is looked for as a whole line, so a short one such as n1 cannot match by chance
  // inside a path or a longer name.
  for (const char* gone :
       {"zed-old", "n1", "n2", "n3", "n4", "n5", "n6", "not-this", "Held", "/usr/bin/iconbook"})
    EXPECT_EQ(book.find(std::string("\r\n") + gone + "\r\n"), std::string::npos) << gone;
  EXPECT_EQ(ReadFile(desk_ / "zed.pic"), "the user's own file");

  // Pictures: scaled to 48, the desk's red with the transparent corner white; an SVG drawn at
  // 48 in the desk's blue; our own 32 x 32 picture for an icon that cannot be found.
  const Picture zed = ReadPicture(desk_ / "zed-2.pic");
  EXPECT_EQ(std::pair(zed.width, zed.height), std::pair(48, 48));
  EXPECT_EQ(zed.At(24, 24), 4);
  EXPECT_EQ(zed.At(47, 47), 4);
  const Picture abacus = ReadPicture(desk_ / "abacus.pic");
  EXPECT_EQ(std::pair(abacus.width, abacus.height), std::pair(48, 48));
  EXPECT_EQ(abacus.At(10, 30), 1);
  const Picture top = ReadPicture(desk_ / "kde-top.pic");
  EXPECT_EQ(std::pair(top.width, top.height), std::pair(32, 32));

  // The scratch file junk aside, a second import writes no file.
  auto pictures = [this] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(desk_)) names.insert(e.path().filename());
    names.erase("junk");
    return names;
  };
  // Names are compared besides the book's text, because a picture written again under a new number
  // would leave book.dat untouched and go unnoticed.
  const std::set<std::string> files_before = pictures();
  const ProgramResult second = Import();
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(second.output.find("No new applications"), std::string::npos) << second.output;
  EXPECT_EQ(ReadFile(desk_ / "book.dat"), book);
  EXPECT_EQ(pictures(), files_before);
}

// One entry that cannot be read or used is left out and named; the rest are added. An id too
// long for a picture's name gets a shorter one.
TEST_F(ImportToolTest, EntriesThatCannotBeUsedAreSkippedAndListed) {
  desktop_.Entry("sys1", "good.desktop", "Name=Good\nExec=good");
  desktop_.Entry("sys1", "bad.desktop", "Name=Bad\nExec=bad; touch PWNED");
  std::string nested;
  // Ten parts of 11 characters and twenty of 12 make a path of 350, more than the 255 bytes that
  // usual Linux file systems allow in one file name, so the id cannot serve as a picture's name as
  // it stands.
  for (int i = 0; i < 30; ++i) nested += "directory" + std::to_string(i) + "/";
  desktop_.Entry("sys1", nested + "deep.desktop", "Name=Deep\nExec=deep");
  desktop_.Entry("sys1", "big.desktop", "Name=Big\nExec=big");
  // The entry stays well formed at its start and only grows to 2097152 bytes, so nothing but its
  // size can be the reason for skipping it.
  fs::resize_file(root_.path() / "sys1/applications/big.desktop", 2 * 1024 * 1024);
  const ProgramResult result = Import();
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Skipped 2 entries: big.desktop (larger than 1048576 bytes), "
                               "bad.desktop (its Exec is not valid: \";\" must be quoted)."),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("Added 2 applications"), std::string::npos) << result.output;
  const std::string book = ReadFile(desk_ / "book.dat");
  EXPECT_NE(book.find("\r\ndeep\r\n"), std::string::npos);
  EXPECT_EQ(book.find("PWNED"), std::string::npos);
}

// What is printed comes from other people's files: a name cannot drive the terminal.
TEST_F(ImportToolTest, NamesArePrintedWithTheirControlCharactersSpelledOut) {
  // The literal is split after \x9B because a hex escape takes in each hex digit that follows, and
  // the 2 would become part of it. The bytes C2 9B are a control character in UTF-8, which a check
  // for single bytes below 32 would let through.
  desktop_.Entry("sys1", "evil.desktop",
                 "Name=Evil\x1B]0;owned\x07\xC2\x9B"
                 "2J\nExec=evil\nCategories=Utility;");
  // The bare semicolon makes this Exec invalid, so the entry's file name is printed in the list of
  // skipped ones. That is a second way for foreign text to reach the terminal, besides the names
  // of added applications.
  desktop_.Entry("sys1", "bad\x1B[2J.desktop", "Name=Bad\nExec=bad;");
  const ProgramResult result = Import();
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.output.find('\x1B'), std::string::npos) << Printable(result.output);
  EXPECT_EQ(result.output.find("\xC2\x9B"), std::string::npos) << Printable(result.output);
  for (const char* shown : {"Evil\\x1B]0;owned\\x07\\xC2\\x9B"
                            "2J (evil)",
                            "Skipped 1 entry: bad\\x1B[2J.desktop ("})
    EXPECT_NE(result.output.find(shown), std::string::npos) << Printable(result.output);
}

// An import killed before its pages reach the book leaves its pictures only until the next
// start, of the launcher or of iconbook-import, takes them back; a picture it did not write
// stays.
TEST_F(ImportToolTest, AnImportCutShortIsTakenBackAtTheNextStart) {
  desktop_.Entry("sys1", "alpha.desktop", "Name=Alpha\nExec=alpha");
  desktop_.Entry("sys1", "beta.desktop", "Name=Beta\nExec=beta");
  CopyDeskFiles(desk_, {"flipl.pic", "flipr.pic", "up.pic", "down.pic", "pgup.pic", "pgdown.pic",
                        "cancel.pic", "yes.pic", "no.pic", "jot.mnu"});
  // Larger than the file size allowed below, which the pictures are not: the import is ended
  // (SIGXFSZ) as it writes the new book, its pictures made and book.dat as it was.
  std::string book = kBook;
  // Empty pages pad the book to at least 16384 bytes, twice the limit of 8192 set below, so the
  // new book cannot be written in full.
  for (int page = 2; book.size() < 16384; ++page)
    book += "Page " + std::to_string(page) + "\r\n{\r\n}\r\n";
  WriteFile(desk_ / "book.dat", book);
  WriteFile(desk_ / "mine.pic", "the user's own picture");
  const auto cut_short = [&] {
    // A signal ignored by the parent stays ignored in the programs it starts. Were that so for
    // XFSZ, the write would return an error instead of ending the import, and the import could
    // still tidy up after itself; env restores the default action first.
    const ProgramResult cut =
        RunProgram(desk_, {"env", "--default-signal=XFSZ", "prlimit", "--fsize=8192",
                           ICONBOOK_IMPORT_BINARY, desk_.string()});
    EXPECT_NE(cut.status, 0) << cut.output;
    EXPECT_TRUE(fs::exists(desk_ / "alpha.pic"));
    EXPECT_TRUE(fs::exists(desk_ / "beta.pic"));
    EXPECT_EQ(ReadFile(desk_ / "book.dat"), book);
  };
  cut_short();
  // The first of the two ways back: starting and closing the launcher must remove the pictures.
  // The same cut is made again below, and there the next import has to do it.
  const ProgramResult started = RunScript(desk_, "wait 0.1\nclose\nwait 0.1\n");
  EXPECT_EQ(started.status, 0) << started.output;
  for (const char* gone : {"alpha.pic", "beta.pic", "import.~~"})
    EXPECT_FALSE(fs::exists(desk_ / gone)) << gone;
  EXPECT_EQ(ReadFile(desk_ / "mine.pic"), "the user's own picture");

  cut_short();
  const ProgramResult imported = Import();
  ASSERT_EQ(imported.status, 0) << imported.output;
  // The names the pictures had are free again, and taken by the import that completes.
  EXPECT_NE(imported.output.find("Alpha (alpha) as alpha.pic"), std::string::npos)
      << imported.output;
  // A numbered name would mean that alpha.pic was still in the way when the new import chose its
  // names.
  EXPECT_FALSE(fs::exists(desk_ / "alpha-2.pic"));
  EXPECT_FALSE(fs::exists(desk_ / "import.~~"));
  EXPECT_NE(ReadFile(desk_ / "book.dat").find("\r\nalpha.pic\r\n"), std::string::npos);
}

// A disk that fails while the entries are read adds nothing, and says why.
TEST_F(ImportToolTest, AReadErrorAmongTheEntriesAddsNothing) {
  desktop_.Entry("sys1", "a.desktop", "Name=Alpha\nExec=alpha");
  desktop_.Entry("sys1", "b.desktop", "Name=Beta\nExec=beta");
  desktop_.Entry("sys1", "c.desktop", "Name=Gamma\nExec=gamma");
  // PlanImport is called in this process, where the fault can be set, and is given no directory,
  // so the desk has to be the current one.
  fs::current_path(desk_);
  // The entry that fails stands between two good ones, so an import that merely skipped it would
  // still count icons.
  SetFileCallFault(FileCallFault{FileCall::Read, 1, EIO, "b.desktop"});
  const ImportPlan plan = PlanImport();
  // Cleared before the checks, so that the fault cannot strike file calls made later in this test
  // program.
  SetFileCallFault(std::nullopt);
  EXPECT_EQ(plan.icon_count, 0);
  EXPECT_NE(plan.error.find("b.desktop: input/output error"), std::string::npos) << plan.error;
}

// The source is one even grey, so more than one colour among the 64 pixels from 8 to 15 each way
// can come only from dithering. The block lies inside the picture, away from its transparent
// corner.
TEST_F(ImportToolTest, ShadesAreDitheredAndDeskColoursStayFlat) {
  desktop_.Entry("sys1", "grey.desktop", "Name=Grey\nExec=grey\nIcon=grey");
  desktop_.PngIcon("grey", 48, {128, 128, 128});  // between the desk's greys
  ASSERT_EQ(Import().status, 0);
  const Picture grey = ReadPicture(desk_ / "grey.pic");
  std::set<int> seen;
  for (int y = 8; y < 16; ++y)
    for (int x = 8; x < 16; ++x) seen.insert(grey.At(x, y));
  EXPECT_GE(seen.size(), 2u) << "a shade between two desk colours is dithered";
  EXPECT_EQ(grey.At(0, 0), 0) << "transparent shows the white desk";
}

TEST_F(ImportToolTest, ADeskInUseOrAReadOnlyBookIsLeftAlone) {
  desktop_.Entry("sys1", "a.desktop", "Name=Alpha\nExec=alpha");
  {
    // The lock belongs to this open descriptor, so the import, a separate process that opens the
    // desk itself, finds it taken. Closing the descriptor releases the lock; the second import
    // must get past this point to reach the read-only book.
    const int fd = ::open(desk_.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const ProgramResult result = Import();
    ::close(fd);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("is in use by another iconbook"), std::string::npos)
        << result.output;
  }
  fs::permissions(desk_ / "book.dat", fs::perms::owner_read | fs::perms::group_read);
  const ProgramResult result = Import();
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("book.dat is read-only: nothing was added"), std::string::npos)
      << result.output;
  EXPECT_EQ(ReadFile(desk_ / "book.dat"), kBook);
  EXPECT_FALSE(fs::exists(desk_ / "a.pic"));
}

// Drives the menu command inside the launcher. The desktop's files live in a directory below the
// desk, and its two applications have different categories, so each needs a new page.
class ImportCommandTest : public BookCommandsTest {
 protected:
  ImportCommandTest() : desktop_(scratch_.path() / "desktop") {
    desktop_.Entry("sys1", "a.desktop", "Name=Alpha\nExec=alpha\nCategories=Game;");
    desktop_.Entry("sys1", "b.desktop", "Name=Beta\nExec=beta\nCategories=Office;");
  }
  FixtureDesktop desktop_;
};

TEST_F(ImportCommandTest, AsksFirstAndNoLeavesTheBookAsItWas) {
  MakeDesk(EmptyPages(2), 1);
  Start();
  const std::string ask = "choose File | Import Applications...\nwait 0.1\nshot ask.png\n";
  // The box is as wide as its question; its two buttons stand at its quarters.
  Drive(ask + "click 382 256\n" + kSettle);

  EXPECT_NE(DialogText("ask.png").find("Add 2 applications on 2 new pages?"), std::string::npos)
      << DialogText("ask.png");
  // Answering No must leave nothing behind: the same book text, no picture, and the same page on
  // show.
  EXPECT_EQ(BookText(), EmptyPages(2));
  EXPECT_FALSE(fs::exists(scratch_.path() / "a.pic"));
  EXPECT_EQ(session().desk.page.CurrentPage, 1);

  // Yes is clicked at 259, where No was at 382. They are 123 apart, half the box's width when they
  // stand at its quarters, so the box is about 246 wide and centred near 320. Changing the wording
  // of the question moves both.
  Drive(ask + "click 259 256\n" + kSettle);
  EXPECT_EQ(session().desk.page.PageCount, 4);
  // The launcher turns to the first new page: two old pages and two new ones make four, and the
  // third is Games. Icons on a page are counted from 1.
  EXPECT_EQ(session().desk.page.CurrentPage, 3);
  EXPECT_EQ(session().desk.page.PageTitle, "Games");
  ASSERT_EQ(session().desk.page.IconCount, 1);
  EXPECT_EQ(session().desk.page.IconProgram[1], "alpha");
  EXPECT_EQ(BookText().substr(0, EmptyPages(2).size()), EmptyPages(2));
}

// The disk fills while the pictures are written: the import takes back what it wrote, says why,
// and the launcher goes on.
TEST_F(ImportCommandTest, AnImportThatFailsHalfWayTakesBackItsPicturesAndSaysWhy) {
  MakeDesk(EmptyPages(2), 1);
  Start();
  // The fault is aimed at the temporary names pictures are written under and strikes the second
  // such write, so the import has already begun to put files on the desk and has something to take
  // back.
  SetFileCallFault(FileCallFault{FileCall::Write, 2, ENOSPC, ".pic.new-"});
  const std::string report = ReportOf([&] {
    Drive("choose File | Import Applications...\nwait 0.1\nclick 259 256\n" + std::string(kSettle) +
          "shot told.png\n" + kClickOkay + kSettle);
  });
  SetFileCallFault(std::nullopt);
  EXPECT_EQ(report, "(no failure)");
  std::string told;
  // The message may run over several lines of the box, so the rows are joined before the search.
  for (int row = 13; row <= 16; ++row)
    told += ShownRow(ReadShot(scratch_.path() / "told.png"), row);
  EXPECT_NE(told.find("No space left on device"), std::string::npos) << told;
  EXPECT_EQ(BookText(), EmptyPages(2));
  EXPECT_FALSE(fs::exists(scratch_.path() / "a.pic"));
  EXPECT_FALSE(fs::exists(scratch_.path() / "b.pic"));
}

// The only click is on the message's button, and no question is answered. The page count and the
// missing picture show that the command stopped there.
TEST_F(ImportCommandTest, AReadOnlyBookIsToldBeforeAnythingIsAsked) {
  MakeDesk(EmptyPages(2), 1);
  fs::permissions(scratch_.path() / "book.dat", fs::perms::owner_read);
  Start();
  Drive("choose File | Import Applications...\nwait 0.1\nshot told.png\n" +
        std::string(kClickOkay) + kSettle);
  EXPECT_NE(DialogText("told.png").find("book.dat is read-only, so no applications can be added."),
            std::string::npos)
      << DialogText("told.png");
  EXPECT_EQ(BookText(), EmptyPages(2));
  EXPECT_FALSE(fs::exists(scratch_.path() / "a.pic"));
  EXPECT_EQ(session().desk.page.PageCount, 2);
}

// The name in the user's language, as the desktop-entry rules match it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set; lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang.
TEST(ImportText, NamesAreReadInTheUsersLanguage) {
  // The French name stands in another group of the entry, so it must not be taken for the
  // application's own; the fr_FR row therefore expects Music. The literals are split before an "a"
  // because a hex escape would swallow it.
  const std::string entry =
      "[Desktop Entry]\nType=Application\nExec=music\nName=Music\nName[es]=M\xC3\xBAsica\n"
      "Name[es_ES]=M\xC3\xBAsica de Espa\xC3\xB1"
      "a\nName[ca@valencia]=M\xC3\xBAsica valenciana\n"
      "Name[de]=Musik\nName[ja]=\xE9\x9F\xB3\xE6\xA5\xBD\n[Desktop Action Play]\nName[fr]=Jouer\n";
  // For ca_ES.UTF-8@valencia the encoding is dropped, ca_ES@valencia and ca_ES are not in the
  // entry, and ca@valencia matches. An empty variable counts as not set, while POSIX in LC_ALL is
  // set and so hides the Spanish LANG.
  const struct {
    const char *lc_all, *lc_messages, *lang;
    const char* name;
  } rows[] = {
      {"", "", "es_ES.UTF-8",
       "M\xC3\xBAsica de Espa\xC3\xB1"
       "a"},
      {"", "", "es_MX.UTF-8", "M\xC3\xBAsica"},
      {"", "", "es", "M\xC3\xBAsica"},
      {"", "", "ca_ES.UTF-8@valencia", "M\xC3\xBAsica valenciana"},
      {"", "de_AT.UTF-8", "es_ES.UTF-8", "Musik"},
      {"ja_JP.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", "\xE9\x9F\xB3\xE6\xA5\xBD"},
      {"", "", "fr_FR.UTF-8", "Music"},
      {"", "", "C.UTF-8", "Music"},
      {"POSIX", "", "es_ES.UTF-8", "Music"},
      {"", "", "", "Music"},
  };
  for (const auto& row : rows) {
    // All three are set on each pass, so the language of whoever runs the tests cannot change a
    // result, and each goes back when the pass ends.
    const ScopedVariable lc_all("LC_ALL", row.lc_all);
    const ScopedVariable lc_messages("LC_MESSAGES", row.lc_messages);
    const ScopedVariable lang("LANG", row.lang);
    DesktopApplication application;
    ASSERT_TRUE(ParseDesktopEntry(entry, application));
    EXPECT_EQ(application.name, row.name)
        << row.lc_all << " " << row.lc_messages << " " << row.lang;
  }
}

// Under LANG=es_ES.UTF-8: the Spanish names, and the category pages titled as the desktop's own
// menus translate them; a translation the book cannot hold as a title, or none, keeps ours.
TEST_F(ImportToolTest, ASpanishDesktopGivesSpanishNamesAndPageTitles) {
  const ScopedVariable lc_all("LC_ALL", "");
  const ScopedVariable lc_messages("LC_MESSAGES", "");
  const ScopedVariable lang("LANG", "es_ES.UTF-8");
  desktop_.Entry("sys1", "zed.desktop",
                 "Name=Zed Editor\nName[es]=Editor Zed\nExec=zed\nCategories=Development;");
  // The accented capital begins with byte C3, which would sort after the E of Editor Zed. The
  // expected output has this name directly below the page title, so the order cannot be that of
  // the raw bytes.
  desktop_.Entry("sys1", "abc.desktop",
                 "Name=Abacus\nName[es]=\xC3\x81"
                 "baco\nExec=abacus\n"
                 "Categories=Development;");
  desktop_.Entry("sys1", "calc.desktop", "Name=Calculator\nExec=calc\nCategories=Utility;");
  desktop_.Entry("sys1", "chess.desktop",
                 "Name=Chess\nName[es]=Ajedrez\nExec=chess\n"
                 "Categories=Game;");
  const auto directory = [this](const std::string& dir, const std::string& file,
                                const std::string& keys) {
    fs::create_directories(root_.path() / dir / "desktop-directories");
    WriteFile(root_.path() / dir / "desktop-directories" / file,
              "[Desktop Entry]\nType=Directory\n" + keys);
  };
  // Also a Development title, but under another name and in sys2; the page must take its title
  // from Development.directory in sys1 instead.
  directory("sys2", "lxde-development.directory", "Name=Programming\nName[es]=Desarrollo\n");
  directory("sys1", "Development.directory",
            "Name=Programming\nName[de]=Entwicklung\nName[es]=Programaci\xC3\xB3n\n");
  // The accented title for Development is accepted, so accents are not what rules this one out.
  // The page keeps the title Games.
  directory("sys1", "Game.directory", "Name=Games\nName[es]=Juegos, y m\xC3\xA1s\n");
  // Has a German title but no Spanish one, so the page stays Accessories.
  directory("sys1", "Utility.directory", "Name=Accessories\nName[de]=Zubeh\xC3\xB6r\n");

  const ProgramResult result = Import();
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(NewTitles(), (std::vector<std::string>{"Programaci\xC3\xB3n", "Games", "Accessories"}));
  // Sorted by the names shown, regardless of case and accents' bytes.
  EXPECT_NE(result.output.find("Programaci\xC3\xB3n:\n  \xC3\x81"
                               "baco (abacus)"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("  Editor Zed (zed)"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("  Ajedrez (chess)"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace iconbook
