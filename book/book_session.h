#pragma once
// A start of the launcher as the book sees it: the machine's part (platform/platform_session.h)
// and the book as last read or written, kept with the identity of its file so that a page turn
// reads the file only when something else has changed it.

#include <memory>
#include <optional>

#include "host/file_identity.h"
#include "platform/platform_session.h"

namespace iconbook {

struct BookIndex;
struct FindIndex;

struct BookSession : PlatformSession {
  using PlatformSession::PlatformSession;

  struct BookCache {
    std::optional<FileIdentity> identity;  // of book.dat when `index` was taken from it
    std::shared_ptr<const BookIndex> index;
    // The program lines of every icon, for type to find, made when first asked for.
    std::shared_ptr<const FindIndex> find;
  } book_cache;
};

}  // namespace iconbook
