#include "launch/relaunch_cycle.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "base/text.h"
#include "platform/dos_path.h"
#include "platform/process.h"
#include "platform/stop_signals.h"

namespace iconbook {

namespace {

constexpr int kMaxBatchDepth = 16;

bool EndsWithBat(const std::string& name) {
  return name.size() >= 4 && ToLower(LastCharacters(name, 4)) == ".bat";
}

void Report(const std::string& message) {
  std::fprintf(stderr, "iconbook: %s\n", Printable(message).c_str());
  std::fflush(stderr);
}

void RunProgramLine(const std::string& line) {
  // A program of the current directory whose name holds blanks is named by the whole line;
  // it runs as it is, with no shell to split its name.
  if (line.find('/') == std::string::npos) {
    const auto host = HostPath(line);
    if (host && IsExecutableFile(*host)) {
      if (RunProgram({"./" + *host}) == 127) Report("could not start '" + line + "'");
      return;
    }
  }
  const int status = RunProgram({"/bin/sh", "-c", ShellCommandFor(line)});
  if (status == 126 || status == 127) Report("could not start '" + line + "'");
}

// A desk is filled from the sample only while it holds neither a book nor a menu file, in any
// case of their names: a desk in use never gets the sample's files beside or over its own.
// The book and the menus come last, so that a fill cut short is tried again next time.
bool FillNewDesk(const CycleOptions& options) {
  const std::string& desk = options.desk_directory;
  if (HasNameIgnoringCase(desk, "book.dat") || HasNameIgnoringCase(desk, "jot.mnu")) return true;
  if (!IsDirectory(options.sample_desk)) {
    Report("cannot find the sample desk in " + options.sample_desk);
    return false;
  }
  CopyMissingFiles(options.sample_desk, desk, {"jot.mnu", "book.dat"});
  return true;
}

}  // namespace

std::string ShellCommandFor(const std::string& program_line) {
  const std::string word = program_line.substr(0, program_line.find(' '));
  if (!word.empty() && word.find('/') == std::string::npos) {
    const auto host = HostPath(word);
    if (host && IsExecutableFile(*host)) return "./" + *host + program_line.substr(word.size());
  }
  return program_line;
}

BatchEnd RunBatchFile(const std::string& file_name, int depth) {
  const auto host = HostPath(file_name);
  std::ifstream in(host ? *host : file_name, std::ios::binary);
  if (!in) {
    Report("cannot open the batch file '" + file_name + "'");
    return BatchEnd::Finished;
  }
  for (std::string raw; std::getline(in, raw);) {
    std::string line = Trim(raw);
    if (!line.empty() && line[0] == '@') line = Trim(line.substr(1));
    if (line.empty()) continue;
    const auto blank = line.find(' ');
    const std::string word = ToLower(line.substr(0, blank));
    const std::string rest = blank == std::string::npos ? "" : Trim(line.substr(blank + 1));
    if (word == "echo") {
      if (ToLower(rest) != "off" && ToLower(rest) != "on") std::printf("%s\n", rest.c_str());
      std::fflush(stdout);
    } else if (word == "cd") {
      if (!rest.empty() && !ChangeDirectory(rest))
        Report("cannot change to the directory '" + rest + "'");
    } else if (word == "jot.bat") {
      return BatchEnd::Relaunch;
    } else if (word == "call" && EndsWithBat(rest)) {
      if (depth >= kMaxBatchDepth) {
        Report("batch files call each other too deeply at '" + rest + "'");
        return BatchEnd::Finished;
      }
      if (RunBatchFile(rest, depth + 1) == BatchEnd::Relaunch) return BatchEnd::Relaunch;
    } else if (word == "call") {
      RunProgramLine(rest);
    } else if (EndsWithBat(word) && blank == std::string::npos) {
      // Naming a batch file without "call" hands control to it for good.
      return depth >= kMaxBatchDepth ? BatchEnd::Finished : RunBatchFile(line, depth + 1);
    } else {
      RunProgramLine(line);
    }
  }
  return BatchEnd::Finished;
}

int RunRelaunchCycle(const CycleOptions& options) {
  if (!MakeDirectories(options.desk_directory)) {
    Report("cannot create the desk directory '" + options.desk_directory + "'");
    return 1;
  }
  // Two launchers on one desk would each write the book over the other's changes.
  if (!LockDirectory(options.desk_directory)) {
    Report("the desk " + options.desk_directory + " is in use by another iconbook");
    return 1;
  }
  if (!FillNewDesk(options)) return 1;
  for (std::size_t start = 0;; ++start) {
    if (!ChangeDirectory(options.desk_directory)) {
      Report("cannot change to the desk directory '" + options.desk_directory + "'");
      return 1;
    }
    // A stale execute.bat must not run again if this launcher ends without writing one.
    RemoveFile("execute.bat");
    int status = 0;
    if (options.scripts.empty()) {
      status = RunProgram({options.launcher});
    } else {
      if (start >= options.scripts.size()) return 0;
      status = RunProgram({options.script_runner, options.scripts[start]});
    }
    if (status != 0) {
      Report("the launcher ended with status " + std::to_string(status) + "; stopping");
      return status;
    }
    // Asked to stop: the launcher has shut down; what it meant to run next is not run.
    if (StopRequested() || !std::ifstream("execute.bat")) return 0;
    // A program ended by a stop passed on to it is not followed by the launcher again.
    if (RunBatchFile("execute.bat") == BatchEnd::Finished || StopRequested()) return 0;
  }
}

}  // namespace iconbook
