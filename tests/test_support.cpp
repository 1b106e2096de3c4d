/*
 * Gives each test a private directory, session and limits, and turns what the screen, a shot or a
 * real program produced into values it can compare. The fixtures work by construction and
 * destruction: each changes state of the whole process, such as the current directory or the file
 * size limit, and puts it back when it goes, so nested ones must end in reverse order. Image
 * comparisons meet in CompareImages, which writes both pictures out on a difference. Text is read
 * through a PixelAt function, so one glyph matcher serves both the live screen and a PNG shot.
 */
#include "tests/test_support.h"

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>

#include "host/file_calls.h"
#include "pictures/png_file.h"
#include "video/font.h"
#include "video/image_layout.h"
#include "video/screen.h"

namespace iconbook {

namespace fs = std::filesystem;

// The tests' files are made as Debian's umask of 022 makes them, whatever the one the tests
// run under: the launcher refuses a book that others can write.
const mode_t kUmaskOfTheTests = ::umask(022);

// The old current directory is taken in the initializer, before the body changes it; the
// destructor needs it to go back.
ScratchDirectory::ScratchDirectory() : previous_(fs::current_path()) {
  std::random_device random;
  path_ = fs::temp_directory_path() / ("iconbook-test-" + std::to_string(random()));
  fs::create_directories(path_);
  fs::current_path(path_);
}

ScratchDirectory::ScratchDirectory(DosReachable) : previous_(fs::current_path()) {
  std::string name = "/tmp/ibXXXXXX";
  // mkdtemp replaces the X's inside the string itself, so name holds the real directory from here
  // on.
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + name);
  path_ = name;
  fs::current_path(path_);
}

// Leaves the directory before deleting it. The error_code overload keeps a failed removal from
// throwing out of a destructor.
ScratchDirectory::~ScratchDirectory() {
  fs::current_path(previous_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// A fault left set by earlier code would hit the file calls of the new session, so it is cleared
// first. The scratch directory is a member and so already the current directory here.
HeadlessTest::HeadlessTest() {
  SetFileCallFault(std::nullopt);
  NewSession();
}

HeadlessTest::~HeadlessTest() {
  session_.reset();
  SetFileCallFault(std::nullopt);
}

void HeadlessTest::NewSession() {
  // Without this the new session would be built while the old one still lived on the same backend.
  session_.reset();
  session_ = std::make_unique<Session>(backend_);
  SetGraphicsMode(session_->console.screen, session_->console.backend);
}

std::string HeadlessTest::RowAsHex(int x, int y, int count) const {
  return iconbook::RowAsHex(session_->console.screen, x, y, count);
}

std::string HeadlessTest::ColumnAsHex(int x, int y, int count) const {
  return iconbook::ColumnAsHex(session_->console.screen, x, y, count);
}

// Each attribute indexes the digit string, so it must be 0 to 15: pixels 15, 0, 9 read "F09".
std::string RowAsHex(const Framebuffer& screen, int x, int y, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "0123456789ABCDEF"[screen.At(x + i, y)];
  return out;
}

std::string ColumnAsHex(const Framebuffer& screen, int x, int y, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "0123456789ABCDEF"[screen.At(x, y + i)];
  return out;
}

std::string GlyphBits(int character) {
  const std::uint8_t* rows = Glyph(static_cast<unsigned char>(character));
  // The length is given because a blank glyph row is a zero byte, which would otherwise end the
  // string.
  return std::string(reinterpret_cast<const char*>(rows), 16);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void CopyDeskFiles(const fs::path& dir, const std::vector<std::string>& names) {
  for (const auto& name : names)
    fs::copy_file(fs::path(ICONBOOK_DESK_DIR) / name, dir / name,
                  fs::copy_options::overwrite_existing);
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  // The signal would end the process; ignored, the write fails with EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is changed; the hard one stays as read, which lets the destructor raise
  // the soft limit again without privileges.
  previous_ = limit.rlim_cur;
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = previous_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The shell gets, for example, cd '/tmp/d' && 'prog' 'x' 2>&1. The quotes keep spaces and $
// literal, but neither the directory nor an argument may contain a single quote. If cd fails the
// program is not run and the status is the shell's.
ProgramResult RunProgram(const fs::path& dir, const std::vector<std::string>& argv) {
  std::string command = "cd '" + dir.string() + "' &&";
  for (const auto& a : argv) command += " '" + a + "'";
  command += " 2>&1";
  ProgramResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  // Reads until end of file before pclose, so a program with much output is not left blocked on a
  // full pipe.
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    result.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ProgramResult RunScript(const fs::path& dir, const std::string& script) {
  // The bare file name in the command works because RunProgram changes into dir first.
  WriteFile(dir / "test.script", script);
  return RunProgram(dir, {ICONBOOK_SCRIPT_BINARY, "test.script"});
}

IndexedImage ReadShot(const std::filesystem::path& path) {
  IndexedPng png;
  const std::string why = ReadIndexedPng(path.string(), png);
  if (!why.empty()) {
    // ADD_FAILURE marks the test failed but lets it run on, with a 0 x 0 image whose At gives -1
    // everywhere.
    ADD_FAILURE() << "cannot read the shot " << path << ": " << why;
    return IndexedImage{};
  }
  IndexedImage image{png.width, png.height, std::move(png.pixels), {}};
  for (const Rgb8& colour : png.palette) image.palette.push_back({colour.r, colour.g, colour.b});
  return image;
}

namespace {

// A palette entry near a shot's 8-bit colour, for writing the shot again.
std::uint32_t PaletteEntryOf(const std::array<std::uint8_t, 3>& rgb) {
  // Scales 0..255 to 0..63, rounding to nearest: 255 gives 63, 128 gives (8064 + 127) / 255 = 32.
  // Blue goes into the highest of the three bytes and red into the lowest.
  auto six = [](std::uint8_t c) { return static_cast<std::uint32_t>((c * 63 + 127) / 255); };
  return six(rgb[2]) * 65536u + six(rgb[1]) * 256u + six(rgb[0]);
}

::testing::AssertionResult CompareImages(int width, int height,
                                         const std::vector<std::uint8_t>& actual,
                                         const std::vector<std::uint8_t>& expected,
                                         const std::array<std::uint32_t, 16>& palette) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t differ = 0;
  std::size_t first = 0;
  const std::size_t common = std::min(actual.size(), expected.size());
  // Runs backwards so that first ends as the lowest differing index. If only the sizes differ,
  // first stays 0 and the size message below returns before using it.
  for (std::size_t i = common; i-- > 0;)
    if (actual[i] != expected[i]) {
      ++differ;
      first = i;
    }
  // "actual" must be asked for before "expected": that call advances the number both names carry.
  const fs::path actual_file = FailedImagePath("actual");
  const fs::path expected_file = FailedImagePath("expected");
  fs::create_directories(actual_file.parent_path());
  // The result is an error text, empty on success; the expected image is tried only after the
  // actual one was written.
  std::string written = WriteIndexedPng(actual_file.string(), width, height, actual, palette);
  if (written.empty())
    written = WriteIndexedPng(expected_file.string(), width, height, expected, palette);
  auto result = ::testing::AssertionFailure();
  if (actual.size() != expected.size())
    return result << actual.size() << " pixels, expected " << expected.size();
  const auto w = static_cast<std::size_t>(width);
  // Pixels lie row by row, so in an image 640 wide index 1285 is x = 5, y = 2.
  result << differ << (differ == 1 ? " pixel differs" : " pixels differ") << ", the first at ("
         << first % w << ", " << first / w << "): " << int{actual[first]} << ", expected "
         << int{expected[first]};
  if (written.empty()) return result << "; see " << actual_file << " and " << expected_file;
  return result << "; the images could not be written: " << written;
}

}  // namespace

fs::path FailedImagePath(const std::string& which) {
  static std::map<std::string, int> images_of;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test == nullptr ? "outside-a-test"
                                     : std::string(test->test_suite_name()) + "." + test->name();
  // Names of parameterized tests contain slashes, which would otherwise become directories in the
  // path.
  for (char& c : name)
    if (c == '/') c = '-';
  // actual and expected of one comparison share the number.
  const int n = which == "actual" ? ++images_of[name] : images_of[name];
  if (n > 1) name += "-" + std::to_string(n);
  return fs::path(ICONBOOK_TEST_OUTPUT_DIR) / (name + "-" + which + ".png");
}

::testing::AssertionResult SamePixels(const ScreenPixels& actual, const ScreenPixels& expected) {
  return CompareImages(kScreenWidth, kScreenHeight,
                       std::vector<std::uint8_t>(actual.begin(), actual.end()),
                       std::vector<std::uint8_t>(expected.begin(), expected.end()), DeskPalette());
}

::testing::AssertionResult SameShot(const IndexedImage& actual, const IndexedImage& expected) {
  // The palette only colours the PNGs of a failure, both with the actual shot's colours. Shots
  // with equal pixel values match even if their palettes differ.
  std::array<std::uint32_t, 16> palette{};
  for (std::size_t i = 0; i < palette.size() && i < actual.palette.size(); ++i)
    palette[i] = PaletteEntryOf(actual.palette[i]);
  // Checked apart from the pixels, since a 2 x 8 and a 4 x 4 image could hold the same values.
  if (actual.width != expected.width || actual.height != expected.height)
    return ::testing::AssertionFailure()
           << "a " << actual.width << " x " << actual.height << " shot, expected " << expected.width
           << " x " << expected.height;
  return CompareImages(actual.width, actual.height, actual.pixels, expected.pixels, palette);
}

// The function returned refers to the pixels rather than holding a copy, so they must outlive it;
// the same goes for the shot below.
PixelAt PixelsOf(const ScreenPixels& pixels) {
  return [&pixels](int x, int y) {
    return int{pixels[static_cast<std::size_t>(y * kScreenWidth + x)]};
  };
}

PixelAt PixelsOf(const IndexedImage& shot) {
  return [&shot](int x, int y) { return shot.At(x, y); };
}

bool CellShows(const PixelAt& at, int row, int column, char character, const GlyphReading& how) {
  const std::uint8_t* glyph = Glyph(static_cast<unsigned char>(character));
  // rows is the end of the range, not a count from first_row: first_row 1 with rows 16 compares
  // rows 1 to 15.
  for (int r = how.first_row; r < how.rows; ++r)
    for (int b = 0; b < how.columns; ++b) {
      const bool ink = ((glyph[r] >> (7 - b)) & 1) != 0;
      // Cells count from 1, so row 17, column 23 starts at pixel (176, 256). Bit 7 of a glyph row
      // is its leftmost pixel.
      const int pixel = at(8 * (column - 1) + b, 16 * (row - 1) + r);
      // Without any_ink an attribute other than 0 and 15 rules out every character. A shot's -1
      // for outside matches nothing then, but counts as ink with any_ink.
      if (how.any_ink ? (pixel != 0) != ink : pixel != (ink ? 15 : 0)) return false;
    }
  return true;
}

char CellCharacter(const PixelAt& at, int row, int column, const GlyphReading& how) {
  for (const char c : how.extra)
    if (CellShows(at, row, column, c, how)) return c;
  // The lowest matching code wins, so characters that differ only in rows or columns left out by
  // how read as the first of them.
  for (int c = 32; c <= 126; ++c)
    if (CellShows(at, row, column, static_cast<char>(c), how)) return static_cast<char>(c);
  // A cell really showing a question mark gives the same result.
  return '?';
}

std::string CellsText(const PixelAt& at, int row, int first_column, int last_column,
                      const GlyphReading& how) {
  std::string text;
  // last_column is included; a last column before the first gives "".
  for (int column = first_column; column <= last_column; ++column)
    text += CellCharacter(at, row, column, how);
  return text;
}

}  // namespace iconbook
