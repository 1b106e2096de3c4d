#pragma once
// Small text helpers shared by the readers of files, scripts and answers.

#include <string>

namespace iconbook {

// Without blanks, tabs, CR or LF at either end.
std::string Trim(const std::string& text);
// ASCII letters only, as the command interpreter compares names.
std::string ToLower(std::string text);
std::string ToUpper(std::string text);
// Compares two names without regard to case (ASCII letters only, as DOS does).
bool SameNameIgnoringCase(const std::string& a, const std::string& b);
// The last `count` characters, or the whole text when it is shorter.
std::string LastCharacters(const std::string& text, std::size_t count);
// The text with every control character spelled out (\r, \n, \t, \xNN), so that a name or a
// line from a file cannot move the cursor or rewrite the terminal when a report is printed.
std::string Printable(const std::string& text);
// Whether the text holds a line break, a tab or any other control character.
bool HasControlCharacter(const std::string& text);

}  // namespace iconbook
