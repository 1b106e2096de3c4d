#pragma once
// Scripts that drive the launcher on the headless backend, one event per line:
//   move X Y | press B | release B | click X Y | rclick X Y | dclick X Y   (B: left|right|middle)
//   key NAME | hold NAME SECONDS | type TEXT | wheel up|down | choose TITLE | ITEM |
//   wait SECONDS | clock HH:MM:SS | shot FILE.png | close
// '#' starts a comment. After every input event 20 ms of virtual time pass before the next
// line takes effect; wait lets time pass without input; clock and shot take no time.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace iconbook {

class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& file, int line, const std::string& why)
      : std::runtime_error(file + " line " + std::to_string(line) + ": " + why) {}
};

// Thrown from inside a poll when every line has taken effect and its time has passed.
class ScriptExhausted : public std::exception {
 public:
  const char* what() const noexcept override { return "the script ran out"; }
};

struct ScriptLine {
  int number = 0;
  std::string verb;
  std::vector<std::string> words;  // the arguments, split at blanks
  std::string rest;                // everything after the verb, as written
};

struct Point {
  int x = 0;
  int y = 0;
};

// Finds the places to press for "choose": a title on the menu bar, and an item in the open
// pull-down of that title. nullopt when there is no such title or item.
struct MenuLocator {
  std::function<std::optional<Point>(const std::string& title)> title_point;
  std::function<std::optional<Point>(const std::string& title, const std::string& item)> item_point;
};

// Reads a script; a line that is not one of the forms above is a ScriptError.
std::vector<ScriptLine> ParseScript(const std::string& file_name, const std::string& text);

// Plays parsed lines into a headless backend as its virtual time passes.
class ScriptPlayer {
 public:
  ScriptPlayer(std::string file_name, std::vector<ScriptLine> lines, MenuLocator locator);

  // The backend's driver: applies every action whose time has come.
  void operator()(HeadlessBackend& backend);

 private:
  struct Action {
    int line = 0;
    std::function<void(HeadlessBackend&)> apply;
    double delay_ms = 0;
  };

  // Turns the next line into its actions, through the same table of verbs that ParseScript
  // checked it with.
  void Expand(const ScriptLine& line);

  std::string file_name_;
  std::vector<ScriptLine> lines_;
  std::size_t next_line_ = 0;
  std::vector<Action> pending_;
  std::size_t next_action_ = 0;
  double due_ms_ = 0;
  MenuLocator locator_;
};

}  // namespace iconbook
