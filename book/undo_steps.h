#pragma once
// Undo and redo on the book a start holds: the step is planned against the book in memory
// (hashed only when this start did not write it itself), and the book it makes is written once,
// its index carried over the change rather than read again.

#include "book/book_file.h"
#include "book/undo_journal.h"

namespace iconbook {

struct KeptBook;

StepPlan PlanStep(KeptBook& kept, bool undo);
// Writes the book an Apply plan made (taking it from the plan), the journal's count of steps
// done first: a run stopped before the book's rename is found out from the book.
BookWrite TakePlannedStep(KeptBook& kept, StepPlan& plan);

}  // namespace iconbook
