#include "platform/headless/script.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "base/text.h"
#include "platform/dos_path.h"
#include "platform/keys.h"
#include "platform/png_file.h"

namespace iconbook {

namespace {

constexpr double kEventSpacingMs = 20;

std::optional<int> Integer(const std::string& word) {
  int value = 0;
  const auto* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::uint16_t> ButtonBit(const std::string& name) {
  if (name == "left") return 1;
  if (name == "right") return 2;
  if (name == "middle") return 4;
  return std::nullopt;
}

}  // namespace

std::vector<ScriptLine> ParseScript(const std::string& file_name, const std::string& text) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string trimmed = Trim(raw);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    ScriptLine line;
    line.number = number;
    const auto blank = trimmed.find_first_of(" \t");
    line.verb = trimmed.substr(0, blank);
    // "type" keeps its text exactly, blanks included, after the one blank that ends the verb.
    if (blank != std::string::npos) {
      const std::string after = raw.substr(raw.find(line.verb) + line.verb.size() + 1);
      line.rest = line.verb == "type" ? after : Trim(after);
    }
    std::istringstream words(line.rest);
    for (std::string w; words >> w;) line.words.push_back(w);
    auto fail = [&](const std::string& why) { throw ScriptError(file_name, number, why); };
    const auto& v = line.verb;
    const std::size_t n = line.words.size();
    if (v == "move" || v == "click" || v == "rclick" || v == "dclick") {
      if (n != 2 || !Integer(line.words[0]) || !Integer(line.words[1]))
        fail(v + " needs two whole numbers X Y");
    } else if (v == "press" || v == "release") {
      if (n != 1 || !ButtonBit(line.words[0])) fail(v + " needs left, right or middle");
    } else if (v == "key") {
      const bool named = n == 1 && KeyOfName(line.words[0]).has_value();
      const bool printable =
          n == 1 && line.words[0].size() == 1 && line.words[0][0] > 32 && line.words[0][0] < 127;
      if (!named && !printable) fail("unknown key '" + line.rest + "'");
    } else if (v == "type") {
      if (line.rest.empty()) fail("type needs some text");
      for (char c : line.rest)
        if (c < 32 || c > 126) fail("type takes printable characters only");
    } else if (v == "choose") {
      const auto bar = line.rest.find('|');
      if (bar == std::string::npos || Trim(line.rest.substr(0, bar)).empty() ||
          Trim(line.rest.substr(bar + 1)).empty())
        fail("choose needs TITLE | ITEM");
    } else if (v == "wait") {
      char* end = nullptr;
      const double seconds = n == 1 ? std::strtod(line.words[0].c_str(), &end) : -1;
      if (n != 1 || *end != '\0' || seconds < 0) fail("wait needs a number of seconds");
    } else if (v == "clock") {
      int h = -1, m = -1, s = -1;
      char extra = 0;
      if (n != 1 || std::sscanf(line.words[0].c_str(), "%d:%d:%d%c", &h, &m, &s, &extra) != 3 ||
          h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        fail("clock needs HH:MM:SS");
    } else if (v == "shot") {
      if (n != 1) fail("shot needs one file name");
    } else if (v == "close") {
      if (n != 0) fail("close takes nothing");
    } else {
      fail("unknown event '" + v + "'");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

ScriptPlayer::ScriptPlayer(std::string file_name, std::vector<ScriptLine> lines,
                           MenuLocator locator)
    : file_name_(std::move(file_name)), lines_(std::move(lines)), locator_(std::move(locator)) {}

void ScriptPlayer::Event(int line, std::function<void(HeadlessBackend&)> apply) {
  pending_.push_back({line, std::move(apply), kEventSpacingMs});
}

void ScriptPlayer::Expand(const ScriptLine& line) {
  const int number = line.number;
  const auto& w = line.words;
  auto move_to = [](int x, int y) { return [x, y](HeadlessBackend& b) { b.SetPointer(x, y); }; };
  auto press = [](std::uint16_t bit) {
    return [bit](HeadlessBackend& b) {
      b.SetButtons(static_cast<std::uint16_t>(b.status().buttons | bit));
    };
  };
  auto release = [](std::uint16_t bit) {
    return [bit](HeadlessBackend& b) {
      b.SetButtons(static_cast<std::uint16_t>(b.status().buttons & ~bit));
    };
  };
  const std::string& v = line.verb;
  if (v == "move" || v == "click" || v == "rclick" || v == "dclick") {
    Event(number, move_to(*Integer(w[0]), *Integer(w[1])));
    if (v == "move") return;
    const std::uint16_t bit = v == "rclick" ? 2 : 1;
    const int clicks = v == "dclick" ? 2 : 1;
    for (int i = 0; i < clicks; ++i) {
      Event(number, press(bit));
      Event(number, release(bit));
    }
  } else if (v == "press") {
    Event(number, press(*ButtonBit(w[0])));
  } else if (v == "release") {
    Event(number, release(*ButtonBit(w[0])));
  } else if (v == "key") {
    const auto named = KeyOfName(w[0]);
    const std::string key = named ? std::string(KeyCode(*named)) : w[0];
    Event(number, [key](HeadlessBackend& b) { b.QueueKey(key); });
  } else if (v == "type") {
    for (char c : line.rest)
      Event(number, [c](HeadlessBackend& b) { b.QueueKey(std::string(1, c)); });
  } else if (v == "choose") {
    const auto bar = line.rest.find('|');
    const std::string title = Trim(line.rest.substr(0, bar));
    const std::string item = Trim(line.rest.substr(bar + 1));
    const auto title_at = locator_.title_point ? locator_.title_point(title) : std::nullopt;
    if (!title_at) throw ScriptError(file_name_, number, "no menu titled '" + title + "'");
    Event(number, move_to(title_at->x, title_at->y));
    Event(number, press(1));
    Event(number, release(1));
    // The item's place is found once the pull-down is open.
    Event(number, [this, number, title, item](HeadlessBackend& b) {
      const auto item_at = locator_.item_point ? locator_.item_point(title, item) : std::nullopt;
      if (!item_at)
        throw ScriptError(file_name_, number, "menu '" + title + "' has no item '" + item + "'");
      b.SetPointer(item_at->x, item_at->y);
    });
    Event(number, press(1));
    Event(number, release(1));
  } else if (v == "wait") {
    pending_.push_back(
        {number, [](HeadlessBackend&) {}, std::strtod(w[0].c_str(), nullptr) * 1000.0});
  } else if (v == "clock") {
    int h = 0, m = 0, s = 0;
    std::sscanf(w[0].c_str(), "%d:%d:%d", &h, &m, &s);
    const double ms = ((h * 60.0 + m) * 60.0 + s) * 1000.0;
    pending_.push_back({number, [ms](HeadlessBackend& b) { b.SetTimeOfDay(ms); }, 0});
  } else if (v == "shot") {
    const std::string file = w[0];
    pending_.push_back({number,
                        [this, number, file](HeadlessBackend&) {
                          const auto host = HostPath(file);
                          const std::string why = host ? WriteScreenPng(*host) : "no such drive";
                          if (!why.empty())
                            throw ScriptError(file_name_, number,
                                              "cannot write '" + file + "': " + why);
                        },
                        0});
  } else if (v == "close") {
    Event(number, [](HeadlessBackend& b) { b.RequestClose(); });
  }
}

void ScriptPlayer::operator()(HeadlessBackend& backend) {
  while (backend.elapsed_ms() >= due_ms_) {
    if (next_action_ == pending_.size()) {
      pending_.clear();
      next_action_ = 0;
      if (next_line_ == lines_.size()) throw ScriptExhausted();
      Expand(lines_[next_line_++]);
      continue;
    }
    // Copy out: applying may expand nothing, but keeps the vector stable meanwhile.
    Action action = pending_[next_action_++];
    action.apply(backend);
    due_ms_ = backend.elapsed_ms() + action.delay_ms;
  }
}

}  // namespace iconbook
