#include "app/type_to_find.h"

#include <algorithm>

#include "app/session.h"
#include "base/text.h"
#include "base/text_decoding.h"
#include "book/book_file.h"
#include "book/icon_search.h"
#include "commands/book_saving.h"
#include "commands/launch.h"
#include "desk/find_line.h"
#include "desk/focus_frame.h"
#include "desk/page_shown.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

constexpr const char* kNoMatch = " (no match)";

// The character a key types into the find line, when it types one.
std::optional<char32_t> TypedCharacter(KeyPress key) {
  const auto typed = key.typed();
  if (!typed || !IsTypedCharacter(*typed)) return std::nullopt;
  return *typed;
}

// The most cells a text may take so that its line, "(no match)" included, still fits the top
// row.
int MaxTextCells(const Session& s) {
  return std::max(FindLineRoom(s.desk) - TextCells(FindLineText("", false)), 1);
}

void ShowLine(Session& s) {
  const Session::Find& find = s.find;
  ShowFindLine(s.desk, FindLineText(find.text, find.text.empty() || find.found.has_value()));
}

// Searches for the text as it stands. Without a match nothing moves; a match on another page
// saves the page shown, as any page turn does, and the reload shows the line and the focus.
Next Search(Session& s) {
  Session::Find& find = s.find;
  const auto found = find.text.empty()
                         ? std::nullopt
                         : FindIconByProgram(s.book, s.desk.page, find.text, find.from_page);
  find.found = found;
  if (found && found->page != s.desk.page.CurrentPage) {
    Saved(s.parts, [&] { return SavePage(s.book, s.desk.page); });
    TurnTo(s.desk, found->page);
    return Next::ReloadPage;
  }
  if (found)
    FocusIcon(s.desk, found->entry);
  else if (find.text.empty())
    ClearFocus(s.desk);
  ShowLine(s);
  return Next::Stay;
}

void Close(Session& s) {
  HideFindLine(s.desk);
  s.find = {};
}

}  // namespace

std::string FindLineText(const std::string& text, bool matched) {
  return "Find: " + text + (matched ? "" : kNoMatch);
}

bool FindOpen(const Session& s) {
  return s.find.open;
}

std::optional<Next> FindKey(Session& s, KeyPress key) {
  Session::Find& find = s.find;
  const std::optional<char32_t> typed = TypedCharacter(key);
  if (!find.open) {
    if (!typed) return std::nullopt;
    find.open = true;
    find.from_page = s.desk.page.CurrentPage;
  }
  if (typed) {
    // Kept as UTF-8, as the text entry keeps what is typed.
    std::string longer = find.text;
    AppendUtf8(longer, *typed);
    if (TextCells(longer) > MaxTextCells(s)) return Next::Stay;
    find.text = longer;
    return Search(s);
  }
  if (key.Is(Key::Backspace)) {
    if (find.text.empty()) {
      Close(s);
      return Next::Stay;
    }
    find.text = FirstCharacters(find.text, CharacterCount(find.text) - 1);
    return Search(s);
  }
  if (key.Is(Key::Esc)) {
    Close(s);
    return Next::Stay;
  }
  if (key.Is(Key::Enter)) {
    const auto found = find.found;
    Close(s);
    if (found && found->page == s.desk.page.CurrentPage) {
      ClearFocus(s.desk);
      return LaunchIcon(s.parts, found->entry);
    }
    return Next::Stay;
  }
  Close(s);
  return std::nullopt;
}

void FindAfterReload(Session& s) {
  if (!s.find.open) return;
  if (s.find.found && s.find.found->page == s.desk.page.CurrentPage)
    FocusIcon(s.desk, s.find.found->entry);
  ShowLine(s);
}

void EndFind(Session& s) {
  if (s.find.open) Close(s);
}

}  // namespace iconbook
