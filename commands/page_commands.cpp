#include "commands/page_commands.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/desk_files.h"
#include "base/text.h"
#include "base/text_decoding.h"
#include "book/book_file.h"
#include "book/book_rules.h"
#include "book/kept_book.h"
#include "commands/book_saving.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/desk_drawing.h"
#include "desk/page_shown.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"
#include "dialogs/text_entry.h"
#include "machine/channels.h"
#include "machine/commands.h"
#include "runner/launch_failure.h"

namespace iconbook {

namespace {

// Each title in the list of pages: its first characters, never half of one.
constexpr std::size_t kEntryLength = 12;

const PagePlace* CurrentPlace(const Page& page, const Book& book) {
  const int index = CurrentPageIndex(page, book);
  return index < 0 ? nullptr : &book.pages[static_cast<std::size_t>(index)];
}

void CopyAll(CommandParts& s, const Book& book, int out) {
  CopyItems(s.book, book, out, 0, book.items.size());
}

// The first item of a page: its title, or its "{" when it has none.
std::size_t FirstItem(const PagePlace& page) {
  return page.has_title ? page.title : page.open;
}

// The page (from 1) whose list entry is `entry`: the one at `number` when it still is, else the
// nearest of that entry; 0 when none is.
int PageOfEntry(const Book& book, const std::string& entry, int number) {
  int found = 0;
  for (int p = 1; p <= static_cast<int>(book.pages.size()); ++p) {
    if (FirstCharacters(TitleOf(book, book.pages[static_cast<std::size_t>(p - 1)]), kEntryLength) !=
        entry)
      continue;
    if (found == 0 || std::abs(p - number) < std::abs(found - number)) found = p;
  }
  return found;
}

// Why the book cannot hold this title, or "" when it can.
std::string TitleProblem(const std::string& title) {
  switch (WhyBookCannotHold(title, TextUse::PageTitle)) {
    case CannotHold::Nothing:
      return "";
    case CannotHold::Bracket:
      return "The page title must not include braces or brackets.";
    case CannotHold::ControlCharacter:
      return "The page title must not include control characters.";
    case CannotHold::Comma:
    case CannotHold::LeadingQuote:
    case CannotHold::Marker:
      break;
  }
  return "The page title must not include commas or begin with a quote.";
}

// The warning before page `chosen` goes, naming it: the list shows only a title's start.
std::string RemovalWarning(int chosen) {
  const Book book = ReadBook();
  const std::string before = "All data for the page ";
  const std::string after = " will be removed.";
  if (chosen < 1 || static_cast<std::size_t>(chosen) > book.pages.size())
    return "All data for this page will be removed.";
  const std::string title = TitleOf(book, book.pages[static_cast<std::size_t>(chosen - 1)]);
  return before + ShownName(title, kMessageMax - before.size() - after.size()) + after;
}

// A book of as many pages as the page numbers count takes no more.
bool RefusedAsFull(CommandParts& s) {
  if (s.desk.page.PageCount < kMostPagesOrIcons) return false;
  ShowNotice(s.console, "The book holds as many pages as it can.");
  return true;
}

}  // namespace

std::string AskPageTitle(CommandParts& s) {
  for (;;) {
    const std::string title =
        Trim(EnterText(s.console, "What title do you wish to give this page?"));
    if (title.empty()) return title;
    const std::string problem = TitleProblem(title);
    if (problem.empty()) return title;
    ShowNotice(s.console, problem);
  }
}

Book WritePageList(CommandParts& s) {
  Book book = ReadBook();
  const int out = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kScratchFile, out, ChannelMode::Output);
  for (const PagePlace& page : book.pages)
    WriteLine(s.console.machine, out, FirstCharacters(TitleOf(book, page), kEntryLength));
  CloseChannel(s.console.machine, out);
  return book;
}

DetailsBeside PagesBeside(CommandParts& s, Book listed) {
  return DetailsBeside(s.console, [book = std::move(listed)](int number) {
    EntryDetails details;
    if (number < 1 || static_cast<std::size_t>(number) > book.pages.size()) return details;
    details.texts = {"Page " + std::to_string(number) + " of " + std::to_string(book.pages.size()),
                     TitleOf(book, book.pages[static_cast<std::size_t>(number - 1)])};
    return details;
  });
}

Next AddPage(CommandParts& s) {
  if (RefusedAsFull(s)) return Next::Stay;
  // The page shown is left in every case, so places dragged on it are kept first.
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  const std::string title = AskPageTitle(s);
  s.book.change.page = s.desk.page.PageCount + 1;
  // Through the all-or-nothing write, so that a full disk never leaves half a page behind.
  if (!title.empty() && AskYesNo(s.console, "are you sure?") &&
      Saved(s, [&] { return AppendEmptyPage(s.book, s.desk.page, title); }))
    SetPageCount(s.desk, s.desk.page.PageCount + 1);
  TurnTo(s.desk, s.desk.page.PageCount);
  return Next::ReloadPage;
}

Next InsertPage(CommandParts& s) {
  if (RefusedAsFull(s)) return Next::Stay;
  const std::string title = AskPageTitle(s);
  if (title.empty() || !AskYesNo(s.console, "are you sure?")) return Next::Stay;
  // The new page takes the place of the one shown, whose dragged places would be lost.
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  const bool written = Saved(s, [&] {
    return RewriteBook(s.book, s.desk.page,
                       [&s, &title](const Book& book, const Page& page, int out) {
                         const PagePlace* current = CurrentPlace(page, book);
                         if (current == nullptr) return CopyAll(s, book, out);
                         CopyItems(s.book, book, out, 0, FirstItem(*current));
                         WriteEmptyPage(s.book, out, title);
                         CopyItems(s.book, book, out, FirstItem(*current), book.items.size());
                       });
  });
  // A book that could not be changed is shown as it stands.
  if (!written) return Next::ReloadPage;
  Page inserted = s.desk.page;
  ++inserted.PageCount;
  inserted.IconCount = 0;
  ResizeIconTable(inserted, 0);
  inserted.PageTitle = title;
  ShowPage(s.desk, inserted);
  DrawDesk(s.desk);
  return Next::Stay;
}

Next RemovePage(CommandParts& s) {
  if (ReadBook().pages.size() <= 1) {
    ShowNotice(s.console, "The last page of the book cannot be removed.");
    return Next::Stay;
  }
  // The list starts on the page shown, the one a user looks at when choosing to remove a page.
  DetailsBeside beside = PagesBeside(s, WritePageList(s));
  const ListChoice choice = ChooseEntry(s.console, kScratchFile, &beside, s.desk.page.CurrentPage);
  int chosen = choice.number;
  if (chosen == 0) return Next::Stay;
  if (!AskOkayCancel(s.console, RemovalWarning(chosen))) return Next::Stay;

  std::size_t pages_left = 0;
  const bool written = Saved(s, [&] {
    return RewriteBook(s.book, s.desk.page,
                       [&s, &chosen, &choice, &pages_left](const Book& book, const Page&, int out) {
                         pages_left = book.pages.size();
                         // The book may have changed elsewhere since the list was shown: the page
                         // removed is the one the chosen entry names, nearest its place in the
                         // list, or none.
                         chosen = PageOfEntry(book, choice.entry, chosen);
                         if (chosen == 0) return CopyAll(s, book, out);
                         const PagePlace& gone = book.pages[static_cast<std::size_t>(chosen - 1)];
                         // Undone, the page comes back where it stood, and is shown.
                         s.book.change.page = chosen;
                         --pages_left;
                         CopyItems(s.book, book, out, 0, FirstItem(gone));
                         CopyItems(s.book, book, out, gone.close + 1, book.items.size());
                       });
  });
  if (!written || chosen == 0) return Next::Stay;
  SetPageCount(s.desk, static_cast<int>(pages_left));
  if (chosen == s.desk.page.CurrentPage) {
    TurnTo(s.desk, 1);
    return Next::ReloadPage;
  }
  // The page shown moved up by one; the desk still shows it from memory.
  if (chosen < s.desk.page.CurrentPage) TurnTo(s.desk, s.desk.page.CurrentPage - 1);
  return Next::Stay;
}

Next RetitlePage(CommandParts& s) {
  const std::string typed = AskPageTitle(s);
  if (typed.empty()) return Next::Stay;
  // In the code page of the title it replaces: a DOS book's titles stay code page 437.
  const WrittenText as_before = WrittenLike(s.desk.page.PageTitle, DecodeText(typed));
  if (as_before.cp437_lost) ShowNotice(s.console, kCp437LostNotice);
  const std::string& title = as_before.bytes;
  const bool written = Saved(s, [&] {
    return RewriteBook(
        s.book, s.desk.page, [&s, &title](const Book& book, const Page& page, int out) {
          const PagePlace* current = CurrentPlace(page, book);
          if (current == nullptr) return CopyAll(s, book, out);
          CopyItems(s.book, book, out, 0, FirstItem(*current));
          WriteLine(s.console.machine, out, title);
          // A page without a title gains one; its "{" stays.
          CopyItems(s.book, book, out, current->has_title ? current->title + 1 : current->open,
                    book.items.size());
        });
  });
  if (!written) return Next::Stay;
  Page retitled = s.desk.page;
  retitled.PageTitle = title;
  ShowPage(s.desk, retitled);
  DrawDesk(s.desk);
  DrawIcons(s.desk);
  return Next::Stay;
}

Next TurnToPage(CommandParts& s) {
  DetailsBeside beside = PagesBeside(s, WritePageList(s));
  const int chosen = ChooseEntry(s.console, kScratchFile, &beside).number;
  if (chosen == 0) return Next::Stay;
  TurnTo(s.desk, chosen);
  return Next::ReloadPage;
}

}  // namespace iconbook
