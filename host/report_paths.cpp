#include "host/report_paths.h"

#include <regex>

namespace iconbook {

namespace {

bool IsRelative(const std::string& name) {
  // A DOS path (C:\...) is the user's own spelling; leave it.
  return !name.empty() && name[0] != '/' && name.find(":\\") == std::string::npos;
}

}  // namespace

std::string NamingWholePaths(const std::string& report, const std::string& directory) {
  const std::string prefix =
      directory.empty() || directory.back() == '/' ? directory : directory + "/";
  // Built for each report: this runs once, on the way out.
  const std::regex leading(R"(^([^ :'/][^ :']*) line [0-9]+:)");
  const std::regex quoted(R"(\b(open|read|write|delete|picture) '([^']+)')");
  std::string text = report;
  std::smatch match;
  if (std::regex_search(text, match, leading) && IsRelative(match[1].str())) text = prefix + text;
  std::string result;
  auto from = text.cbegin();
  while (std::regex_search(from, text.cend(), match, quoted)) {
    result.append(from, match[0].first);
    const std::string name = match[2].str();
    result += match[1].str() + " '" + (IsRelative(name) ? prefix + name : name) + "'";
    from = match[0].second;
  }
  result.append(from, text.cend());
  return result;
}

}  // namespace iconbook
