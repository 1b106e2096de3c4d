#include "book/icon_search.h"

#include <algorithm>

#include "base/shared_state.h"
#include "base/text.h"
#include "base/text_decoding.h"
#include "book/book_file.h"

namespace iconbook {

std::optional<FoundIcon> FindIconByProgram(const SharedState& s, const std::string& text,
                                           int from) {
  const std::u32string wanted = FoldCase(DecodeText(text));
  // Most program lines are ASCII: those are searched as bytes, which only an ASCII fold can
  // be found in.
  const bool wanted_ascii =
      std::all_of(wanted.begin(), wanted.end(), [](char32_t c) { return c < 0x80; });
  const std::string wanted_bytes = wanted_ascii ? EncodeUtf8(wanted) : "";
  auto matches = [&](const std::string& program) {
    if (std::all_of(program.begin(), program.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      return wanted_ascii && ToLower(program).find(wanted_bytes) != std::string::npos;
    return FoldCase(DecodeText(program)).find(wanted) != std::u32string::npos;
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
