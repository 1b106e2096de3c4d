/*
 * Holds one indexed book per KeptBook, which reads share, a write replaces with its own result,
 * and forgetting empties so that the next read goes to the disk.
 */
#include "book/book_cache.h"

#include "base/desk_files.h"
#include "book/book_rules.h"
#include "book/trusted_book.h"
#include "machine/channels.h"

namespace iconbook {

namespace {}  // namespace

std::shared_ptr<const BookIndex> CurrentBook(KeptBook& kept) {
  KeptBook::Cache& cache = kept.cache;
  // Two absent identities would compare equal, so the cached one must exist before it can match.
  if (cache.index && cache.identity && IdentityOfFile(kBookFile) == cache.identity)
    return cache.index;
  FileRead read = ReadWholeFileAndIdentity(kBookFile, kLargestBookBytes);
  RefuseBookOthersCouldWrite(read);
  auto bytes = std::make_shared<const std::string>(std::move(read.bytes));
  // Assigned last: a read, refusal or indexing that throws leaves the old cache as it was.
  cache = {
      read.identity, std::make_shared<const BookIndex>(IndexBook(std::move(bytes))), {}, {}, {}};
  return cache.index;
}

void RememberWrittenBook(KeptBook& kept, BookIndex book, const FileIdentity& identity,
                         std::optional<std::uint64_t> hash) {
  kept.cache = {identity, std::make_shared<const BookIndex>(std::move(book)), {}, hash, {}};
}

void ForgetBook(KeptBook& kept) {
  kept.cache = {};
}

}  // namespace iconbook
