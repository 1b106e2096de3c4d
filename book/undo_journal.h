#pragma once
// The book's changes kept as steps in the desk directory, so that each can be undone and redone,
// also by a later start: the index undo.~~ names the steps in order and how many of them are
// done; each step's file holds what the change made of book.dat, as the bytes it replaced and
// the bytes it wrote, less the start and end the two share. Every file is written whole, forced
// to the disk and renamed into place, before the book's own rename.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iconbook {

inline constexpr const char* kUndoIndexFile = "undo.~~";
// The journal keeps at most this many steps and this many bytes, the oldest going first. A
// change larger than the bytes is kept by its name alone, and its undo is told it cannot be
// made (with nothing older reachable past it).
inline constexpr std::size_t kMostUndoSteps = 50;
inline constexpr std::uint64_t kMostUndoBytes = 4 * 1024 * 1024;

// A change of book.dat: its command's name, the page it was made on, the book before and after.
struct UndoStep {
  std::string label;
  int page = 1;
  std::string before;
  std::string after;
};

// What the journal holds at the moment: the step an undo would take back and the one a redo
// would make again, by their labels ("" when there is none).
struct UndoLabels {
  std::string undo;
  std::string redo;
};
UndoLabels JournalLabels();

// Records a change before it reaches book.dat: the steps undone before are dropped (they can no
// longer be redone), the new one is written, then the index. A failure to write ends the run
// with a report naming the file and why, and leaves the journal as it was; the caller then
// leaves book.dat as it was. A journal that cannot be read is no reason to lose a change: it is
// left as it is and the change goes unrecorded.
// Gives the hash of `after` as the journal takes it, when the step holds it.
std::optional<std::uint64_t> RecordStep(const std::string& label, int page,
                                        const std::string& before, const std::string& after);

// What undoing or redoing a step against book.dat's bytes `now` comes to. A run stopped between
// the book's rename and the index's is found out from the book first, so the step planned is
// the one the book shows done last (or undone first).
enum class StepMatch {
  Apply,       // the book is the step's side it starts from: `result` is the other side
  Changed,     // the book is not: changed behind the launcher, never written over
  None,        // nothing to undo, or nothing to redo
  Unreadable,  // the step's file is missing or damaged
};
struct StepPlan {
  StepMatch match = StepMatch::None;
  std::string label;
  int page = 1;
  std::string result;             // the book to write, with Apply
  std::uint64_t result_hash = 0;  // its hash, as the step proved it
  // Where `result` differs from the book planned on: the bytes from `at`, `removed` of them
  // there, `inserted` in their place.
  std::size_t at = 0;
  std::size_t removed = 0;
  std::size_t inserted = 0;
  // The bytes planned on, when the caller keeps them (book/undo_steps.h).
  std::shared_ptr<const std::string> planned_on;
  std::string why;            // with Unreadable
  std::size_t done_then = 0;  // the steps done once it is taken
};
// `known_hash` is the book's hash when the caller holds it (the book it wrote itself, unchanged
// since): only the book the step makes is hashed then.
StepPlan PlanUndo(std::string_view now, std::optional<std::uint64_t> known_hash = std::nullopt);
StepPlan PlanRedo(std::string_view now, std::optional<std::uint64_t> known_hash = std::nullopt);
// Marks the step planned as taken: called once its book is in place, or just before the book's
// rename when `book_follows` (whose directory sync then brings the index's name to the disk; a
// run stopped between the two is found out from the book).
void MarkTaken(const StepPlan& plan, bool book_follows = false);

}  // namespace iconbook
