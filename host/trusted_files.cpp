/*
 * Judges by mode and owner whether someone besides this user or root could have written a file,
 * and words the refusal. A reason travels as plain text from WhyOthersCouldHaveWritten to
 * OpenToOthersReport, and an empty one means no objection at each step.
 */
#include "host/trusted_files.h"

#include <unistd.h>

#include "host/file_calls.h"
#include "host/host_files.h"

namespace iconbook {

std::string WhyOthersCouldHaveWritten(const struct stat& info) {
  // Group write counts whoever is in the group: 0664 is reported, 0644 is not. With both faults
  // the mode's reason is the one given.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "other users can write it";
  if (info.st_uid != ::geteuid() && info.st_uid != 0) return "it belongs to another user";
  return "";
}

std::string FinalFileOf(const std::string& host_path) {
  std::string real = host_path;
  // As many links as the kernel follows itself; a loop then just stays a link.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (LstatCall(real.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return real;
    char target[4096];
    const ssize_t n = ReadLinkCall(real.c_str(), target, sizeof target);
    // A result that fills the buffer may be cut short, so the link itself is returned instead of a
    // wrong target.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) return real;
    const std::string next(target, static_cast<std::size_t>(n));
    // A relative target counts from the link's own directory, not from the working directory.
    real = next[0] == '/' ? next : DirectoryOf(real) + "/" + next;
  }
  return real;
}

std::string OpenToOthersReport(const std::string& what, const std::string& host_path,
                               const std::string& why) {
  if (why.empty()) return "";
  const std::string named = AbsolutePath(host_path);
  const std::string real = FinalFileOf(named);
  const std::string shown = what + " " + named + (real != named ? " (a link to " + real + ")" : "");
  // Must match WhyOthersCouldHaveWritten's text exactly; any other reason gets the ownership
  // advice.
  if (why == "other users can write it")
    return shown +
           " can be written by other users, who could then run programs as you: chmod go-w " + real;
  return shown +
         " belongs to another user, who could then run programs as you: put a copy of your own "
         "in its place";
}

std::string WhyFileIsOpenToOthers(const std::string& what, const std::string& host_path) {
  struct stat info {};
  if (StatCall(host_path.c_str(), &info) != 0) return "";
  return OpenToOthersReport(what, host_path, WhyOthersCouldHaveWritten(info));
}

}  // namespace iconbook
