#include "runner/program_line.h"

#include <optional>

#include "base/text.h"
#include "host/host_files.h"
#include "host/process.h"
#include "machine/dos_path.h"

namespace iconbook {

namespace {

std::string Extension(const std::string& name) {
  const auto start = name.find_last_of("\\/");
  const std::string last = start == std::string::npos ? name : name.substr(start + 1);
  const auto dot = last.rfind('.');
  return dot == std::string::npos ? "" : ToUpper(last.substr(dot));
}

// A path the file can be started by, never read as an option or looked for on PATH.
std::string RunnablePath(const std::string& path) {
  return path[0] == '/' ? path : "./" + path;
}

// The file a name stands for: as written, else through the DOS view (C:\..., backslashes,
// any case).
std::optional<std::string> FoundFile(ProgramFiles& files, const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (files.IsRegularFile(name)) return RunnablePath(name);
  const auto host = files.HostPath(name);
  if (host && *host != name && files.IsRegularFile(*host)) return RunnablePath(*host);
  return std::nullopt;
}

// The name, else with .COM, .EXE and .BAT when it has no extension, as DOS looks for programs.
std::optional<std::string> FoundProgramFile(ProgramFiles& files, const std::string& name) {
  if (auto file = FoundFile(files, name)) return file;
  if (!Extension(name).empty()) return std::nullopt;
  for (const char* extension : {".COM", ".EXE", ".BAT"})
    if (auto file = FoundFile(files, name + extension)) return file;
  return std::nullopt;
}

// The first word of a text as SplitAtBlanks reads it: what it says, and where it starts and
// ends in the text.
struct FirstWord {
  std::string text;
  std::size_t start = 0;
  std::size_t end = 0;
  bool started = false;
};

FirstWord FirstWordOf(const std::string& text) {
  FirstWord word;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  word.start = i;
  bool quoted = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
      word.started = true;
    } else if (IsBlank(c) && !quoted) {
      break;
    } else {
      word.text += c;
      word.started = true;
    }
  }
  word.end = i;
  return word;
}

// The file the line names, with the rest of the line after the name: split, the arguments of a
// host program; as written, the command tail of a DOS program.
ProgramPlan PlanFor(ProgramFiles& files, const std::string& name, const std::string& file,
                    const std::string& tail) {
  ProgramPlan plan;
  plan.name = name;
  plan.file = file;
  plan.tail = tail;
  plan.arguments = SplitAtBlanks(tail);
  if (files.IsExecutableFile(file))
    plan.way = ProgramWay::Native;
  else if (IsDosProgramName(file))
    plan.way = ProgramWay::Dos;
  else
    plan.failure = {"Not run: \"", name, "\" is not a program"};
  return plan;
}

}  // namespace

bool IsDosProgramName(const std::string& name) {
  const std::string extension = Extension(name);
  return extension == ".COM" || extension == ".EXE" || extension == ".BAT";
}

bool IsDosBatchName(const std::string& name) {
  return Extension(name) == ".BAT";
}

std::string WithoutCall(const std::string& line) {
  if (line.size() < 5 || ToLower(line.substr(0, 4)) != "call" || !IsBlank(line[4])) return line;
  const auto start = line.find_first_not_of(" \t", 5);
  return start == std::string::npos ? "" : line.substr(start);
}

bool IsBlankLine(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

std::string DosCommandName(const std::string& line) {
  const auto start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  const auto end = line.find_first_of(" \t/=<>|", start);
  return line.substr(start, end == std::string::npos ? end : end - start);
}

ProgramPlan PlanProgramLine(const std::string& line, const std::string& directory) {
  DirectoryPathFiles files(directory);
  return PlanProgramLine(line, files);
}

ProgramPlan PlanProgramLine(const std::string& line, ProgramFiles& files) {
  if (IsBlankLine(line)) {
    ProgramPlan plan;
    plan.way = ProgramWay::Nothing;
    return plan;
  }
  const std::string body = WithoutCall(line);
  if (Trim(body).empty()) {
    ProgramPlan plan;
    plan.failure = {"Not run: the icon names no program", "", ""};
    return plan;
  }
  if (auto file = FoundProgramFile(files, body)) return PlanFor(files, body, *file, "");
  const FirstWord first = FirstWordOf(body);
  if (first.started && first.text != body) {
    if (auto file = FoundProgramFile(files, first.text))
      return PlanFor(files, first.text, *file, body.substr(first.end));
  }
  // A switch right after the name, as DOS reads "EDIT/H": the name ends at the slash.
  const std::string written = body.substr(first.start, first.end - first.start);
  const auto slash = written.find('/');
  if (slash != std::string::npos && slash > 0 && written.find('"') == std::string::npos) {
    const std::string name = written.substr(0, slash);
    if (auto file = FoundProgramFile(files, name))
      return PlanFor(files, name, *file, body.substr(first.start + slash));
  }
  ProgramPlan plan;
  plan.way = ProgramWay::Shell;
  plan.name = body;
  plan.shell_line = body;
  return plan;
}

ProgramPlan PlanChosenFile(const std::string& line, const std::string& chosen_file,
                           const std::string& directory) {
  DirectoryPathFiles files(directory);
  ProgramPlan plan;
  plan.name = chosen_file;
  if (chosen_file.empty() || (line != chosen_file && line != "call " + chosen_file)) {
    plan.failure = {"Not run: execute.bat does not name the chosen file", "", ""};
    return plan;
  }
  // Only this directory's own entry of that exact name: the name came from its listing.
  if (chosen_file.find('/') != std::string::npos || !files.IsRegularFile(chosen_file)) {
    plan.failure = {"Not run: \"", chosen_file, "\" was not found"};
    return plan;
  }
  return PlanFor(files, chosen_file, "./" + chosen_file, "");
}

}  // namespace iconbook
