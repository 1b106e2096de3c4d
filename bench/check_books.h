#pragma once
// The books and desks the measurements of Check the Book... run on, and how they count.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace iconbook {

namespace fs = std::filesystem;

inline double Now() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline double Milliseconds(const std::function<void()>& body) {
  const double start = Now();
  body();
  return Now() - start;
}

struct Spread {
  double min, median, max;
};

inline Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values.front(), median, values.back()};
}

// An icon as the launcher writes it.
inline std::string Icon(int i, const std::string& program, const std::string& directory) {
  return "terminal.pic\r\n[\r\n" + std::to_string(40 + 150 * i) + "\r\n" +
         std::to_string(60 + 90 * i) + "\r\n" + program + "\r\n" + directory + "\r\n]\r\n";
}

struct Anchored {
  std::string directory;  // host path
  std::string program;    // the first word of its line
};

// A desk made from the sample desk's files, the current directory while it lives.
class CheckDesk {
 public:
  CheckDesk(const std::string& name, const std::function<std::string(const fs::path&)>& book)
      : dir_(fs::temp_directory_path() /
             ("iconbook-check-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(ICONBOOK_DESK_DIR))
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
    std::ofstream(dir_ / "book.dat", std::ios::binary) << book(dir_);
    std::ofstream(dir_ / "cpg.~~") << "1 \r\n";
    fs::current_path(dir_);
  }
  ~CheckDesk() {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  CheckDesk(const CheckDesk&) = delete;
  CheckDesk& operator=(const CheckDesk&) = delete;

 private:
  fs::path previous_ = fs::current_path();
  fs::path dir_;
};

// The measured book: three icons a page, each running sh in C:\tmp.
inline std::string MeasuredBook(int pages, std::vector<Anchored>& icons) {
  std::string book;
  for (int p = 1; p <= pages; ++p) {
    book += "Page " + std::to_string(p) + "\r\n{\r\n";
    for (int i = 0; i < 3; ++i) {
      book += Icon(i, "sh", "C:\\tmp");
      icons.push_back({"/tmp", "sh"});
    }
    book += "}\r\n";
  }
  return book;
}

// Every page has a directory of its own, with a program found in it (tool), one found by its
// .EXE in another case (game) and one found nowhere.
inline std::string BookOfDirectories(const fs::path& desk, int pages,
                                     std::vector<Anchored>& icons) {
  std::string book;
  for (int p = 1; p <= pages; ++p) {
    const fs::path dir = desk / "dirs" / ("d" + std::to_string(p));
    fs::create_directories(dir);
    std::ofstream(dir / "tool") << "#!/bin/sh\n";
    fs::permissions(dir / "tool", fs::perms::owner_all);
    std::ofstream(dir / "GAME.EXE");
    book += "Page " + std::to_string(p) + "\r\n{\r\n";
    const std::string programs[] = {"tool -x", "game", "no-such-program-x"};
    for (int i = 0; i < 3; ++i) {
      book += Icon(i, programs[i], dir.string());
      icons.push_back({dir.string(), programs[i].substr(0, programs[i].find(' '))});
    }
    book += "}\r\n";
  }
  return book;
}

}  // namespace iconbook
