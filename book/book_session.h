#pragma once
// A start of the launcher as the book sees it: the machine's part (platform/platform_session.h)
// and the book as last read or written, kept with the identity of its file so that a page turn
// reads the file only when something else has changed it.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/shared_state.h"
#include "console/console.h"
#include "host/file_identity.h"

namespace iconbook {

struct BookIndex;
struct FindIndex;

struct BookSession : Console, SharedState {
  using Console::Console;

  struct BookCache {
    std::optional<FileIdentity> identity;  // of book.dat when `index` was taken from it
    std::shared_ptr<const BookIndex> index;
    // The program lines of every icon, for type to find, made when first asked for.
    std::shared_ptr<const FindIndex> find;
  } book_cache;

  // book.dat as this start last read the page shown from, or last wrote it: a change made
  // behind the launcher (a sync tool, another machine) is noticed before a save by its
  // identity and merged instead of written over (book/book_merge.h). `notice` is what the user
  // is to be told of such a merge.
  struct SeenBook {
    std::optional<FileIdentity> identity;
    std::shared_ptr<const std::string> bytes;
    std::string notice;
  } book_seen;

  // The change being written, named for its undo step: the command's name and the page it was
  // made on (0: the page shown). The one who starts a change sets it.
  struct Change {
    std::string label;
    int page = 0;
  } change;

  // Whether an icon (its picture, program line and directory) was found broken when this start
  // first looked at it (runner/icon_check.h): a page turned back to is not looked at again. A
  // start lasts until a program is launched, so what was installed meanwhile is seen at the
  // next start, and "Check the Book..." looks afresh.
  std::unordered_map<std::string, bool> icons_checked;
};

// Names the change written while it lives, and gives back the name before it when it ends,
// however it ends: a command names its change, and the page's own save within it names the
// places the user dragged icons to.
class ChangeNamed {
 public:
  ChangeNamed(BookSession& s, const std::string& label, int page = 0)
      : s_(s), before_(std::exchange(s.change, {label, page})) {}
  ~ChangeNamed() { s_.change = before_; }
  ChangeNamed(const ChangeNamed&) = delete;
  ChangeNamed& operator=(const ChangeNamed&) = delete;

 private:
  BookSession& s_;
  BookSession::Change before_;
};

}  // namespace iconbook
