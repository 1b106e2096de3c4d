#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "base/text.h"
#include "base/text_decoding.h"
#include "machine/dos_path.h"
#include "pictures/png_file.h"
#include "platform/keys.h"

namespace iconbook {

namespace {

// The virtual time left after a step that names no delay of its own. A dclick therefore presses 20
// and 60 ms after its move and releases at 40 and 80.
constexpr double kEventSpacingMs = 20;

std::optional<int> Integer(const std::string& word) {
  int value = 0;
  const auto* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // The whole word has to be used up: "-3" passes, while "12x", "+5" and a number too large for
  // int do not.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::uint16_t> ButtonBit(const std::string& name) {
  if (name == "left") return 1;
  if (name == "right") return 2;
  if (name == "middle") return 4;
  return std::nullopt;
}

// A line split into its verb and its arguments; nullopt for a blank line or a comment.
std::optional<ScriptLine> SplitLine(std::string raw, int number) {
  // getline drops only the LF, so in a CR LF script the CR would otherwise end up in the text of a
  // "type" line.
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  const std::string trimmed = Trim(raw);
  if (trimmed.empty() || trimmed[0] == '#') return std::nullopt;
  ScriptLine line;
  line.number = number;
  const auto blank = trimmed.find_first_of(" \t");
  line.verb = trimmed.substr(0, blank);
  // "type" keeps its text exactly, blanks included, after the one blank that ends the verb.
  if (blank != std::string::npos) {
    // Cut from raw, not trimmed, to keep trailing blanks. Only blanks can precede the verb, so
    // find meets the verb itself first; "type  hi " gives " hi ".
    const std::string after = raw.substr(raw.find(line.verb) + line.verb.size() + 1);
    line.rest = line.verb == "type" ? after : Trim(after);
  }
  std::istringstream words(line.rest);
  for (std::string w; words >> w;) line.words.push_back(w);
  return line;
}

// The checks of each verb's arguments: "" when they are right, else why not.

std::string CheckPoint(const ScriptLine& line) {
  const auto& w = line.words;
  if (w.size() != 2 || !Integer(w[0]) || !Integer(w[1]))
    return line.verb + " needs two whole numbers X Y";
  return "";
}

std::string CheckButton(const ScriptLine& line) {
  if (line.words.size() != 1 || !ButtonBit(line.words[0]))
    return line.verb + " needs left, right or middle";
  return "";
}

// The key a word names: a key's name, or one character typed, in UTF-8 (the blank is
// "Space"); modifiers may stand before either. A character comes with modifiers only with Ctrl
// among them, as the window reports it: the letter's key in lower case ("Ctrl+Z" is z).
std::optional<KeyPress> NamedOrTyped(const std::string& word) {
  if (const auto named = KeyOfName(word)) return named;
  const auto [held, rest] = ModifiersOfName(word);
  const std::string key(rest);
  const std::u32string characters = IsValidUtf8(key) ? DecodeText(key) : U"";
  if (characters.size() != 1 || characters[0] == U' ' || !IsTypedCharacter(characters[0]))
    return std::nullopt;
  if (held == kNoModifiers) return KeyPress::Typed(characters[0]);
  if ((held & kCtrl) == 0) return std::nullopt;
  const char32_t c = characters[0];
  return KeyPress::Typed(U'A' <= c && c <= U'Z' ? c - U'A' + U'a' : c).With(held);
}

std::string CheckKey(const ScriptLine& line) {
  if (line.words.size() != 1 || !NamedOrTyped(line.words[0]))
    return "unknown key '" + line.rest + "'";
  return "";
}

std::optional<Key> WheelNotch(const ScriptLine& line) {
  if (line.words.size() != 1) return std::nullopt;
  if (line.words[0] == "up") return Key::WheelUp;
  if (line.words[0] == "down") return Key::WheelDown;
  return std::nullopt;
}

std::string CheckWheel(const ScriptLine& line) {
  return WheelNotch(line) ? "" : "wheel needs up or down";
}

std::string CheckHold(const ScriptLine& line) {
  const auto& w = line.words;
  char* end = nullptr;
  const double seconds = w.size() == 2 ? std::strtod(w[1].c_str(), &end) : -1;
  // The count is tested first because end stays null, and the words may be absent, unless there
  // are exactly two. For "2s" strtod stops at the "s", so *end is not the terminator and the line
  // is refused.
  if (w.size() != 2 || !NamedOrTyped(w[0]) || *end != '\0' || seconds < 0)
    return "hold needs a key and a number of seconds";
  return "";
}

std::string CheckText(const ScriptLine& line) {
  if (line.rest.empty()) return "type needs some text";
  if (!IsValidUtf8(line.rest)) return "type takes UTF-8 text";
  for (const char32_t c : DecodeText(line.rest))
    if (!IsTypedCharacter(c)) return "type takes printable characters only";
  return "";
}

std::string CheckMenuItem(const ScriptLine& line) {
  // The first bar divides the two, as in ChooseSteps: "File | A | B" means the title "File" and
  // the item "A | B".
  const auto bar = line.rest.find('|');
  if (bar == std::string::npos || Trim(line.rest.substr(0, bar)).empty() ||
      Trim(line.rest.substr(bar + 1)).empty())
    return "choose needs TITLE | ITEM";
  return "";
}

std::string CheckSeconds(const ScriptLine& line) {
  const std::size_t n = line.words.size();
  char* end = nullptr;
  const double seconds = n == 1 ? std::strtod(line.words[0].c_str(), &end) : -1;
  if (n != 1 || *end != '\0' || seconds < 0) return "wait needs a number of seconds";
  return "";
}

std::string CheckTimeOfDay(const ScriptLine& line) {
  int h = -1, m = -1, s = -1;
  char extra = 0;
  if (line.words.size() != 1 ||
      std::sscanf(line.words[0].c_str(), "%d:%d:%d%c", &h, &m, &s, &extra) != 3 || h < 0 ||
      h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
    return "clock needs HH:MM:SS";
  return "";
}

std::string CheckFileName(const ScriptLine& line) {
  return line.words.size() == 1 ? "" : "shot needs one file name";
}

// finger down X Y, finger move X Y, finger up: one finger on a touch screen, as the window gets
// it from SDL (the left button, marked as the touch's).
std::string CheckFinger(const ScriptLine& line) {
  const auto& w = line.words;
  const bool point =
      w.size() == 3 && (w[0] == "down" || w[0] == "move") && Integer(w[1]) && Integer(w[2]);
  if (!point && !(w.size() == 1 && w[0] == "up")) return "finger needs down X Y, move X Y or up";
  return "";
}

std::string CheckNothing(const ScriptLine& line) {
  return line.words.empty() ? "" : "close takes nothing";
}

// What a line becomes for the player: steps applied in turn, each followed by its delay.
using Apply = std::function<void(HeadlessBackend&)>;
struct Step {
  Apply apply;
  double delay_ms = kEventSpacingMs;
};
using Steps = std::vector<Step>;

// What a verb's steps may use besides its line.
struct Context {
  // These references serve while the steps are being built. A step runs later, so it captures
  // copies, or pointers to the file name and locator that the player itself holds.
  const ScriptLine& line;
  const std::string& file_name;
  const MenuLocator& locator;
};

Apply MoveTo(int x, int y) {
  return [x, y](HeadlessBackend& b) { b.SetPointer(x, y); };
}
Apply Press(std::uint16_t bit) {
  return [bit](HeadlessBackend& b) {
    // The buttons are read when the step runs, not when it is built, so others already held stay
    // down: right (2) pressed while left (1) is held gives 3.
    b.SetButtons(static_cast<std::uint16_t>(b.status().buttons | bit));
  };
}
Apply Release(std::uint16_t bit) {
  return [bit](HeadlessBackend& b) {
    b.SetButtons(static_cast<std::uint16_t>(b.status().buttons & ~bit));
  };
}

void MoveSteps(const Context& c, Steps& steps) {
  // Dereferenced without a test, here and in the other step builders, because the verb's check has
  // already accepted the words. A line that skipped ParseScript would break this.
  steps.push_back({MoveTo(*Integer(c.line.words[0]), *Integer(c.line.words[1]))});
}

// click, rclick and dclick: a move, then one or two presses and releases there.
void ClickSteps(const Context& c, Steps& steps) {
  MoveSteps(c, steps);
  const std::uint16_t bit = c.line.verb == "rclick" ? 2 : 1;
  const int clicks = c.line.verb == "dclick" ? 2 : 1;
  for (int i = 0; i < clicks; ++i) {
    steps.push_back({Press(bit)});
    steps.push_back({Release(bit)});
  }
}

Apply Finger(bool down) {
  return [down](HeadlessBackend& b) { b.SetButtons(down ? 1 : 0, down); };
}

void FingerSteps(const Context& c, Steps& steps) {
  const auto& w = c.line.words;
  if (w[0] == "up") {
    steps.push_back({Finger(false)});
    return;
  }
  steps.push_back({MoveTo(*Integer(w[1]), *Integer(w[2]))});
  if (w[0] == "down") steps.push_back({Finger(true)});
}

// A tap: the finger down and up again at once where it touched.
void TapSteps(const Context& c, Steps& steps) {
  MoveSteps(c, steps);
  steps.push_back({Finger(true)});
  steps.push_back({Finger(false)});
}

void PressSteps(const Context& c, Steps& steps) {
  steps.push_back({Press(*ButtonBit(c.line.words[0]))});
}

void ReleaseSteps(const Context& c, Steps& steps) {
  steps.push_back({Release(*ButtonBit(c.line.words[0]))});
}

void KeySteps(const Context& c, Steps& steps) {
  const KeyPress key = *NamedOrTyped(c.line.words[0]);
  steps.push_back({[key](HeadlessBackend& b) { b.QueueKey(key); }});
}

// One notch of the wheel, where the pointer is.
void WheelSteps(const Context& c, Steps& steps) {
  const KeyPress notch = KeyPress::Named(*WheelNotch(c.line));
  steps.push_back({[notch](HeadlessBackend& b) { b.QueueKey(notch); }});
}

// A key held down: its press, then the auto-repeats a keyboard gives after its delay, at its
// rate (those of an X server left as it starts), until the time has passed.
constexpr double kRepeatDelayMs = 660;
constexpr double kRepeatIntervalMs = 40;

void HoldSteps(const Context& c, Steps& steps) {
  const KeyPress key = *NamedOrTyped(c.line.words[0]);
  const double held_ms = std::strtod(c.line.words[1].c_str(), nullptr) * 1000.0;
  // For 0.75 seconds the press waits 660 ms, then repeats at 660, 700 and 740 wait 40, 40 and 10,
  // which adds up to 750. A hold shorter than the repeat delay gives the press alone, followed by
  // just the time held.
  steps.push_back(
      {[key](HeadlessBackend& b) { b.QueueKey(key); }, std::min(kRepeatDelayMs, held_ms)});
  for (double at = kRepeatDelayMs; at < held_ms; at += kRepeatIntervalMs) {
    const KeyPress again = key.Repeated();
    steps.push_back({[again](HeadlessBackend& b) { b.QueueKey(again); },
                     std::min(kRepeatIntervalMs, held_ms - at)});
  }
}

void TypeSteps(const Context& c, Steps& steps) {
  // One step for each character, so the keys arrive 20 ms apart rather than all at once.
  for (const char32_t ch : DecodeText(c.line.rest)) {
    const KeyPress key = KeyPress::Typed(ch);
    steps.push_back({[key](HeadlessBackend& b) { b.QueueKey(key); }});
  }
}

// A click on the menu's title, then one on the item in its pull-down, found once it is open.
void ChooseSteps(const Context& c, Steps& steps) {
  const int number = c.line.number;
  const auto bar = c.line.rest.find('|');
  const std::string title = Trim(c.line.rest.substr(0, bar));
  const std::string item = Trim(c.line.rest.substr(bar + 1));
  // Looked up when the line is expanded, after the steps and delays of the lines before it, so the
  // title is sought in the menus of that moment. A locator with no title_point counts as finding
  // nothing.
  const auto title_at = c.locator.title_point ? c.locator.title_point(title) : std::nullopt;
  if (!title_at) throw ScriptError(c.file_name, number, "no menu titled '" + title + "'");
  steps.push_back({MoveTo(title_at->x, title_at->y)});
  steps.push_back({Press(1)});
  steps.push_back({Release(1)});
  // Pointers into the player's own members, used when the step runs: the player must stay where it
  // is while steps are pending.
  const MenuLocator* locator = &c.locator;
  const std::string* file_name = &c.file_name;
  steps.push_back({[locator, file_name, number, title, item](HeadlessBackend& b) {
    const auto item_at = locator->item_point ? locator->item_point(title, item) : std::nullopt;
    if (!item_at)
      throw ScriptError(*file_name, number, "menu '" + title + "' has no item '" + item + "'");
    b.SetPointer(item_at->x, item_at->y);
  }});
  steps.push_back({Press(1)});
  steps.push_back({Release(1)});
}

void WaitSteps(const Context& c, Steps& steps) {
  // The step does nothing; its delay alone holds back the next line. "wait 1.5" takes 1500 ms of
  // virtual time, which passes only as reads or Advance move the clock.
  steps.push_back(
      {[](HeadlessBackend&) {}, std::strtod(c.line.words[0].c_str(), nullptr) * 1000.0});
}

// A pause in real time, for another program to act meanwhile (a sync tool in a test); the
// launcher's own clock does not move.
void PauseSteps(const Context& c, Steps& steps) {
  const double seconds = std::strtod(c.line.words[0].c_str(), nullptr);
  steps.push_back({[seconds](HeadlessBackend&) {
                     std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                   },
                   0});
}

void ClockSteps(const Context& c, Steps& steps) {
  int h = 0, m = 0, s = 0;
  std::sscanf(c.line.words[0].c_str(), "%d:%d:%d", &h, &m, &s);
  // 01:02:03 is 3723 seconds, so 3723000 ms. With no delay after it, the next line is played at
  // the same virtual moment.
  const double ms = ((h * 60.0 + m) * 60.0 + s) * 1000.0;
  steps.push_back({[ms](HeadlessBackend& b) { b.SetTimeOfDay(ms); }, 0});
}

void ShotSteps(const Context& c, Steps& steps) {
  const std::string file = c.line.words[0];
  const std::string* file_name = &c.file_name;
  const int number = c.line.number;
  steps.push_back({[file_name, number, file](HeadlessBackend& b) {
                     const auto host = HostPath(file);
                     // The order of the tests matters: host and screen are dereferenced only once
                     // both are known to be there. An empty result means that the picture was
                     // written.
                     const std::string why = !host         ? "no such drive"
                                             : !b.screen() ? "no screen is shown"
                                                           : WriteScreenPng(*b.screen(), *host);
                     if (!why.empty())
                       throw ScriptError(*file_name, number, "cannot write '" + file + "': " + why);
                   },
                   0});
}

void CloseSteps(const Context&, Steps& steps) {
  steps.push_back({[](HeadlessBackend& b) { b.RequestClose(); }});
}

// Every verb a script knows: how its arguments are checked when the script is read, and the
// steps it becomes when it is played.
struct Verb {
  const char* name;
  std::string (*check)(const ScriptLine&);
  void (*steps)(const Context&, Steps&);
};

constexpr Verb kVerbs[] = {
    {"move", CheckPoint, MoveSteps},      {"click", CheckPoint, ClickSteps},
    {"rclick", CheckPoint, ClickSteps},   {"dclick", CheckPoint, ClickSteps},
    {"press", CheckButton, PressSteps},   {"release", CheckButton, ReleaseSteps},
    {"key", CheckKey, KeySteps},          {"type", CheckText, TypeSteps},
    {"hold", CheckHold, HoldSteps},       {"choose", CheckMenuItem, ChooseSteps},
    {"wait", CheckSeconds, WaitSteps},    {"clock", CheckTimeOfDay, ClockSteps},
    {"shot", CheckFileName, ShotSteps},   {"close", CheckNothing, CloseSteps},
    {"wheel", CheckWheel, WheelSteps},    {"pause", CheckSeconds, PauseSteps},
    {"finger", CheckFinger, FingerSteps}, {"tap", CheckPoint, TapSteps},
};

const Verb* FindVerb(const std::string& name) {
  for (const Verb& verb : kVerbs)
    if (name == verb.name) return &verb;
  return nullptr;
}

}  // namespace

std::vector<ScriptLine> ParseScript(const std::string& file_name, const std::string& text) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  // Blank and comment lines are counted too, so the number in an error is the line's place in the
  // file.
  for (int number = 1; std::getline(in, raw); ++number) {
    std::optional<ScriptLine> line = SplitLine(raw, number);
    if (!line) continue;
    const Verb* verb = FindVerb(line->verb);
    if (verb == nullptr) throw ScriptError(file_name, number, "unknown event '" + line->verb + "'");
    // Only the form of the arguments is judged here; a missing menu, item or drive shows up when
    // the line is played.
    if (const std::string why = verb->check(*line); !why.empty())
      throw ScriptError(file_name, number, why);
    lines.push_back(std::move(*line));
  }
  return lines;
}

ScriptPlayer::ScriptPlayer(std::string file_name, std::vector<ScriptLine> lines,
                           MenuLocator locator)
    : file_name_(std::move(file_name)), lines_(std::move(lines)), locator_(std::move(locator)) {}

void ScriptPlayer::Expand(const ScriptLine& line) {
  Steps steps;
  // FindVerb cannot return null for a line from ParseScript, which throws on unknown verbs.
  FindVerb(line.verb)->steps(Context{line, file_name_, locator_}, steps);
  for (Step& step : steps) pending_.push_back({line.number, std::move(step.apply), step.delay_ms});
}

void ScriptPlayer::operator()(HeadlessBackend& backend) {
  // One call plays everything due, across several lines when delays are 0, and returns once the
  // next step lies in the future.
  while (backend.elapsed_ms() >= due_ms_) {
    if (next_action_ == pending_.size()) {
      pending_.clear();
      next_action_ = 0;
      // Reached only after the last step's delay has passed, so a "wait" at the end of a script
      // still takes its full time.
      if (next_line_ == lines_.size()) throw ScriptExhausted();
      Expand(lines_[next_line_++]);
      // Back to the loop's test, which picks up the new steps and would go on to the next line if
      // there were none.
      continue;
    }
    // Copy out: applying may expand nothing, but keeps the vector stable meanwhile.
    Action action = pending_[next_action_++];
    action.apply(backend);
    // Counted from the time the step really ran, not from when it was due: if the clock jumps 100
    // ms ahead, the following events keep their spacing instead of bunching up.
    due_ms_ = backend.elapsed_ms() + action.delay_ms;
  }
}

}  // namespace iconbook
