// execute.bat as the relaunch cycle reads it, and the plan for its program line, on any file.

#include "fuzz/fuzz_support.h"
#include "runner/execute_form.h"
#include "runner/program_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("execute.bat", data, size);
  const ExecuteForm form = ReadExecuteForm();
  if (form.kind == ExecuteForm::Kind::Launch) {
    PlanProgramLine(form.program_line);
    PlanChosenFile(form.program_line, form.chosen_file);
  }
  return 0;
}
