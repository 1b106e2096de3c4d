// Files dropped onto the desk: what each kind becomes (as the runner then reads its line), the
// one question, the icon where it fell, one write of the book, and the drops that are refused.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/session.h"
#include "base/text.h"
#include "book/book_rules.h"
#include "commands/drop_commands.h"
#include "host/file_calls.h"
#include "machine/dos_drives.h"
#include "machine/dos_path.h"
#include "platform/backend.h"
#include "runner/program_line.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}
std::string Icon(const std::string& picture, int x, int y) {
  return picture + "\r\n[\r\n" + std::to_string(x) + "\r\n" + std::to_string(y) +
         "\r\nprog\r\nC:\\tmp\r\n]\r\n";
}

// With an xdg-open of the test's own on PATH, which the drops find.
class DropTest : public BookCommandsTest {
 protected:
  DropTest()
      : xdg_open_(Make("bin/xdg-open", "#!/bin/sh\n", true).string()),
        path_("PATH", (scratch_.path() / "dropped/bin").string() + ":" + std::getenv("PATH")) {}

  fs::path Make(const std::string& name, const std::string& bytes = "x\n", bool runs = false) {
    const fs::path path = scratch_.path() / "dropped" / name;
    fs::create_directories(path.parent_path());
    WriteFile(path, bytes);
    if (runs) fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  std::string Dos(const fs::path& path) const { return DosPathOf(path.string()); }

  const std::string xdg_open_;
  const ScopedVariable path_;
};

// What each kind of file becomes, and how the runner reads the line it gives, from the icon's
// directory: the dropped file, and nothing but it, is what runs or is opened.
TEST_F(DropTest, EachKindOfFileGivesTheLineThatRunsOrOpensIt) {
  const fs::path dir = scratch_.path() / "dropped";
  const fs::path tool = Make("tool", "#!/bin/sh\n", true);
  const fs::path spaced = Make("my tool", "#!/bin/sh\n", true);
  const fs::path game = Make("GAME.EXE", "MZ");
  const fs::path notes = Make("notes.txt");
  const fs::path blank = Make("My Notes.txt");
  const fs::path entry = Make("org.example.Edit.desktop",
                              "[Desktop Entry]\nType=Application\nName=Example Editor\n"
                              "Exec=exedit --new %U\nPath=/tmp\n");
  fs::create_directories(dir / "Music Box");
  const struct {
    fs::path path;
    DropPlan::Kind kind;
    std::string name, program, directory;
    ProgramWay way;
    std::string runs;                    // the file the runner starts
    std::vector<std::string> arguments;  // and its arguments
  } rows[] = {
      {tool, DropPlan::Kind::Program, "tool", "tool", Dos(dir), ProgramWay::Native, "./tool", {}},
      {spaced,
       DropPlan::Kind::Program,
       "my tool",
       "./\"my tool\"",
       Dos(dir),
       ProgramWay::Native,
       "./my tool",
       {}},
      {game,
       DropPlan::Kind::Program,
       "GAME.EXE",
       "GAME.EXE",
       Dos(dir),
       ProgramWay::Dos,
       "./GAME.EXE",
       {}},
      {notes,
       DropPlan::Kind::Document,
       "notes.txt",
       std::string(xdg_open_) + " " + notes.string(),
       Dos(dir),
       ProgramWay::Native,
       xdg_open_,
       {notes.string()}},
      {blank,
       DropPlan::Kind::Document,
       "My Notes.txt",
       std::string(xdg_open_) + " \"" + blank.string() + "\"",
       Dos(dir),
       ProgramWay::Native,
       xdg_open_,
       {blank.string()}},
      {dir / "Music Box",
       DropPlan::Kind::Directory,
       "Music Box",
       std::string(xdg_open_) + " \"" + (dir / "Music Box").string() + "\"",
       Dos(dir / "Music Box"),
       ProgramWay::Native,
       xdg_open_,
       {(dir / "Music Box").string()}},
      {entry,
       DropPlan::Kind::Application,
       "Example Editor",
       "exedit --new",
       "C:\\tmp",
       ProgramWay::Shell,
       "",
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path.string());
    const DropPlan plan = PlanDrop(row.path.string(), nullptr, xdg_open_);
    EXPECT_EQ(plan.refusal, "");
    EXPECT_EQ(plan.kind, row.kind);
    EXPECT_EQ(plan.name, row.name);
    EXPECT_EQ(plan.program, row.program);
    EXPECT_EQ(plan.directory, row.directory);
    const ProgramPlan runs =
        PlanProgramLine(plan.program, HostPath(row.directory).value_or(row.directory));
    EXPECT_EQ(runs.way, row.way);
    if (row.way != ProgramWay::Shell) {
      // The same file, by whatever path.
      const fs::path from = HostPath(row.directory).value_or("/");
      EXPECT_TRUE(fs::equivalent(from / runs.file, from / row.runs)) << runs.file;
      EXPECT_EQ(runs.arguments, row.arguments);
    }
  }
  // On a DOS desk, whose DOS paths name its own drive, directories stay host paths.
  const DosDrives dos_desk = DrivesOf("[autoexec]\nmount c /no-such-dos-drive\n", "/", "/");
  EXPECT_EQ(PlanDrop(notes.string(), &dos_desk, xdg_open_).directory, dir.string());
}

TEST_F(DropTest, WhatCannotBecomeAnIconIsRefusedSayingWhy) {
  const struct {
    std::string path;
    std::string xdg_open;
    std::string refusal;
  } rows[] = {
      {(scratch_.path() / "gone.txt").string(), xdg_open_, "Not added: gone.txt is not there"},
      {Make("price $5.txt").string(), xdg_open_,
       "Not added: price $5.txt: its name holds $, `, \\ or \""},
      {Make("say \"hi\"").string(), xdg_open_,
       "Not added: say \"hi\": its name holds $, `, \\ or \""},
      {Make("a,b.txt").string(), xdg_open_, "Not added: a,b.txt: the book cannot hold a comma"},
      {Make("notes.txt").string(), "", "Not added: notes.txt: no xdg-open (xdg-utils) to open it"},
      {Make("hidden.desktop",
            "[Desktop Entry]\nType=Application\nName=Hidden\nExec=h\nNoDisplay=true\n")
           .string(),
       xdg_open_, "Not added: hidden.desktop is no application to start"},
      {"/dev/null", xdg_open_, "Not added: null is not a file or a directory"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(PlanDrop(row.path, nullptr, row.xdg_open).refusal, row.refusal);
}

// Through the main loop: one question naming what was dropped; yes puts the icon first on the
// page shown, centred where it fell and kept on the desk, in one write of the book that keeps
// a place dragged before; no changes nothing.
TEST_F(DropTest, ADropAsksOnceAndAddsTheIconWhereItFell) {
  const std::string book = Page("P1") + Page("P2", Icon("music.pic", 40, 40));
  const fs::path tool = Make("tool", "#!/bin/sh\n", true);
  const struct {
    const char* name;
    int x, y;
    const char* answer;
    int icon_x, icon_y;  // 0, 0: no icon added
  } rows[] = {
      {"yes", 300, 200, kClickYes, 284, 184},
      {"no", 300, 200, kClickNo, 0, 0},
      {"at a corner", 5, 470, kClickYes, 0, 447},
      {"on the top row", 630, 3, kClickYes, 607, 18},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewSession();
    MakeDesk(book, 2);
    Start();
    session().desk.page.IconRect[1].x = 300;  // dragged, not yet saved
    backend_.QueueDrop({tool.string(), row.x, row.y});
    SetFileCallFault(FileCallFault{FileCall::Rename, 1000, 0, "book.dat"});
    Drive("wait 0.1\nshot asked.png\n" + std::string(row.answer) + kSettle);
    const long renames = FileCallsMade(FileCall::Rename);
    SetFileCallFault(std::nullopt);
    EXPECT_NE(DialogText("asked.png").find(" Add an icon for tool? "), std::string::npos)
        << DialogText("asked.png");
    if (row.icon_x == 0 && row.icon_y == 0) {
      EXPECT_EQ(BookText(), book);
      EXPECT_EQ(renames, 0);
      continue;
    }
    EXPECT_EQ(renames, 1);
    ASSERT_EQ(session().desk.page.IconCount, 2);
    EXPECT_EQ(session().desk.page.IconProgram[1], "tool");
    EXPECT_EQ(session().desk.page.IconDirectory[1],
              DosPathOf((scratch_.path() / "dropped").string()));
    EXPECT_EQ(session().desk.page.IconPicture[1], "dropped-program.pic");
    EXPECT_EQ(session().desk.page.IconRect[1].x, row.icon_x);
    EXPECT_EQ(session().desk.page.IconRect[1].y, row.icon_y);
    EXPECT_EQ(session().desk.page.IconRect[2].x, 300);
  }
}

// A desktop entry's icon is converted into a picture of its own, never over a file; our own
// pictures are written once and used again.
TEST_F(DropTest, PicturesAreMadeOnceAndNeverOverAFile) {
  const fs::path entry = Make("org.example.Edit.desktop",
                              "[Desktop Entry]\nType=Application\nName=Edit\nExec=exedit\n");
  const fs::path notes = Make("notes.txt");
  MakeDesk(Page("P1"), 1);
  WriteFile(scratch_.path() / "org.example.Edit.pic", "mine");
  Start();
  for (const fs::path& dropped : {entry, notes, notes}) {
    backend_.QueueDrop({dropped.string(), 200, 200});
    Drive("wait 0.1\n" + std::string(kClickYes) + kSettle);
  }
  ASSERT_EQ(session().desk.page.IconCount, 3);
  EXPECT_EQ(session().desk.page.IconPicture[3], "org.example.Edit-2.pic");
  EXPECT_EQ(session().desk.page.IconPicture[2], "dropped-file.pic");
  EXPECT_EQ(session().desk.page.IconPicture[1], "dropped-file.pic");
  EXPECT_EQ(ReadFile(scratch_.path() / "org.example.Edit.pic"), "mine");
}

TEST_F(DropTest, AFullPageOrAReadOnlyBookIsTold) {
  const fs::path tool = Make("tool", "#!/bin/sh\n", true);
  MakeDesk(Page("P1"), 1);
  fs::permissions(scratch_.path() / "book.dat", fs::perms::owner_read);
  Start();
  backend_.QueueDrop({tool.string(), 200, 200});
  Drive("wait 0.1\nshot told.png\n" + std::string(kClickOkay) + kSettle);
  EXPECT_NE(DialogText("told.png").find(" book.dat is read-only, so no icon can be added. "),
            std::string::npos)
      << DialogText("told.png");
  EXPECT_EQ(BookText(), Page("P1"));
  fs::permissions(scratch_.path() / "book.dat", fs::perms::owner_read | fs::perms::owner_write);
  NewSession();
  Start();
  ResizeIconTable(session().desk.page, kMostPagesOrIcons);
  session().desk.page.IconCount = kMostPagesOrIcons;
  backend_.QueueDrop({tool.string(), 200, 200});
  Drive("wait 0.1\nshot full.png\n" + std::string(kClickOkay) + kSettle);
  EXPECT_NE(DialogText("full.png").find(" This page holds as many icons as it can. "),
            std::string::npos)
      << DialogText("full.png");
  EXPECT_EQ(BookText(), Page("P1"));
}

}  // namespace
}  // namespace iconbook
