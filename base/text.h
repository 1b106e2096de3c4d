#pragma once
// Small text helpers shared by the readers of files, scripts and answers, and the one rule of
// which characters are control characters and which a user types.

#include <string>
#include <string_view>
#include <vector>

namespace iconbook {

// Without blanks, tabs, CR or LF at either end.
std::string Trim(const std::string& text);
// ASCII letters only, as the command interpreter compares names.
std::string ToLower(std::string text);
std::string ToUpper(std::string text);
// Compares two names without regard to case (ASCII letters only, as DOS does).
bool SameNameIgnoringCase(const std::string& a, const std::string& b);
// A blank between words of a command line: a space or a tab.
constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
// The words of a line as a DOS program's C runtime and DOSBox's own programs read theirs:
// split at blanks, except inside double quotes, which group and are dropped.
std::vector<std::string> SplitAtBlanks(const std::string& text);
// The last `count` characters, or the whole text when it is shorter.
std::string LastCharacters(const std::string& text, std::size_t count);

// A control character: below the blank, or DEL. In a name it could end a line of a file or
// move the terminal's cursor when the name is printed. Bytes from 0x80 up are characters of
// a name (of the DOS code page, or part of a UTF-8 sequence), never control characters.
constexpr bool IsControlCharacter(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}
// Whether the text holds a line break, a tab or any other control character.
bool HasControlCharacter(std::string_view text);
// The text with every control character spelled out (\r, \n, \t, \xNN), so that a name or a
// line from a file cannot move the cursor or rewrite the terminal when a report is printed.
std::string Printable(std::string_view text);
// The text with every control character shown as `shown_as`, for a line of a notice.
std::string WithControlCharactersAs(std::string_view text, char shown_as);

// A character a user types into a text: any character of any script the keyboard gives, but
// no control character (below the blank, DEL, 0x80 to 0x9F), no half of a UTF-16 surrogate
// pair and nothing past Unicode's last character.
constexpr bool IsTypedCharacter(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F) && !(c >= 0xD800 && c <= 0xDFFF) &&
         c <= 0x10FFFF;
}

}  // namespace iconbook
