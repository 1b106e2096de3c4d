#include "tests/test_support.h"

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/process_state.h"
#include "base/state.h"
#include "platform/backend.h"
#include "platform/font.h"
#include "platform/png_file.h"
#include "platform/screen.h"

namespace iconbook {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() : previous_(fs::current_path()) {
  std::random_device random;
  path_ = fs::temp_directory_path() / ("iconbook-test-" + std::to_string(random()));
  fs::create_directories(path_);
  fs::current_path(path_);
}

ScratchDirectory::ScratchDirectory(DosReachable) : previous_(fs::current_path()) {
  std::string name = "/tmp/ibXXXXXX";
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + name);
  path_ = name;
  fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  fs::current_path(previous_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

HeadlessTest::HeadlessTest() {
  ResetProcessState();
  SetActiveBackend(&backend_);
  SetGraphicsMode();
}

HeadlessTest::~HeadlessTest() {
  SetActiveBackend(nullptr);
}

std::string RowAsHex(int x, int y, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "0123456789ABCDEF"[Screen().At(x + i, y)];
  return out;
}

std::string ColumnAsHex(int x, int y, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "0123456789ABCDEF"[Screen().At(x, y + i)];
  return out;
}

std::string GlyphBits(int character) {
  const std::uint8_t* rows = Glyph(static_cast<unsigned char>(character));
  return std::string(reinterpret_cast<const char*>(rows), 16);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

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

ProgramResult RunProgram(const fs::path& dir, const std::vector<std::string>& argv) {
  std::string command = "cd '" + dir.string() + "' &&";
  for (const auto& a : argv) command += " '" + a + "'";
  command += " 2>&1";
  ProgramResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    result.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ProgramResult RunScript(const fs::path& dir, const std::string& script) {
  WriteFile(dir / "test.script", script);
  return RunProgram(dir, {ICONBOOK_SCRIPT_BINARY, "test.script"});
}

IndexedImage ReadShot(const std::filesystem::path& path) {
  IndexedPng png;
  const std::string why = ReadIndexedPng(path.string(), png);
  if (!why.empty()) {
    ADD_FAILURE() << "cannot read the shot " << path << ": " << why;
    return IndexedImage{};
  }
  IndexedImage image{png.width, png.height, std::move(png.pixels), {}};
  for (const Rgb8& colour : png.palette) image.palette.push_back({colour.r, colour.g, colour.b});
  return image;
}

}  // namespace iconbook
