#include "runner/sample_book.h"

#include <fstream>
#include <sstream>

#include "host/user_dirs.h"
#include "host/whole_file.h"
#include "platform/dos_path.h"

namespace iconbook {

namespace {

// What a book can hold as one item: no comma (it would end the item), no control character.
bool BookCanHold(const std::string& text) {
  if (text.empty() || text.front() == '"') return false;
  for (const char c : text)
    if (c == ',' || static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return true;
}

}  // namespace

std::string WithPlaces(const std::string& book, const std::map<std::string, std::string>& places) {
  std::string out;
  out.reserve(book.size());
  for (std::size_t start = 0; start < book.size();) {
    std::size_t end = book.find('\n', start);
    end = end == std::string::npos ? book.size() : end + 1;
    const std::string line = book.substr(start, end - start);
    std::size_t text_end = line.size();
    while (text_end > 0 && (line[text_end - 1] == '\n' || line[text_end - 1] == '\r')) --text_end;
    const auto place = places.find(line.substr(0, text_end));
    out += place == places.end() ? line : place->second + line.substr(text_end);
    start = end;
  }
  return out;
}

std::map<std::string, std::string> UserPlaces(const std::string& desk_directory) {
  const std::string desk = DosPathOf(desk_directory);
  const std::string home_host = HomeDirectory();
  std::string home = !home_host.empty() && home_host[0] == '/' ? DosPathOf(home_host) : desk;
  if (!BookCanHold(home)) home = desk;
  std::map<std::string, std::string> places{{"%HOME%", home}};
  for (const char* name : {"MUSIC", "PICTURES"}) {
    const auto directory = UserDirectory(name);
    const std::string dos = directory ? DosPathOf(*directory) : home;
    places["%" + std::string(name) + "%"] = BookCanHold(dos) ? dos : home;
  }
  return places;
}

bool SettleSampleBook(const std::string& desk_directory) {
  const std::string path = desk_directory + "/book.dat";
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  const std::string settled = WithPlaces(text.str(), UserPlaces(desk_directory));
  return settled == text.str() || WriteWholeFile(path, settled);
}

}  // namespace iconbook
