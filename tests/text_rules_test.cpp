// The text rules every part of the launcher shares, at their edges: which bytes are control
// characters, which characters a user types, what the book can hold where, and how a text's
// bytes read as characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/text_decoding.h"
#include "book/book_rules.h"

namespace iconbook {
namespace {

// Runs tables of edge cases through the shared text functions and compares each answer with the
// one written in the row. The rules build on each other: bytes are first classed as control or
// typed, then whole texts are judged for a place in the book, then decoded into characters, and
// counting and cutting have to agree with that decoding. Case folding and the wider
// typed-character rule work on single decoded characters. The tests share no state, so they can
// run in any order, and a failure names its row through a trace or a streamed message.
TEST(TextRulesTest, ControlAndTypedCharactersAtTheirEdges) {
  // Control and typed are not opposites: 0x80 is neither, so a byte that fails one test must not
  // be assumed to pass the other.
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
    // The count-and-character constructor keeps 0x00 as a text of one byte; built from a C string
    // it would be empty.
    const std::string text(1, static_cast<char>(c.byte));
    EXPECT_EQ(IsControlCharacter(c.byte), c.control);
    // The byte stands in the middle, so the search has to go on past ordinary letters and, for
    // 0x00, must not take the zero as the end.
    EXPECT_EQ(HasControlCharacter("name" + text + "tail"), c.control);
    EXPECT_EQ(IsTypedCharacter(c.byte), c.typed);
    EXPECT_EQ(Printable(text), c.printed);
    EXPECT_EQ(WithControlCharactersAs(text, '?'), c.noticed);
  }
}

// A text printed to a terminal moves nothing there: ESC and the UTF-8 form of the upper
// controls (U+009B starts a sequence as ESC [ does) are spelled out; other characters stay.
TEST(TextRulesTest, APrintedTextHoldsNoSequenceATerminalWouldAct) {
  const struct {
    const char* text;
    const char* printed;
  } cases[] = {
      {"Evil\x1B]0;owned\x07", "Evil\\x1B]0;owned\\x07"},
      {"Evil\xC2\x9B"
       "2J",
       "Evil\\xC2\\x9B"
       "2J"},
      {"\xC2\x80 \xC2\x9F", "\\xC2\\x80 \\xC2\\x9F"},
      {"caf\xC3\xA9 \xC2\xA0 \xC2", "caf\xC3\xA9 \xC2\xA0 \xC2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.printed) << c.text;
}

TEST(TextRulesTest, WhatTheBookCanHoldWhere) {
  using enum TextUse;
  // The use decides as much as the text: "]" is a Bracket in a page title but a Marker as a
  // program, and "[" passes as a program yet is a Marker as a picture.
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
  // The text goes through Printable in the message because some rows hold tabs, line breaks or
  // DEL.
  for (const auto& c : cases)
    EXPECT_EQ(WhyBookCannotHold(c.text, c.use), c.why)
        << Printable(c.text) << " as " << static_cast<int>(c.use);
}

// How bytes read as characters: valid UTF-8 as UTF-8, anything else byte by byte as code page
// 437, the whole text one way or the other.
TEST(TextRulesTest, TextsReadAsUtf8ElseAsCodePage437) {
  const struct {
    const char* why;
    std::string bytes;
    std::u32string characters;
  } cases[] = {
      {"ASCII", "Games", U"Games"},
      {"UTF-8", "M\xC3\xBAsica", U"Música"},
      {"UTF-8 of three and four bytes", "\xE9\x9F\xB3 \xF0\x9F\x8E\xB5", U"音 \U0001F3B5"},
      {"code page 437", "M\xA3sica \x82t\x82\xAF", U"Música été»"},
      {"code page 437 box drawing", "\xC9\xCD\xBB", U"╔═╗"},
      {"a lone lead byte", "caf\xC3", U"caf├"},
      {"an overlong slash", "\xC0\xAF", U"└»"},
      {"an overlong slash of three bytes", "\xE0\x80\xAF", U"αÇ»"},
      {"an overlong slash of four bytes", "\xF0\x80\x80\xAF", U"≡ÇÇ»"},
      {"the least character of three bytes", "\xE0\xA0\x80", U"\u0800"},
      {"a surrogate half", "\xED\xA0\x80", U"φáÇ"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"⌠ÉÇÇ"},
      {"one bad byte makes the whole text DOS's", "\xC3\xBA \xFF", U"├║ \u00A0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(DecodeText(c.bytes), c.characters);
    EXPECT_EQ(CharacterCount(c.bytes), c.characters.size());
    EXPECT_EQ(IsValidUtf8(c.bytes), EncodeUtf8(c.characters) == c.bytes);
  }
  // Every byte from 0x80 is a character of its own, none of them ASCII.
  std::u32string high;
  for (int b = 0x80; b <= 0xFF; ++b) high += Cp437Character(static_cast<unsigned char>(b));
  EXPECT_EQ(std::set<char32_t>(high.begin(), high.end()).size(), 128u);
  EXPECT_TRUE(std::all_of(high.begin(), high.end(), [](char32_t c) { return c >= 0xA0; }));
}

// A text is cut only between characters, and its bytes are kept as they are.
TEST(TextRulesTest, CutsFallBetweenCharacters) {
  const std::string utf8 = "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1";  // Σοφία
  // 0x82 cannot begin a UTF-8 sequence, so this text is read as code page 437, one byte to a
  // character.
  const std::string dos = "\x82t\x82";                                  // été
  // The bounds include both 0 and the length, so five characters give six bounds.
  EXPECT_EQ(CharacterBounds(utf8), (std::vector<std::size_t>{0, 2, 4, 6, 8, 10}));
  EXPECT_EQ(CharacterBounds(dos), (std::vector<std::size_t>{0, 1, 2, 3}));
  // Two characters end at the third bound, 4, so four bytes are kept.
  EXPECT_EQ(FirstCharacters(utf8, 2), "\xCE\xA3\xCE\xBF");
  // Asking for more characters than there are gives the whole text.
  EXPECT_EQ(FirstCharacters(utf8, 9), utf8);
  EXPECT_EQ(FirstCharacters(dos, 2), "\x82t");
  EXPECT_EQ(FirstCharacters("", 3), "");
}

TEST(TextRulesTest, CaseFoldsLetterByLetterInLatinGreekAndCyrillic) {
  // Variants meet in one letter: final sigma folds to σ, the Kelvin sign to k, the long s to s and
  // the micro sign to Greek μ. The last row holds characters that must come back unchanged, among
  // them İ and ß.
  const struct {
    char32_t capital, small;
  } cases[] = {
      {U'A', U'a'},   {U'Ñ', U'ñ'},      {U'Ú', U'ú'},      {U'Ÿ', U'ÿ'},   {U'Ő', U'ő'},
      {U'Ł', U'ł'},   {U'Ș', U'ș'},      {U'Ạ', U'ạ'},      {U'ẞ', U'ß'},   {U'Ơ', U'ơ'},
      {U'Σ', U'σ'},   {U'ς', U'σ'},      {U'Ά', U'ά'},      {U'Ώ', U'ώ'},   {U'Ἀ', U'ἀ'},
      {U'Ж', U'ж'},   {U'Ё', U'ё'},      {U'Ґ', U'ґ'},      {U'Ӂ', U'ӂ'},   {U'Ա', U'ա'},
      {U'Ａ', U'ａ'}, {U'\u212A', U'k'}, {U'\u2126', U'ω'}, {U'ſ', U's'},   {U'µ', U'μ'},
      {U'a', U'a'},   {U'ß', U'ß'},      {U'İ', U'İ'},      {U'音', U'音'}, {U'×', U'×'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.capital));
    EXPECT_EQ(FoldCase(c.capital), c.small);
    EXPECT_EQ(FoldCase(c.small), c.small) << "a fold folds no further";
  }
  EXPECT_EQ(FoldCase(U"MÚSICA Ἀθῆναι МОСКВА"), U"música ἀθῆναι москва");
}

TEST(TextRulesTest, TypedCharactersOfEveryScriptButNoControls) {
  // Surrogates and the value past U+10FFFF are written as plain numbers because a character
  // literal cannot name them.
  const struct {
    char32_t character;
    bool typed;
  } cases[] = {
      {U' ', true},       {U'~', true},       {U'\u00A0', true}, {U'é', true},
      {U'Ω', true},       {U'Ж', true},       {U'音', true},     {U'\U0001F3B5', true},
      {U'\u0085', false}, {U'\u009F', false}, {0xD800, false},   {0xDFFF, false},
      {0x110000, false},  {U'\x7F', false},   {U'\x1B', false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsTypedCharacter(c.character), c.typed) << static_cast<unsigned>(c.character);
}

}  // namespace
}  // namespace iconbook
