/*
 * Looks for what would keep a text from reading back as the same item and returns the first reason
 * found, so a text with several reports one.
 */
#include "book/book_rules.h"

#include "base/text.h"

namespace iconbook {

CannotHold WhyBookCannotHold(std::string_view text, TextUse use) {
  if (HasControlCharacter(text)) return CannotHold::ControlCharacter;
  if (use == TextUse::PageTitle && text.find_first_of("[]{}()") != std::string_view::npos)
    return CannotHold::Bracket;
  const bool comma = text.find(',') != std::string_view::npos;
  // The writer quotes an item holding a comma, which works for a name without quotes.
  if (comma && (use != TextUse::Picture || text.find('"') != std::string_view::npos))
    return CannotHold::Comma;
  if (!text.empty() && text.front() == '"') return CannotHold::LeadingQuote;
  if (use == TextUse::Picture && (text == "[" || text == "]" || text == "{" || text == "}"))
    return CannotHold::Marker;
  // Inside an icon only "]" ends the block, so "[" or "{" may stand as a program or directory.
  if ((use == TextUse::Program || use == TextUse::Directory) && text == "]")
    return CannotHold::Marker;
  return CannotHold::Nothing;
}

}  // namespace iconbook
