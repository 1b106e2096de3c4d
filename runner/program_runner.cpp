#include "runner/program_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "base/text.h"
#include "host/dos_engine.h"
#include "host/dos_names.h"
#include "host/host_files.h"
#include "host/process.h"
#include "host/user_dirs.h"
#include "machine/dos_drives.h"
#include "machine/dos_path.h"
#include "runner/pending_notice.h"
#include "runner/program_dos_settings.h"
#include "runner/program_line.h"

namespace iconbook {

namespace {

std::string ErrorText(int error) {
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

std::string DeskConfigFile(const RunSettings& settings) {
  const std::string config = settings.desk.File(kDeskDosboxConfig);
  return !settings.desk.empty() && IsRegularFile(config) ? config : "";
}

// The desk's dosbox.conf, when it makes the desk a DOS desk: it mounts a drive C: of its own.
struct DosDesk {
  std::string config_file;
  std::string config_text;
};

std::optional<DosDesk> DosDeskOf(const RunSettings& settings) {
  const std::string file = DeskConfigFile(settings);
  if (file.empty()) return std::nullopt;
  std::optional<std::string> text = ReadHostFile(file);
  if (!text || !MountsItsOwnDriveC(*text)) return std::nullopt;
  return DosDesk{file, std::move(*text)};
}

// What went wrong starting the engine, for the thing it was to run.
LaunchFailure EngineFailure(const ProcessResult& result, const std::string& name,
                            const std::string& kind) {
  if (result.start_error == 0) return {};
  const std::string engine = DosEngineSetting();
  if (engine.empty() && result.start_error == ENOENT)
    return {"", name, " is a DOS " + kind + ": install the dosbox package to run it"};
  return {"", name,
          " is a DOS " + kind + ": cannot start " +
              (engine.empty() ? std::string("dosbox") : engine) + ": " +
              ErrorText(result.start_error)};
}

// The program's directory as it is shown (as the book wrote it) and as the host reaches it.
struct RunDirectory {
  std::string shown;
  std::string host;  // "" for the working directory
};

LaunchFailure NotEntered(const RunDirectory& directory) {
  return {"Not run: the directory \"", directory.shown, "\" cannot be entered"};
}

// On the DOS engine, in the program's directory: the file by the DOS name the engine knows it
// by, with the command tail as the line wrote it.
LaunchFailure RunOnDosEngine(const ProgramPlan& plan, const RunDirectory& where,
                             const RunSettings& settings) {
  const auto directory = DosEnginePath(AbsolutePath(where.host));
  if (!directory) return {"Not run: DOS cannot reach the directory \"", where.shown, "\""};
  // Named by its file: "go" may be GO.BAT.
  const std::string name = plan.file.substr(plan.file.rfind('/') + 1);
  const auto program = DosEnginePath(AbsolutePath(PathWithin(where.host, plan.file)));
  if (!program) return {"Not run: DOS cannot reach \"", name, "\" (no 8.3 name)"};
  DosEngineRun run;
  run.directory = *directory;
  run.command = (IsDosBatchName(plan.file) ? "call " : "") + *program + plan.tail;
  run.config_file = DeskConfigFile(settings);
  run.full_screen = settings.full_screen;
  const ProcessResult result =
      RunProcess(DosEngineCommand(run), {.search_path = true, .directory = where.host});
  if (result.directory_error != 0) return NotEntered(where);
  return EngineFailure(result, name, "program");
}

// On a DOS desk: the batch text as DOS runs a batch file, from the start drive, with the drives
// of the desk's configuration, and a program's own settings over it. It is written into the
// desk's DOS directory, which the engine mounts for it, and never into the engine's own command
// line.
LaunchFailure RunDosBatch(const DosDesk& desk, const std::string& text, char start_drive,
                          const std::string& shown, const RunSettings& settings,
                          const ProgramDosSettings& own = {}) {
  const std::string directory = AbsolutePath(settings.desk.path()) + "/" + kDosDirectory;
  const std::string why = MakeDirectories(directory);
  if (!why.empty()) return {"Not run: cannot make the directory \"", directory, "\": " + why};
  if (!WriteWholeFile(directory + "/" + kDosBatchName, text))
    return {"Not run: cannot write \"", directory + "/" + kDosBatchName, "\": " + ErrorText(errno)};
  DosBatchRun run;
  run.batch_directory = directory;
  run.config_file = desk.config_file;
  run.config_text = desk.config_text;
  run.program_config_file = own.file;
  run.program_config_text = own.text;
  run.start_drive = start_drive;
  run.full_screen = settings.full_screen;
  // Never on a drive of the configurations': DOSBox would refuse the mount and run that
  // drive's EXECUTE.BAT, which is not this line.
  if (BatchDriveFor(desk.config_text, own.text) == 0)
    return {"Not run: dosbox.conf leaves no drive from D: to Y: for the line", "", ""};
  const auto argv = DosBatchCommand(run);
  if (!argv) return {"Not run: DOS cannot reach the desk \"", settings.desk.path(), "\""};
  // Started in the desk, from which the configuration's relative paths are taken.
  return EngineFailure(RunProcess(*argv, {.search_path = true, .directory = settings.desk.path()}),
                       shown, "line");
}

// The drive a DOS path begins with, upper case; 0 when it names none (a host path).
char DriveOf(const std::string& dos_path) {
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    const char c = dos_path[0];
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return c;
  }
  return 0;
}

// On a DOS desk, a line DOS runs: the launch form's first three lines as they stand, from
// where DOS runs execute.bat: the launcher's directory (line 4, the desk as DOS names it), so
// that a "cd" to another drive or to a directory that is not there leaves the line there; drive
// C: when DOS has no name for the desk. The batch file is called by its name, as the relaunch
// script calls it. The last two lines are the cycle's.
LaunchFailure RunDosLine(const DosDesk& desk, const ExecuteForm& form,
                         const RunSettings& settings) {
  // "call" and nothing more runs nothing in DOS: no engine is started for it.
  if (IsBlankLine(WithoutCall(form.program_line))) return {};
  const char drive = DriveOf(form.return_directory);
  const std::string start =
      drive == 0 ? std::string("C:\r\n")
                 : std::string(1, drive) + ":\r\ncd " + form.return_directory + "\r\n";
  const std::string text =
      "@echo off\r\n" + start + "cd " + form.directory + "\r\n" + form.program_line + "\r\n";
  // The program's own settings, in its directory as DOS names it from where the line starts.
  const DosDrives drives =
      DrivesOf(desk.config_text, AbsolutePath(settings.desk.path()), HomeDirectory());
  const ProgramDosSettings own =
      ProgramSettingsAt(PlaceOnDrives(drives, form.directory,
                                      drive == 0 ? std::string("C:\\") : form.return_directory),
                        desk.config_file);
  if (!own.why.empty()) return {"Not run: cannot read \"", own.shown, "\": " + own.why};
  return RunDosBatch(desk, text, 0, Trim(form.program_line), settings, own);
}

LaunchFailure RunNative(const ProgramPlan& plan, const RunDirectory& where,
                        const RunSettings& settings) {
  std::vector<std::string> argv = {plan.file};
  argv.insert(argv.end(), plan.arguments.begin(), plan.arguments.end());
  const ProcessResult result = RunProcess(argv, {.search_path = false, .directory = where.host});
  if (result.start_error == 0) return {};
  if (result.directory_error != 0) return NotEntered(where);
  // Marked executable but not a program of this host, as every file of a FAT disk is.
  if (result.start_error == ENOEXEC && IsDosProgramName(plan.file))
    return RunOnDosEngine(plan, where, settings);
  return {"Cannot start \"", plan.name, "\": " + ErrorText(result.start_error)};
}

LaunchFailure RunShellLine(const ProgramPlan& plan, const RunDirectory& where) {
  // "--" first: a line beginning with "-" is the command, never an option of the shell's.
  const ProcessResult result =
      RunProcess({"/bin/sh", "-c", "--", plan.shell_line}, {.directory = where.host});
  if (result.directory_error != 0) return NotEntered(where);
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
  if (!settings.desk.empty() && !AddPendingNotice(settings.desk, failure.Notice()))
    std::fprintf(stderr, "iconbook: cannot keep the notice in '%s/%s'\n",
                 settings.desk.path().c_str(), kPendingNoticeFile);
}

}  // namespace

LaunchFailure RunLaunchForm(const ExecuteForm& form, const RunSettings& settings) {
  // Nothing to run: nothing is run, and no directory is entered.
  if (!form.names_file && IsBlankLine(form.program_line)) return {};
  // On a DOS desk every line of the book is DOS's, except one whose directory is a host path
  // (no DOS path begins with "/") and a file chosen in "Run..." (a host file, found by name).
  if (!form.names_file && (form.directory.empty() || form.directory[0] != '/')) {
    if (const auto desk = DosDeskOf(settings)) return RunDosLine(*desk, form, settings);
  }
  // The program runs in its directory, which it enters itself; every look-up is made from
  // there, and this process stays in the desk. No directory: the desk.
  RunDirectory where{form.directory, settings.desk.path()};
  if (!form.directory.empty()) {
    const auto host = HostPath(form.directory, settings.desk.path());
    if (!host || !IsDirectory(PathWithin(settings.desk.path(), *host)))
      return {"Not run: the directory \"", form.directory, "\" does not exist"};
    where.host = PathWithin(settings.desk.path(), *host);
  }
  if (!where.host.empty() && !CanEnterDirectory(where.host)) return NotEntered(where);
  const ProgramPlan plan = form.names_file
                               ? PlanChosenFile(form.program_line, form.chosen_file, where.host)
                               : PlanProgramLine(form.program_line, where.host);
  switch (plan.way) {
    case ProgramWay::NotRun:
      return plan.failure;
    case ProgramWay::Nothing:
      return {};
    case ProgramWay::Native:
      return RunNative(plan, where, settings);
    case ProgramWay::Dos:
      return RunOnDosEngine(plan, where, settings);
    case ProgramWay::Shell:
      return RunShellLine(plan, where);
  }
  return {};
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
  // Not one of the launcher's own forms: a DOS batch file, for the DOS engine; on a DOS desk
  // run as a batch file of DOS, from drive C: with the desk's drives.
  // The bytes run are the ones read and checked, never the file read again.
  if (const auto desk = DosDeskOf(settings)) {
    Report(RunDosBatch(*desk, form.text, 'C', "execute.bat", settings), settings);
    return BatchEnd::Relaunch;
  }
  ProgramPlan plan;
  plan.name = "execute.bat";
  plan.file = "./execute.bat";
  const std::string desk = AbsolutePath(settings.desk.path());
  Report(RunOnDosEngine(plan, {DosPathOf(desk), desk}, settings), settings);
  return BatchEnd::Relaunch;
}

}  // namespace iconbook
