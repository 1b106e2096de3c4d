/*
 * Stores the identity and bytes of the book last seen in KeptBook, then compares a later reading
 * against both.
 */
#include "book/book_identity.h"

#include "book/book_file.h"
#include "book/kept_book.h"

namespace iconbook {

void RememberBookSeen(KeptBook& kept, const std::optional<FileIdentity>& identity,
                      std::shared_ptr<const std::string> bytes) {
  kept.seen.identity = identity;
  // Null bytes stored here make ChangedSinceSeen answer false.
  kept.seen.bytes = std::move(bytes);
}

void RememberBookSeen(KeptBook& kept, const Book& book) {
  RememberBookSeen(kept, book.identity, book.bytes);
}

bool ChangedSinceSeen(const KeptBook& kept, const std::optional<FileIdentity>& identity,
                      const std::string& bytes) {
  if (!kept.seen.bytes) return false;
  // Equal identities spare the byte comparison; one missing on either side leaves the bytes to
  // decide.
  if (kept.seen.identity && identity && *kept.seen.identity == *identity) return false;
  // Touched, or copied back unchanged: the same bytes are the same book.
  return *kept.seen.bytes != bytes;
}

}  // namespace iconbook
