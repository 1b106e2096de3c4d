// The text rules every part of the launcher shares, at their edges: which bytes are control
// characters, which characters a user types, and what the book can hold where.

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "book/book_rules.h"

namespace iconbook {
namespace {

TEST(TextRulesTest, ControlAndTypedCharactersAtTheirEdges) {
  const struct {
    unsigned char byte;
    bool control;
    bool typed;
    const char* printed;  // as a report prints it
    const char* noticed;  // as a notice shows it
  } cases[] = {
      {0x00, true, false, "\\x00", "?"},    {0x09, true, false, "\\t", "?"},
      {0x0A, true, false, "\\n", "?"},      {0x1F, true, false, "\\x1F", "?"},
      {0x20, false, true, " ", " "},        {0x41, false, true, "A", "A"},
      {0x7E, false, true, "~", "~"},        {0x7F, true, false, "\\x7F", "?"},
      {0x80, false, false, "\x80", "\x80"}, {0xE9, false, true, "\xE9", "\xE9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    const std::string text(1, static_cast<char>(c.byte));
    EXPECT_EQ(IsControlCharacter(c.byte), c.control);
    EXPECT_EQ(HasControlCharacter("name" + text + "tail"), c.control);
    EXPECT_EQ(IsTypedCharacter(c.byte), c.typed);
    EXPECT_EQ(Printable(text), c.printed);
    EXPECT_EQ(WithControlCharactersAs(text, '?'), c.noticed);
  }
}

TEST(TextRulesTest, WhatTheBookCanHoldWhere) {
  using enum TextUse;
  const struct {
    const char* text;
    TextUse use;
    CannotHold why;
  } cases[] = {
      {"Games", PageTitle, CannotHold::Nothing},
      {"", Program, CannotHold::Nothing},
      {"Tab\there", PageTitle, CannotHold::ControlCharacter},
      {"DEL\x7f", Program, CannotHold::ControlCharacter},
      {"line\r\nbreak", Directory, CannotHold::ControlCharacter},
      {"caf\xc3\xa9 \x82", PageTitle, CannotHold::Nothing},
      {"Page (2)", PageTitle, CannotHold::Bracket},
      {"Page {", PageTitle, CannotHold::Bracket},
      {"echo (x)", Program, CannotHold::Nothing},
      {"a,b", PageTitle, CannotHold::Comma},
      {"a,b", Directory, CannotHold::Comma},
      {"a,b.pic", Picture, CannotHold::Nothing},  // the writer quotes it
      {"a,\"b.pic", Picture, CannotHold::Comma},  // a quote inside cannot be quoted
      {"\"quoted", Program, CannotHold::LeadingQuote},
      {"say \"hi\"", Program, CannotHold::Nothing},
      {"]", Program, CannotHold::Marker},
      {"]", Directory, CannotHold::Marker},
      {"]", PageTitle, CannotHold::Bracket},
      {"[", Program, CannotHold::Nothing},
      {"{", Picture, CannotHold::Marker},
      {"[", Picture, CannotHold::Marker},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WhyBookCannotHold(c.text, c.use), c.why)
        << Printable(c.text) << " as " << static_cast<int>(c.use);
}

}  // namespace
}  // namespace iconbook
