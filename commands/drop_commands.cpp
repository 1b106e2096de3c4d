#include "commands/drop_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "base/desk_files.h"
#include "base/text.h"
#include "book/book_file.h"
#include "book/book_rules.h"
#include "book/kept_book.h"
#include "commands/book_saving.h"
#include "commands/command_parts.h"
#include "commands/typed_directory.h"
#include "console/console.h"
#include "desk/desk.h"
#include "dialogs/questions.h"
#include "host/desktop_entries.h"
#include "host/dos_names.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "machine/channels.h"
#include "machine/dos_drives.h"
#include "machine/dos_path.h"
#include "machine/replace_file.h"
#include "pictures/picture.h"
#include "platform/backend.h"
#include "runner/launch_failure.h"
#include "runner/program_line.h"
#include "video/image_layout.h"

namespace iconbook {

namespace {

// The import's cell for a picture: one is centred in it, and the cell on the drop.
constexpr int kCell = 48;

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ParentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

// A word that neither the runner nor a shell reads as anything but itself.
bool IsPlainWord(const std::string& text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) != 0 ||
           std::string_view("._-+@%:/").find(c) != std::string_view::npos;
  });
}

// Characters that double quotes keep as they are in a shell too.
bool KeptInDoubleQuotes(const std::string& text) {
  return text.find_first_of("\"$`\\") == std::string::npos;
}

// One word of a program line: as it is when plain, else in double quotes; the first word of
// the line after the "/" of its path, since the book takes an item that begins with a quote
// for a quoted item.
std::string Word(const std::string& text, bool first = false) {
  if (IsPlainWord(text)) return text;
  if (first && text[0] == '/') return "/\"" + text.substr(1) + "\"";
  return "\"" + text + "\"";
}

// A host directory as the book keeps it on this desk.
std::string StoredDirectory(const std::string& host_path, const DosDrives* dos_drives) {
  return dos_drives ? host_path : DosPathOf(host_path);
}

DropPlan Refused(const std::string& name, const std::string& why) {
  DropPlan plan;
  plan.name = name;
  const std::string before = "Not added: ";
  const int room = static_cast<int>(kMessageMax) - static_cast<int>(before.size() + why.size());
  plan.refusal = before + ShownName(name, static_cast<std::size_t>(std::max(room, 8))) + why;
  return plan;
}

DropPlan PlanApplication(const std::string& host_path, const std::string& name) {
  const std::optional<std::string> text = ReadHostFile(host_path);
  if (!text) return Refused(name, " cannot be read");
  DesktopApplication application;
  application.id = name;
  if (!ParseDesktopEntry(*text, application)) return Refused(name, " is no application to start");
  std::optional<ImportedIcon> icon = ImportedIconOf(application);
  if (!icon) return Refused(name, ": the book cannot hold its program line");
  DropPlan plan;
  plan.kind = DropPlan::Kind::Application;
  plan.name = application.name;
  plan.program = icon->program;
  plan.directory = icon->directory;
  plan.application = std::move(icon);
  return plan;
}

// Opened with its application: xdg-open with the path, which starts with "/".
DropPlan PlanOpened(DropPlan::Kind kind, const std::string& host_path, const std::string& name,
                    const std::string& directory, const DosDrives* dos_drives,
                    const std::string& xdg_open) {
  if (xdg_open.empty()) return Refused(name, ": no xdg-open (xdg-utils) to open it");
  DropPlan plan;
  plan.kind = kind;
  plan.name = name;
  plan.program = Word(xdg_open, true) + " " + Word(host_path);
  plan.directory = StoredDirectory(directory, dos_drives);
  return plan;
}

// Our own pictures for what has no icon of its own: a folder and a sheet of paper, drawn as
// the desk's pictures are, black lines on white.
DeskImage FolderPicture() {
  DeskImage image{32, 32, std::vector<std::uint8_t>(32 * 32, 0)};
  auto set = [&image](int x, int y, std::uint8_t a) {
    image.attributes[static_cast<std::size_t>(y * 32 + x)] = a;
  };
  for (int y = 6; y <= 10; ++y)
    for (int x = 3; x <= 13; ++x) set(x, y, y == 6 || x == 3 || x == 13 ? 15 : 6);
  for (int y = 10; y <= 27; ++y)
    for (int x = 3; x <= 28; ++x) set(x, y, y == 10 || y == 27 || x == 3 || x == 28 ? 15 : 14);
  return image;
}

DeskImage DocumentPicture() {
  DeskImage image{32, 32, std::vector<std::uint8_t>(32 * 32, 0)};
  auto set = [&image](int x, int y, std::uint8_t a) {
    image.attributes[static_cast<std::size_t>(y * 32 + x)] = a;
  };
  constexpr int kLeft = 7, kRight = 24, kTop = 3, kBottom = 28, kFold = 6;
  for (int y = kTop; y <= kBottom; ++y)
    for (int x = kLeft; x <= kRight; ++x) {
      const int into_fold = (x - (kRight - kFold)) - (y - kTop);
      if (into_fold > 0) continue;  // the corner folded away
      const bool edge = x == kLeft || y == kBottom || (y == kTop && x <= kRight - kFold) ||
                        x == kRight || into_fold == 0;
      set(x, y, edge ? 15 : 0);
    }
  for (int y = kTop; y <= kTop + kFold; ++y) set(kRight - kFold, y, 15);  // the fold's crease
  for (int x = kRight - kFold; x <= kRight; ++x) set(x, kTop + kFold, 15);
  for (int y = 13; y <= 24; y += 3)
    for (int x = kLeft + 3; x <= kRight - 3; ++x) set(x, y, 8);
  return image;
}

// A picture of our own in the desk: the file of that stem that holds it already, else a new one.
std::string OwnPicture(CommandParts& s, const std::string& stem, const DeskImage& image) {
  const std::vector<std::uint8_t> bytes =
      PictureFileBytes(EncodeImage(image.width, image.height, image.attributes));
  const std::string wanted(bytes.begin(), bytes.end());
  for (int n = 1; n < 1000; ++n) {
    const std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".pic";
    if (FileExists(s.console.machine, name) == 0) break;
    if (ReadHostFile(name) == wanted) return name;
  }
  return WriteNewPicture(s, stem, image);
}

// The new icon's picture and place: centred on the drop, kept on the desk below its top row as
// a drag keeps an icon.
StoredIcon PlaceIcon(CommandParts& s, const DropPlan& plan, const DroppedFile& drop,
                     std::string& written) {
  StoredIcon icon;
  icon.program = plan.program;
  icon.directory = plan.directory;
  if (plan.application) {
    ImportedIcon converted = *plan.application;
    converted.x = drop.x - kCell / 2;
    converted.y = drop.y - kCell / 2;
    icon.picture = written = WriteIconPicture(s, converted);
    icon.x = static_cast<std::int16_t>(converted.x);
    icon.y = static_cast<std::int16_t>(converted.y);
  } else {
    const DeskImage image = plan.kind == DropPlan::Kind::Directory ? FolderPicture()
                            : plan.kind == DropPlan::Kind::Program ? ProgramPicture()
                                                                   : DocumentPicture();
    const char* stem = plan.kind == DropPlan::Kind::Directory ? "dropped-folder"
                       : plan.kind == DropPlan::Kind::Program ? "dropped-program"
                                                              : "dropped-file";
    icon.picture = OwnPicture(s, stem, image);
    icon.x = static_cast<std::int16_t>(drop.x - image.width / 2);
    icon.y = static_cast<std::int16_t>(drop.y - image.height / 2);
  }
  LoadIconPicture(icon.picture, s.console.IconImageBuffer);
  const int width = s.console.IconImageBuffer.width();
  const int height = s.console.IconImageBuffer.height();
  icon.x = static_cast<std::int16_t>(std::max(0, std::min<int>(icon.x, 639 - width)));
  icon.y = static_cast<std::int16_t>(std::max(18, std::min<int>(icon.y, 479 - height)));
  return icon;
}

}  // namespace

DropPlan PlanDrop(const std::string& host_path, const DosDrives* dos_drives,
                  const std::string& xdg_open) {
  const std::string name = BaseName(host_path);
  struct stat info {};
  if (host_path.empty() || host_path[0] != '/' || StatCall(host_path.c_str(), &info) != 0)
    return Refused(name.empty() ? host_path : name, " is not there");
  if (HasControlCharacter(host_path) || !KeptInDoubleQuotes(host_path))
    return Refused(name, ": its name holds $, `, \\ or \"");
  DropPlan plan;
  if (S_ISDIR(info.st_mode)) {
    plan = PlanOpened(DropPlan::Kind::Directory, host_path, name, host_path, dos_drives, xdg_open);
  } else if (!S_ISREG(info.st_mode)) {
    return Refused(name, " is not a file or a directory");
  } else if (ToLower(LastCharacters(name, 8)) == ".desktop" && name.size() > 8) {
    plan = PlanApplication(host_path, name);
  } else if (IsExecutableFile(host_path) || IsDosProgramName(name)) {
    plan.kind = DropPlan::Kind::Program;
    plan.name = name;
    // Run as a file of its directory; a name the line would read otherwise, as a path there.
    plan.program = IsPlainWord(name) ? name : "./\"" + name + "\"";
    plan.directory = StoredDirectory(ParentOf(host_path), dos_drives);
    // On a DOS desk, a DOS program on one of its drives is DOS's to run, by the names DOS
    // gives it there.
    const std::optional<std::string> dos_directory =
        dos_drives && IsDosProgramName(name) ? DosPathOnDrives(*dos_drives, ParentOf(host_path))
                                             : std::nullopt;
    const std::string dos_name = dos_directory ? CertainDosName(ParentOf(host_path), name) : "";
    if (!dos_name.empty()) {
      plan.program = dos_name;
      plan.directory = *dos_directory;
    }
  } else {
    plan = PlanOpened(DropPlan::Kind::Document, host_path, name, ParentOf(host_path), dos_drives,
                      xdg_open);
  }
  if (!plan.refusal.empty()) return plan;
  if (!BookCanHold(plan.program, TextUse::Program) ||
      !BookCanHold(plan.directory, TextUse::Directory))
    return Refused(name, ": the book cannot hold a comma");
  return plan;
}

Next AddDroppedIcon(CommandParts& s, const DroppedFile& drop) {
  if (s.desk.page.IconCount >= kMostPagesOrIcons) {
    ShowNotice(s.console, "This page holds as many icons as it can.");
    return Next::Stay;
  }
  if (IsReadOnlyFile(kBookFile)) {
    ShowNotice(s.console, "book.dat is read-only, so no icon can be added.");
    return Next::Stay;
  }
  const std::optional<DosDrives> drives = DeskDrives(".");
  const DropPlan plan =
      PlanDrop(drop.path, drives ? &*drives : nullptr, FindOnPath("xdg-open", true));
  if (!plan.refusal.empty()) {
    ShowNotice(s.console, plan.refusal);
    return Next::Stay;
  }
  const std::string before = "Add an icon for ";
  if (!AskYesNo(s.console, before + ShownName(plan.name, kMessageMax - before.size() - 1) + "?"))
    return Next::Stay;
  std::string written;  // a picture made for this icon alone
  const StoredIcon icon = PlaceIcon(s, plan, drop, written);
  // One write: the new icon first on the page, so on top, then the page's icons as they stand
  // (places dragged since the last save included).
  const bool saved = Saved(s, [&] {
    return RewriteBook(s.book, s.desk.page,
                       [&s, &icon](const Book& book, const Page& shown, int out) {
                         const int index = CurrentPageIndex(shown, book);
                         if (index < 0) return CopyItems(s.book, book, out, 0, book.items.size());
                         const PagePlace& page = book.pages[static_cast<std::size_t>(index)];
                         CopyItems(s.book, book, out, 0, page.open);
                         WriteLine(s.console.machine, out, "{");
                         WriteIconBlock(s.book, out, icon);
                         for (int i = 1; i <= shown.IconCount; ++i)
                           WriteIconBlock(s.book, out, shown, i);
                         // What a hand edit left in the page beside its icons stays, after them.
                         for (const std::size_t stray : page.strays)
                           WriteItem(s.console.machine, out, book.items[stray].text);
                         WriteLine(s.console.machine, out, "}");
                         CopyItems(s.book, book, out, page.close + 1, book.items.size());
                       });
  });

  if (!saved && !written.empty()) RemoveFile(written);
  return Next::ReloadPage;
}

}  // namespace iconbook
