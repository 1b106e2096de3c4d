/*
 * Keeps a list of picture names on disk, one to a line, and at a start deletes the listed pictures
 * that the book does not name. The book decides: a note left behind after the book was written
 * costs none of the pictures its icons use.
 */
#include "commands/import_note.h"

#include <cerrno>
#include <set>

#include "base/fatal.h"
#include "base/text.h"
#include "book/book_file.h"
#include "host/host_files.h"
#include "host/process.h"

namespace iconbook {

namespace {

constexpr std::size_t kLargestNote = 1 << 20;

[[noreturn]] void CannotNote() {
  Fatal(std::string("cannot write ") + kImportNoteFile + ": " + SystemReason(errno), errno);
}

}  // namespace

void NotePicturesToWrite(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  if (!WriteWholeFile(kImportNoteFile, text)) CannotNote();
}

void NotePictureToWrite(const std::string& name) {
  if (!AppendToFile(kImportNoteFile, name + "\n")) CannotNote();
}

void ForgetPictureNote() {
  RemoveFile(kImportNoteFile);
}

int TakeBackCutShortImport() {
  const OwnFile note = ReadOwnFile(kImportNoteFile, kLargestNote);
  if (note.missing) return 0;
  int removed = 0;
  // Only a note of the launcher's own names pictures to remove; anything else just goes.
  if (note.bytes) {
    // Lower case on both sides, so a book naming "MAIL.PIC" keeps a noted "mail.pic".
    std::set<std::string> named;
    const Book book = ReadBook();
    for (const PagePlace& page : book.pages)
      for (const IconBlockPlace& place : page.icons)
        named.insert(ToLower(ReadIconBlock(book, place).picture));
    for (std::size_t start = 0; start < note.bytes->size();) {
      std::size_t end = note.bytes->find('\n', start);
      if (end == std::string::npos) end = note.bytes->size();
      const std::string name = note.bytes->substr(start, end - start);
      start = end + 1;
      // A picture of the desk, never a path that leads out of it.
      if (name.empty() || name.find('/') != std::string::npos || named.contains(ToLower(name)))
        continue;
      // A name is noted before its file is written, so there may be nothing to remove or count.
      if (IsRegularFile(name)) {
        RemoveFile(name);
        ++removed;
      }
    }
  }
  // Comes last, so that a run stopped midway through the removals finds the note again at the next
  // start.
  ForgetPictureNote();
  return removed;
}

}  // namespace iconbook
