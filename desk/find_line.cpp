/*
 * Sends the find line through the shared top-row code, with the title's cells kept in s.find_line,
 * apart from the note's.
 */
#include "desk/find_line.h"

#include "base/text_decoding.h"
#include "desk/desk_session.h"
#include "desk/top_row_note.h"

namespace iconbook {

int FindLineRoom(const SharedState& s) {
  return TopRowNoteRoom(s);
}

void ShowFindLine(DeskSession& s, const std::string& line) {
  ShowOnTopRow(s, s.find_line, DecodeText(line));
}

void HideFindLine(DeskSession& s) {
  HideFromTopRow(s, s.find_line);
}

}  // namespace iconbook
