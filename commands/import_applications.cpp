#include "commands/import_applications.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "base/desk_files.h"
#include "base/fatal.h"
#include "base/text.h"
#include "base/text_decoding.h"
#include "book/book_file.h"
#include "book/book_rules.h"
#include "book/kept_book.h"
#include "commands/book_saving.h"
#include "commands/command_parts.h"
#include "commands/import_note.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/page_shown.h"
#include "dialogs/questions.h"
#include "host/desktop_entries.h"
#include "host/user_dirs.h"
#include "machine/channels.h"
#include "machine/dos_path.h"
#include "machine/replace_file.h"
#include "pictures/picture_convert.h"

namespace iconbook {

namespace {

constexpr int kIconPx = 48;
// The grid below the menu bar: 8 columns of 80 pixels and 6 rows of 72, each icon centred in
// its cell.
constexpr int kColumns = 8;
constexpr int kRows = 6;
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 72;
constexpr int kGridTop = 16;

struct Category {
  const char* name;
  const char* title;
  // The desktop menus' own files for the category, whose translations title its pages in the
  // user's language (GNOME's and the freedesktop menus' name, then LXDE's).
  std::array<const char*, 2> directory_files;
};

constexpr std::array<Category, 12> kCategories = {{
    {"AudioVideo", "Sound and Video", {"AudioVideo.directory", "lxde-audio-video.directory"}},
    {"Development", "Development", {"Development.directory", "lxde-development.directory"}},
    {"Education", "Education", {"Education.directory", "lxde-education.directory"}},
    {"Game", "Games", {"Game.directory", "lxde-game.directory"}},
    {"Graphics", "Graphics", {"Graphics.directory", "lxde-graphics.directory"}},
    {"Network", "Internet", {"Network.directory", "lxde-network.directory"}},
    {"Office", "Office", {"Office.directory", "lxde-office.directory"}},
    {"Science", "Science", {"Science.directory", "GnomeScience.directory"}},
    {"Settings", "Settings", {"Settings.directory", "lxde-settings.directory"}},
    {"System", "System", {"System-Tools.directory", "lxde-system-tools.directory"}},
    {"Utility", "Accessories", {"Utility.directory", "lxde-utility.directory"}},
    // Not a main category: where every other application goes.
    {"", "Other", {"X-GNOME-Other.directory", "lxde-other.directory"}},
}};
const Category& kOther = kCategories.back();

// The category's page title: the desktop's translation when it has one the book can hold as
// a title, else our own English one.
std::string PageTitleOf(const Category& category) {
  const std::string translated = Trim(
      TranslatedDirectoryName({category.directory_files.begin(), category.directory_files.end()}));
  if (!translated.empty() && BookCanHold(translated, TextUse::PageTitle)) return translated;
  return category.title;
}

// iconbook's own entry: started from its own desk it could only say the desk is in use.
bool IsThisLauncher(const std::string& program) {
  const std::string first = program.substr(0, program.find(' '));
  const std::size_t slash = first.rfind('/');
  return (slash == std::string::npos ? first : first.substr(slash + 1)) == "iconbook";
}

constexpr int kMostPictureNames = 1000;

// STEM.pic, then STEM-2.pic, STEM-3.pic and so on.
std::string PictureName(const std::string& stem, int n) {
  return stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".pic";
}

std::string HomeAsDosPath() {
  const std::string home = HomeDirectory();
  return !home.empty() && home[0] == '/' ? DosPathOf(home) : "";
}

// The picture name for a desktop id: its letters, digits, dots, dashes and underscores, short
// enough for any disk however long the id.
std::string PictureStem(const std::string& id) {
  constexpr std::size_t kLongestStem = 64;
  std::string stem = id.size() > 8 && id.ends_with(".desktop") ? id.substr(0, id.size() - 8) : id;
  if (stem.size() > kLongestStem) stem.resize(kLongestStem);
  for (char& c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  return stem.empty() ? "application" : stem;
}

// The name each icon's picture will have, in the plan's order: the first of its stem's names
// that no file has and no picture before it takes.
std::vector<std::string> ChoosePictureNames(CommandParts& s, const ImportPlan& plan) {
  std::set<std::string> taken;
  std::vector<std::string> names;
  for (const ImportedPage& page : plan.pages)
    for (const ImportedIcon& icon : page.icons) {
      const std::string stem = PictureStem(icon.id);
      for (int n = 1;; ++n) {
        if (n == kMostPictureNames) Fatal("cannot write a picture for '" + stem + "' in the desk");
        const std::string name = PictureName(stem, n);
        if (taken.contains(ToLower(name)) || FileExists(s.console.machine, name) != 0) continue;
        taken.insert(ToLower(name));
        names.push_back(name);
        break;
      }
    }
  return names;
}

// How names sort: by their letters regardless of case, an accented Latin letter beside its
// plain one (Ábaco before Editor), then by the folded characters themselves.
std::pair<std::u32string, std::u32string> NameOrder(const std::string& name) {
  // The plain letters of U+00E0 to U+00FF and of U+0100 to U+017F, once folded.
  static constexpr std::u32string_view kLatin1 = U"aaaaaaaceeeeiiiidnooooo\u00F7ouuuuy\u00FEy";
  static constexpr std::u32string_view kExtendedA =
      U"aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllll"
      U"lllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
  const std::u32string folded = FoldCase(DecodeText(name));
  std::u32string letters = folded;
  for (char32_t& c : letters) {
    if (c == U'\u00DF')
      c = U's';
    else if (c >= 0xE0 && c <= 0xFF)
      c = kLatin1[c - 0xE0];
    else if (c >= 0x100 && c <= 0x17F)
      c = kExtendedA[c - 0x100];
  }
  return {letters, folded};
}

// A title the book does not hold yet: TITLE, else TITLE 2, TITLE 3, ...
std::string FreeTitle(const std::string& title, int from, std::set<std::string>& used) {
  std::string candidate = from <= 1 ? title : title + " " + std::to_string(from);
  for (int n = std::max(from, 1) + 1; used.count(candidate) != 0; ++n)
    candidate = title + " " + std::to_string(n);
  used.insert(candidate);
  return candidate;
}

// Our own picture for an application without an icon: a small window with a title bar.
DeskImage GenericPicture() {
  constexpr int kSize = 32;
  DeskImage image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize, 0)};
  auto set = [&image](int x, int y, std::uint8_t a) {
    image.attributes[static_cast<std::size_t>(y * kSize + x)] = a;
  };
  for (int y = 3; y < 29; ++y)
    for (int x = 2; x < 30; ++x) {
      const bool frame = x == 2 || x == 29 || y == 3 || y == 28;
      const bool bar = y >= 4 && y <= 8;
      set(x, y, frame ? 15 : bar ? 1 : 0);
    }
  for (int x = 25; x <= 27; ++x) set(x, 6, 0);  // the close button's mark
  for (int y = 12; y <= 24; y += 4)
    for (int x = 6; x < (y == 24 ? 18 : 26); ++x) set(x, y, 8);
  for (int x = 3; x < 30; ++x) set(x, 29, 8);  // a shadow under the window
  for (int y = 4; y < 30; ++y) set(30, y, 8);
  return image;
}

// The icon's picture, else our own with why (a picture too large or not readable).
DeskImage PictureFor(const ImportedIcon& icon, std::vector<SkippedEntry>& generic) {
  if (!icon.icon.path.empty()) {
    RgbaImage image;
    const std::string why = ReadPictureToFit(icon.icon.path, icon.icon.svg, kIconPx, image);
    if (why.empty() && image.width > 0 && image.height > 0) return ReduceToDeskColours(image, true);
    generic.push_back({icon.id, why.empty() ? "its icon is empty" : why});
  }
  return GenericPicture();
}

void WriteIcon(CommandParts& s, int out, const std::string& picture, const ImportedIcon& icon) {
  WriteIconBlock(s.book, out,
                 {picture,
                  static_cast<std::int16_t>(icon.x),
                  static_cast<std::int16_t>(icon.y),
                  icon.program,
                  icon.directory,
                  {}});
}

// The program line, directory and icon file of an application, as the book will hold them;
// nullopt, with why, when its Exec is invalid or the book cannot hold them, or nothing and no
// why when it gives no program.
std::optional<ImportedIcon> IconOf(const DesktopApplication& application, const std::string& home,
                                   std::string& why) {
  ImportedIcon icon;
  icon.id = application.id;
  icon.name = application.name;
  const ExecLine exec = ProgramLineOfExec(application.exec, application.terminal);
  icon.program = exec.line;
  icon.directory = application.path.empty()     ? home
                   : application.path[0] == '/' ? DosPathOf(application.path)
                                                : application.path;
  if (!exec.problem.empty()) {
    why = "its Exec is not valid: " + exec.problem;
    return std::nullopt;
  }
  if (icon.program.empty()) return std::nullopt;
  if (!BookCanHold(icon.program, TextUse::Program) ||
      !BookCanHold(icon.directory, TextUse::Directory)) {
    why = "the book cannot hold its program or directory";
    return std::nullopt;
  }
  return icon;
}

std::string Plural(int n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

std::string SkippedSummary(const std::string& what, const std::vector<SkippedEntry>& entries) {
  if (entries.empty()) return "";
  std::string text = " " + what + " " + std::to_string(entries.size()) +
                     (entries.size() == 1 ? " entry:" : " entries:");
  for (std::size_t i = 0; i < entries.size(); ++i)
    text += (i > 0 ? ", " : " ") + entries[i].id + " (" + entries[i].why + ")";
  return text + ".";
}

ExecLine ProgramLineOfExec(const std::string& exec, bool terminal) {
  ExecLine result;
  std::vector<std::string> argv;
  if (!SplitExec(exec, argv, result.problem)) {
    // An Exec of field codes alone names nothing to run, which is no fault of the entry's.
    if (exec.find_first_not_of(" ") == std::string::npos || exec.front() == '%')
      result.problem.clear();
    return result;
  }
  if (terminal) argv.insert(argv.begin(), {"x-terminal-emulator", "-e"});
  // Each argument as the relaunch cycle splits a line (blanks apart, double quotes grouping),
  // in a form that a shell, should the cycle hand it one, splits the same: plain characters
  // bare, anything else inside double quotes, which keep all but these four as they stand.
  constexpr std::string_view kPlain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./:,+%@^";
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& argument = argv[i];
    if (HasControlCharacter(argument)) {
      result.problem = "an argument holds a line break or another control character";
      result.line.clear();
      return result;
    }
    if (argument.find_first_of("\"$`\\") != std::string::npos) {
      result.problem = "its argument " + argument + " cannot be kept in a program line";
      result.line.clear();
      return result;
    }
    const bool plain = !argument.empty() &&
                       argument.find_first_not_of(i > 0 ? std::string(kPlain) + "="
                                                        : std::string(kPlain)) == std::string::npos;
    result.line += (i > 0 ? " " : "") + (plain ? argument : "\"" + argument + "\"");
  }
  return result;
}

std::string ProgramLineFromExec(const std::string& exec, bool terminal) {
  return ProgramLineOfExec(exec, terminal).line;
}

std::string CategoryTitle(const std::vector<std::string>& categories) {
  for (const std::string& category : categories)
    for (const Category& main : kCategories)
      if (&main != &kOther && category == main.name) return main.title;
  return kOther.title;
}

std::optional<ImportedIcon> ImportedIconOf(const DesktopApplication& application) {
  std::string why;
  std::optional<ImportedIcon> icon = IconOf(application, HomeAsDosPath(), why);
  if (icon) icon->icon = FindIconFile(application.icon, kIconPx);
  return icon;
}

std::string TryWriteNewPicture(CommandParts& s, const std::string& stem, const DeskImage& image,
                               std::string& why, int& error,
                               const std::function<void(const std::string&)>& before_write) {
  for (int n = 1; n < kMostPictureNames; ++n) {
    const std::string name = PictureName(stem, n);
    if (FileExists(s.console.machine, name) != 0) continue;
    if (before_write) before_write(name);
    why = WritePictureFile(name, image, true);
    if (why.empty()) return name;
    // Taken meanwhile: the next name. Anything else (a full disk) is the reason to stop.
    error = errno;
    if (error != EEXIST) return "";
  }
  why = "cannot write a picture for '" + stem + "' in the desk";
  error = 0;
  return "";
}

std::string WriteNewPicture(CommandParts& s, const std::string& stem, const DeskImage& image,
                            const std::function<void(const std::string&)>& before_write) {
  std::string why;
  int error = 0;
  const std::string name = TryWriteNewPicture(s, stem, image, why, error, before_write);
  if (name.empty()) error == 0 ? Fatal(why) : Fatal(why, error);
  return name;
}

std::string WriteIconPicture(CommandParts& s, ImportedIcon& icon,
                             std::vector<SkippedEntry>* generic, const std::string& planned) {
  std::vector<SkippedEntry> untold;
  const DeskImage image = PictureFor(icon, generic != nullptr ? *generic : untold);
  icon.x += (kIconPx - image.width) / 2;
  icon.y += (kIconPx - image.height) / 2;
  if (planned.empty()) return WriteNewPicture(s, PictureStem(icon.id), image);
  const std::string why = WritePictureFile(planned, image, true);
  if (why.empty()) return planned;
  if (errno != EEXIST) Fatal(why, errno);
  // Taken since it was chosen: the next free name, noted before it is written.
  return WriteNewPicture(s, PictureStem(icon.id), image, NotePictureToWrite);
}

DeskImage ProgramPicture() {
  return GenericPicture();
}

ImportPlan PlanImport() {
  const Book book = ReadBook();
  std::set<std::string> programs, titles;
  for (const PagePlace& page : book.pages) {
    titles.insert(TitleOf(book, page));
    for (const IconBlockPlace& place : page.icons)
      programs.insert(ReadIconBlock(book, place).program);
  }
  // Per category, in the order of the main categories, "Other" last.
  std::vector<std::pair<const Category*, std::vector<ImportedIcon>>> groups;
  for (const Category& category : kCategories) groups.push_back({&category, {}});
  const std::string home = HomeAsDosPath();
  ImportPlan plan;
  ApplicationScan scan = ScanApplications();
  if (!scan.error.empty()) {
    plan.error = scan.error;
    return plan;
  }
  for (const SkippedEntry& skipped : scan.skipped) plan.skipped.push_back(skipped);
  for (const DesktopApplication& application : scan.applications) {
    std::string why;
    std::optional<ImportedIcon> converted = IconOf(application, home, why);
    if (!converted) {
      if (!why.empty()) plan.skipped.push_back({application.id, why});
      continue;
    }
    ImportedIcon& icon = *converted;
    if (IsThisLauncher(icon.program)) continue;
    if (!programs.insert(icon.program).second) continue;
    icon.icon = FindIconFile(application.icon, kIconPx);
    const std::string title = CategoryTitle(application.categories);
    for (auto& [category, icons] : groups)
      if (category->title == title) icons.push_back(icon);
  }
  for (auto& [category, icons] : groups) {
    if (icons.empty()) continue;
    std::stable_sort(icons.begin(), icons.end(), [](const ImportedIcon& a, const ImportedIcon& b) {
      return NameOrder(a.name) < NameOrder(b.name);
    });
    const std::string title = PageTitleOf(*category);
    for (std::size_t first = 0; first < icons.size(); first += kColumns * kRows) {
      const int number = static_cast<int>(first / (kColumns * kRows)) + 1;
      ImportedPage page{FreeTitle(title, number, titles), {}};
      for (std::size_t k = first; k < std::min(icons.size(), first + kColumns * kRows); ++k) {
        ImportedIcon icon = icons[k];
        const int cell = static_cast<int>(k - first);
        // Placed for a full-size picture; smaller ones are centred when written.
        icon.x = (cell % kColumns) * kCellWidth + (kCellWidth - kIconPx) / 2;
        icon.y = kGridTop + (cell / kColumns) * kCellHeight + (kCellHeight - kIconPx) / 2;
        page.icons.push_back(icon);
      }
      plan.icon_count += static_cast<int>(page.icons.size());
      plan.pages.push_back(std::move(page));
    }
  }
  return plan;
}

Written WriteImport(CommandParts& s, ImportPlan& plan, std::vector<std::string>& picture_names) {
  picture_names.clear();
  // Nothing is written for a book that could not take the pages.
  if (IsReadOnlyFile(kBookFile)) return {BookWrite::ReadOnly, s.desk.page};
  // An import that fails half way (a full disk) takes back the pictures it wrote, so that it
  // leaves the desk as it found it; one cut short is taken back at the next start, from the
  // note of the names made before the first picture.
  const auto take_back = [&picture_names] {
    for (const std::string& name : picture_names) DeleteFile(name);
    picture_names.clear();
  };
  const std::vector<std::string> planned = ChoosePictureNames(s, plan);
  NotePicturesToWrite(planned);
  try {
    std::size_t k = 0;
    for (ImportedPage& page : plan.pages)
      for (ImportedIcon& icon : page.icons)
        picture_names.push_back(WriteIconPicture(s, icon, &plan.generic_pictures, planned[k++]));
    const Written write = AppendImportedPages(s, plan, picture_names);
    if (write.outcome != BookWrite::Saved) take_back();
    ForgetPictureNote();
    return write;
  } catch (const FatalError&) {
    take_back();
    ForgetPictureNote();
    throw;
  }
}

Written AppendImportedPages(CommandParts& s, const ImportPlan& plan,
                            const std::vector<std::string>& picture_names) {
  // The book's own bytes stay as they are; the new pages follow on lines of their own.
  return RewriteBook(s.book, s.desk.page,
                     [&s, &plan, &picture_names](const Book& book, const Page&, int out) {
                       const std::string& bytes = *book.bytes;
                       WriteText(s.console.machine, out, bytes);
                       if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
                         WriteText(s.console.machine, out, "\r\n");
                       std::size_t k = 0;
                       for (const ImportedPage& page : plan.pages) {
                         WriteLine(s.console.machine, out, page.title);
                         WriteLine(s.console.machine, out, "{");
                         for (const ImportedIcon& icon : page.icons)
                           WriteIcon(s, out, picture_names[k++], icon);
                         WriteLine(s.console.machine, out, "}");
                       }
                     });
}

Next ImportApplications(CommandParts& s) {
  ImportPlan plan = PlanImport();
  if (!plan.error.empty()) {
    ShowNotice(s.console, "No applications are added: " + plan.error);
    return Next::Stay;
  }
  const std::string skipped = SkippedSummary("Skipped", plan.skipped);
  if (plan.icon_count == 0) {
    ShowNotice(s.console, "There are no new applications to add." + skipped);
    return Next::Stay;
  }
  const int page_count = static_cast<int>(plan.pages.size());
  if (s.desk.page.PageCount + page_count > kMostPagesOrIcons) {
    ShowNotice(s.console, "The book holds at most " + std::to_string(kMostPagesOrIcons) +
                              " pages: there is no room for " + Plural(page_count, "new page") +
                              ".");
    return Next::Stay;
  }
  if (IsReadOnlyFile(kBookFile)) {
    ShowNotice(s.console, "book.dat is read-only, so no applications can be added.");
    return Next::Stay;
  }
  if (!AskYesNo(s.console, "Add " + Plural(plan.icon_count, "application") + " on " +
                               Plural(page_count, "new page") + "?" + skipped))
    return Next::Stay;
  // The page shown is left, so places dragged on it are kept first.
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  std::vector<std::string> pictures;
  if (!Saved(s, [&] { return WriteImport(s, plan, pictures); })) return Next::Stay;
  if (!plan.generic_pictures.empty())
    ShowNotice(s.console, SkippedSummary("Our own picture for", plan.generic_pictures).substr(1));
  TurnTo(s.desk, s.desk.page.PageCount + 1);
  SetPageCount(s.desk, s.desk.page.PageCount + page_count);
  return Next::ReloadPage;
}

}  // namespace iconbook
