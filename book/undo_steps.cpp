#include "book/undo_steps.h"

#include <memory>
#include <utility>

#include "book/book_cache.h"
#include "book/book_index.h"
#include "book/kept_book.h"

namespace iconbook {

StepPlan PlanStep(KeptBook& kept, bool undo) {
  const std::shared_ptr<const BookIndex> now = CurrentBook(kept);
  // CurrentBook keeps the hash only while book.dat is the book this start wrote.
  StepPlan plan =
      undo ? PlanUndo(*now->bytes, kept.cache.hash) : PlanRedo(*now->bytes, kept.cache.hash);
  plan.planned_on = now->bytes;
  return plan;
}

BookWrite TakePlannedStep(KeptBook& kept, StepPlan& plan) {
  const std::shared_ptr<const BookIndex> now = CurrentBook(kept);
  auto bytes = std::make_shared<const std::string>(std::move(plan.result));
  // The index is carried over from the book planned on; a book.dat replaced since (a sync tool
  // in between) has its own, so the book made is indexed whole.
  BookIndex book = now->bytes == plan.planned_on
                       ? SplicedIndex(*now, std::move(bytes), plan.at, plan.removed, plan.inserted)
                       : IndexBook(std::move(bytes));
  MarkTaken(plan, true);
  return PutBookBytes(kept, std::move(book), plan.result_hash);
}

}  // namespace iconbook
