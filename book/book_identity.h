#pragma once
// Whether book.dat is still the book this start read its page from, or last wrote: the
// identity it had then (host/file_identity.h) against the one it has now.

#include <memory>
#include <optional>
#include <string>

#include "host/file_identity.h"

namespace iconbook {

struct Book;
struct PlatformSession;

// book.dat's identity now; nullopt when it cannot be looked at.
std::optional<FileIdentity> BookIdentityNow();
// The page shown comes from this book: it is the one a later save is checked against.
void RememberBookSeen(PlatformSession& s, const Book& book);
// This start has just put these bytes in place as book.dat.
void RememberBookWritten(PlatformSession& s, std::shared_ptr<const std::string> bytes);
// Whether the book read now is another than the one seen: false when nothing was seen yet.
bool ChangedSinceSeen(const PlatformSession& s, const Book& book);

}  // namespace iconbook
