#pragma once
// Shared fixtures: a session of its own on a headless backend inside a scratch directory, and
// helpers to read the screen and files and to run the real programs.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/shown_page.h"
#include "base/fatal.h"
#include "platform/headless/headless_backend.h"
#include "video/screen.h"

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

// A start of the launcher of the test's own: a session on a headless backend, the screen in
// graphics mode, no file call fault set.
class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest();
  ~HeadlessTest() override;

  Session& session() { return *session_; }
  const Session& session() const { return *session_; }
  // A new start: the session before it is gone, and the new one's screen is in graphics mode.
  void NewSession();

  // The session's screen, as hexadecimal attributes along a row or a column.
  std::string RowAsHex(int x, int y, int count) const;
  std::string ColumnAsHex(int x, int y, int count) const;

  ScratchDirectory scratch_;
  HeadlessBackend backend_;

 private:
  std::unique_ptr<Session> session_;
};

std::string RowAsHex(const Framebuffer& screen, int x, int y, int count);
std::string ColumnAsHex(const Framebuffer& screen, int x, int y, int count);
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
  // -1 outside the image: a shot that could not be read fails its test, and whatever reads it
  // next reads no pixel rather than past the end.
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
};
IndexedImage ReadShot(const std::filesystem::path& path);

// The pixels of the whole screen, as the framebuffer holds them.
using ScreenPixels = decltype(Framebuffer::pixels);

// Whether the pixels are exactly the expected ones. On a difference the actual and the
// expected image are written as PNGs into the tests' output directory, named after the
// running test, and the failure says how many pixels differ, the first one, and the files.
::testing::AssertionResult SamePixels(const ScreenPixels& actual, const ScreenPixels& expected);
::testing::AssertionResult SameShot(const IndexedImage& actual, const IndexedImage& expected);
// Where those images go: ICONBOOK_TEST_OUTPUT_DIR/NAME-actual.png and NAME-expected.png, NAME
// the running test's full name (a second image of one test gets "-2", and so on).
std::filesystem::path FailedImagePath(const std::string& which);

// The one reader of text off the screen or a shot: which character a text cell (row and
// column from 1) shows, by comparing it with the font's glyphs.
using PixelAt = std::function<int(int x, int y)>;
PixelAt PixelsOf(const ScreenPixels& pixels);
PixelAt PixelsOf(const IndexedImage& shot);

struct GlyphReading {
  // The glyph rows and pixel columns compared: the text entry's cursor crosses a cell's top
  // row and last column, so its reading leaves them out.
  int first_row = 0;
  int rows = 16;
  int columns = 8;
  // Ink is attribute 15 on paper 0; with any_ink, any attribute but 0 is ink.
  bool any_ink = false;
  // Characters tried before the printable ones (32 to 126), such as the list's marks.
  std::string extra;
};
bool CellShows(const PixelAt& at, int row, int column, char character,
               const GlyphReading& how = {});
// The character the cell shows, '?' when it shows none.
char CellCharacter(const PixelAt& at, int row, int column, const GlyphReading& how = {});
// The characters of the cells from first_column to last_column of a row.
std::string CellsText(const PixelAt& at, int row, int first_column, int last_column,
                      const GlyphReading& how = {});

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
