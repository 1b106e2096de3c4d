#include "book/book_file.h"

#include <fstream>
#include <optional>

#include "base/fatal.h"
#include "base/state.h"
#include "platform/channels.h"
#include "platform/commands.h"
#include "platform/dos_path.h"
#include "platform/picture.h"

namespace iconbook {

namespace {

constexpr const char* kBookFile = "book.dat";

// Whether the file's last line lacks its line end, so that an appended line would join it.
bool LastLineOpen(const std::string& name) {
  const std::optional<std::string> host = HostPath(name);
  if (!host) return false;
  std::ifstream in(*host, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  return in.get() != '\n';
}

void WriteDefaultPage(ChannelMode mode) {
  const bool close_last_line = mode == ChannelMode::Append && LastLineOpen(kBookFile);
  const int channel = FreeChannel();
  OpenChannel(kBookFile, channel, mode);
  if (close_last_line) WriteText(channel, "\r\n");
  WriteLine(channel, "Kavel");
  WriteLine(channel, "{");
  WriteLine(channel, "}");
  CloseChannel(channel);
}

[[noreturn]] void Malformed(const BookItem& where, const std::string& what) {
  Fatal(std::string(kBookFile) + " line " + std::to_string(where.line) + ": " + what);
}

}  // namespace

Book ReadBook() {
  Book book;
  const int channel = FreeChannel();
  OpenChannel(kBookFile, channel, ChannelMode::Input);
  while (!AtEnd(channel)) {
    const int line = ChannelLine(channel);
    book.items.push_back({ReadField(channel), line});
  }
  CloseChannel(channel);

  // Walk the items as the grammar nests them: outside a page every item is a title, the "{"
  // after it opens the page; inside a page "[" opens an icon whose picture is the item before.
  // A "{" inside a page, or a bracket past an icon's four fields, means a block was never
  // closed; reading on would hand one page's lines to another.
  const auto& items = book.items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].text != "{") continue;
    PagePlace page;
    page.has_title = i > 0;
    page.title = i > 0 ? i - 1 : 0;
    page.open = i;
    const std::string name = page.has_title ? " \"" + items[page.title].text + "\"" : "";
    const auto page_unclosed = [&](std::size_t at) {
      const std::string what = "expected \"}\" to close the page" + name;
      if (at == items.size()) Malformed(items[i], what + ", found the end of the file");
      Malformed(items[at], what + " of line " + std::to_string(items[i].line) + ", found \"" +
                               items[at].text + "\"");
    };
    std::size_t j = i + 1;
    for (; j < items.size() && items[j].text != "}"; ++j) {
      if (items[j].text == "{") page_unclosed(j);
      if (items[j].text != "[") continue;
      IconBlockPlace icon{j - 1, j, j};
      std::size_t k = j + 1;
      for (; k < items.size() && items[k].text != "]"; ++k) {
        const std::string& text = items[k].text;
        // x, y, program and directory may hold anything but "]".
        if (k - j > 4 && (text == "[" || text == "{" || text == "}"))
          Malformed(items[k], "expected \"]\" to close the icon of line " +
                                  std::to_string(items[j].line) + ", found \"" + text + "\"");
      }
      if (k == items.size())
        Malformed(items[j], "expected \"]\" to close the icon, found the end of the file");
      icon.close = k;
      page.icons.push_back(icon);
      j = k;
    }
    if (j == items.size()) page_unclosed(j);
    page.close = j;
    book.pages.push_back(page);
    i = j;
  }
  return book;
}

int FileExists(const std::string& name) {
  RunCommand(CommandForm::DirSorted, name, "junk");
  const int channel = FreeChannel();
  OpenChannel("junk", channel, ChannelMode::Input);
  const int found = AtEnd(channel) ? 0 : 1;
  CloseChannel(channel);
  return found;
}

void CountPages() {
  state.PageCount = static_cast<std::int16_t>(ReadBook().pages.size());
}

std::string TitleOf(const Book& book, const PagePlace& page) {
  return page.has_title ? book.items[page.title].text : std::string();
}

int CurrentPageIndex(const Book& book) {
  const int index = state.CurrentPage - 1;
  return index >= 0 && index < static_cast<int>(book.pages.size()) ? index : -1;
}

void LocatePage() {
  if (FileExists(kBookFile) == 0) {
    WriteDefaultPage(ChannelMode::Output);
    state.PageTitle = "Kavel";
    state.PageCount = 1;
    return;
  }
  Book book = ReadBook();
  if (book.pages.empty()) {
    WriteDefaultPage(ChannelMode::Append);
    state.PageTitle = "Kavel";
    state.PageCount = 1;
    return;
  }
  const int index = CurrentPageIndex(book);
  if (index >= 0) state.PageTitle = TitleOf(book, book.pages[static_cast<std::size_t>(index)]);
}

void CountIcons() {
  const Book book = ReadBook();
  const int index = CurrentPageIndex(book);
  state.IconCount =
      index < 0
          ? 0
          : static_cast<std::int16_t>(book.pages[static_cast<std::size_t>(index)].icons.size());
}

StoredIcon ReadIconBlock(const Book& book, const IconBlockPlace& icon) {
  // The fields between "[" and "]": x, y, then program and directory when present.
  std::vector<const BookItem*> fields;
  for (std::size_t k = icon.open + 1; k < icon.close; ++k) fields.push_back(&book.items[k]);
  if (fields.size() < 2)
    Malformed(book.items[icon.close], "expected the icon's x and y, found \"]\"");
  StoredIcon stored;
  stored.picture = book.items[icon.picture].text;
  stored.x = ParseInteger(fields[0]->text, kBookFile, fields[0]->line);
  stored.y = ParseInteger(fields[1]->text, kBookFile, fields[1]->line);
  if (fields.size() > 2) stored.program = fields[2]->text;
  if (fields.size() > 3) stored.directory = fields[3]->text;
  return stored;
}

void LoadIcons() {
  const Book book = ReadBook();
  const int index = CurrentPageIndex(book);
  if (index < 0) return;
  const PagePlace& page = book.pages[static_cast<std::size_t>(index)];
  const int count = std::min<int>(state.IconCount, static_cast<int>(page.icons.size()));
  for (int i = 1; i <= count; ++i) {
    const StoredIcon stored = ReadIconBlock(book, page.icons[static_cast<std::size_t>(i - 1)]);
    const auto n = static_cast<std::size_t>(i);
    state.IconPicture[n] = stored.picture;
    LoadIconPicture(state.IconPicture[n], state.IconImageBuffer);
    state.IconRect[n].width = static_cast<std::int16_t>(state.IconImageBuffer.width());
    state.IconRect[n].height = static_cast<std::int16_t>(state.IconImageBuffer.height());
    state.IconRect[n].x = stored.x;
    state.IconRect[n].y = stored.y;
    state.IconProgram[n] = stored.program;
    state.IconDirectory[n] = stored.directory;
  }
}

void LoadPageIcons() {
  CountIcons();
  ResizeIconTable(state.IconCount);
  LoadIcons();
}

void WriteIconBlock(int out, int i) {
  const auto n = static_cast<std::size_t>(i);
  WriteLine(out, state.IconPicture[n]);
  WriteLine(out, "[");
  WriteInteger(out, state.IconRect[n].x);
  WriteInteger(out, state.IconRect[n].y);
  WriteLine(out, state.IconProgram[n]);
  WriteLine(out, state.IconDirectory[n]);
  WriteLine(out, "]");
}

void RewriteBook(const CopyStep& copy_step) {
  const Book book = ReadBook();
  const int out = FreeChannel();
  OpenChannel("junk", out, ChannelMode::Output);
  try {
    copy_step(book, out);
  } catch (...) {
    // book.dat is untouched; the channel must not stay open on the half-written junk.
    try {
      CloseChannel(out);
    } catch (const FatalError&) {
    }
    throw;
  }
  CloseChannelDurably(out);
  RunCommand(CommandForm::Rename, "junk", "", kBookFile);
}

void SavePage() {
  RewriteBook([](const Book& book, int out) {
    const int index = CurrentPageIndex(book);
    for (std::size_t i = 0; i < book.items.size(); ++i) {
      if (index >= 0 && i == book.pages[static_cast<std::size_t>(index)].open) {
        WriteLine(out, "{");
        for (int icon = 1; icon <= state.IconCount; ++icon) WriteIconBlock(out, icon);
        WriteLine(out, "}");
        i = book.pages[static_cast<std::size_t>(index)].close;
        continue;
      }
      WriteLine(out, book.items[i].text);
    }
  });
}

}  // namespace iconbook
