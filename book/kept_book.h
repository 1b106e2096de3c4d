#pragma once
// The book as one start of the launcher keeps it between reads and writes: the index of
// book.dat kept with the file's identity, so that a page turn reads the file only when
// something else has changed it; the book the page shown was read from; and the name of the
// change being written, for its undo step. A start owns one in its Session; every operation
// of the book floor takes it, with the DOS machine whose channels it writes through.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/image_buffer.h"
#include "host/file_identity.h"

namespace iconbook {

struct BookIndex;
struct FindIndex;
struct Machine;

struct KeptBook {
  explicit KeptBook(Machine& its_machine) : machine(its_machine) {}
  KeptBook(const KeptBook&) = delete;
  KeptBook& operator=(const KeptBook&) = delete;

  Machine& machine;

  struct Cache {
    std::optional<FileIdentity> identity;  // of book.dat when `index` was taken from it
    std::shared_ptr<const BookIndex> index;
    // The program lines of every icon, for type to find, made when first asked for.
    std::shared_ptr<const FindIndex> find;
    // The hash of index's bytes as the undo journal takes it, when this start wrote them and
    // hashed them on the way: an undo then need not hash the book again.
    std::optional<std::uint64_t> hash;
    // `index` once its page and icon counts were found within the limits: a start after a
    // program, handed the book kept, need not go over every page again.
    std::shared_ptr<const BookIndex> counted;
  } cache;

  // book.dat as this start last read the page shown from, or last wrote it: a change made
  // behind the launcher (a sync tool, another machine) is noticed before a save by its
  // identity and merged instead of written over (book/book_merge.h). `notice` is what the user
  // is to be told of such a merge.
  struct Seen {
    std::optional<FileIdentity> identity;
    std::shared_ptr<const std::string> bytes;
    std::string notice;
  } seen;

  // The change being written, named for its undo step: the command's name and the page it was
  // made on (0: the page shown). The one who starts a change sets it.
  struct Change {
    std::string label;
    int page = 0;
  } change;

  // An icon's picture as a page load reads it for its size.
  ImageBuffer picture{"the icon's picture", kSmallBufferWords};
};

// Names the change written while it lives, and gives back the name before it when it ends,
// however it ends: a command names its change, and the page's own save within it names the
// places the user dragged icons to.
class ChangeNamed {
 public:
  ChangeNamed(KeptBook& kept, const std::string& label, int page = 0)
      : kept_(kept), before_(std::exchange(kept.change, {label, page})) {}
  ~ChangeNamed() { kept_.change = before_; }
  ChangeNamed(const ChangeNamed&) = delete;
  ChangeNamed& operator=(const ChangeNamed&) = delete;

 private:
  KeptBook& kept_;
  KeptBook::Change before_;
};

}  // namespace iconbook
