#pragma once
// Why a program was not run, told the same way on standard error and in the desk's notice,
// where a long name is cut in the middle so that the whole line fits the message box.

#include <string>

namespace iconbook {

// The longest message a message box shows, in text cells.
inline constexpr std::size_t kMessageMax = 66;

// The name, cut in the middle with "..." when it takes more than `room` text cells; never
// between the bytes of one character.
std::string ShownName(const std::string& name, std::size_t room);

struct LaunchFailure {
  std::string before;
  std::string name;
  std::string after;

  bool happened() const { return !before.empty() || !name.empty() || !after.empty(); }
  // The whole report.
  std::string Text() const { return before + name + after; }
  // The report as a notice shows it, control characters made visible as '?'.
  std::string Notice() const;
};

}  // namespace iconbook
