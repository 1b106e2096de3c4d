/*
 * Keeps one book's identity and bytes in the session, then compares a later book with them, by
 * identity first and bytes second.
 */
#include "book/book_identity.h"

#include "book/book_file.h"
#include "book/book_session.h"

namespace iconbook {

void RememberBookSeen(BookSession& s, const std::optional<FileIdentity>& identity,
                      std::shared_ptr<const std::string> bytes) {
  s.book_seen.identity = identity;
  s.book_seen.bytes = std::move(bytes);
}

void RememberBookSeen(BookSession& s, const Book& book) {
  RememberBookSeen(s, book.identity, book.bytes);
}

bool ChangedSinceSeen(const BookSession& s, const std::optional<FileIdentity>& identity,
                      const std::string& bytes) {
  // This exit also keeps the dereference of the bytes below valid.
  if (!s.book_seen.bytes) return false;
  // When either identity is missing, the bytes alone decide.
  if (s.book_seen.identity && identity && *s.book_seen.identity == *identity) return false;
  // Touched, or copied back unchanged: the same bytes are the same book.
  return *s.book_seen.bytes != bytes;
}

}  // namespace iconbook
