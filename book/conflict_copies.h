#pragma once
// The copies of the book that sync tools leave beside book.dat when two machines changed it at
// once: Syncthing's book.sync-conflict-*.dat, the "conflicted copy" names of Dropbox and
// Nextcloud, Unison's "book (conflict...).dat" and its backups .bak.N.book.dat. Their pages
// that book.dat lacks can be added to it; a copy is then renamed aside, never deleted.

#include <string>
#include <vector>

#include "book/book_file.h"

namespace iconbook {

struct KeptBook;

// Whether a name of the desk is such a copy of book.dat.
bool IsConflictCopyName(const std::string& name);
// Whether it is a sync tool's copy of one of the undo journal's files (undo.~~, undo1.~~ ...).
// Such a copy is another machine's history, which no book here can take back: the start removes
// the copies (its plain files only) as it looks for the book's.
bool IsJournalCopyName(const std::string& name);
void TidyJournalCopies();
// The copies in the current directory, the desk, by name in order.
std::vector<std::string> FindConflictCopies();
// How many pages of the copy book.dat lacks: pages whose title and icons no page of book.dat
// has. A copy that cannot be read as a book ends the run with its report.
int PagesToAdd(const std::string& copy);
// Adds those pages at the end of book.dat, in the copy's order, in one write.
Written AddPagesFrom(KeptBook& kept, const Page& shown, const std::string& copy);
// Renames the copy aside (NAME.old, or NAME.old-2 and so on), so it is not offered again;
// false when that failed, the copy left where it was.
bool SetCopyAside(const std::string& copy);

}  // namespace iconbook
