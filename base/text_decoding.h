#pragma once
// How the bytes of a text are read as characters, for drawing, counting and editing only: the
// bytes themselves are never re-encoded. A text that is valid UTF-8 (the host's file names,
// titles and desktop entries) is read as UTF-8; any other text was written on DOS, each byte a
// character of code page 437 (0x82 is e acute, 0xAF the double right angle). ASCII reads the
// same either way.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iconbook {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The character code page 437 puts at a byte; bytes below 0x80 are ASCII, controls included.
char32_t Cp437Character(unsigned char byte);
// What DOS showed for a byte: its character, but the controls 0x01 to 0x1F and 0x7F as the
// pictures DOS drew for them (☺ ☻ ♥ ... ⌂). For drawing only: a text's characters, which the
// rules for controls and typing read, stay Cp437Character's.
char32_t Cp437Picture(unsigned char byte);
// The characters of a text, by the rule above.
std::u32string DecodeText(std::string_view text);
// How many characters the text holds, by the same rule.
std::size_t CharacterCount(std::string_view text);
// Where each character of the text starts, by the same rule, and the text's size last: the
// places a text may be cut at without leaving half a character.
std::vector<std::size_t> CharacterBounds(std::string_view text);
// The bytes of the text's first `count` characters.
std::string FirstCharacters(std::string_view text, std::size_t count);

// UTF-8, as typed text is kept.
void AppendUtf8(std::string& text, char32_t character);
std::string EncodeUtf8(std::u32string_view characters);

// Whether the text's bytes are read as code page 437: it is not valid UTF-8.
bool ReadsAsCp437(std::string_view text);
// Characters as the bytes of code page 437; nullopt when one of them has no code there.
std::optional<std::string> EncodeCp437(std::u32string_view characters);
// Characters written back as the text they replace was written, so that a field of DOS's keeps
// its code page: as code page 437 when `before` reads as it and every character has a code
// there (and the bytes do not then read as UTF-8); else as UTF-8, `cp437_lost` telling when
// that changed a text of code page 437.
struct WrittenText {
  std::string bytes;
  bool cp437_lost = false;
};
WrittenText WrittenLike(std::string_view before, std::u32string_view characters);

// Unicode's simple case folding for the scripts it folds one letter to one: Latin (ASCII,
// Latin-1, Extended-A, the common Extended-B letters and Extended Additional), Greek,
// Cyrillic, Armenian and the full-width Latin letters. Other characters are their own fold.
char32_t FoldCase(char32_t character);
std::u32string FoldCase(std::u32string_view characters);

}  // namespace iconbook
