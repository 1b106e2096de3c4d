#include "commands/page_commands.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/state.h"
#include "base/text.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "desk/desk_drawing.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"
#include "dialogs/text_entry.h"
#include "platform/channels.h"
#include "platform/commands.h"

namespace iconbook {

namespace {

constexpr std::size_t kEntryLength = 12;

const PagePlace* CurrentPlace(const Book& book) {
  const int index = CurrentPageIndex(book);
  return index < 0 ? nullptr : &book.pages[static_cast<std::size_t>(index)];
}

void CopyAll(const Book& book, int out) {
  CopyItems(book, out, 0, book.items.size());
}

// The first item of a page: its title, or its "{" when it has none.
std::size_t FirstItem(const PagePlace& page) {
  return page.has_title ? page.title : page.open;
}

// Only a drag changes the icons in memory, so a page whose icons match the book has nothing
// to save; saving it anyway would rewrite a book the user did not change.
bool IconsDifferFromBook() {
  const Book book = ReadBook();
  const PagePlace* page = CurrentPlace(book);
  if (page == nullptr) return false;
  if (page->icons.size() != static_cast<std::size_t>(state.IconCount)) return true;
  for (std::size_t n = 1; n <= page->icons.size(); ++n) {
    const StoredIcon stored = ReadIconBlock(book, page->icons[n - 1]);
    if (stored.picture != state.IconPicture[n] || stored.x != state.IconRect[n].x ||
        stored.y != state.IconRect[n].y || stored.program != state.IconProgram[n] ||
        stored.directory != state.IconDirectory[n])
      return true;
  }
  return false;
}

// Why the book cannot hold this title, or "" when it can.
std::string TitleProblem(const std::string& title) {
  if (title.find_first_of("[]{}()") != std::string::npos)
    return "The page title must not include braces or brackets.";
  // The book's reader would end the title at a comma or read it as a quoted item.
  if (title.find(',') != std::string::npos || title.front() == '"')
    return "The page title must not include commas or begin with a quote.";
  return "";
}

}  // namespace

std::string AskPageTitle() {
  for (;;) {
    const std::string title = Trim(EnterText("What title do you wish to give this page?"));
    if (title.empty()) return title;
    const std::string problem = TitleProblem(title);
    if (problem.empty()) return title;
    ShowNotice(problem);
  }
}

void WritePageList() {
  const Book book = ReadBook();
  const int out = FreeChannel();
  OpenChannel("junk", out, ChannelMode::Output);
  for (const PagePlace& page : book.pages)
    WriteLine(out, TitleOf(book, page).substr(0, kEntryLength));
  CloseChannel(out);
}

namespace {

// A book of as many pages as the page numbers count takes no more.
bool RefusedAsFull() {
  if (state.PageCount < 32767) return false;
  ShowNotice("The book holds as many pages as it can.");
  return true;
}

}  // namespace

void AddPage() {
  if (RefusedAsFull()) return;
  // The page shown is left in every case, so places dragged on it are kept first.
  if (IconsDifferFromBook()) Saved(SavePage());
  const std::string title = AskPageTitle();
  // Through the all-or-nothing write, so that a full disk never leaves half a page behind.
  if (!title.empty() && AskYesNo("are you sure?") && Saved(AppendEmptyPage(title)))
    ++state.PageCount;
  state.CurrentPage = state.PageCount;
  state.RedrawPage = 1;
  state.ReloadPage = 1;
}

void InsertPage() {
  if (RefusedAsFull()) return;
  const std::string title = AskPageTitle();
  if (title.empty() || !AskYesNo("are you sure?")) return;
  // The new page takes the place of the one shown, whose dragged places would be lost.
  Saved(SavePage());
  const bool written = Saved(RewriteBook([&title](const Book& book, int out) {
    const PagePlace* current = CurrentPlace(book);
    if (current == nullptr) return CopyAll(book, out);
    CopyItems(book, out, 0, FirstItem(*current));
    WriteEmptyPage(out, title);
    CopyItems(book, out, FirstItem(*current), book.items.size());
  }));
  // A book that could not be changed is shown as it stands.
  if (!written) {
    state.ReloadPage = 1;
    return;
  }
  ++state.PageCount;
  state.IconCount = 0;
  ResizeIconTable(0);
  state.PageTitle = title;
  DrawDesk();
}

void RemovePage() {
  if (ReadBook().pages.size() <= 1) {
    ShowNotice("The last page of the book cannot be removed.");
    return;
  }
  WritePageList();
  ChooseFromList("junk");
  const int chosen = ChosenEntryNumber();
  if (chosen == 0) return;
  if (!AskOkayCancel("All data for this page will be removed.")) return;

  std::size_t pages_left = 0;
  const bool written = Saved(RewriteBook([chosen, &pages_left](const Book& book, int out) {
    pages_left = book.pages.size();
    if (static_cast<std::size_t>(chosen) > book.pages.size()) return CopyAll(book, out);
    const PagePlace& gone = book.pages[static_cast<std::size_t>(chosen - 1)];
    --pages_left;
    CopyItems(book, out, 0, FirstItem(gone));
    CopyItems(book, out, gone.close + 1, book.items.size());
  }));
  if (!written) return;
  state.PageCount = static_cast<std::int16_t>(pages_left);
  if (chosen == state.CurrentPage) {
    state.CurrentPage = 1;
    state.ReloadPage = 1;
  } else if (chosen < state.CurrentPage) {
    // The page shown moved up by one; the desk still shows it from memory.
    --state.CurrentPage;
  }
}

void RetitlePage() {
  const std::string title = AskPageTitle();
  if (title.empty()) return;
  const bool written = Saved(RewriteBook([&title](const Book& book, int out) {
    const PagePlace* current = CurrentPlace(book);
    if (current == nullptr) return CopyAll(book, out);
    CopyItems(book, out, 0, FirstItem(*current));
    WriteLine(out, title);
    // A page without a title gains one; its "{" stays.
    CopyItems(book, out, current->has_title ? current->title + 1 : current->open,
              book.items.size());
  }));
  if (!written) return;
  state.PageTitle = title;
  DrawDesk();
  DrawIcons();
}

void TurnToPage() {
  WritePageList();
  ChooseFromList("junk");
  const int chosen = ChosenEntryNumber();
  if (chosen == 0) return;
  state.CurrentPage = static_cast<std::int16_t>(chosen);
  state.RedrawPage = 1;
  state.ReloadPage = 1;
}

}  // namespace iconbook
