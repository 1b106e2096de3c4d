// The icon commands, driven through the menus: what each leaves in book.dat and on the desk,
// each way out, equal pictures, and the answers the book cannot hold.

#include "commands/icon_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/session.h"
#include "base/text.h"
#include "machine/dos_path.h"
#include "pictures/picture.h"
#include "pictures/png_file.h"
#include "tests/book_commands_fixture.h"
#include "video/image_layout.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// The wait lets the command's first box appear before the keys that a test appends to this script.
std::string Open(const std::string& item) {
  return "choose Icon | " + item + "\nwait 0.1\n";
}
// Entries of the sample desk's picture list, sorted by name, the desk's own buttons left out.
constexpr int kClockEntry = 2;
constexpr int kWebEntry = 10;

std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}
// An icon block with the coordinates padded as given: " " as hand-written or saved, "" as
// any other rewrite leaves them.
std::string Block(const std::string& picture, int x, int y, const std::string& program,
                  const std::string& directory, const std::string& pad) {
  return picture + "\r\n[\r\n" + pad + std::to_string(x) + pad + "\r\n" + pad + std::to_string(y) +
         pad + "\r\n" + program + "\r\n" + directory + "\r\n]\r\n";
}
// An icon as the book has it before a command runs. Its blanks let a test tell an untouched book
// from a saved one.
std::string Hand(const std::string& picture, int x, int y, const std::string& program) {
  return Block(picture, x, y, program, "C:\\tmp", " ");
}
// An icon that a save carried along without being its subject. The icon a command adds or alters
// is expected with blanks instead, through Block with a pad of " ".
std::string Rewritten(const std::string& picture, int x, int y, const std::string& program) {
  return Block(picture, x, y, program, "C:\\tmp", "");
}

// Page 2 is shown; its second icon uses the picture of page 1's icon.
const std::string kBook =
    Page("Tools", Hand("terminal.pic", 40, 40, "xterm")) +
    Page("Mine", Hand("editor.pic", 120, 40, "vi") + Hand("terminal.pic", 200, 40, "sh"));
// A save writes the whole book, so page 1 loses its blanks even when the command worked on page 2.
const std::string kToolsRewritten = Page("Tools", Rewritten("terminal.pic", 40, 40, "xterm"));

class IconCommandsTest : public BookCommandsTest {};

TEST_F(IconCommandsTest, AddIconPutsTheNewIconFirstAtOneHundred) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Open("Add an Icon") + Pick(kClockEntry) + Answer("clockwork") + Answer("C:\\games") +
        kUseAnyway + kClickYes + kSettle);
  EXPECT_EQ(
      BookText(),
      kToolsRewritten + Page("Mine", Block("clock.pic", 100, 100, "clockwork", "C:\\games", " ") +
                                         Rewritten("editor.pic", 120, 40, "vi") +
                                         Rewritten("terminal.pic", 200, 40, "sh")));
  ASSERT_EQ(session().desk.page.IconCount, 3);
  EXPECT_EQ(session().desk.page.IconPicture[1], "clock.pic");
  EXPECT_EQ(session().desk.page.IconRect[1].x, 100);
  EXPECT_EQ(session().desk.page.IconRect[1].y, 100);
  EXPECT_EQ(session().desk.page.IconProgram[1], "clockwork");
  EXPECT_EQ(session().desk.page.IconDirectory[1], "C:\\games");
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_EQ(session().desk.page.PageTitle, "Mine");
}

TEST_F(IconCommandsTest, TheIconGoesToThePageShownWhenItsTitleRepeatsAnItem) {
  // The page shown is found by its place, not by a title an earlier item also has.
  const std::string book = Page("Dup", Hand("music.pic", 10, 10, "Dup")) + Page("Dup");
  MakeDesk(book, 2);
  Start();
  Drive(Open("Add an Icon") + Pick(kClockEntry) + Answer("clockwork") + Answer("C:\\games") +
        kUseAnyway + kClickYes + kSettle);
  EXPECT_EQ(BookText(),
            Page("Dup", Rewritten("music.pic", 10, 10, "Dup")) +
                Page("Dup", Block("clock.pic", 100, 100, "clockwork", "C:\\games", " ")));
  EXPECT_EQ(session().desk.page.IconCount, 1);
}

TEST_F(IconCommandsTest, AddIconWithoutASearchPathTakesTheCurrentDirectory) {
  MakeDesk(Page("P1"), 1);
  Start();
  Drive(Open("Add an Icon") + Pick(kClockEntry) + Answer("clockwork") + "key Esc\nwait 0.1\n" +
        kClickYes + kSettle);
  const std::string here = DosPathOf(scratch_.path().string());
  EXPECT_EQ(here.substr(0, 3), "C:\\");
  EXPECT_EQ(BookText(), Page("P1", Block("clock.pic", 100, 100, "clockwork", here, " ")));
  EXPECT_EQ(session().desk.page.IconDirectory[1], here);
}

TEST_F(IconCommandsTest, AddIconWaysOutChangeNothing) {
  const std::string add = Open("Add an Icon");
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      {"Esc in the list", add + "key Esc\n"},
      {"Esc at the program", add + Pick(kClockEntry) + "key Esc\n"},
      {"blanks for the program", add + Pick(kClockEntry) + "key Space\nkey Enter\n"},
      {"No",
       add + Pick(kClockEntry) + Answer("clockwork") + Answer("C:\\games") + kUseAnyway + kClickNo},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(kBook, 2);
    Start();
    Drive(c.script + kSettle);
    // Any save would have dropped the blanks around the coordinates.
    EXPECT_EQ(BookText(), kBook) << c.name;
    EXPECT_EQ(session().desk.page.IconCount, 2) << c.name;
  }
}

// A picture the launcher cannot load is refused when chosen; else its page would never open.
TEST_F(IconCommandsTest, APictureThatCannotBeLoadedIsRefusedWhenChosen) {
  const struct {
    const char* what;
    void (*make)(const std::filesystem::path& p);
    const char* notice;
  } cases[] = {
      {"too large",
       [](const std::filesystem::path& p) {
         WriteFile(p, std::string("\xFD\0\0\0\0\x70\x17", 7) + std::string(6000, '\0'));
       },
       "That picture is too large for an icon."},
      {"malformed", [](const std::filesystem::path& p) { WriteFile(p, "\xFD\0\0"); },
       "That file is not a picture the launcher can show."},
      {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "That picture is not a plain file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    MakeDesk(kBook, 2);
    std::filesystem::remove_all(scratch_.path() / "aaa.pic");
    c.make(scratch_.path() / "aaa.pic");  // the list's first entry
    Start();
    Drive(Open("Add an Icon") + Pick(1) + "shot notice.png\n" + kClickOkay + kSettle);
    EXPECT_NE(DialogText("notice.png").find(c.notice), std::string::npos)
        << DialogText("notice.png");
    EXPECT_EQ(BookText(), kBook);
    EXPECT_EQ(session().desk.page.IconCount, 2);
  }
}

TEST_F(IconCommandsTest, ANewIconCoveringIconOneIsTheOneLaunched) {
  MakeDesk(Page("P1", Block("music.pic", 100, 100, "old", "C:\\tmp", "")), 1);
  Start();
  EXPECT_TRUE(Drive(Open("Add an Icon") + Pick(kWebEntry) + Answer("new") + Answer("C:\\tmp") +
                    kClickYes + kSettle + "dclick 110 110\nwait 0.5\n"));
  EXPECT_EQ(session().desk.page.IconPicture[1], "web.pic");
  const std::string execute = ReadFile(scratch_.path() / "execute.bat");
  EXPECT_NE(execute.find("\r\nnew\r\n"), std::string::npos) << execute;
}

// The second icon of the page shown shares its picture with an icon of page 1.
TEST_F(IconCommandsTest, RemoveAndAlterChangeOnlyTheChosenIconOfThePageShown) {
  const struct {
    const char* name;
    std::string script;
    std::string mine_after;
    int icons_after;
  } cases[] = {
      {"remove", Open("Remove an Icon") + Pick(2) + kClickYes,
       Rewritten("editor.pic", 120, 40, "vi"), 1},
      // A program typed replaces the one the prompt starts with.
      {"alter",
       Open("Alter an Icon's Properties") + Pick(2) + kClickYes + Answer("bash") +
           Answer("C:\\bin"),
       Rewritten("editor.pic", 120, 40, "vi") +
           Block("terminal.pic", 200, 40, "bash", "C:\\bin", " "),
       2},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(kBook, 2);
    Start();
    Drive(c.script + kSettle);
    EXPECT_EQ(BookText(), kToolsRewritten + Page("Mine", c.mine_after)) << c.name;
    EXPECT_EQ(session().desk.page.IconCount, c.icons_after) << c.name;
    EXPECT_EQ(session().desk.page.PageTitle, "Mine");
  }
}

TEST_F(IconCommandsTest, OfTwoIconsWithOnePictureTheChosenOneChanges) {
  // The middle one of three is chosen: a search by picture would find the first from the front and
  // the third from the back, and both would show in the text.
  const std::string book =
      Page("P1", Hand("music.pic", 10, 10, "first") + Hand("music.pic", 60, 60, "second") +
                     Hand("music.pic", 90, 90, "third"));
  const struct {
    const char* name;
    std::string script;
    std::string after;
  } cases[] = {
      {"remove", Open("Remove an Icon") + Pick(2) + kClickYes,
       Rewritten("music.pic", 10, 10, "first") + Rewritten("music.pic", 90, 90, "third")},
      {"alter",
       Open("Alter an Icon's Properties") + Pick(2) + kClickYes + Answer("altered") +
           Answer("C:\\x") + kUseAnyway,
       Rewritten("music.pic", 10, 10, "first") +
           Block("music.pic", 60, 60, "altered", "C:\\x", " ") +
           Rewritten("music.pic", 90, 90, "third")},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(book, 1);
    Start();
    Drive(c.script + kSettle);
    EXPECT_EQ(BookText(), Page("P1", c.after)) << c.name;
  }
}

TEST_F(IconCommandsTest, RemoveAndAlterWaysOutChangeNothing) {
  for (const std::string item : {"Remove an Icon", "Alter an Icon's Properties"}) {
    const struct {
      const char* name;
      std::string book;
      std::string script;
    } cases[] = {
        {"Esc in the list", kBook, Open(item) + "key Esc\n"},
        {"No", kBook, Open(item) + Pick(2) + kClickNo},
        {"a page without icons", Page("Tools") + Page("Mine"), Open(item) + "key Enter\nkey Esc\n"},
    };
    for (const auto& c : cases) {
      NewSession();
      MakeDesk(c.book, 2);
      Start();
      Drive(c.script + kSettle);
      // The text is compared with the very book of the row, blanks included, as the third row uses
      // a book of its own.
      EXPECT_EQ(BookText(), c.book) << item << ", " << c.name;
    }
  }
}

// Icons that share a picture are told apart beside the list by their program lines and
// directories, under their picture as the desk draws it, in Remove and Alter alike.
TEST_F(IconCommandsTest, TheBoxBesideTheIconListShowsThePictureAndTheProgram) {
  MakeDesk(Page("P1", Hand("editor.pic", 40, 40, "vi notes") +
                          Block("editor.pic", 200, 40, "nano todo", "C:\\work", " ")),
           1);
  ImageBuffer picture("the picture", kSmallBufferWords);
  LoadIconPicture("editor.pic", picture);
  for (const std::string item : {"Remove an Icon", "Alter an Icon's Properties"}) {
    SCOPED_TRACE(item);
    NewSession();
    Start();
    Drive(Open(item) + "key Down\nwait 0.1\nshot beside.png\nkey Esc\n" + kSettle);
    const IndexedImage shot = ReadShot(scratch_.path() / "beside.png");
    std::string beside;
    for (int row = 6; row <= 20; ++row) beside += ShownRow(shot, row).substr(51, 26) + "|";
    EXPECT_NE(beside.find("|nano todo "), std::string::npos) << beside;
    EXPECT_NE(beside.find("|in C:\\work "), std::string::npos) << beside;
    EXPECT_EQ(beside.find("vi notes"), std::string::npos) << beside;
    // The picture, centred at the top of the box (x 406 to 625, from y 96).
    const int left = (406 + 626 - picture.width()) / 2;
    for (int j = 0; j < picture.height(); ++j)
      for (int i = 0; i < picture.width(); ++i)
        ASSERT_EQ(shot.At(left + i, 96 + j), ImageAttribute(picture.data(), i, j)) << i << "," << j;
  }
}

TEST_F(IconCommandsTest, AlterIconKeepsADraggedPlace) {
  MakeDesk(kBook, 2);
  Start();
  session().desk.page.IconRect[2].x = 300;  // as a drag leaves it
  session().desk.page.IconRect[2].y = 310;
  Drive(Open("Alter an Icon's Properties") + Pick(2) + kClickYes + Answer("bash") +
        Answer("C:\\bin") + kSettle);
  EXPECT_EQ(BookText(), kToolsRewritten + Page("Mine", Rewritten("editor.pic", 120, 40, "vi") +
                                                           Block("terminal.pic", 300, 310, "bash",
                                                                 "C:\\bin", " ")));
  EXPECT_EQ(session().desk.page.IconRect[2].x, 300);
}

TEST_F(IconCommandsTest, AnswersTheBookCannotHoldAreRefusedAndAskedAgain) {
  const std::string program = "The program must not include commas or begin with a quote.";
  const std::string path = "The search path must not include commas or begin with a quote.";
  const std::string add = Open("Add an Icon") + Pick(kClockEntry);
  const std::string refused = "shot m.png\n" + std::string(kClickOkay) + "wait 0.1\n";
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {add + Answer("a,b") + refused + Answer("  vi  ") + Answer("C:\\x") + kUseAnyway, program},
      {add + Answer("\"vi") + refused + Answer("vi") + Answer("C:\\x") + kUseAnyway, program},
      {add + Answer("]") + refused + Answer("vi") + Answer("C:\\x") + kUseAnyway,
       "The program cannot be \"]\" alone."},
      {add + Answer("vi") + Answer("C:\\a,b") + refused + Answer("  C:\\x  ") + kUseAnyway, path},
      {add + Answer("vi") + Answer(" \"C:\\x") + refused + Answer("C:\\x") + kUseAnyway, path},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(Page("P1"), 1);
    Start();
    Drive(c.script + kClickYes + kSettle);
    EXPECT_NE(DialogText("m.png").find(" " + c.message + " "), std::string::npos)
        << c.script << DialogText("m.png");
    EXPECT_EQ(BookText(), Page("P1", Block("clock.pic", 100, 100, "vi", "C:\\x", " "))) << c.script;
  }
}

TEST_F(IconCommandsTest, OtherAnswersAreStoredAsTyped) {
  MakeDesk(Page("P1", Hand("music.pic", 10, 10, "old")), 1);
  Start();
  Drive(Open("Alter an Icon's Properties") + Pick(1) + kClickYes + Answer("say \"a b\" [x]") +
        Answer("C:\\My Games\\{x}") + kUseAnyway + kSettle);
  EXPECT_EQ(session().desk.page.IconProgram[1], "say \"a b\" [x]");
  EXPECT_EQ(session().desk.page.IconDirectory[1], "C:\\My Games\\{x}");
}

// "Alter an Icon's Properties" starts each prompt with the icon's text, selected: typing
// replaces it, an arrow goes into it to edit it, Enter keeps it; Esc in either prompt cancels
// the whole command. An Alter that keeps both texts writes nothing, as Esc does.
TEST_F(IconCommandsTest, AlterStartsFromTheIconsTextAndEscCancelsIt) {
  const std::string alter = Open("Alter an Icon's Properties") + Pick(2) + kClickYes;
  const struct {
    const char* name;
    std::string keys;  // in the two prompts
    const char* program;
    const char* directory;  // nullptr: the book stays as it was
  } rows[] = {
      {"Enter keeps both", "key Enter\nwait 0.1\nkey Enter\nwait 0.1\n", "sh", nullptr},
      {"typed after the text", "key Right\ntype ell\nkey Enter\nwait 0.1\nkey Enter\nwait 0.1\n",
       "shell", "C:\\tmp"},
      {"typed inside it", "key Left\nkey Left\ntype z\nkey Enter\nwait 0.1\nkey End\nkey Enter\n",
       "zsh", "C:\\tmp"},
      {"Backspace clears it", "key Backspace\ntype fish\nkey Enter\nwait 0.1\nkey Enter\n", "fish",
       "C:\\tmp"},
      {"typed over the directory", "key Enter\nwait 0.1\ntype C:\\\nkey Enter\n", "sh", "C:\\"},
      {"Esc at the program", "key Esc\n", "sh", nullptr},
      {"Esc at the directory", "type bash\nkey Enter\nwait 0.1\nkey Esc\n", "sh", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewSession();
    MakeDesk(kBook, 2);
    Start();
    const auto written = fs::last_write_time(scratch_.path() / "book.dat");
    const fs::path journal = scratch_.path() / "undo.~~";
    const std::string steps = fs::exists(journal) ? ReadFile(journal) : "";
    Drive(alter + row.keys + kSettle);
    if (row.directory == nullptr) {
      EXPECT_EQ(BookText(), kBook);
      EXPECT_EQ(fs::last_write_time(scratch_.path() / "book.dat"), written);
      EXPECT_EQ(fs::exists(journal) ? ReadFile(journal) : "", steps);
    } else {
      EXPECT_EQ(BookText(),
                kToolsRewritten + Page("Mine", Rewritten("editor.pic", 120, 40, "vi") +
                                                   Block("terminal.pic", 200, 40, row.program,
                                                         row.directory, " ")));
    }
    EXPECT_EQ(session().desk.page.IconProgram[2], row.program);
  }
}

// The prompt shows the icon's program selected: drawn inverted until a key edits it.
TEST_F(IconCommandsTest, TheAlteredTextShowsSelected) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Open("Alter an Icon's Properties") + Pick(2) + kClickYes + "shot selected.png\n" +
        "key Right\nwait 0.1\nshot editing.png\nkey Esc\n" + kSettle);
  // "What program will this icon start?" puts the text at column 23 of row 17.
  const auto cell = [this](const std::string& shot, int column) {
    GlyphReading inverted;
    inverted.rows = 15;
    const IndexedImage image = ReadShot(scratch_.path() / shot);
    IndexedImage flipped = image;
    // Turns 0 into 15 and 15 into 0, so that inverted text becomes readable in the flipped copy.
    for (auto& p : flipped.pixels) p = static_cast<std::uint8_t>(15 - p);
    // Two readings of one cell, the flipped one first, with "?" where no character is recognised.
    // "s?" thus means that the "s" of "sh" is drawn inverted, and "?s" that it is drawn normally.
    return std::string{CellCharacter(PixelsOf(flipped), 17, column, inverted),
                       CellCharacter(PixelsOf(image), 17, column, inverted)};
  };
  EXPECT_EQ(cell("selected.png", 23), "s?");
  EXPECT_EQ(cell("editing.png", 23), "?s");
}

// Directories as a user types them: ~, ~/dir, $HOME and host paths are kept as the DOS paths
// they name (on a DOS desk, as host paths); one that is not there is told, and kept only when
// the user says so.
TEST_F(IconCommandsTest, DirectoriesAreTakenAsTheUserTypesThem) {
  const std::filesystem::path home = scratch_.path() / "home";
  std::filesystem::create_directories(home / "Documents");
  const ScopedVariable set_home("HOME", home.string());
  const std::string dos_home = DosPathOf(home.string());
  const std::string add = Open("Add an Icon") + Pick(kClockEntry) + Answer("clockwork");
  const struct {
    const char* name;
    std::string answers;
    std::string stored;
    bool dos_desk;
  } rows[] = {
      {"~", Answer("~"), dos_home, false},
      {"~/dir", Answer("~/Documents"), dos_home + "\\Documents", false},
      {"$HOME", Answer("$HOME"), dos_home, false},
      {"$HOME/dir/", Answer("$HOME/Documents/"), dos_home + "\\Documents", false},
      {"a host path", Answer(home.string() + "/Documents"), dos_home + "\\Documents", false},
      {"a DOS path", Answer(dos_home), dos_home, false},
      {"missing, kept", Answer("~/Nope") + kUseAnyway, dos_home + "\\Nope", false},
      {"missing, then another", Answer("~/Nope") + kRefuseMissing + Answer("~"), dos_home, false},
      {"on a DOS desk", Answer("~/Documents"), home.string() + "/Documents", true},
      {"a DOS path of a DOS desk", Answer("C:\\GAMES"), "C:\\GAMES", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewSession();
    MakeDesk(Page("P1"), 1);
    std::filesystem::remove(scratch_.path() / "dosbox.conf");
    // A DOS desk whose drive C: holds neither the desk nor the home directory.
    std::filesystem::create_directories(scratch_.path() / "dos" / "GAMES");
    if (row.dos_desk)
      WriteFile(scratch_.path() / "dosbox.conf",
                "[autoexec]\nmount c " + (scratch_.path() / "dos").string() + "\n");
    Start();
    Drive(add + row.answers + kClickYes + kSettle);
    EXPECT_EQ(session().desk.page.IconDirectory[1], row.stored);
  }
}

TEST_F(IconCommandsTest, AMissingDirectoryIsToldWhenTyped) {
  const ScopedVariable set_home("HOME", "/nohome");
  MakeDesk(Page("P1"), 1);
  Start();
  // After the refusal the prompt is back. Esc there takes the current directory and leads on to
  // the confirmation, so a click on No is still needed to leave the book alone.
  Drive(Open("Add an Icon") + Pick(kClockEntry) + Answer("clockwork") + Answer("~/games") +
        "shot asked.png\n" + kRefuseMissing + "shot again.png\nkey Esc\n" + kSettle + kClickNo +
        kSettle);
  // The message names the DOS path that would be stored, with "~" already replaced, rather than
  // the text typed.
  EXPECT_NE(DialogText("asked.png")
                .find(" The directory C:\\nohome\\games does not exist. Use it anyway? "),
            std::string::npos)
      << DialogText("asked.png");
  // No: back to the prompt, the text as typed.
  EXPECT_NE(DialogText("again.png").find(" What is the search path for this program?"),
            std::string::npos)
      << DialogText("again.png");
  EXPECT_EQ(BookText(), Page("P1"));
}

// The picture list leaves out the desk's own pictures, and the picture under the selection is
// drawn beside the list as it will look on the desk; closing the list takes it away.
TEST_F(IconCommandsTest, ThePictureListShowsThePicturesBesideIt) {
  MakeDesk(Page("P1"), 1);
  WriteFile(scratch_.path() / "broken.pic", std::string("\xFD\0\0", 3));
  Start();
  const ScreenPixels desk = session().console.screen.pixels;
  Drive(Open("Add an Icon") + "shot first.png\nkey Down\nwait 0.1\nshot second.png\n" +
        "key Down\nwait 0.1\nshot third.png\nkey Esc\n" + kSettle);
  EXPECT_TRUE(SamePixels(session().console.screen.pixels, desk));
  const IndexedImage first = ReadShot(scratch_.path() / "first.png");
  GlyphReading how;
  how.any_ink = true;
  how.extra = "\x1A\x1B";
  std::vector<std::string> listed;
  for (int row = 8; row <= 17; ++row)
    listed.push_back(Trim(CellsText(PixelsOf(first), row, 35, 46, how)));
  // Above the pictures, the entry that takes one from a file; the first picture is selected.
  EXPECT_EQ(listed, (std::vector<std::string>{"From a file", "broken.pic", "calc.pic", "clock.pic",
                                              "editor.pic", "files.pic", "game.pic", "music.pic",
                                              "paint.pic", "settings.pic"}));
  // The box right of the list, inside its frame: the inked rows and columns of the picture,
  // as its file holds them.
  const auto inked = [](const std::function<int(int, int)>& at, int width, int height) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x) row += "0123456789ABCDEF"[at(x, y) & 15];
      if (row.find_first_not_of('0') != std::string::npos) rows.push_back(row);
    }
    std::size_t left = std::string::npos, right = 0;
    for (const auto& r : rows) {
      left = std::min(left, r.find_first_not_of('0'));
      right = std::max(right, r.find_last_not_of('0'));
    }
    for (auto& r : rows) r = r.substr(left, right - left + 1);
    return rows;
  };
  const auto preview = [&](const std::string& shot) {
    const IndexedImage image = ReadShot(scratch_.path() / shot);
    return inked([&image](int x, int y) { return image.At(406 + x, 86 + y); }, 220, 229);
  };
  const auto picture = [&](const std::string& name) {
    ImageBuffer buffer("the picture", kSmallBufferWords);
    LoadPicture(name, buffer);
    return inked([&buffer](int x, int y) { return ImageAttribute(buffer.data(), x, y); },
                 buffer.width(), buffer.height());
  };
  EXPECT_EQ(Trim(CellsText(PixelsOf(first), 12, 54, 70, how)), "Not a picture");
  EXPECT_EQ(preview("second.png"), picture("calc.pic"));
  EXPECT_EQ(preview("third.png"), picture("clock.pic"));
}

}  // namespace
}  // namespace iconbook

namespace iconbook {
namespace {

// "From a file", above the desk's pictures: the program browser, started in the home (no
// Pictures directory here), takes a PNG or an SVG; another file is told and the browser comes
// back. The picture is converted as the import converts an icon and written into the desk as
// the file's name only when the icon is added; a No leaves no picture behind.
class PictureFromFileTest : public BookCommandsTest {
 protected:
  PictureFromFileTest()
      : home_dir_(scratch_.path() / "home"),
        home_("HOME", home_dir_.string()),
        config_("XDG_CONFIG_HOME", (scratch_.path() / "config").string()) {
    fs::create_directories(home_dir_);
    // A red square in a transparent frame, 20 x 20.
    RgbaImage image{20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 0)};
    for (int y = 4; y < 16; ++y)
      for (int x = 4; x < 16; ++x) {
        std::uint8_t* p = &image.rgba[(y * 20 + x) * 4];
        p[0] = 170;
        p[3] = 255;
      }
    EXPECT_EQ(WriteRgbaPng((home_dir_ / "My Logo.png").string(), image), "");
    WriteFile(home_dir_ / "notes.txt", "not a picture\n");
    WriteFile(home_dir_ / "round.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
              "<circle cx='12' cy='12' r='10' fill='#0000aa'/></svg>");
  }
  // The browser lists the home's files by name: "My Logo.png", "notes.txt", "round.svg".
  std::string FromAFile(int file) {
    return Open("Add an Icon") + "key Home\nkey Enter\nwait 0.1\n" + Pick(file);
  }
  fs::path home_dir_;
  ScopedVariable home_, config_;
};

TEST_F(PictureFromFileTest, APngOrSvgBecomesTheNewIconsPictureOnceTheIconIsAdded) {
  MakeDesk(Page("P1"), 1);
  Start();
  // Another kind of file is told, and the browser comes back where it was.
  Drive(FromAFile(2) + "shot told.png\n" + kClickOkay + "wait 0.1\n" + Pick(1) + Answer("viewer") +
        "key Enter\nwait 0.1\n" + kClickYes + kSettle);
  EXPECT_NE(DialogText("told.png").find("A picture for an icon is a PNG or an SVG file."),
            std::string::npos)
      << DialogText("told.png");
  const std::string directory = DosPathOf(scratch_.path().string());
  EXPECT_EQ(BookText(), Page("P1", Block("My_Logo.pic", 100, 100, "viewer", directory, " ")));
  ImageBuffer picture("the picture", kSmallBufferWords);
  LoadPicture("My_Logo.pic", picture);
  EXPECT_EQ(picture.width(), 20);
  EXPECT_EQ(ImageAttribute(picture.data(), 10, 10), 4) << "the desk's red";
  EXPECT_EQ(ImageAttribute(picture.data(), 1, 1), 0) << "transparent shows the desk";

  Drive(FromAFile(3) + Answer("circle") + "key Enter\nwait 0.1\n" + kClickYes + kSettle);
  LoadPicture("round.pic", picture);
  EXPECT_EQ(picture.width(), 48) << "an SVG is drawn as the import draws it";
  EXPECT_EQ(ImageAttribute(picture.data(), 24, 24), 1) << "the desk's blue";
}

TEST_F(PictureFromFileTest, WaysOutLeaveNoPictureBehind) {
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"Esc in the browser", Open("Add an Icon") + "key Home\nkey Enter\nwait 0.1\nkey Esc\n"},
      {"Esc at the program", FromAFile(1) + "key Esc\n"},
      {"No", FromAFile(1) + Answer("viewer") + "key Enter\nwait 0.1\n" + kClickNo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    MakeDesk(Page("P1"), 1);
    Start();
    Drive(c.script + kSettle);
    EXPECT_EQ(BookText(), Page("P1"));
    EXPECT_FALSE(fs::exists(scratch_.path() / "My_Logo.pic"));
  }
}

}  // namespace
}  // namespace iconbook
