/*
 * Recognises the batch file the launcher leaves for its cycle, and writes the texts that are
 * recognised. Text is split into lines and matched by their number and fixed words, so
 * LaunchFormText and ExecuteFormOf must change together. ReadExecuteForm goes on to execute.nam
 * only when execute.bat proved to be the launch form.
 */
#include "runner/execute_form.h"

#include <optional>
#include <vector>

#include "base/text.h"
#include "host/host_files.h"

namespace iconbook {

namespace {

// A final line end adds no line, but an empty line in between is kept, so a launch form with an
// empty program line still counts five.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The file as the launcher wrote it, else why it cannot be.
OwnFile ReadLaunchersFile(const std::string& file_name) {
  OwnFile file = ReadOwnFile(file_name, kLargestExecuteBat, {.instructions = true});
  if (file.bytes && file.bytes->find('\0') != std::string::npos) {
    file.bytes.reset();
    file.why = "it holds a NUL byte";
  }
  return file;
}

}  // namespace

ExecuteForm ExecuteFormOf(const std::string& text) {
  ExecuteForm form;
  form.kind = ExecuteForm::Kind::Other;
  const std::vector<std::string> lines = LinesOf(text);
  // An empty program line is the launch form too: it runs nothing, and the launcher comes back.
  if (lines.size() == 5 && lines[0] == "@echo off" && StartsWith(lines[1], "cd ") &&
      StartsWith(lines[3], "cd ") && lines[4] == "jot.bat") {
    form.kind = ExecuteForm::Kind::Launch;
    form.directory = lines[1].substr(3);
    form.program_line = lines[2];
    form.return_directory = lines[3].substr(3);
  } else if (lines.size() == 1 && StartsWith(lines[0], "@echo ")) {
    form.kind = ExecuteForm::Kind::Farewell;
    form.farewell = lines[0].substr(6);
    const std::string word = ToLower(Trim(form.farewell));
    // DOS takes "@echo off" and "@echo on" as switches that print nothing, so the farewell is
    // empty, in any case of letters.
    if (word == "off" || word == "on") form.farewell.clear();
  }
  if (form.kind == ExecuteForm::Kind::Other) form.text = text;
  return form;
}

std::string LaunchFormText(const std::string& directory, const std::string& program_line,
                           const std::string& return_directory) {
  // A line end inside an argument would add a line, and the text would then read back as Other.
  return "@echo off\r\ncd " + directory + "\r\n" + program_line + "\r\ncd " + return_directory +
         "\r\njot.bat\r\n";
}

std::string FarewellFormText(const std::string& farewell) {
  return "@echo " + farewell + "\r\n";
}

ExecuteForm ReadExecuteForm() {
  const OwnFile batch = ReadLaunchersFile("execute.bat");
  if (batch.missing) return {};
  if (!batch.bytes) {
    ExecuteForm refused;
    refused.kind = ExecuteForm::Kind::Refused;
    refused.refusal = batch.why;
    return refused;
  }
  ExecuteForm form = ExecuteFormOf(*batch.bytes);
  if (form.kind != ExecuteForm::Kind::Launch) return form;
  const OwnFile chosen = ReadLaunchersFile(kChosenFileName);
  if (chosen.bytes) {
    const auto lines = LinesOf(*chosen.bytes);
    form.names_file = true;
    // An empty execute.nam still sets names_file, with an empty name, which PlanChosenFile refuses
    // to run.
    form.chosen_file = lines.empty() ? std::string() : lines[0];
  } else if (!chosen.missing) {
    // A name of a chosen file that cannot be trusted runs nothing, never the line as typed.
    form.names_file = true;
  }
  return form;
}

}  // namespace iconbook
