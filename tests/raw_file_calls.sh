#!/usr/bin/env bash
# Every file call of the floors goes through the one seam, host/file_calls.cpp, so that the
# fault-injection tests reach every file the launcher touches. Fails when an object of the
# floors' libraries calls the system's file functions, the C library's streams, the C++ file
# streams or std::filesystem's operations on the disk directly, or when an object outside host/
# sets or reads the working directory.
# Usage: raw_file_calls.sh LIBRARY...
set -euo pipefail
raw='open|open64|openat|openat64|creat|creat64|fopen|fopen64|freopen|fdopen|tmpfile|rename|renameat|renameat2|unlink|unlinkat|remove|rmdir|mkdir|mkdirat|stat|stat64|lstat|lstat64|fstat|fstat64|fstatat|fstatat64|newfstatat|__xstat|__lxstat|__fxstat|__xstat64|__lxstat64|__fxstat64|statx|access|faccessat|euidaccess|opendir|fdopendir|readdir|readdir64|closedir|scandir|mkstemp|mkstemp64|mkostemp|mkostemp64|mkdtemp|fsync|fdatasync|syncfs|link|linkat|symlink|symlinkat|readlink|readlinkat|chmod|fchmod|fchmodat|truncate|ftruncate|read|write|pread|pwrite|pread64|pwrite64|close|fclose|fread|fwrite|fgets|fputs|fprintf_unlocked'
# The child's report of a failed exec goes through a pipe the parent reads, and the signal
# handlers wake a waiting window through a pipe too: process plumbing, not files.
allowed_pipe='(process|stop_signals|wake_events)\.cpp\.o (read|write|close)$'
calls=$(for library in "$@"; do
  nm -C -u "$library" 2>/dev/null | awk -v lib="$(basename "$library")" '
    /\.o:$/ { object = $1; sub(/:$/, "", object); next }
    / U / { sub(/^ *U /, ""); print lib " " object " " $0 }'
done)
bad=$(echo "$calls" | grep -v ' file_calls\.cpp\.o ' |
  grep -E " ($raw)\$| std::basic_(i|o|)fstream| std::basic_filebuf| std::filesystem::(__cxx11::)?(status|symlink_status|exists|is_|create_|remove|rename|copy|canonical|weakly_canonical|equivalent|directory_iterator|recursive_directory_iterator|read_symlink|file_size|last_write_time|permissions|resize_file|space|temp_directory_path|current_path|absolute)" |
  grep -Ev "$allowed_pipe" || true)
# The working directory is the host's to set and name: only host/ may call these.
cwd=$(echo "$calls" | grep -v '^libiconbook_host\.a ' | grep -E " (chdir|fchdir|getcwd|get_current_dir_name)\$" || true)
if [ -n "$cwd" ]; then
  echo "the working directory set or read outside host/ (library, object, call):"
  echo "$cwd"
  echo "Call host/host_files.h (WorkingDirectory, EnterDirectory)."
  exit 1
fi
if [ -n "$bad" ]; then
  echo "raw file calls outside the file-call seam (library, object, call):"
  echo "$bad"
  echo "Call the seam (host/file_calls.h) or a helper built on it (host/host_files.h)."
  exit 1
fi
echo "every file call of the floors goes through host/file_calls.cpp"
