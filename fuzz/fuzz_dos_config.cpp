// A desk's dosbox.conf as the launcher reads it: which drives its [autoexec] mounts, whether the
// desk is a DOS desk, the drive a batch file gets and the engine's command line, on any file.
// What the readings must agree on is checked: a disagreement is a crash too.

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "host/dos_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput(kDeskDosboxConfig, data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string drives = DrivesMountedBy(text);
  // Each drive once, a letter A to Z.
  for (std::size_t i = 0; i < drives.size(); ++i)
    if (drives[i] < 'A' || drives[i] > 'Z' || drives.find(drives[i]) != i) std::abort();
  const bool own_c = drives.find('C') != std::string::npos;
  if (MountsItsOwnDriveC(text) != own_c || IsDosDesk() != own_c) std::abort();
  // The batch file's drive is one the configuration leaves free, while one of D to Y is.
  const char batch = BatchDriveFor(text);
  if (batch < 'D' || batch > 'Y') std::abort();
  bool free_one = false;
  for (char drive = 'D'; drive <= 'Y'; ++drive)
    free_one = free_one || drives.find(drive) == std::string::npos;
  if (free_one && drives.find(batch) != std::string::npos) std::abort();
  DosBatchRun run;
  run.batch_directory = "/tmp/desk/dos";
  run.config_file = kDeskDosboxConfig;
  run.config_text = text;
  run.start_drive = 'C';
  if (const auto argv = DosBatchCommand(run))
    // Every line handed to the engine is the launcher's own, never one of the file's.
    for (std::size_t i = 0; i + 1 < argv->size(); ++i)
      if ((*argv)[i] == "-c" && (*argv)[i + 1].rfind('@', 0) != 0) std::abort();
  return 0;
}
