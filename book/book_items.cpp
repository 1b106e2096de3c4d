#include "book/book_items.h"

#include "machine/channels.h"

namespace iconbook {

void AppendItemsAsWritten(std::string& out, std::string_view data, std::size_t from,
                          std::size_t to) {
  // Items in their written form follow one another in the bytes, so a run of them is one copy.
  std::size_t run = from;
  ForEachItem(data, from, to, 1, [&](const ScannedItem& item) {
    if (item.as_written) return;
    out.append(data.substr(run, item.begin - run));
    AppendItem(out, item.text);
    run = item.end;
  });
  out.append(data.substr(run, to - run));
}

}  // namespace iconbook
