#include "runner/launch_failure.h"

#include "base/text.h"

namespace iconbook {

std::string ShownName(const std::string& name, std::size_t room) {
  if (name.size() <= room) return name;
  if (room < 5) return name.substr(0, room);
  const std::size_t keep = room - 3;
  return name.substr(0, keep - keep / 2) + "..." + name.substr(name.size() - keep / 2);
}

std::string LaunchFailure::Notice() const {
  const std::size_t fixed = before.size() + after.size();
  return WithControlCharactersAs(
      before + ShownName(name, fixed < kMessageMax ? kMessageMax - fixed : 0) + after, '?');
}

}  // namespace iconbook
