/*
 * Ends the run with a report naming the book's absolute path when the file read is open to others
 * or holds no page.
 */
#include "book/trusted_book.h"

#include "base/desk_files.h"
#include "base/fatal.h"
#include "book/book_encoding.h"
#include "book/book_items.h"
#include "host/host_files.h"
#include "host/trusted_files.h"
#include "machine/channels.h"
#include "machine/dos_path.h"

namespace iconbook {

namespace {

std::string BookPath() {
  // When HostPath finds nothing, the plain book name is made absolute, so a report still names a
  // file.
  return AbsolutePath(HostPath(kBookFile).value_or(kBookFile));
}

}  // namespace

void RefuseBookOthersCouldWrite(const FileRead& read) {
  if (!read.open_to_others.empty())
    Fatal(OpenToOthersReport("the book", BookPath(), read.open_to_others));
}

bool HoldsAnyItem(std::string_view bytes) {
  bool any = false;
  // Items with empty text do not count, so bytes that yield no others give false.
  ForEachItem(bytes, TextStartOfBook(bytes), bytes.size(), 1,
              [&any](const ScannedItem& item) { any = any || !item.text.empty(); });
  return any;
}

void RefuseTextWithoutPages() {
  const std::string named = BookPath();
  const std::string real = FinalFileOf(named);
  Fatal(named + (real != named ? " (a link to " + real + ")" : "") +
        " holds no page, so it is no book: it is left as it is");
}

}  // namespace iconbook
