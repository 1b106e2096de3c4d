/*
 * Turns the place markers of a sample book into DOS paths for one user. SettledSampleBook has
 * UserPlaces build the map from marker to path, then WithPlaces goes once through the text and
 * swaps the lines that match a key.
 */
#include "runner/sample_book.h"

#include "book/book_rules.h"
#include "host/user_dirs.h"
#include "machine/dos_path.h"

namespace iconbook {

namespace {

// A place the book can hold as an icon's directory; an empty one would start in the desk.
bool UsablePlace(const std::string& dos_path) {
  return !dos_path.empty() && BookCanHold(dos_path, TextUse::Directory);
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
    // The line ending is left out of the look-up and put back after the place: "%HOME%\r\n"
    // matches "%HOME%" and keeps its "\r\n", while "%HOME% " with a blank after it matches
    // nothing.
    out += place == places.end() ? line : place->second + line.substr(text_end);
    start = end;
  }
  return out;
}

std::map<std::string, std::string> UserPlaces(const std::string& desk_directory) {
  const std::string desk = DosPathOf(desk_directory);
  const std::string home_host = HomeDirectory();
  // An unset or relative home gives way to the desk. This is settled first because the other
  // places fall back to it.
  std::string home = !home_host.empty() && home_host[0] == '/' ? DosPathOf(home_host) : desk;
  if (!UsablePlace(home)) home = desk;
  std::map<std::string, std::string> places{{"%HOME%", home}};
  for (const char* name : {"MUSIC", "PICTURES"}) {
    const auto directory = UserDirectory(name);
    const std::string dos = directory ? DosPathOf(*directory) : home;
    places["%" + std::string(name) + "%"] = UsablePlace(dos) ? dos : home;
  }
  return places;
}

std::string SettledSampleBook(const std::string& sample_book, const std::string& desk_directory) {
  return WithPlaces(sample_book, UserPlaces(desk_directory));
}

}  // namespace iconbook
