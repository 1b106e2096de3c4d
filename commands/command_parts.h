#pragma once
// What a command works on, handed to it together: the console (screen, input, channels), the
// desk with the page shown, the book as this start keeps it, and what this start found of its
// icons. The Session owns each part; a command owns nothing of its own between calls.

namespace iconbook {

struct CheckedIcons;
struct Console;
struct Desk;
struct KeptBook;

struct CommandParts {
  Console& console;
  Desk& desk;
  KeptBook& book;
  CheckedIcons& checked;
};

}  // namespace iconbook
