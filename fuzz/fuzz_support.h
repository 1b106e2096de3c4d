#pragma once
// Each input is written to a file in a scratch directory that is the current directory, and
// the reader under test runs on it in a start of its own; reports of bad input are expected,
// crashes are not.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/file_calls.h"
#include "platform/headless/headless_backend.h"

namespace iconbook {

inline void PrepareScratch() {
  // Made once, and gone again when the fuzzer ends.
  struct Scratch {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("iconbook-fuzz-" + std::to_string(::getpid()));
    Scratch() {
      std::filesystem::create_directories(dir);
      std::filesystem::current_path(dir);
    }
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::current_path(dir.parent_path(), ignored);
      std::filesystem::remove_all(dir, ignored);
    }
  };
  static Scratch scratch;
}

inline void WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace iconbook

// Each target works in a scratch directory of its own, so a corpus directory named relative to
// where the fuzzer was started is made absolute first; and no scratch write is forced to the
// disk, thousands of times a second.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  iconbook::SkipSyncs(true);
  for (int i = 1; i < *argc; ++i) {
    const std::string word = (*argv)[i];
    if (word.empty() || word[0] == '-' || word[0] == '/') continue;
    static std::vector<std::string> absolute;
    absolute.reserve(static_cast<std::size_t>(*argc));
    absolute.push_back(std::filesystem::absolute(word).string());
    (*argv)[i] = absolute.back().data();
  }
  return 0;
}
