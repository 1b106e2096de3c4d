#pragma once
// What lives as long as the process rather than one start of the launcher. A start owns
// everything else, in the Session it constructs (app/session.h), so a relaunch and a test each
// begin from a new object instead of a list of resets. The check tests/process_wide_state.sh
// finds any other writable global of the floors.
//
// Besides these, the window outlives the starts too; it is no global: the program's entry
// point owns it (tools/iconbook.cpp) and hands it to each start.

#include <array>
#include <csignal>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/file_calls.h"
#include "host/unifont.h"

namespace iconbook {

struct ProcessWide {
  // SIGTERM, SIGINT and SIGHUP (host/stop_signals.h): whether one came, and the process group
  // of the program running, which the handler passes it on to. Written by the handler.
  struct StopSignals {
    volatile std::sig_atomic_t requested = 0;
    volatile std::sig_atomic_t child_group = 0;
    // The wake pipe (host/stop_signals.h): the handlers write a byte to its write end, -1
    // until the handlers are installed.
    int wake_read = -1;
    int wake_write = -1;
  } stop_signals;

  // The desks this process has locked (host/desk_lock.h): a lock lasts until the process ends.
  std::set<std::string> locked_desks;

  // The libraries loaded when first needed (host/shared_library.h), by soname.
  std::unordered_map<std::string, void*> shared_libraries;

  // What RunProcess calls while it waits for a program (host/process.h): the window's, which
  // keeps it alive between two starts.
  std::function<void()> child_wait_hook;

  // The file calls' test seam (host/file_calls.h): the fault set, the calls counted, and the
  // trace; with the descriptors' paths, so a fault or the trace can name a read's file; and the
  // hook run before each call.
  struct FileCallSeam {
    std::optional<FileCallFault> fault;
    bool met = false;
    std::array<long, std::size(kEveryFileCall)> made{};
    bool tracing = false;
    std::vector<TracedFileCall> trace;
    std::unordered_map<int, std::string> descriptor_paths;
    bool syncs_skipped = false;
    FileCallHook before_call;
  } file_calls;

  // GNU Unifont's glyphs (host/unifont.h): the same file for every start, read at most once,
  // and only when a start first draws a character the launcher's own font lacks.
  UnifontFile unifont;
};

// The one instance, made before main.
extern ProcessWide process_wide;

}  // namespace iconbook
