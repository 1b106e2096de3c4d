#pragma once
// Finding an icon anywhere in the book by a piece of its program line.

#include <optional>
#include <string>

namespace iconbook {

struct SharedState;

struct FoundIcon {
  int page = 0;   // 1 to PageCount
  int entry = 0;  // the icon's number on its page, 1 first
};

// The first icon, from page `from` on and round the book back to the page before it, whose
// program line contains `text` without regard to case (Unicode's simple folding, both read by
// the text rule); pages in order, icons in page order.
// The page shown is searched as IconTable holds it, the others as book.dat does.
std::optional<FoundIcon> FindIconByProgram(const SharedState& s, const std::string& text, int from);

}  // namespace iconbook
