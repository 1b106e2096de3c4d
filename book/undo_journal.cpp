#include "book/undo_journal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "base/fatal.h"
#include "book/book_rules.h"
#include "host/host_files.h"

namespace iconbook {

namespace {

constexpr std::string_view kIndexHeader = "iconbook undo journal 1";
constexpr std::string_view kStepHeader = "iconbook undo step 1";
// In a step's place of sizes: the change was larger than the journal keeps.
constexpr std::string_view kNotKept = "not kept";
constexpr std::size_t kLargestIndex = 64 * 1024;
// Steps are named undo1.~~ to undo99.~~: more than the journal ever holds at once.
constexpr int kStepNames = 99;

struct IndexEntry {
  int name = 0;
  std::uint64_t bytes = 0;  // of its file, for the journal's bound
};
struct Index {
  std::size_t done = 0;  // steps [0, done) are done, [done, end) undone and redoable
  std::vector<IndexEntry> steps;
  // Why the index could not be read, "" when it was (or is missing, damaged or not this
  // user's own, which makes a journal with nothing in it). Such a journal is never written.
  std::string failed;
  // The index is there but is no index (edited, cut short): nothing in it, and an undo says so.
  bool damaged = false;
};

// A step as its file holds it: the two books share their first `prefix` and last `suffix` bytes.
struct StoredStep {
  std::string label;
  int page = 1;
  bool kept = true;  // false for a change larger than the journal keeps: no sizes, no bytes
  std::uint64_t prefix = 0;
  std::uint64_t suffix = 0;
  std::uint64_t before_size = 0;
  std::uint64_t after_size = 0;
  std::uint64_t before_hash = 0;
  std::uint64_t after_hash = 0;
  std::string before_middle;
  std::string after_middle;
};

std::string StepFile(int name) {
  return "undo" + std::to_string(name) + ".~~";
}

// With the size and the changed middle compared byte for byte, it stands for the parts of the
// book a step does not keep. Four lanes of eight bytes, so that a book of megabytes hashes at
// memory speed on every save (FNV-1a's byte at a time cost milliseconds a save).
std::uint64_t HashOf(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t lane[4] = {14695981039346656037ULL, 1099511628211ULL, kMultiplier,
                           0x2545F4914F6CDD1DULL};
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= 32; at += 32, left -= 32)
    for (int i = 0; i < 4; ++i) {
      std::uint64_t word;
      std::memcpy(&word, at + 8 * i, 8);
      lane[i] = (lane[i] ^ word) * kMultiplier;
      lane[i] ^= lane[i] >> 29;
    }
  std::uint64_t hash = bytes.size();
  for (const std::uint64_t l : lane) hash = (hash ^ l) * kMultiplier;
  for (; left > 0; ++at, --left) {
    hash ^= static_cast<unsigned char>(*at);
    hash *= 1099511628211ULL;
  }
  return hash ^ (hash >> 31);
}

// How many bytes the two share at their start, and then at their end (within what is left):
// a block at a time, as a save changes a few bytes of a book of megabytes.
std::size_t SharedStart(std::string_view a, std::string_view b) {
  const std::size_t shortest = std::min(a.size(), b.size());
  constexpr std::size_t kBlock = 256;
  std::size_t n = 0;
  while (n + kBlock <= shortest && std::memcmp(a.data() + n, b.data() + n, kBlock) == 0)
    n += kBlock;
  while (n < shortest && a[n] == b[n]) ++n;
  return n;
}
std::size_t SharedEnd(std::string_view a, std::string_view b, std::size_t most) {
  constexpr std::size_t kBlock = 256;
  std::size_t n = 0;
  while (n + kBlock <= most && std::memcmp(a.data() + a.size() - n - kBlock,
                                           b.data() + b.size() - n - kBlock, kBlock) == 0)
    n += kBlock;
  while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  return n;
}

// Reads the next line of `text` from `pos`; nullopt at the end.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) return std::nullopt;
  const std::size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(pos, end - pos);
  pos = end + 1;
  return line;
}

// The numbers of a line, separated by blanks; nullopt unless there are exactly `count`.
std::optional<std::vector<std::uint64_t>> Numbers(std::string_view line, std::size_t count) {
  std::vector<std::uint64_t> numbers;
  const char* at = line.data();
  const char* end = line.data() + line.size();
  while (at < end) {
    if (*at == ' ') {
      ++at;
      continue;
    }
    std::uint64_t n = 0;
    const auto [next, error] = std::from_chars(at, end, n);
    if (error != std::errc()) return std::nullopt;
    numbers.push_back(n);
    at = next;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// The index's lines from `pos`: its header, the count of steps done and a step a line, up to
// the end of the text or the first line of the step whose file carries the index; nullopt when
// they are damaged.
std::optional<Index> ParseIndex(std::string_view text, std::size_t& pos) {
  const auto header = NextLine(text, pos);
  const auto done_line = NextLine(text, pos);
  if (!header || *header != kIndexHeader || !done_line) return std::nullopt;
  const auto done = Numbers(*done_line, 1);
  if (!done) return std::nullopt;
  Index read;
  while (pos < text.size()) {
    std::size_t next = pos;
    const auto line = NextLine(text, next);
    if (!line) return std::nullopt;  // a line cut short
    if (*line == kStepHeader) break;
    const auto entry = Numbers(*line, 2);
    if (!entry || (*entry)[0] < 1 || (*entry)[0] > kStepNames) return std::nullopt;
    const int name = static_cast<int>((*entry)[0]);
    // One file named twice would be removed with the one step while the other still names it.
    if (std::any_of(read.steps.begin(), read.steps.end(),
                    [name](const IndexEntry& e) { return e.name == name; }))
      return std::nullopt;
    read.steps.push_back({name, (*entry)[1]});
    pos = next;
  }
  if ((*done)[0] > read.steps.size()) return std::nullopt;
  read.done = static_cast<std::size_t>((*done)[0]);
  return read;
}

// The journal as its index says; an index that is missing, damaged or not this user's own file
// is a journal with nothing in it, which the next change writes anew (a damaged one is told as
// such by an undo). The index is the start of the newest step's file: only as much is read as
// an index can be.
Index ReadIndex() {
  const OwnFile file =
      ReadOwnFile(kUndoIndexFile, kLargestIndex, {.start_only = true, .instructions = true});
  Index index;
  if (!file.bytes && !file.missing && !file.refused) index.failed = file.why;
  if (!file.bytes) return index;
  std::size_t pos = 0;
  std::optional<Index> read = ParseIndex(*file.bytes, pos);
  index.damaged = !read;
  return read ? std::move(*read) : index;
}

[[noreturn]] void WriteFailed(const std::string& file, int error) {
  Fatal("cannot write the undo journal's " + file + ": " + std::strerror(error), error);
}

std::string IndexText(const Index& index) {
  std::string text(kIndexHeader);
  text += "\n" + std::to_string(index.done) + "\n";
  for (const IndexEntry& step : index.steps)
    text += std::to_string(step.name) + " " + std::to_string(step.bytes) + "\n";
  return text;
}

void WriteIndex(const Index& index, DirectorySync sync) {
  if (!WriteWholeFile(kUndoIndexFile, IndexText(index), sync)) WriteFailed(kUndoIndexFile, errno);
}

// Reads a step's file; nullopt, with `why`, when it is missing or damaged. Its size is the one
// the index gives (no more is read), at most that of two of the largest books.
std::optional<StoredStep> ReadStep(const IndexEntry& entry, std::string& why) {
  const std::string file_name = StepFile(entry.name);
  // Its bytes become the book's: a step others could have written is no step of the user's.
  const OwnFile file = ReadOwnFile(
      file_name, std::min<std::uint64_t>(entry.bytes, 2 * kLargestBookBytes + kLargestIndex),
      {.instructions = true});
  if (!file.bytes) {
    why = file_name + " " + (file.missing ? "is missing" : file.why);
    return std::nullopt;
  }
  why = file_name + " is damaged";
  const std::string_view text = *file.bytes;
  std::size_t pos = 0;
  // A step written with the index carries it first.
  if (text.starts_with(kIndexHeader) && !ParseIndex(text, pos)) return std::nullopt;
  const auto header = NextLine(text, pos);
  const auto label = NextLine(text, pos);
  const auto page = NextLine(text, pos);
  const auto sizes = NextLine(text, pos);
  if (!header || *header != kStepHeader || !label || !page || !sizes) return std::nullopt;
  const auto page_number = Numbers(*page, 1);
  if (!page_number) return std::nullopt;
  StoredStep step;
  step.label = std::string(*label);
  step.page = static_cast<int>(std::min<std::uint64_t>((*page_number)[0], 32767));
  if (*sizes == kNotKept && pos == text.size()) {
    step.kept = false;
    return step;
  }
  const auto n = Numbers(*sizes, 6);
  if (!n) return std::nullopt;
  step.prefix = (*n)[0];
  step.suffix = (*n)[1];
  step.before_size = (*n)[2];
  step.after_size = (*n)[3];
  step.before_hash = (*n)[4];
  step.after_hash = (*n)[5];
  // Every size is checked by subtraction alone, so that forged sizes cannot wrap past 2^64 into
  // ones that look right.
  const std::uint64_t smaller = std::min(step.before_size, step.after_size);
  if (step.prefix > smaller || step.suffix > smaller - step.prefix) return std::nullopt;
  const std::uint64_t shared = step.prefix + step.suffix;
  const std::uint64_t before_middle = step.before_size - shared;
  const std::uint64_t after_middle = step.after_size - shared;
  // Both middles and nothing after them: a step with bytes to spare is no step this journal
  // wrote.
  const std::uint64_t rest = text.size() - pos;
  if (before_middle > rest || after_middle != rest - before_middle) return std::nullopt;
  step.before_middle = std::string(text.substr(pos, before_middle));
  step.after_middle = std::string(text.substr(pos + before_middle));
  return step;
}

// A book's bytes and their hash, taken once however often it is asked for: a save compares
// the book with both sides of a step, then records its own step from it.
class HashedBook {
 public:
  explicit HashedBook(std::string_view bytes) : bytes_(bytes) {}
  std::string_view bytes() const { return bytes_; }
  std::uint64_t hash() const {
    if (!hash_) hash_ = HashOf(bytes_);
    return *hash_;
  }
  // The hash a step gave for a book that looks like this one, taken unproved.
  void Assume(std::uint64_t hash) const {
    if (!hash_) hash_ = hash;
  }

 private:
  std::string_view bytes_;
  mutable std::optional<std::uint64_t> hash_;
};

// A step's first lines: what it is, its label on one line, its page.
std::string StepHead(const std::string& label, int page) {
  std::string one_line = label;
  std::replace_if(
      one_line.begin(), one_line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return std::string(kStepHeader) + "\n" + one_line + "\n" + std::to_string(std::max(page, 1)) +
         "\n";
}

// The step of a change larger than the journal holds: its label and page, none of its bytes, so
// that its undo is told it cannot be made rather than taking back an older change.
std::string UnkeptStepText(const std::string& label, int page) {
  return StepHead(label, page) + std::string(kNotKept) + "\n";
}

std::string StepText(const std::string& label, int page, const HashedBook& book_before,
                     const std::string& after, std::uint64_t after_hash, std::size_t prefix,
                     std::size_t suffix) {
  const std::string_view before = book_before.bytes();
  std::string text = StepHead(label, page);
  text += std::to_string(prefix) + " " + std::to_string(suffix) + " " +
          std::to_string(before.size()) + " " + std::to_string(after.size()) + " " +
          std::to_string(book_before.hash()) + " " + std::to_string(after_hash) + "\n";
  text.append(before, prefix, before.size() - prefix - suffix);
  text.append(after, prefix, after.size() - prefix - suffix);
  return text;
}

struct Side {
  std::uint64_t size;
  std::uint64_t hash;
  const std::string* middle;
};

// By its size and the step's changed middle, the book is that side of the step: enough to tell
// the two sides apart (their middles differ where they stand), not a book changed elsewhere.
bool LooksLike(std::string_view now, const StoredStep& step, const Side& side) {
  return step.kept && now.size() == side.size && step.prefix <= now.size() &&
         side.middle->size() <= now.size() - step.prefix &&
         now.substr(step.prefix, side.middle->size()) == *side.middle;
}

bool BookIs(const HashedBook& book, const StoredStep& step, const Side& side) {
  return LooksLike(book.bytes(), step, side) && book.hash() == side.hash;
}

// The book of the side `to`, made from `now` (which is the other side).
std::string Rebuilt(std::string_view now, const StoredStep& step, const Side& to) {
  std::string book;
  book.reserve(step.prefix + to.middle->size() + step.suffix);
  book.append(now.substr(0, step.prefix));
  book.append(*to.middle);
  book.append(now.substr(now.size() - step.suffix));
  return book;
}

// Writes the count of steps done once the book is in place (or was found so). A journal that
// cannot follow loses nothing: the next look finds the count again from the book.
void Mark(std::size_t done, DirectorySync sync = DirectorySync::Now) {
  Index index = ReadIndex();
  if (!index.failed.empty() || done > index.steps.size()) return;
  index.done = done;
  try {
    WriteIndex(index, sync);
  } catch (const FatalError&) {
  }
}

// A step's file as read, its two sides made from it when asked, so that they never point into
// a copy that is gone.
struct LoadedStep {
  std::optional<StoredStep> step;
  std::string why;
  Side before() const { return {step->before_size, step->before_hash, &step->before_middle}; }
  Side after() const { return {step->after_size, step->after_hash, &step->after_middle}; }
};

LoadedStep LoadStep(const IndexEntry& entry) {
  LoadedStep loaded;
  loaded.step = ReadStep(entry, loaded.why);
  return loaded;
}

// The steps one plan has read, each read once however often the plan looks at it.
class LoadedSteps {
 public:
  const LoadedStep& operator[](const IndexEntry& entry) {
    for (const auto& [name, loaded] : loaded_)
      if (name == entry.name) return loaded;
    loaded_.emplace_back(entry.name, LoadStep(entry));
    return loaded_.back().second;
  }

 private:
  // A plan reads at most three steps; a list keeps their places.
  std::vector<std::pair<int, LoadedStep>> loaded_ = [] {
    std::vector<std::pair<int, LoadedStep>> list;
    list.reserve(3);
    return list;
  }();
};

// How many steps the book shows done: the index's count, unless a run stopped between the
// book's rename and the index's (or the index's and the book's), which the book then tells.
std::size_t DoneByTheBook(const HashedBook& now, const Index& index, LoadedSteps& steps) {
  if (index.done < index.steps.size()) {
    const LoadedStep& next = steps[index.steps[index.done]];
    if (next.step && BookIs(now, *next.step, next.after()) &&
        !BookIs(now, *next.step, next.before()))
      return index.done + 1;
  }
  if (index.done > 0) {
    const LoadedStep& last = steps[index.steps[index.done - 1]];
    if (last.step && BookIs(now, *last.step, last.before()) &&
        !BookIs(now, *last.step, last.after()))
      return index.done - 1;
  }
  return index.done;
}

// As DoneByTheBook, for the book a save replaces, by its looks alone, its hash taken from the
// side of the step it looks like: a save then hashes only the book it writes. A book changed
// elsewhere yet alike in size and middle gives a step whose hash is wrong, which its undo
// finds out and refuses: never a book written from it.
std::size_t DoneByItsLooks(const HashedBook& now, const Index& index) {
  const std::string_view bytes = now.bytes();
  if (index.done < index.steps.size()) {
    const LoadedStep next = LoadStep(index.steps[index.done]);
    if (next.step && LooksLike(bytes, *next.step, next.after())) {
      now.Assume(next.after().hash);
      return index.done + 1;
    }
  }
  if (index.done > 0) {
    const LoadedStep last = LoadStep(index.steps[index.done - 1]);
    if (last.step && LooksLike(bytes, *last.step, last.before())) {
      now.Assume(last.before().hash);
      return index.done - 1;
    }
    if (last.step && LooksLike(bytes, *last.step, last.after())) now.Assume(last.after().hash);
  }
  return index.done;
}

StepPlan Plan(std::string_view book_now, std::optional<std::uint64_t> known_hash, bool undo) {
  const HashedBook now(book_now);
  if (known_hash) now.Assume(*known_hash);
  const Index index = ReadIndex();
  StepPlan plan;
  if (!index.failed.empty()) {
    plan.match = StepMatch::Unreadable;
    plan.why = std::string(kUndoIndexFile) + " cannot be read: " + index.failed;
    return plan;
  }
  if (index.damaged) {
    plan.match = StepMatch::Unreadable;
    plan.why = std::string(kUndoIndexFile) + " is damaged";
    return plan;
  }
  LoadedSteps steps;
  const std::size_t done = DoneByTheBook(now, index, steps);
  if (undo ? done == 0 : done >= index.steps.size()) {
    // A count the book corrected is kept, so the next look starts from it.
    if (done != index.done) Mark(done);
    return plan;
  }
  const std::size_t taken = undo ? done - 1 : done;
  const LoadedStep& loaded = steps[index.steps[taken]];
  if (!loaded.step) {
    plan.match = StepMatch::Unreadable;
    plan.why = loaded.why;
    return plan;
  }
  plan.label = loaded.step->label;
  plan.page = loaded.step->page;
  plan.done_then = undo ? done - 1 : done + 1;
  if (!loaded.step->kept) {
    plan.match = StepMatch::Unreadable;
    plan.why = "\"" + plan.label + "\" changed more of the book than the undo journal keeps (" +
               std::to_string(kMostUndoBytes / (1024 * 1024)) + " MiB)";
    return plan;
  }
  const Side from = undo ? loaded.after() : loaded.before();
  const Side to = undo ? loaded.before() : loaded.after();
  if (!BookIs(now, *loaded.step, from)) {
    plan.match = StepMatch::Changed;
    return plan;
  }
  std::string result = Rebuilt(book_now, *loaded.step, to);
  if (HashOf(result) != to.hash) {
    plan.match = StepMatch::Unreadable;
    plan.why = StepFile(index.steps[taken].name) + " is damaged";
    return plan;
  }
  plan.result = std::move(result);
  plan.result_hash = to.hash;
  plan.at = loaded.step->prefix;
  plan.removed = from.middle->size();
  plan.inserted = to.middle->size();
  plan.match = StepMatch::Apply;
  return plan;
}

}  // namespace

UndoLabels JournalLabels() {
  const Index index = ReadIndex();
  UndoLabels labels;
  std::string why;
  if (index.done > 0)
    if (const auto step = ReadStep(index.steps[index.done - 1], why)) labels.undo = step->label;
  if (index.done < index.steps.size())
    if (const auto step = ReadStep(index.steps[index.done], why)) labels.redo = step->label;
  return labels;
}

std::optional<std::uint64_t> RecordStep(const std::string& label, int page,
                                        const std::string& before, const std::string& after) {
  Index index = ReadIndex();
  // A journal that cannot be read is left as it is, and this change goes unrecorded: its undo
  // then finds the book changed since the last step it can read, and writes nothing.
  if (!index.failed.empty()) return std::nullopt;
  const HashedBook book_before(before);
  index.done = DoneByItsLooks(book_before, index);
  // What was undone can no longer be redone once the book goes another way.
  std::vector<int> dropped;
  for (std::size_t i = index.done; i < index.steps.size(); ++i)
    dropped.push_back(index.steps[i].name);
  index.steps.resize(index.done);

  const std::size_t shortest = std::min(before.size(), after.size());
  const std::size_t prefix = SharedStart(before, after);
  const std::size_t suffix = SharedEnd(before, after, shortest - prefix);
  const std::uint64_t middles = before.size() + after.size() - 2 * (prefix + suffix);
  const bool kept = middles + kLargestIndex <= kMostUndoBytes;
  if (!kept) {
    // Nothing older can be undone past a change the journal cannot take back.
    for (const IndexEntry& step : index.steps) dropped.push_back(step.name);
    index.steps.clear();
  }
  int name = 1;
  while (std::any_of(index.steps.begin(), index.steps.end(),
                     [name](const IndexEntry& e) { return e.name == name; }))
    ++name;
  const std::optional<std::uint64_t> after_hash =
      kept ? std::optional<std::uint64_t>(HashOf(after)) : std::nullopt;
  const std::string text =
      kept ? StepText(label, page, book_before, after, *after_hash, prefix, suffix)
           : UnkeptStepText(label, page);
  index.steps.push_back({name, text.size()});

  // Sizes from the index are the file's word only: added up without wrapping past 2^64.
  const auto total_bytes = [&index] {
    std::uint64_t total = 0;
    for (const IndexEntry& step : index.steps)
      total = step.bytes > UINT64_MAX - total ? UINT64_MAX : total + step.bytes;
    return total;
  };
  // The step's file carries the index, and is the index's file too, so that one file forced to
  // the disk is both: its size, which the index gives, is found once the index's own digits
  // stop changing it.
  std::string file;
  for (;;) {
    while (index.steps.size() > 1 &&
           (index.steps.size() > kMostUndoSteps || total_bytes() > kMostUndoBytes)) {
      dropped.push_back(index.steps.front().name);
      index.steps.erase(index.steps.begin());
    }
    index.done = index.steps.size();
    file = IndexText(index) + text;
    if (file.size() == index.steps.back().bytes) break;
    index.steps.back().bytes = file.size();
  }
  // What had the step's name was left by a run that stopped before its index named it. The
  // book's rename follows in this directory, and its sync brings both names to the disk with
  // the book's. A power loss before it costs no book: a step that did not reach the disk is one
  // undo fewer, and one the book never took is found out from the book.
  if (!WriteWholeFileTwice(kUndoIndexFile, StepFile(name), file, DirectorySync::WithTheNext))
    WriteFailed(StepFile(name), errno);
  for (const int gone : dropped)
    if (gone != name) RemoveFile(StepFile(gone));
  return after_hash;
}

StepPlan PlanUndo(std::string_view now, std::optional<std::uint64_t> known_hash) {
  return Plan(now, known_hash, true);
}

StepPlan PlanRedo(std::string_view now, std::optional<std::uint64_t> known_hash) {
  return Plan(now, known_hash, false);
}

void MarkTaken(const StepPlan& plan, bool book_follows) {
  Mark(plan.done_then, book_follows ? DirectorySync::WithTheNext : DirectorySync::Now);
}

}  // namespace iconbook
