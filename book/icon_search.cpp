#include "book/icon_search.h"

#include "base/shared_state.h"
#include "base/text.h"
#include "book/book_file.h"

namespace iconbook {

std::optional<FoundIcon> FindIconByProgram(const SharedState& s, const std::string& text,
                                           int from) {
  const std::string wanted = ToLower(text);
  auto matches = [&wanted](const std::string& program) {
    return ToLower(program).find(wanted) != std::string::npos;
  };
  const Book book = ReadBook();
  const int pages = static_cast<int>(book.pages.size());
  if (from < 1 || from > pages) from = 1;
  for (int k = 0; k < pages; ++k) {
    const int page = (from - 1 + k) % pages + 1;
    if (page == s.CurrentPage) {
      for (int i = 1; i <= s.IconCount; ++i)
        if (matches(s.IconProgram[static_cast<std::size_t>(i)])) return FoundIcon{page, i};
      continue;
    }
    const auto& icons = book.pages[static_cast<std::size_t>(page - 1)].icons;
    for (std::size_t i = 0; i < icons.size(); ++i)
      if (matches(ReadIconBlock(book, icons[i]).program))
        return FoundIcon{page, static_cast<int>(i) + 1};
  }
  return std::nullopt;
}

}  // namespace iconbook
