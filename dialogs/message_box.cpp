#include "dialogs/message_box.h"

#include <algorithm>
#include <vector>

#include "base/fatal.h"
#include "base/rounding.h"
#include "console/console.h"
#include "dialogs/dialog_buttons.h"
#include "input/keyboard_clock.h"
#include "input/pointer.h"
#include "machine/channels.h"
#include "pictures/picture.h"
#include "platform/keys.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

[[noreturn]] void CannotShow(const std::string& message, const std::string& why) {
  Fatal("the message box \"" + message + "\" " + why);
}

// The button pictures are loaded once here only for their sizes; only one picture is held
// in memory at a time, so each is loaded again when it is drawn.
std::vector<Button> ReadButtons(Console& s, const std::string& list_file, int count) {
  std::vector<Button> buttons(static_cast<std::size_t>(count));
  const int channel = FreeChannel(s.machine);
  OpenChannel(s.machine, list_file, channel, ChannelMode::Input);
  for (auto& button : buttons) {
    button.picture = ReadField(s.machine, channel);
    LoadPicture(button.picture, s.PictureBuffer);
    button.width = s.PictureBuffer.width();
    button.height = s.PictureBuffer.height();
  }
  CloseChannel(s.machine, channel);
  return buttons;
}

// Where the box and its text go; the buttons get their places from it.
struct BoxPlace {
  int x1, y1, x2, y2;
  int width;
  int row;                   // the first line's text row
  std::vector<int> columns;  // each line's text column
};

// Why the box of these lines cannot be shown, or "" when it fits the screen and the buffer.
std::string Unfit(const Console& s, const std::vector<std::string>& lines,
                  const std::vector<Button>& buttons, BoxPlace& box) {
  int longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, TextCells(line));
  int width = 0;
  int tallest = 0;
  for (const auto& b : buttons) {
    width += b.width + 10;
    tallest = std::max(tallest, b.height);
  }
  width = std::max(width, longest * 8 + 48);
  // Each line after the first makes the box a text row taller.
  const int height = tallest + 40 + 16 * (static_cast<int>(lines.size()) - 1);
  box.x1 = RoundHalfEven(320 - width / 2.0);
  box.y1 = RoundHalfEven(240 - height / 2.0);
  box.x2 = RoundHalfEven(width / 2.0 + 320);
  box.y2 = RoundHalfEven(height / 2.0 + 240);
  box.width = width;
  box.row = FloorDiv(box.y1, 16) + 2;
  box.columns.clear();
  for (const std::string& line : lines) box.columns.push_back(40 - FloorDiv(TextCells(line), 2));
  if (box.x1 < 0 || box.y1 < 0 || box.x2 >= kScreenWidth || box.y2 >= kScreenHeight)
    return "is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, larger than the screen";
  if (ImageBytes(box.x2 - box.x1 + 1, box.y2 - box.y1 + 1) > s.DialogSaveBuffer.capacity_bytes())
    return "is too large for " + s.DialogSaveBuffer.name();
  return "";
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

BoxPlace PlaceBox(const Console& s, const std::vector<std::string>& lines,
                  const std::vector<Button>& buttons) {
  BoxPlace box;
  if (const std::string why = Unfit(s, lines, buttons, box); !why.empty())
    CannotShow(Joined(lines), why);
  return box;
}

// Spreads the buttons evenly across the box, centred on the space below the text.
void PlaceButtons(const BoxPlace& box, int line_count, std::vector<Button>& buttons) {
  int widths = 0;
  for (const auto& b : buttons) widths += b.width;
  const int count = static_cast<int>(buttons.size());
  const int gap = RoundHalfEven(static_cast<double>(box.width - widths) / (count + 1));
  const int below_text = box.y2 - box.y1 - 32 - 16 * (line_count - 1);
  const int centre = RoundHalfEven(box.y2 - below_text / 2.0);
  int x = box.x1;
  for (auto& b : buttons) {
    x += gap;
    b.left = x;
    x += b.width;
    b.top = RoundHalfEven(centre - b.height / 2.0);
  }
}

// The words of the text in lines of at most `room` cells, a run of blanks taken as one; a word
// longer than that is cut into pieces.
std::vector<std::string> Wrapped(const std::string& text, std::size_t room) {
  std::string words;
  for (const char c : text)
    if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
  while (!words.empty() && words.back() == ' ') words.pop_back();
  std::vector<std::string> lines = FoldToCells(words, static_cast<int>(room));
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// The text in as few lines as fit the screen and the buffer beside the buttons, the widest
// first; text that fits no box is cut, its end marked with "...".
std::vector<std::string> FittedLines(const Console& s, const std::string& text,
                                     const std::vector<Button>& buttons) {
  BoxPlace box;
  // A text that fits as one line is shown as it stands.
  if (Unfit(s, {text}, buttons, box).empty()) return {text};
  constexpr std::size_t kWidest = (kScreenWidth - 2 - 48) / 8;
  constexpr std::size_t kNarrowest = 24;
  // More than the largest box holds is cut at once, so a huge text costs no more than a short.
  constexpr std::size_t kMostShown = 1000;
  const bool cut = text.size() > kMostShown;
  const std::string shown =
      cut ? text.substr(0, LeadingBytesInCells(text, static_cast<int>(kMostShown))) : text;
  for (std::size_t room = kWidest; room >= kNarrowest && !cut; --room) {
    std::vector<std::string> lines = Wrapped(shown, room);
    if (Unfit(s, lines, buttons, box).empty()) return lines;
  }
  std::vector<std::string> lines = Wrapped(shown, kWidest);
  while (lines.size() > 1 && !Unfit(s, lines, buttons, box).empty()) lines.pop_back();
  std::string& last = lines.back();
  last = last.substr(0, LeadingBytesInCells(last, static_cast<int>(kWidest - 3))) + "...";
  // Buttons too large for any text leave the box unfit, which PlaceBox then reports.
  return lines;
}

void DrawMessageBox(Console& s, const BoxPlace& box, const std::vector<std::string>& lines,
                    const std::vector<Button>& buttons) {
  const int x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
  TogglePointer(s.input);
  CaptureImage(s.screen, x1, y1, x2, y2, s.DialogSaveBuffer);
  PutImage(s.screen, x1, y1, s.DialogSaveBuffer, PutMode::Xor);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SetTextCursor(s.screen, box.row + static_cast<int>(i), box.columns[i]);
    PrintText(s.screen, lines[i], false);
  }
  DrawRaisedFrame(s, x1, y1, x2, y2);
  for (const auto& b : buttons) {
    LoadPicture(b.picture, s.PictureBuffer);
    PutImage(s.screen, b.left, b.top, s.PictureBuffer, PutMode::Xor);
  }
  TogglePointer(s.input);
}

int Show(Console& s, std::vector<Button>& buttons, const std::vector<std::string>& lines) {
  const BoxPlace box = PlaceBox(s, lines, buttons);
  PlaceButtons(box, static_cast<int>(lines.size()), buttons);
  DrawMessageBox(s, box, lines, buttons);
  // Keys typed before the box opened (an Enter on the desk) must not answer it.
  DiscardKeys(s.input);
  const int answer = WaitForAnswer(s, buttons);
  TogglePointer(s.input);
  PutImage(s.screen, box.x1, box.y1, s.DialogSaveBuffer, PutMode::Pset);
  TogglePointer(s.input);
  return answer;
}

}  // namespace

int ShowMessage(Console& s, const std::string& list_file, int button_count,
                const std::string& message) {
  return ShowMessageLines(s, list_file, button_count, {message});
}

int ShowMessageLines(Console& s, const std::string& list_file, int button_count,
                     const std::vector<std::string>& lines) {
  if (button_count < 1)
    CannotShow(Joined(lines), "needs at least one button, not " + std::to_string(button_count));
  std::vector<Button> buttons = ReadButtons(s, list_file, button_count);
  return Show(s, buttons, lines);
}

int ShowFittedMessage(Console& s, const std::string& list_file, int button_count,
                      const std::string& text) {
  if (button_count < 1)
    CannotShow(text, "needs at least one button, not " + std::to_string(button_count));
  std::vector<Button> buttons = ReadButtons(s, list_file, button_count);
  return Show(s, buttons, FittedLines(s, text, buttons));
}

}  // namespace iconbook
