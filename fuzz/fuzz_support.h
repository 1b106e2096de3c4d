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

inline void WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace iconbook
