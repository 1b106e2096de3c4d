#include "runner/program_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "host/dos_engine.h"
#include "host/dos_names.h"
#include "host/host_files.h"
#include "host/process.h"
#include "platform/dos_path.h"
#include "runner/pending_notice.h"
#include "runner/program_line.h"

namespace iconbook {

namespace {

std::string ErrorText(int error) {
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

std::string DeskConfigFile(const RunSettings& settings) {
  const std::string config = settings.desk_directory + "/dosbox.conf";
  return !settings.desk_directory.empty() && IsRegularFile(config) ? config : "";
}

// On the DOS engine, in the current directory: the file by the DOS name the engine knows it by.
LaunchFailure RunOnDosEngine(const ProgramPlan& plan, const std::string& shown_directory,
                             const RunSettings& settings) {
  const auto directory = DosEnginePath(AbsolutePath("."));
  if (!directory) return {"Not run: DOS cannot reach the directory \"", shown_directory, "\""};
  // Named by its file: "go" may be GO.BAT.
  const std::string name = plan.file.substr(plan.file.rfind('/') + 1);
  const auto program = DosEnginePath(AbsolutePath(plan.file));
  if (!program) return {"Not run: DOS cannot reach \"", name, "\" (no 8.3 name)"};
  DosEngineRun run;
  run.directory = *directory;
  run.command = (IsDosBatchName(plan.file) ? "call " : "") + *program;
  for (const std::string& argument : plan.arguments) run.command += " " + argument;
  run.config_file = DeskConfigFile(settings);
  run.full_screen = settings.full_screen;
  const ProcessResult result = RunProcess(DosEngineCommand(run), {.search_path = true});
  if (result.start_error == 0) return {};
  const std::string engine = DosEngineSetting();
  if (engine.empty() && result.start_error == ENOENT)
    return {"", name, " is a DOS program: install the dosbox package to run it"};
  return {"", name,
          " is a DOS program: cannot start " + (engine.empty() ? std::string("dosbox") : engine) +
              ": " + ErrorText(result.start_error)};
}

LaunchFailure RunNative(const ProgramPlan& plan, const std::string& shown_directory,
                        const RunSettings& settings) {
  std::vector<std::string> argv = {plan.file};
  argv.insert(argv.end(), plan.arguments.begin(), plan.arguments.end());
  const ProcessResult result = RunProcess(argv, {.search_path = false});
  if (result.start_error == 0) return {};
  // Marked executable but not a program of this host, as every file of a FAT disk is.
  if (result.start_error == ENOEXEC && IsDosProgramName(plan.file))
    return RunOnDosEngine(plan, shown_directory, settings);
  return {"Cannot start \"", plan.name, "\": " + ErrorText(result.start_error)};
}

LaunchFailure RunShellLine(const ProgramPlan& plan) {
  // "--" first: a line beginning with "-" is the command, never an option of the shell's.
  const ProcessResult result = RunProcess({"/bin/sh", "-c", "--", plan.shell_line}, {});
  if (result.start_error != 0)
    return {"Cannot start the shell /bin/sh: ", "", ErrorText(result.start_error)};
  if (result.status == 127) return {"Cannot run \"", plan.name, "\": command not found"};
  if (result.status == 126) return {"Cannot run \"", plan.name, "\": not a program"};
  return {};
}

void Report(const LaunchFailure& failure, const RunSettings& settings) {
  if (!failure.happened()) return;
  std::fprintf(stderr, "iconbook: %s\n", Printable(failure.Text()).c_str());
  std::fflush(stderr);
  if (!settings.desk_directory.empty() &&
      !AddPendingNotice(settings.desk_directory, failure.Notice()))
    std::fprintf(stderr, "iconbook: cannot keep the notice in '%s/%s'\n",
                 settings.desk_directory.c_str(), kPendingNoticeFile);
}

}  // namespace

LaunchFailure RunLaunchForm(const ExecuteForm& form, const RunSettings& settings) {
  LaunchFailure failure;
  if (!form.directory.empty() && !ChangeDirectory(form.directory)) {
    const auto host = HostPath(form.directory);
    const bool exists = host && IsDirectory(*host);
    failure = {"Not run: the directory \"", form.directory,
               exists ? "\" cannot be entered" : "\" does not exist"};
  } else {
    const ProgramPlan plan = form.names_file ? PlanChosenFile(form.program_line, form.chosen_file)
                                             : PlanProgramLine(form.program_line);
    switch (plan.way) {
      case ProgramWay::NotRun:
        failure = plan.failure;
        break;
      case ProgramWay::Native:
        failure = RunNative(plan, form.directory, settings);
        break;
      case ProgramWay::Dos:
        failure = RunOnDosEngine(plan, form.directory, settings);
        break;
      case ProgramWay::Shell:
        failure = RunShellLine(plan);
        break;
    }
  }
  if (!ChangeDirectory(form.return_directory) && !settings.desk_directory.empty())
    ChangeDirectory(settings.desk_directory);
  return failure;
}

BatchEnd RunExecuteBat(const ExecuteForm& form, const RunSettings& settings) {
  switch (form.kind) {
    case ExecuteForm::Kind::Missing:
      return BatchEnd::Finished;
    case ExecuteForm::Kind::Farewell:
      if (!form.farewell.empty()) std::printf("%s\n", form.farewell.c_str());
      std::fflush(stdout);
      return BatchEnd::Finished;
    case ExecuteForm::Kind::Launch:
      Report(RunLaunchForm(form, settings), settings);
      return BatchEnd::Relaunch;
    case ExecuteForm::Kind::Refused:
      Report({"Not run: execute.bat is not the launcher's own: ", "", form.refusal}, settings);
      return BatchEnd::Relaunch;
    case ExecuteForm::Kind::Other:
      break;
  }
  // Not one of the launcher's own forms: a DOS batch file, for the DOS engine.
  ProgramPlan plan;
  plan.name = "execute.bat";
  plan.file = "./execute.bat";
  Report(RunOnDosEngine(plan, DosCurrentDirectory(), settings), settings);
  return BatchEnd::Relaunch;
}

}  // namespace iconbook
