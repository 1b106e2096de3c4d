#include "commands/icon_commands.h"

#include <optional>
#include <string>

#include "base/state.h"
#include "base/text.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "commands/page_commands.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"
#include "dialogs/text_entry.h"
#include "platform/channels.h"
#include "platform/close_request.h"
#include "platform/commands.h"
#include "platform/picture.h"

namespace iconbook {

namespace {

constexpr const char* kProgramPrompt = "What program will this icon start?";
constexpr const char* kPathPrompt = "What is the search path for this program?";

// Why the book cannot hold this program or search path, or "" when it can.
std::string AnswerProblem(const std::string& what, const std::string& answer) {
  // The book's reader would end the item at a comma or read it as a quoted item.
  if (answer.find(',') != std::string::npos || (!answer.empty() && answer.front() == '"'))
    return "The " + what + " must not include commas or begin with a quote.";
  // A lone "]" would be read as the end of the icon.
  if (answer == "]") return "The " + what + " cannot be a lone \"]\".";
  return "";
}

// Asks until the answer is one the book can hold; blanks around it are dropped.
std::string Ask(const std::string& prompt, const std::string& what) {
  for (;;) {
    const std::string answer = Trim(EnterText(prompt));
    const std::string problem = AnswerProblem(what, answer);
    if (problem.empty()) return answer;
    ShowNotice(problem);
  }
}

std::string AskProgram() {
  return Ask(kProgramPrompt, "program");
}

// The search path, or the current directory as "cd" reports it when none is given.
std::string AskPath() {
  const std::string path = Ask(kPathPrompt, "search path");
  if (!path.empty()) return path;
  return CurrentDirectoryThroughCd();
}

// The current page's icons by picture, in page order, for the chooser; returns the chosen
// icon's number, 0 when cancelled.
int ChooseIcon() {
  const int out = FreeChannel();
  OpenChannel("junk", out, ChannelMode::Output);
  for (int i = 1; i <= state.IconCount; ++i)
    WriteLine(out, state.IconPicture[static_cast<std::size_t>(i)]);
  CloseChannel(out);
  ChooseFromList("junk");
  return ChosenEntryNumber();
}

bool Confirmed() {
  return AskYesNo("Are you sure?");
}

// The icon block of the current page numbered n (from 1), or nullptr.
const IconBlockPlace* CurrentIcon(const Book& book, int n) {
  const int index = CurrentPageIndex(book);
  if (index < 0) return nullptr;
  const auto& icons = book.pages[static_cast<std::size_t>(index)].icons;
  if (n < 1 || static_cast<std::size_t>(n) > icons.size()) return nullptr;
  return &icons[static_cast<std::size_t>(n - 1)];
}

// Why the picture cannot be an icon's, in a few words, or "" when it can. A picture the
// launcher cannot load would make every later start on its page fail.
std::string PictureProblem(const std::string& picture) {
  // A line end would split the name in the book; a comma beside a quote cannot be quoted.
  if (picture.find_first_of("\r\n") != std::string::npos ||
      (picture.find(',') != std::string::npos && picture.find('"') != std::string::npos))
    return "That picture's name cannot be kept in the book.";
  const std::optional<PictureFault> fault = TryLoadPicture(picture, state.IconImageBuffer);
  if (!fault) return "";
  switch (fault->kind) {
    case PictureFault::TooLarge:
      return "That picture is too large for an icon.";
    case PictureFault::Malformed:
      return "That file is not a picture the launcher can show.";
    case PictureFault::NotAFile:
      return "That picture is not a plain file.";
    case PictureFault::Missing:
      return "That picture is no longer there.";
    case PictureFault::Unreadable:
      break;
  }
  return "That picture cannot be read.";
}

}  // namespace

void AddIcon() {
  // The icon numbers are 16-bit, so a page takes no more than they count.
  if (state.IconCount >= 32767) {
    ShowNotice("This page holds as many icons as it can.");
    return;
  }
  RunCommand(CommandForm::DirSorted, "*.pic", "junk");
  const std::string picture = ChooseFromList("junk");
  if (ChosenEntryNumber() == 0) return;
  if (const std::string problem = PictureProblem(picture); !problem.empty()) {
    ShowNotice(problem);
    return;
  }
  const std::string program = AskProgram();
  if (program.empty()) return;
  const std::string directory = AskPath();
  if (!Confirmed()) return;

  Saved(SavePage());
  Saved(RewriteBook([&](const Book& book, int out) {
    const int index = CurrentPageIndex(book);
    if (index < 0) return CopyItems(book, out, 0, book.items.size());
    // First in the page, so the new icon lies on top.
    const std::size_t open = book.pages[static_cast<std::size_t>(index)].open;
    CopyItems(book, out, 0, open + 1);
    WriteIconBlock(out, {picture, 100, 100, program, directory});
    CopyItems(book, out, open + 1, book.items.size());
  }));
  state.ReloadPage = 1;
}

void RemoveIcon() {
  const int chosen = ChooseIcon();
  if (chosen == 0 || !Confirmed()) return;

  // The save writes the icons in memory in order, so icon `chosen` of the book is the one
  // the user picked.
  Saved(SavePage());
  Saved(RewriteBook([chosen](const Book& book, int out) {
    const IconBlockPlace* gone = CurrentIcon(book, chosen);
    if (gone == nullptr) return CopyItems(book, out, 0, book.items.size());
    CopyItems(book, out, 0, gone->picture);
    CopyItems(book, out, gone->close + 1, book.items.size());
  }));
  state.ReloadPage = 1;
}

void AlterIcon() {
  const int chosen = ChooseIcon();
  if (chosen == 0 || !Confirmed()) return;
  std::string program;
  while (program.empty() && !CloseRequested()) program = AskProgram();
  if (program.empty()) return;
  const std::string directory = AskPath();

  Saved(SavePage());
  Saved(RewriteBook([&](const Book& book, int out) {
    const IconBlockPlace* icon = CurrentIcon(book, chosen);
    if (icon == nullptr) return CopyItems(book, out, 0, book.items.size());
    // The icon keeps its picture and place; its program and directory are replaced.
    StoredIcon altered = ReadIconBlock(book, *icon);
    altered.program = program;
    altered.directory = directory;
    CopyItems(book, out, 0, icon->picture);
    WriteIconBlock(out, altered);
    CopyItems(book, out, icon->close + 1, book.items.size());
  }));
  state.ReloadPage = 1;
}

}  // namespace iconbook
