// The script parser on any script.

#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    iconbook::ParseScript("fuzz", std::string(reinterpret_cast<const char*>(data), size));
  } catch (const iconbook::ScriptError&) {
  }
  return 0;
}
