// The copies of the book a sync tool leaves beside book.dat when both machines changed it: each
// is found at the start and its pages the book lacks are offered; the copy is then set aside,
// never deleted, and offered no more.

#include "book/conflict_copies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "book/undo_journal.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

TEST(ConflictCopyNames, TheSyncToolsOwnNamesForACopyOfTheBook) {
  for (const char* name :
       {"book.sync-conflict-20241231-235959-ABCDEFG.dat",
        "book (Ann's conflicted copy 2024-12-31).dat",
        "book (conflicted copy 2024-12-31 235959).dat", "book (conflict_on_2024-12-31).dat",
        ".bak.1.book.dat", "BOOK.sync-conflict-20241231-235959-ABCDEFG.DAT"})
    EXPECT_TRUE(IsConflictCopyName(name)) << name;
  for (const char* name : {"book.dat", "book.dat.old", "notebook (conflict).dat", "books.dat",
                           "book (draft).dat", "book.sync-conflict-1.dat.old"})
    EXPECT_FALSE(IsConflictCopyName(name)) << name;
}

TEST(ConflictCopyNames, TheSyncToolsCopiesOfTheUndoJournal) {
  for (const char* name :
       {"undo.sync-conflict-20241231-235959-ABCDEFG.~~", "undo12.sync-conflict-20241231-1-A.~~",
        "undo (Ann's conflicted copy 2024-12-31).~~", "undo3 (conflicted copy 2024-12-31).~~",
        "undo (conflict_on_2024-12-31).~~", ".bak.1.undo.~~", ".bak.2.undo7.~~",
        "UNDO.SYNC-CONFLICT-20241231-235959-ABCDEFG.~~"})
    EXPECT_TRUE(IsJournalCopyName(name)) << name;
  // The journal itself, its files being written, and what only looks alike.
  for (const char* name : {"undo.~~", "undo1.~~", "undo99.~~", ".undo.~~.new-123456",
                           "undo (draft).~~", "undone (conflict).~~", "undo.sync-conflict-1.dat",
                           "book (conflict).dat", ".bak.1.book.dat", "cpg (conflict).~~"})
    EXPECT_FALSE(IsJournalCopyName(name)) << name;
}

class ConflictCopiesTest : public BookCommandsTest {
 protected:
  // One start of the launcher, answering every question with the key given.
  void StartAndAnswer(const std::string& key) {
    NewSession();
    player_ = std::make_unique<ScriptPlayer>(
        "t", ParseScript("t", "wait 0.1\nkey " + key + "\nwait 0.2\nclose\nwait 0.1\n"),
        DeskMenuLocator(session().desk));
    backend_.set_driver([this](HeadlessBackend& b) { (*player_)(b); });
    RunLauncher(session());
    backend_.set_driver(nullptr);
  }
};

TEST_F(ConflictCopiesTest, PagesTheBookLacksAreAddedOnYesAndTheCopyIsSetAside) {
  const std::string mine = "Mine\r\n{\r\n}\r\nShared\r\n{\r\n}\r\n";
  const std::string copy = "Mine\r\n{\r\n}\r\nTheirs\r\n{\r\n}\r\nShared\r\n{\r\n}\r\n";
  const std::string name = "book.sync-conflict-20241231-235959-ABCDEFG.dat";
  for (const char* answer : {"Enter", "Esc"}) {
    SCOPED_TRACE(answer);
    MakeDesk(mine, 1);
    for (const auto& entry : fs::directory_iterator(scratch_.path()))
      if (entry.path().filename().string().starts_with("book.sync")) fs::remove(entry.path());
    WriteFile(scratch_.path() / name, copy);
    StartAndAnswer(answer);
    const bool yes = std::string(answer) == "Enter";
    EXPECT_EQ(BookText(), yes ? mine + "Theirs\r\n{\r\n}\r\n" : mine);
    EXPECT_FALSE(fs::exists(scratch_.path() / name));
    EXPECT_EQ(ReadFile(scratch_.path() / (name + ".old")), copy) << "the copy is kept aside";
    // Offered once: the next start asks nothing and changes nothing.
    const std::string after = BookText();
    StartAndAnswer("Enter");
    EXPECT_EQ(BookText(), after);
  }
}

// A sync tool's copies of the journal are another machine's history: the start removes them
// (plain files only) and keeps the journal, which still undoes.
TEST_F(ConflictCopiesTest, TheJournalsCopiesAreTidiedAtTheStart) {
  MakeDesk(EmptyPages(1), 1);
  Start();
  RecordStep("Add a Page", 1, "a", "b");
  const std::string index = ReadFile(scratch_.path() / "undo.~~");
  const std::vector<std::string> copies = {"undo.sync-conflict-20241231-235959-ABCDEFG.~~",
                                           "undo1 (Ann's conflicted copy 2024-12-31).~~",
                                           ".bak.3.undo.~~"};
  for (const std::string& copy : copies) WriteFile(scratch_.path() / copy, index);
  WriteFile(scratch_.path() / "mine.txt", "kept");
  fs::create_symlink("mine.txt", scratch_.path() / "undo2 (conflicted copy).~~");
  StartAndAnswer("Enter");
  for (const std::string& copy : copies) EXPECT_FALSE(fs::exists(scratch_.path() / copy)) << copy;
  EXPECT_TRUE(fs::is_symlink(scratch_.path() / "undo2 (conflicted copy).~~"));
  EXPECT_EQ(ReadFile(scratch_.path() / "mine.txt"), "kept");
  EXPECT_EQ(ReadFile(scratch_.path() / "undo.~~"), index);
  EXPECT_TRUE(fs::exists(scratch_.path() / "undo1.~~"));
}

// A copy's pages become the user's program lines: only a plain file of the user's that no one
// else can write is one. A link named like a copy is not offered, and neither it nor a copy
// others can write is read; the start tells why and the book stays as it was.
TEST_F(ConflictCopiesTest, ALinkOrACopyOthersCanWriteIsNeitherOfferedNorRead) {
  const std::string mine = "Mine\r\n{\r\n}\r\n";
  const std::string theirs = "Mine\r\n{\r\n}\r\nTheirs\r\n{\r\n}\r\n";
  const std::string link = "book.sync-conflict-20241231-235959-ABCDEFG.dat";
  const std::string open = "book (conflicted copy 2024-12-31 235959).dat";
  MakeDesk(mine, 1);
  const fs::path elsewhere = scratch_.path() / "elsewhere.dat";
  WriteFile(elsewhere, theirs);
  fs::create_symlink(elsewhere, scratch_.path() / link);
  WriteFile(scratch_.path() / open, theirs);
  fs::permissions(scratch_.path() / open, fs::perms::all & ~fs::perms::owner_exec &
                                              ~fs::perms::group_exec & ~fs::perms::others_exec);
  EXPECT_EQ(FindConflictCopies(), std::vector<std::string>{open});
  EXPECT_EQ(ReportOf([&] { PagesToAdd(link); }), "cannot read " + link + ": it is a symbolic link");
  EXPECT_EQ(ReportOf([&] { PagesToAdd(open); }),
            "cannot read " + open + ": other users can write it");
  StartAndAnswer("Enter");
  EXPECT_EQ(BookText(), mine);
  EXPECT_EQ(ReadFile(elsewhere), theirs);
  EXPECT_TRUE(fs::is_symlink(scratch_.path() / link));
  EXPECT_TRUE(fs::exists(scratch_.path() / open));
}

}  // namespace
}  // namespace iconbook
