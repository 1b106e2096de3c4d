// A book.dat that another machine changed while the launcher showed a page (a sync tool puts
// the new file in place by a rename) is never written over: the save finds the page again by
// its place and title and applies only what the user changed; a page the other side removed is
// kept as an added page, and the user is told. Nothing either side wrote is lost.

#include "book/book_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book/book_file.h"
#include "book/book_index.h"
#include "commands/book_saving.h"
#include "desk/page_shown.h"
#include "host/file_calls.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

std::string Icon(const std::string& picture, int x, int y, const std::string& program) {
  return picture + "\r\n[\r\n " + std::to_string(x) + " \r\n " + std::to_string(y) + " \r\n" +
         program + "\r\n\r\n]\r\n";
}
std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}

// The titles and icons of the book as the next start reads them: "TITLE: program@x,y ...".
std::vector<std::string> Pages() {
  std::vector<std::string> pages;
  const Book book = ReadBook();
  for (const PagePlace& page : book.pages) {
    std::string text = TitleOf(book, page) + ":";
    for (const IconBlockPlace& place : page.icons) {
      const StoredIcon icon = ReadIconBlock(book, place);
      text += " " + icon.program + "@" + std::to_string(icon.x) + "," + std::to_string(icon.y);
    }
    pages.push_back(text);
  }
  return pages;
}

class BookMergeTest : public BookCommandsTest {
 protected:
  // What another machine wrote, put in place as a sync tool does: a new file renamed over.
  void ChangedElsewhere(const std::string& book) {
    WriteFile(scratch_.path() / ".sync-tmp", book);
    fs::rename(scratch_.path() / ".sync-tmp", scratch_.path() / "book.dat");
  }
  // The user drags icon i to x.
  void Drag(int i, int x) {
    session().desk.page.IconRect[static_cast<std::size_t>(i)].x = static_cast<std::int16_t>(x);
  }
};

TEST_F(BookMergeTest, EachSidesChangesSurviveTheSave) {
  const std::string a = Page("A", Icon("terminal.pic", 10, 10, "a1"));
  const std::string b =
      Page("B", Icon("editor.pic", 20, 20, "b1") + Icon("files.pic", 30, 30, "b2"));
  const struct {
    const char* what;
    std::string theirs;  // the book the other machine wrote
    bool drag;           // the user moved b2 to x 99 meanwhile
    std::vector<std::string> pages;
    int page;  // shown afterwards
  } cases[] = {
      {"an icon added to the page shown",
       Page("A", Icon("terminal.pic", 10, 10, "a1")) +
           Page("B", Icon("web.pic", 5, 5, "new") + Icon("editor.pic", 20, 20, "b1") +
                         Icon("files.pic", 30, 30, "b2")),
       true,
       {"A: a1@10,10", "B: new@5,5 b1@20,20 b2@99,30"},
       2},
      {"a page inserted at the front",
       Page("N", Icon("web.pic", 1, 1, "n1")) + a + b,
       true,
       {"N: n1@1,1", "A: a1@10,10", "B: b1@20,20 b2@99,30"},
       3},
      {"another icon moved and one altered",
       a + Page("B", Icon("editor.pic", 70, 70, "b1") + Icon("files.pic", 30, 30, "b2x")),
       true,
       {"A: a1@10,10", "B: b1@70,70 b2x@99,30"},
       2},
      {"another page of the same title, farther away",
       Page("N") + a + b + Page("X") + Page("Y") + Page("B", Icon("web.pic", 5, 5, "twin")),
       true,
       {"N:", "A: a1@10,10", "B: b1@20,20 b2@99,30", "X:", "Y:", "B: twin@5,5"},
       3},
      {"nothing changed by the user",
       Page("N") + a + b,
       false,
       {"N:", "A: a1@10,10", "B: b1@20,20 b2@30,30"},
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeDesk(a + b, 2);
    NewSession();
    Start();
    ChangedElsewhere(c.theirs);
    if (c.drag) Drag(2, 99);
    EXPECT_EQ(SavePage(session()), BookWrite::Saved);
    EXPECT_EQ(Pages(), c.pages);
    EXPECT_EQ(session().desk.page.CurrentPage, c.page);
    EXPECT_EQ(session().desk.page.PageTitle, "B");
    if (!c.drag) {
      EXPECT_EQ(BookText(), c.theirs) << "a save with nothing of the user's writes nothing";
    }
  }
}

// The other side removed the page the user changed: the user's page comes back as the last
// page, and the user is told; the rest of the other side's book stays as it wrote it.
TEST_F(BookMergeTest, APageRemovedElsewhereIsKeptAsAnAddedPageAndTold) {
  const std::string a = Page("A", Icon("terminal.pic", 10, 10, "a1"));
  const std::string b = Page("B", Icon("editor.pic", 20, 20, "b1"));
  MakeDesk(a + b, 2);
  Start();
  ChangedElsewhere(a + Page("C"));
  Drag(1, 50);
  Drive("wait 0.1\nkey PgUp\nwait 0.2\nshot told.png\n" + std::string(kClickOkay) + kSettle);
  EXPECT_EQ(Pages(), (std::vector<std::string>{"A: a1@10,10", "C:", "B: b1@50,20"}));
  std::string told;
  for (int row = 13; row <= 16; ++row)
    told += ShownRow(ReadShot(scratch_.path() / "told.png"), row);
  EXPECT_NE(told.find("no longer holds the page \"B\""), std::string::npos) << told;
  // And the page before the user's (C) is shown after the turn.
  EXPECT_EQ(session().desk.page.PageTitle, "C");
}

// A sync tool's rename may come between any two file calls of a write, not only before it: at
// every step up to the write's own rename, the other side's book ends in book.dat with the
// user's change made over it (or, for an undo, which was made from the book it replaces, is
// left as it is and the undo refused); after that rename, the sync tool's book stands in place
// of the launcher's (the tool's own doing), and the next save keeps it.
TEST_F(BookMergeTest, ABookSyncedInAtAnyStepOfAWriteLosesNothing) {
  const std::string a = Page("A", Icon("terminal.pic", 10, 10, "a1"));
  const std::string b =
      Page("B", Icon("editor.pic", 20, 20, "b1") + Icon("files.pic", 30, 30, "b2"));
  const std::string theirs =
      Page("N", Icon("web.pic", 1, 1, "n1")) + a +
      Page("B", Icon("web.pic", 5, 5, "new") + Icon("editor.pic", 20, 20, "b1") +
                    Icon("files.pic", 30, 30, "b2"));
  const std::vector<std::string> their_pages = {"N: n1@1,1", "A: a1@10,10",
                                                "B: new@5,5 b1@20,20 b2@30,30"};
  const struct {
    const char* what;
    std::function<BookWrite()> write;
    bool drag;                        // the user dragged b2 to x 99 before
    std::vector<std::string> alone;   // the book it leaves on a disk no one else writes
    std::vector<std::string> merged;  // and when the other side's book came before its rename
  } writes[] = {
      {"the page's save after a drag",
       [&] { return SavePage(session()); },
       true,
       {"A: a1@10,10", "B: b1@20,20 b2@99,30"},
       {"N: n1@1,1", "A: a1@10,10", "B: new@5,5 b1@20,20 b2@99,30"}},
      {"a page added",
       [&] {
         const Written written = AppendEmptyPage(session().book, session().desk.page, "Z");
         ShowPage(session().desk, written.page);
         return written.outcome;
       },
       false,
       {"A: a1@10,10", "B: b1@20,20 b2@30,30", "Z:"},
       {"N: n1@1,1", "A: a1@10,10", "B: new@5,5 b1@20,20 b2@30,30", "Z:"}},
      {"an undo's book put in place",
       [&] {
         return PutBookBytes(session().book, IndexBook(std::make_shared<const std::string>(a)),
                             std::nullopt);
       },
       false,
       {"A: a1@10,10"},
       their_pages},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    const auto start_and_drag = [&] {
      for (const auto& entry : fs::directory_iterator(scratch_.path())) fs::remove(entry.path());
      MakeDesk(a + b, 2);
      NewSession();
      Start();
      if (w.drag) Drag(2, 99);
    };
    // The write's calls, in order, on a disk no one else writes.
    start_and_drag();
    TraceFileCalls(true);
    ASSERT_EQ(w.write(), BookWrite::Saved);
    const std::vector<TracedFileCall> calls = TakeFileCallTrace();
    TraceFileCalls(false);
    ASSERT_EQ(Pages(), w.alone);
    std::size_t book_renamed = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].call == FileCall::Rename && fs::path(calls[i].path).filename() == "book.dat")
        book_renamed = i;
    ASSERT_LT(book_renamed, calls.size()) << "the write renamed no book into place";

    for (std::size_t step = 0; step <= calls.size(); ++step) {
      SCOPED_TRACE("synced in before call " + std::to_string(step + 1) +
                   (step < calls.size() ? std::string(" (") + FileCallName(calls[step].call) + " " +
                                              calls[step].path + ")"
                                        : std::string(" (after the write)")));
      start_and_drag();
      std::size_t made = 0;
      SetFileCallHook([&](FileCall, const std::string&) {
        if (made++ == step) ChangedElsewhere(theirs);
      });
      const std::string report = ReportOf([&] { EXPECT_EQ(w.write(), BookWrite::Saved); });
      SetFileCallHook({});
      if (step == calls.size()) ChangedElsewhere(theirs);
      if (step > book_renamed) {
        EXPECT_EQ(BookText(), theirs);
      } else {
        EXPECT_EQ(Pages(), w.merged) << report;
        if (w.merged == their_pages) {
          EXPECT_EQ(report, "book.dat was changed elsewhere while it was written");
        }
      }
      // The next save (a page turn with nothing moved since) keeps what the book holds.
      const std::vector<std::string> now = Pages();
      EXPECT_EQ(SavePage(session()), BookWrite::Saved);
      EXPECT_EQ(Pages(), now);
    }
  }
}

TEST(MergedIconsTest, OnlyTheUsersMovesAreTakenOver) {
  const auto at = [](const std::string& program, int x) {
    return StoredIcon{"p.pic", static_cast<std::int16_t>(x), 0, program, "", {}};
  };
  const struct {
    const char* what;
    std::vector<StoredIcon> base, mine, theirs;
    const char* merged;
  } cases[] = {
      // Two alike icons, the second moved: the one moved is told apart by its place.
      {"alike icons",
       {at("same", 1), at("same", 2), at("gone", 3)},
       {at("same", 9), at("same", 1), at("gone", 7)},
       {at("same", 1), at("same", 2), at("added", 4)},
       "same@1 same@9 added@4 "},
      // An icon of the user's that the book the page came from never held stays.
      {"an icon of the user's alone",
       {at("a", 1)},
       {at("a", 9), at("mine", 5)},
       {at("a", 1), at("theirs", 6)},
       "mine@5 a@9 theirs@6 "},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const StoredIcon& icon : MergedIcons(c.base, c.mine, c.theirs))
      shown += icon.program + "@" + std::to_string(icon.x) + " ";
    EXPECT_EQ(shown, c.merged) << c.what;
  }
}

}  // namespace
}  // namespace iconbook
