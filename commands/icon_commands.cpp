#include "commands/icon_commands.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/desk_files.h"
#include "base/text.h"
#include "book/book_file.h"
#include "book/book_rules.h"
#include "book/kept_book.h"
#include "commands/book_saving.h"
#include "commands/command_parts.h"
#include "commands/dos_desk_directories.h"
#include "commands/page_commands.h"
#include "commands/picture_from_file.h"
#include "commands/typed_directory.h"
#include "console/console.h"
#include "desk/desk.h"
#include "dialogs/details_beside.h"
#include "dialogs/list_chooser.h"
#include "dialogs/picture_preview.h"
#include "dialogs/questions.h"
#include "dialogs/text_entry.h"
#include "host/dos_engine.h"
#include "host/host_files.h"
#include "host/user_dirs.h"
#include "machine/channels.h"
#include "machine/commands.h"
#include "machine/dos_drives.h"
#include "pictures/picture.h"
#include "runner/launch_failure.h"

namespace iconbook {

namespace {

constexpr const char* kProgramPrompt = "What program will this icon start?";
constexpr const char* kPathPrompt = "What is the search path for this program?";

// Why the book cannot hold this program or search path, or "" when it can.
std::string AnswerProblem(const std::string& what, TextUse use, const std::string& answer) {
  switch (WhyBookCannotHold(answer, use)) {
    case CannotHold::Nothing:
      return "";
    case CannotHold::Marker:
      // A lone "]" would be read as the end of the icon.
      return "The " + what + " cannot be \"]\" alone.";
    case CannotHold::ControlCharacter:
      return "The " + what + " must not include control characters.";
    case CannotHold::Comma:
    case CannotHold::LeadingQuote:
    case CannotHold::Bracket:
      break;
  }
  return "The " + what + " must not include commas or begin with a quote.";
}

// Asks, from `initial`, until the answer is one the book can hold; blanks around it are
// dropped. nullopt on Esc.
std::optional<std::string> Ask(CommandParts& s, const std::string& prompt, const std::string& what,
                               TextUse use, std::string initial) {
  for (;;) {
    const std::optional<std::string> typed = EditText(s.console, prompt, initial);
    if (!typed) return std::nullopt;
    const std::string answer = Trim(*typed);
    const std::string problem = AnswerProblem(what, use, answer);
    if (problem.empty()) return answer;
    ShowNotice(s.console, problem);
    initial = *typed;  // to be put right rather than typed again
  }
}

// The program, from `initial`; "" on Esc or for nothing typed.
std::string AskProgram(CommandParts& s, const std::string& initial = "") {
  return Ask(s, kProgramPrompt, "program", TextUse::Program, initial).value_or("");
}

// Asks whether to keep a directory that is not there; false sends the user back to the prompt.
bool UseMissingDirectory(CommandParts& s, const std::string& directory) {
  const std::string before = "The directory ";
  const std::string after = " does not exist. Use it anyway?";
  return AskYesNo(
      s.console, before + ShownName(directory, kMessageMax - before.size() - after.size()) + after);
}

// The search path, from `initial`, as the book keeps it (a host directory typed as ~, $HOME or
// a host path becomes its DOS path); one that is not there is kept only when the user says so.
// The current directory, as an icon keeps it, when nothing is typed. Esc: nullopt.
std::optional<std::string> AskPath(CommandParts& s, std::string initial = "") {
  for (;;) {
    const std::optional<std::string> typed =
        Ask(s, kPathPrompt, "search path", TextUse::Directory, initial);
    if (!typed) return std::nullopt;
    if (typed->empty()) return CurrentDirectoryForIcon(s.console);
    const std::optional<DosDrives> drives = DeskDrives(".");
    const TypedDirectory directory =
        ReadTypedDirectory(*typed, HomeDirectory(), drives ? &*drives : nullptr);
    initial = *typed;
    if (const std::string problem =
            AnswerProblem("search path", TextUse::Directory, directory.stored);
        !problem.empty()) {
      ShowNotice(s.console, problem);
      continue;
    }
    if (MayExist(directory) || UseMissingDirectory(s, directory.stored)) return directory.stored;
  }
}

// The pictures of the desk, sorted by name, for the chooser, after the entry that takes a
// picture from a file: all but the desk's own, which draw its flip and dialog buttons.
void WritePictureList(CommandParts& s) {
  static constexpr const char* kDeskOwn[] = {"flipl.pic", "flipr.pic",  "up.pic",   "down.pic",
                                             "pgup.pic",  "pgdown.pic", "okay.pic", "cancel.pic",
                                             "yes.pic",   "no.pic"};
  RunCommand(s.console.machine, CommandForm::DirSorted, "*.pic", kScratchFile);
  std::vector<std::string> pictures = {kFromAFileEntry};
  const int in = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kScratchFile, in, ChannelMode::Input);
  while (!AtEnd(s.console.machine, in)) {
    const std::string name = ReadLine(s.console.machine, in);
    if (std::none_of(std::begin(kDeskOwn), std::end(kDeskOwn),
                     [&name](const char* own) { return SameNameIgnoringCase(name, own); }))
      pictures.push_back(name);
  }
  CloseChannel(s.console.machine, in);
  WriteJunk(s.console, pictures);
}

// Beside the list of pictures: the picture selected as the desk will draw it, or, for the entry
// that takes one from a file, what choosing it does. One box at a time, so each puts back the
// screen it found.
class PictureChoiceBeside : public ListCompanion {
 public:
  explicit PictureChoiceBeside(Console& s)
      : preview_(s), about_(s, std::vector<std::string>{kFromAFileDetails}) {}
  void Show(const std::string& entry, int number) override {
    ListCompanion& wanted = number == 1 ? static_cast<ListCompanion&>(about_) : preview_;
    if (shown_ != nullptr && shown_ != &wanted) shown_->Close();
    shown_ = &wanted;
    wanted.Show(entry, number);
  }
  void Close() override {
    if (shown_ != nullptr) shown_->Close();
    shown_ = nullptr;
  }

 private:
  PicturePreview preview_;
  DetailsBeside about_;
  ListCompanion* shown_ = nullptr;
};

bool Confirmed(CommandParts& s) {
  return AskYesNo(s.console, "Are you sure?");
}

// The icon block of the current page numbered n (from 1), or nullptr.
const IconBlockPlace* CurrentIcon(const Page& page, const Book& book, int n) {
  const int index = CurrentPageIndex(page, book);
  if (index < 0) return nullptr;
  const auto& icons = book.pages[static_cast<std::size_t>(index)].icons;
  if (n < 1 || static_cast<std::size_t>(n) > icons.size()) return nullptr;
  return &icons[static_cast<std::size_t>(n - 1)];
}

// Why the picture cannot be an icon's, in a few words, or "" when it can. A picture the
// launcher cannot load would make every later start on its page fail.
std::string PictureProblem(CommandParts& s, const std::string& picture) {
  if (!BookCanHold(picture, TextUse::Picture)) return "The book cannot hold that picture's name.";
  const std::optional<PictureFault> fault = TryLoadPicture(picture, s.console.IconImageBuffer);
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

int ChooseIcon(CommandParts& s) {
  const int out = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kScratchFile, out, ChannelMode::Output);
  for (int i = 1; i <= s.desk.page.IconCount; ++i)
    WriteLine(s.console.machine, out, s.desk.page.IconPicture[static_cast<std::size_t>(i)]);
  CloseChannel(s.console.machine, out);
  // Two icons may share a picture: the one selected is told by its picture, program line and
  // directory beside the list.
  DetailsBeside beside(s.console, [&page = s.desk.page](int number) {
    if (number < 1 || number > page.IconCount) return EntryDetails{};
    const auto n = static_cast<std::size_t>(number);
    return EntryDetails{page.IconPicture[n], {page.IconProgram[n], "in " + page.IconDirectory[n]}};
  });
  return ChooseEntry(s.console, kScratchFile, &beside).number;
}

Next AddIcon(CommandParts& s) {
  if (s.desk.page.IconCount >= kMostPagesOrIcons) {
    ShowNotice(s.console, "This page holds as many icons as it can.");
    return Next::Stay;
  }
  WritePictureList(s);
  PictureChoiceBeside beside(s.console);
  // The first picture is selected, the entry for a file of one's own above it.
  const ListChoice choice = ChooseEntry(s.console, kScratchFile, &beside, 2);
  if (choice.number == 0) return Next::Stay;
  std::string picture = choice.entry;
  // A picture from a file is written into the desk only once the icon is added.
  std::optional<FilePicture> from_file;
  if (choice.number == 1) {
    from_file = ChoosePictureFile(s);
    if (!from_file) return Next::Stay;
  } else if (const std::string problem = PictureProblem(s, picture); !problem.empty()) {
    ShowNotice(s.console, problem);
    return Next::Stay;
  }
  const std::string program = AskProgram(s);
  if (program.empty()) return Next::Stay;
  // Esc at the search path takes the current directory, as an empty answer does.
  const std::optional<std::string> path = AskPath(s);
  const std::string directory = path ? *path : CurrentDirectoryForIcon(s.console);
  if (!Confirmed(s)) return Next::Stay;
  if (from_file) {
    picture = WriteFilePicture(s, *from_file);
    if (picture.empty()) return Next::Stay;
  }

  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  const bool added = Saved(s, [&] {
    return RewriteBook(s.book, s.desk.page, [&](const Book& book, const Page& page, int out) {
      const int index = CurrentPageIndex(page, book);
      if (index < 0) return CopyItems(s.book, book, out, 0, book.items.size());
      // First in the page, so the new icon lies on top.
      const std::size_t open = book.pages[static_cast<std::size_t>(index)].open;
      CopyItems(s.book, book, out, 0, open + 1);
      WriteIconBlock(s.book, out, {picture, 100, 100, program, directory, {}});
      CopyItems(s.book, book, out, open + 1, book.items.size());
    });
  });
  // No book names a picture written for an icon that was not added.
  if (from_file && !added) RemoveFile(picture);
  return Next::ReloadPage;
}

Next RemoveIcon(CommandParts& s) {
  return RemoveIconNumbered(s, ChooseIcon(s));
}

Next RemoveIconNumbered(CommandParts& s, int chosen) {
  if (chosen < 1 || chosen > s.desk.page.IconCount || !Confirmed(s)) return Next::Stay;

  // The save writes the icons in memory in order, so icon `chosen` of the book is the one
  // the user picked.
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  Saved(s, [&] {
    return RewriteBook(s.book, s.desk.page,
                       [&s, chosen](const Book& book, const Page& page, int out) {
                         const IconBlockPlace* gone = CurrentIcon(page, book, chosen);
                         if (gone == nullptr)
                           return CopyItems(s.book, book, out, 0, book.items.size());
                         CopyItems(s.book, book, out, 0, gone->picture);
                         CopyItems(s.book, book, out, gone->close + 1, book.items.size());
                       });
  });
  return Next::ReloadPage;
}

Next AlterIcon(CommandParts& s) {
  return AlterIconNumbered(s, ChooseIcon(s));
}

Next AlterIconNumbered(CommandParts& s, int chosen) {
  if (chosen < 1 || chosen > s.desk.page.IconCount || !Confirmed(s)) return Next::Stay;
  // Each prompt starts with the icon's text, to be edited; Esc in either (or a close) cancels
  // the whole command, and the book stays as it was. The program may not be left empty.
  const auto n = static_cast<std::size_t>(chosen);
  std::optional<std::string> program;
  do {
    program = Ask(s, kProgramPrompt, "program", TextUse::Program, s.desk.page.IconProgram[n]);
  } while (program && program->empty());
  if (!program) return Next::Stay;
  const std::optional<std::string> directory = AskPath(s, s.desk.page.IconDirectory[n]);
  if (!directory) return Next::Stay;
  // Both texts kept: nothing changes, so nothing is written (nor an undo step made).
  if (*program == s.desk.page.IconProgram[n] && *directory == s.desk.page.IconDirectory[n])
    return Next::Stay;

  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  Saved(s, [&] {
    return RewriteBook(s.book, s.desk.page, [&](const Book& book, const Page& page, int out) {
      const IconBlockPlace* icon = CurrentIcon(page, book, chosen);
      if (icon == nullptr) return CopyItems(s.book, book, out, 0, book.items.size());
      // The icon keeps its picture and place; its program and directory are replaced.
      StoredIcon altered = ReadIconBlock(book, *icon);
      altered.program = *program;
      altered.directory = *directory;
      CopyItems(s.book, book, out, 0, icon->picture);
      WriteIconBlock(s.book, out, altered);
      CopyItems(s.book, book, out, icon->close + 1, book.items.size());
    });
  });
  return Next::ReloadPage;
}

}  // namespace iconbook
