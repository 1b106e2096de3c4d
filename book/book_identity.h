#pragma once
// Whether book.dat is still the book this start read its page from, or last wrote: the
// identity it had then (host/file_identity.h) against the one it has now.

#include <memory>
#include <optional>
#include <string>

#include "host/file_identity.h"

namespace iconbook {

struct Book;
struct KeptBook;

// The page shown comes from this book: it is the one a later save is checked against.
void RememberBookSeen(KeptBook& kept, const std::optional<FileIdentity>& identity,
                      std::shared_ptr<const std::string> bytes);
void RememberBookSeen(KeptBook& kept, const Book& book);
// Whether the book read now is another than the one seen: false when nothing was seen yet.
bool ChangedSinceSeen(const KeptBook& kept, const std::optional<FileIdentity>& identity,
                      const std::string& bytes);

}  // namespace iconbook
