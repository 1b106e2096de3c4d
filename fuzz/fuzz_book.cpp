// The book reader, the page load and the save on any book.dat; and the two readings of a book,
// the index of the page turns and the full one of the commands, agree on every input: the same
// pages, titles and icons, the same report, and the same bytes for a rewrite.

#include <memory>
#include <string>

#include "app/session.h"
#include "app/shown_page.h"
#include "base/fatal.h"
#include "book/book_encoding.h"
#include "book/book_file.h"
#include "book/book_index.h"
#include "book/book_items.h"
#include "book/undo_journal.h"
#include "fuzz/fuzz_support.h"
#include "host/host_files.h"
#include "machine/channels.h"

namespace {

using namespace iconbook;

void Require(bool agreed) {
  if (!agreed) __builtin_trap();
}

void CompareReadings(Session& s, const std::shared_ptr<const std::string>& bytes) {
  std::string full_report, index_report;
  Book full;
  BookIndex index;
  try {
    full = ParseBook(bytes);
  } catch (const FatalError& error) {
    full_report = error.what();
  }
  try {
    index = IndexBook(bytes);
  } catch (const FatalError& error) {
    index_report = error.what();
  }
  Require(full_report == index_report);
  if (!full_report.empty()) return;
  Require(full.pages.size() == index.pages.size());
  for (std::size_t p = 0; p < full.pages.size(); ++p) {
    Require(TitleOf(full, full.pages[p]) == index.pages[p].title);
    Require(full.pages[p].icons.size() == index.pages[p].icons);
    const Book page = PageItems(index, p);
    Require(page.pages.size() == 1 && page.pages[0].icons.size() == index.pages[p].icons);
  }
  // A rewrite of everything: the channel's writer against the one in memory (both write the
  // items, which a byte-order mark is not).
  const int out = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, "copy", out, ChannelMode::Output);
  CopyItems(s.book, full, out, 0, full.items.size());
  CloseChannel(s.console.machine, out);
  const std::size_t text_start = TextStartOfBook(*bytes);
  std::string in_memory;
  AppendItemsAsWritten(in_memory, *bytes, text_start, bytes->size());
  Require(ReadWholeFile("copy") == in_memory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrepareScratch();
  HeadlessBackend backend;
  Session s(backend);
  CompareReadings(s,
                  std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size));
  WriteInput("book.dat", data, size);
  // Each input starts with no undo journal, so that no input's run depends on the ones before.
  RemoveFile(kUndoIndexFile);
  try {
    CountPages(s);
    s.desk.page.CurrentPage = 1;
    LocatePage(s);
    LoadPageIcons(s);
    // A drag, so that the save writes.
    if (s.desk.page.IconCount > 0) ++s.desk.page.IconRect[1].x;
    SavePage(s);
    ReadBook();
  } catch (const FatalError&) {
  }
  return 0;
}
