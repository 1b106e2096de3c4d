#include "app/type_to_find.h"

#include <algorithm>
#include <optional>

#include "base/state.h"
#include "book/book_file.h"
#include "book/icon_search.h"
#include "commands/book_saving.h"
#include "commands/launch.h"
#include "desk/find_line.h"
#include "desk/focus_frame.h"
#include "platform/keys.h"

namespace iconbook {

namespace {

constexpr const char* kNoMatch = " (no match)";

struct Find {
  bool open = false;
  std::string text;
  int from_page = 0;               // the page shown when the line opened
  std::optional<FoundIcon> found;  // for the text as it stands; nullopt: no match
} find;

bool Printable(const std::string& key) {
  return key.size() == 1 && key[0] >= 32 && key[0] <= 126;
}

// The longest text whose line, "(no match)" included, still fits the top row.
std::size_t MaxTextLength() {
  const int room = FindLineRoom() - static_cast<int>(FindLineText("", false).size());
  return static_cast<std::size_t>(std::max(room, 1));
}

void ShowLine() {
  ShowFindLine(FindLineText(find.text, find.text.empty() || find.found.has_value()));
}

// Searches for the text as it stands. Without a match nothing moves; a match on another page
// saves the page shown, as any page turn does, and the reload shows the line and the focus.
void Search() {
  const auto found =
      find.text.empty() ? std::nullopt : FindIconByProgram(find.text, find.from_page);
  find.found = found;
  if (found && found->page != state.CurrentPage) {
    Saved(SavePage());
    state.CurrentPage = static_cast<std::int16_t>(found->page);
    state.RedrawPage = 1;
    return;
  }
  if (found)
    FocusIcon(found->entry);
  else if (find.text.empty())
    ClearFocus();
  ShowLine();
}

void Close() {
  HideFindLine();
  find = {};
}

}  // namespace

std::string FindLineText(const std::string& text, bool matched) {
  return "Find: " + text + (matched ? "" : kNoMatch);
}

bool FindOpen() {
  return find.open;
}

bool FindKey(const std::string& key) {
  if (!find.open) {
    if (!Printable(key)) return false;
    find.open = true;
    find.from_page = state.CurrentPage;
  }
  if (Printable(key)) {
    if (find.text.size() < MaxTextLength()) {
      find.text += key;
      Search();
    }
    return true;
  }
  const auto named = KeyOfCode(key);
  if (named == Key::Backspace) {
    if (find.text.empty()) {
      Close();
    } else {
      find.text.pop_back();
      Search();
    }
    return true;
  }
  if (named == Key::Esc) {
    Close();
    return true;
  }
  if (named == Key::Enter) {
    const auto found = find.found;
    Close();
    if (found && found->page == state.CurrentPage) {
      ClearFocus();
      LaunchIcon(found->entry);
    }
    return true;
  }
  Close();
  return false;
}

void FindAfterReload() {
  if (!find.open) return;
  if (find.found && find.found->page == state.CurrentPage) FocusIcon(find.found->entry);
  ShowLine();
}

void EndFind() {
  if (find.open) Close();
}

void ForgetFind() {
  find = Find{};
}

}  // namespace iconbook
