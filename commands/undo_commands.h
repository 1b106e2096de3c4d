#pragma once
// Undo and Redo: the book's changes taken back and made again, one step at a time, from the
// journal kept beside the book (book/undo_journal.h), also after a relaunch.

#include "commands/next.h"

namespace iconbook {

struct CommandParts;

// Each saves the page shown first, so a drag not yet saved is the step taken back. A book
// changed behind the launcher since the step is never written over: the user is told, and
// nothing is written. Either turns to the page the change was made on.
Next UndoCommand(CommandParts& s);
Next RedoCommand(CommandParts& s);

}  // namespace iconbook
