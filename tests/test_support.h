#pragma once
// Shared fixtures: a fresh shared state on a headless backend inside a scratch directory, and
// helpers to read the screen and files and to run the real programs.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "platform/headless/headless_backend.h"

namespace iconbook {

// A scratch directory that is the current directory for the test's lifetime.
class ScratchDirectory {
 public:
  ScratchDirectory();
  // With a short name of its own (/tmp/ibXXXXXX) that the DOS engine reaches as it is.
  struct DosReachable {};
  explicit ScratchDirectory(DosReachable);
  ~ScratchDirectory();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest();
  ~HeadlessTest() override;

  ScratchDirectory scratch_;
  HeadlessBackend backend_;
};

std::string RowAsHex(int x, int y, int count);
std::string ColumnAsHex(int x, int y, int count);
std::string GlyphBits(int character);

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);
// Copies the built system pictures (and any other file of the sample desk named) into dir.
void CopyDeskFiles(const std::filesystem::path& dir, const std::vector<std::string>& names);

// While it lives, writes of this process past the given size fail (EFBIG), as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t previous_ = 0;
};

// Sets an environment variable for the test's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct ProgramResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};
// Runs a program with arguments in a directory and waits for it.
ProgramResult RunProgram(const std::filesystem::path& dir, const std::vector<std::string>& argv);
// Writes the script into dir and runs iconbook-script on it there.
ProgramResult RunScript(const std::filesystem::path& dir, const std::string& script);

}  // namespace iconbook

namespace iconbook {

// An indexed PNG as written by "shot": pixel values and palette.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<std::array<std::uint8_t, 3>> palette;
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
IndexedImage ReadShot(const std::filesystem::path& path);

// The report of the failure that body ends with, or "(no failure)".
template <typename Body>
std::string ReportOf(Body body) {
  try {
    body();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(no failure)";
}

}  // namespace iconbook
