// The undo journal's files as a desk may hold them after a crash, a sync tool or a forger: the
// input is the index, a NUL, the step file, a NUL, and the book undone against. Reading them,
// planning an undo and a redo, taking a planned step and recording a change over them may
// refuse anything, and never writes a book the step does not prove.

#include <cstring>
#include <string>
#include <string_view>

#include "base/fatal.h"
#include "book/undo_journal.h"
#include "fuzz/fuzz_support.h"
#include "host/host_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t first = input.find('\0');
  const std::size_t second = first == std::string_view::npos ? first : input.find('\0', first + 1);
  const std::string_view index = input.substr(0, first);
  const std::string_view step = first == std::string_view::npos
                                    ? std::string_view()
                                    : input.substr(first + 1, second - first - 1);
  const std::string book =
      second == std::string_view::npos ? std::string() : std::string(input.substr(second + 1));
  WriteInput(kUndoIndexFile, reinterpret_cast<const std::uint8_t*>(index.data()), index.size());
  WriteInput("undo1.~~", reinterpret_cast<const std::uint8_t*>(step.data()), step.size());
  // No input's run depends on the steps an earlier one recorded.
  for (int name = 2; name <= 99; ++name) RemoveFile("undo" + std::to_string(name) + ".~~");
  try {
    JournalLabels();
    for (const bool undo : {true, false}) {
      const StepPlan plan = undo ? PlanUndo(book) : PlanRedo(book);
      if (plan.match != StepMatch::Apply && !plan.result.empty()) __builtin_trap();
      if (plan.match == StepMatch::Apply) MarkTaken(plan);
    }
    RecordStep("Fuzz", 1, book, book + "x");
    if (PlanUndo(book + "x").match == StepMatch::Apply && PlanUndo(book + "x").result != book)
      __builtin_trap();
  } catch (const FatalError&) {
    // A report of what could not be written is a way to end; a crash is not.
  }
  return 0;
}
