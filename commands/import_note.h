#pragma once
// An import writes its pictures before the book names them. Their names are noted in the desk
// first (import.~~), so that an import cut short (killed, the power gone) is taken back at the
// next start: its pictures that the book does not name are removed, and the note with them.

#include <string>
#include <vector>

namespace iconbook {

inline constexpr char kImportNoteFile[] = "import.~~";

// Notes the names, whole and on the disk, before any of those files is written; a note that
// cannot be made ends the run with a report.
void NotePicturesToWrite(const std::vector<std::string>& names);
// Adds one more name to the note.
void NotePictureToWrite(const std::string& name);
// The import is over, its pictures named by the book or taken back: the note goes.
void ForgetPictureNote();
// At a start: takes back what an import cut short wrote; returns how many pictures went.
int TakeBackCutShortImport();

}  // namespace iconbook
