#include "book/book_identity.h"

#include "book/book_file.h"
#include "platform/dos_path.h"
#include "platform/platform_session.h"

namespace iconbook {

std::optional<FileIdentity> BookIdentityNow() {
  const std::optional<std::string> host = HostPath("book.dat");
  return host ? IdentityOfFile(*host) : std::nullopt;
}

void RememberBookSeen(PlatformSession& s, const Book& book) {
  s.book_seen.identity = book.identity;
  s.book_seen.bytes = book.bytes;
}

void RememberBookWritten(PlatformSession& s, std::shared_ptr<const std::string> bytes) {
  s.book_seen.identity = BookIdentityNow();
  s.book_seen.bytes = std::move(bytes);
}

bool ChangedSinceSeen(const PlatformSession& s, const Book& book) {
  if (!s.book_seen.bytes) return false;
  if (s.book_seen.identity && book.identity && *s.book_seen.identity == *book.identity)
    return false;
  // Touched, or copied back unchanged: the same bytes are the same book.
  return *s.book_seen.bytes != *book.bytes;
}

}  // namespace iconbook
