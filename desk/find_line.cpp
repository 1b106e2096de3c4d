/*
 * Keeps the find line's saved cells in desk.find_line, apart from the note's, and leaves all
 * drawing to the shared top-row functions.
 */
#include "desk/find_line.h"

#include "base/text_decoding.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/top_row_note.h"

namespace iconbook {

int FindLineRoom(const Desk& desk) {
  return TopRowNoteRoom(desk);
}

void ShowFindLine(Desk& desk, const std::string& line) {
  ShowOnTopRow(desk, desk.find_line, DecodeText(line));
}

void HideFindLine(Desk& desk) {
  HideFromTopRow(desk, desk.find_line);
}

}  // namespace iconbook
