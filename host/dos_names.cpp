#include "host/dos_names.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "host/host_files.h"

namespace iconbook {

namespace {

// Letters, digits and the signs DOS allows in names, less '%', which a batch line expands.
bool IsDosNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// The engine's view of one host name: upper case, blanks dropped, and whether it needs a made-up
// short name; if so, the letters that name starts with and the extension it ends with.
struct EngineName {
  std::string name;
  bool needs_short = false;
  std::string prefix;
  std::string extension;  // with its full stop, at most four characters
};

EngineName EngineNameOf(const std::string& host_name) {
  EngineName result;
  std::string text = ToUpper(host_name);
  const auto blanks = std::remove(text.begin(), text.end(), ' ');
  result.needs_short = blanks != text.end();
  text.erase(blanks, text.end());
  auto dot = text.find('.');
  if (dot != std::string::npos && text.size() - dot > 4) {
    // A long extension: leading full stops are dropped and the name is shortened.
    text.erase(0, text.find_first_not_of('.'));
    result.needs_short = true;
    dot = text.find('.');
  }
  const std::size_t length = dot == std::string::npos ? text.size() : dot;
  result.needs_short = result.needs_short || length > 8;
  result.name = text;
  if (result.needs_short) {
    result.prefix = text.substr(0, std::min<std::size_t>(length, 6));
    const auto last_dot = text.rfind('.');
    if (last_dot != std::string::npos) result.extension = text.substr(last_dot, 4);
  }
  return result;
}

std::vector<std::string> EntriesOf(const std::string& directory) {
  std::vector<std::string> names;
  for (const HostEntry& entry : ListHostDirectory(directory).value_or(std::vector<HostEntry>{}))
    names.push_back(entry.name);
  return names;
}

// The DOS name of `name` among the entries of its directory; empty when not certain.
std::string DosNameIn(const std::string& directory, const std::string& name) {
  const EngineName own = EngineNameOf(name);
  std::string dos = own.needs_short ? own.prefix + "~1" + own.extension : own.name;
  if (!IsPlainDosName(dos)) return "";
  for (const std::string& other : EntriesOf(directory)) {
    if (other == name) continue;
    const EngineName theirs = EngineNameOf(other);
    // Another name the engine numbers alongside this one, or that already looks the same.
    if (own.needs_short && theirs.needs_short && theirs.prefix == own.prefix) return "";
    if (theirs.name == dos) return "";
  }
  return dos;
}

}  // namespace

std::string CertainDosName(const std::string& directory, const std::string& host_name) {
  return DosNameIn(directory, host_name);
}

bool IsPlainDosName(const std::string& name) {
  const auto dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (dot != std::string::npos && extension.empty()) return false;
  return std::all_of(base.begin(), base.end(), IsDosNameCharacter) &&
         std::all_of(extension.begin(), extension.end(), IsDosNameCharacter);
}

std::optional<std::string> DosEnginePath(const std::string& absolute_host_path) {
  if (absolute_host_path.empty() || absolute_host_path[0] != '/') return std::nullopt;
  std::string dos = "C:";
  std::string host;  // the directory walked so far
  std::size_t start = 1;
  while (start <= absolute_host_path.size()) {
    auto end = absolute_host_path.find('/', start);
    if (end == std::string::npos) end = absolute_host_path.size();
    const std::string name = absolute_host_path.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      host = host.substr(0, host.rfind('/'));
      dos = dos.substr(0, std::max<std::size_t>(dos.rfind('\\'), 2));
      continue;
    }
    const std::string dos_name = DosNameIn(host.empty() ? "/" : host, name);
    if (dos_name.empty()) return std::nullopt;
    dos += "\\" + dos_name;
    host += "/" + name;
  }
  return dos == "C:" ? std::string("C:\\") : dos;
}

}  // namespace iconbook
