#include "machine/channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <optional>

#include "base/desk_files.h"
#include "base/fatal.h"
#include "base/text.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "host/trusted_files.h"
#include "host/write_all.h"
#include "machine/dos_path.h"
#include "machine/field_scan.h"
#include "machine/machine.h"

namespace iconbook {

namespace {

// Output is handed to the system in pieces of about this size.
constexpr std::size_t kWriteBuffer = 64 * 1024;

std::string Quoted(const std::string& name) {
  return "'" + name + "'";
}

std::string Why(int error) {
  return error == ENOENT ? "no such file" : std::strerror(error);
}

// The launcher's own scratch files: what they hold is never the user's, so they need not reach
// the disk (channel_table.h).
bool IsScratchName(const std::string& name) {
  const std::string lower = ToLower(name);
  return lower == kScratchFile || lower == kDirectoryListFile;
}

std::string MemoryKey(const std::string& name) {
  return ToLower(name);
}

void CheckNumber(int channel) {
  if (channel < 1 || channel > kLastChannel)
    Fatal("channel " + std::to_string(channel) + " is not a channel number (1 to " +
          std::to_string(kLastChannel) + ")");
}

Channel& OpenedChannel(ChannelTable& channels, int channel) {
  CheckNumber(channel);
  if (!channels[channel]) Fatal("channel " + std::to_string(channel) + " is not open");
  return *channels[channel];
}

Channel& InputChannel(Machine& machine, int channel) {
  Channel& c = OpenedChannel(machine.channels, channel);
  if (c.mode != ChannelMode::Input)
    Fatal("channel " + std::to_string(channel) + " is open for writing " + Quoted(c.name) +
          ", not for reading");
  return c;
}

// The bytes a scratch file holds on the disk so far, read back when the disk refuses the rest:
// only then is a scratch file copied into memory, so a large one (the book's) costs no copy
// while the disk takes it. What cannot be read back is lost with the disk: the failure stands.
std::string ReadBackScratch(Channel& c, const std::string& why, int error) {
  if (c.on_disk == 0) return {};
  const std::optional<std::string> host = HostPath(c.name);
  std::optional<std::string> bytes = host ? ReadHostFile(*host) : std::nullopt;
  if (!bytes || bytes->size() < c.on_disk) {
    if (c.fd >= 0) CloseCall(c.fd);
    c.fd = -1;
    Fatal(why, error);
  }
  bytes->resize(c.on_disk);
  return std::move(*bytes);
}

// The disk refused a scratch file: it goes on in memory, its partial copy on the disk gone.
// `unwritten` is what the disk did not take, after what it did.
void KeepInMemory(Channel& c, const std::string& why, int error, std::string_view unwritten = {}) {
  std::string kept = ReadBackScratch(c, why, error);
  kept.append(unwritten);
  if (c.fd >= 0) {
    CloseCall(c.fd);
    if (const std::optional<std::string> host = HostPath(c.name)) UnlinkCall(host->c_str());
  }
  c.fd = -1;
  c.pending.clear();
  c.kept = std::move(kept);
  c.disk_failure = why;
  c.disk_error = error;
}

bool InMemory(const Channel& c) {
  return c.scratch && !c.disk_failure.empty();
}

// A failure closes the descriptor so that nothing is left half open when the run ends.
void WriteOut(Channel& c, std::string_view bytes) {
  if (InMemory(c)) {
    c.kept.append(bytes);
    return;
  }
  if (WriteAll(c.fd, bytes)) {
    c.on_disk += bytes.size();
    return;
  }
  const int error = errno;
  const std::string why = "cannot write " + Quoted(c.name) + ": " + std::strerror(error);
  if (c.scratch) return KeepInMemory(c, why, error, bytes);
  CloseCall(c.fd);
  c.fd = -1;
  c.pending.clear();
  Fatal(why, error);
}

void Flush(Channel& c) {
  WriteOut(c, c.pending);
  c.pending.clear();
}

Channel& OutputChannel(Machine& machine, int channel) {
  Channel& c = OpenedChannel(machine.channels, channel);
  if (c.mode == ChannelMode::Input)
    Fatal("channel " + std::to_string(channel) + " is open for reading " + Quoted(c.name) +
          ", not for writing");
  if (c.fd < 0 && !InMemory(c))
    Fatal("cannot write " + Quoted(c.name) + ": an earlier write failed");
  return c;
}

void Put(Machine& machine, int channel, std::string_view text) {
  Channel& c = OutputChannel(machine, channel);
  // A piece as big as the buffer (a run of a book's lines) goes out as it stands, uncopied.
  if (text.size() >= kWriteBuffer) {
    Flush(c);
    WriteOut(c, text);
    return;
  }
  c.pending += text;
  if (c.pending.size() >= kWriteBuffer) Flush(c);
}

// Reads all of fd into data and closes it; a failure to read is reported under the name.
void ReadWhole(std::string& data, int fd, const std::string& name) {
  // Straight into place at the size the file has, with room to spare should it grow meanwhile.
  struct stat info;
  const bool sized = FstatCall(fd, &info) == 0 && info.st_size > 0;
  data.resize(sized ? static_cast<std::size_t>(info.st_size) + 1 : 64 * 1024);
  std::size_t got = 0;
  for (;;) {
    if (got == data.size()) data.resize(data.size() * 2);
    const ssize_t n = ReadCall(fd, data.data() + got, data.size() - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      CloseCall(fd);
      Fatal("cannot read " + Quoted(name) + ": " + std::strerror(error));
    }
    got += static_cast<std::size_t>(n);
  }
  data.resize(got);
  // Everything is read, so a failing close of a file only read loses nothing.
  CloseCall(fd);
}

void CheckNotAtEnd(const Channel& c) {
  if (c.pos >= c.data.size()) Fatal("read past the end of " + Quoted(c.name));
}

// A scratch file kept in memory is read back from there; one that reached the disk is read from
// the disk again. A durable close needs the disk: a scratch file the disk refused fails it.
void Release(ChannelTable& channels, int channel, bool durably) {
  std::unique_ptr<Channel> c = std::move(channels[channel]);
  if (c->mode == ChannelMode::Input) return;
  const auto remember = [&channels, &c] {
    if (!c->scratch) return;
    if (InMemory(*c))
      channels.in_memory[MemoryKey(c->name)] = std::move(c->kept);
    else
      channels.in_memory.erase(MemoryKey(c->name));
  };
  if (c->fd < 0 && !InMemory(*c)) return;
  Flush(*c);
  if (InMemory(*c)) {
    const std::string why = c->disk_failure;
    const int error = c->disk_error;
    remember();
    if (durably) Fatal(why, error);
    return;
  }
  // A file that had to reach the disk and did not is a failure, a scratch file's too.
  if (durably && FsyncCall(c->fd) != 0) {
    const int error = errno;
    CloseCall(c->fd);
    Fatal("cannot write " + Quoted(c->name) + ": " + std::strerror(error), error);
  }
  const int fd = c->fd;
  c->fd = -1;
  if (CloseCall(fd) != 0) {
    const int error = errno;
    const std::string why = "cannot write " + Quoted(c->name) + ": " + std::strerror(error);
    if (!c->scratch || durably) Fatal(why, error);
    c->kept = ReadBackScratch(*c, why, error);
    if (const std::optional<std::string> host = HostPath(c->name)) UnlinkCall(host->c_str());
    c->disk_failure = why;
    c->disk_error = error;
  }
  remember();
}

// Whether a file failed to open for writing because it is missing and its directory takes no
// new files: "permission denied" alone would not say which to change.
bool CannotCreateIn(const std::string& host_path, int error) {
  if (error != EACCES && error != EROFS && error != EPERM) return false;
  struct stat info;
  return LstatCall(host_path.c_str(), &info) != 0 && errno == ENOENT;
}

int OpenFile(const std::string& file_name, ChannelMode mode) {
  const std::optional<std::string> host = HostPath(file_name);
  if (!host) Fatal("cannot open " + Quoted(file_name) + ": no such drive");
  // Output makes a file of the launcher's own (scratch files, execute.bat) anew: whatever had
  // the name (a link, a file someone else put there) is removed and the file created
  // exclusively, so nothing is ever written through a link or into another's file. Append
  // writes to a file of this user's only, never through a link.
  int flags = O_RDONLY;
  if (mode == ChannelMode::Output) flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
  if (mode == ChannelMode::Append) flags = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW;
  // Non-blocking, so that a pipe in a file's place is refused instead of waiting forever.
  flags |= O_CLOEXEC | O_NONBLOCK;
  int fd = -1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Only a file or a link is replaced; a device (/dev/null) is written as it is.
    struct stat there {};
    const bool found = mode == ChannelMode::Output && LstatCall(host->c_str(), &there) == 0;
    const bool replaced = found && (S_ISREG(there.st_mode) || S_ISLNK(there.st_mode));
    if (replaced && UnlinkCall(host->c_str()) != 0 && errno != ENOENT) break;
    const bool device = found && !replaced;
    // Writable by this user alone whatever the umask: the book and execute.bat are read back
    // as instructions only then.
    fd = OpenFileCall(host->c_str(), device ? flags & ~O_EXCL : flags, 0644);
    if (fd >= 0 || errno != EEXIST || mode != ChannelMode::Output) break;
  }
  if (fd < 0) {
    const int error = errno;
    const bool directory_missing = error == ENOENT && mode != ChannelMode::Input;
    if (mode != ChannelMode::Input && CannotCreateIn(*host, error))
      Fatal("cannot create " + Quoted(file_name) + ": the directory " +
            AbsolutePath(DirectoryOf(*host)) + " is not writable");
    Fatal("cannot open " + Quoted(file_name) + ": " +
              (directory_missing ? std::string("no such directory")
               : error == ENXIO  ? std::string("not a regular file")
                                 : Why(error)),
          error);
  }
  // A pipe or a socket would wait for a writer or a reader forever, and a device read to its
  // end may never end; a directory is reported by the read.
  struct stat info {};
  if (FstatCall(fd, &info) != 0) {
    const int error = errno;
    CloseCall(fd);
    Fatal("cannot open " + Quoted(file_name) + ": " + Why(error));
  }
  const bool device = S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || (device && mode == ChannelMode::Input)) {
    CloseCall(fd);
    Fatal("cannot open " + Quoted(file_name) + ": not a regular file");
  }
  if (mode == ChannelMode::Append && (info.st_uid != ::geteuid() || info.st_nlink > 1)) {
    CloseCall(fd);
    Fatal("cannot open " + Quoted(file_name) + ": the file is not this user's own");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

namespace {

// A file larger than the limit is refused before it is read, naming it and the limit.
[[noreturn]] void TooLarge(const std::string& file_name, std::uint64_t size, std::size_t limit) {
  Fatal(file_name + " is " + std::to_string(size) + " bytes; at most " + std::to_string(limit) +
        " are read");
}

}  // namespace

std::string ReadWholeFile(const std::string& file_name, std::size_t limit) {
  return ReadWholeFileAndIdentity(file_name, limit).bytes;
}

std::string ReadWholeFile(const std::string& file_name) {
  std::string data;
  ReadWhole(data, OpenFile(file_name, ChannelMode::Input), file_name);
  return data;
}

FileRead ReadWholeFileAndIdentity(const std::string& file_name, std::size_t limit) {
  FileRead read;
  const int fd = OpenFile(file_name, ChannelMode::Input);
  struct stat info {};
  if (FstatCall(fd, &info) != 0) {
    const int error = errno;
    CloseCall(fd);
    Fatal("cannot open " + Quoted(file_name) + ": " + Why(error));
  }
  if (static_cast<std::uint64_t>(info.st_size) > limit) {
    CloseCall(fd);
    TooLarge(file_name, static_cast<std::uint64_t>(info.st_size), limit);
  }
  read.identity = IdentityOf(info);
  read.open_to_others = WhyOthersCouldHaveWritten(info);
  ReadWhole(read.bytes, fd, file_name);
  // Grown while it was read.
  if (read.bytes.size() > limit)
    Fatal(file_name + " is larger than " + std::to_string(limit) + " bytes, the most read");
  return read;
}

std::optional<FileIdentity> IdentityOfFile(const std::string& file_name) {
  const std::optional<std::string> host = HostPath(file_name);
  return host ? IdentityOfHostFile(*host) : std::nullopt;
}

ChannelTable::~ChannelTable() {
  for (int n = 1; n <= kLastChannel; ++n) {
    if (!channels_[static_cast<std::size_t>(n)]) continue;
    try {
      Release(*this, n, false);
    } catch (const FatalError&) {
      // The start this channel belonged to has ended; its report, if any, is already made.
    }
  }
}

int FreeChannel(Machine& machine) {
  for (int n = 1; n <= kLastChannel; ++n)
    if (!machine.channels[n]) return n;
  Fatal("all " + std::to_string(kLastChannel) + " channels are open");
}

void OpenChannel(Machine& machine, const std::string& file_name, int channel, ChannelMode mode) {
  ChannelTable& channels = machine.channels;
  CheckNumber(channel);
  if (channels[channel])
    Fatal("channel " + std::to_string(channel) + " is already open on " +
          Quoted(channels[channel]->name) + ", so it cannot open " + Quoted(file_name));
  auto c = std::make_unique<Channel>();
  c->name = file_name;
  c->mode = mode;
  c->scratch = IsScratchName(file_name);
  const auto memory = channels.in_memory.find(MemoryKey(file_name));
  const bool kept = c->scratch && memory != channels.in_memory.end();
  if (mode == ChannelMode::Input && kept) {
    c->data = memory->second;
  } else if (mode == ChannelMode::Append && kept) {
    // Added to where the file lives now: in memory.
    c->kept = memory->second;
    c->disk_failure = "cannot write " + Quoted(file_name) + ": the disk refused it before";
  } else if (mode != ChannelMode::Input && c->scratch) {
    try {
      c->fd = OpenFile(file_name, mode);
      struct stat info {};
      if (mode == ChannelMode::Append && FstatCall(c->fd, &info) == 0)
        c->on_disk = static_cast<std::size_t>(info.st_size);
    } catch (const FatalError& error) {
      KeepInMemory(*c, error.what(), error.system_error());
    }
  } else {
    const int fd = OpenFile(file_name, mode);
    if (mode == ChannelMode::Input)
      ReadWhole(c->data, fd, file_name);
    else
      c->fd = fd;
  }
  channels[channel] = std::move(c);
}

void CloseChannel(Machine& machine, int channel) {
  OpenedChannel(machine.channels, channel);
  Release(machine.channels, channel, false);
}

void CloseChannelDurably(Machine& machine, int channel) {
  OpenedChannel(machine.channels, channel);
  Release(machine.channels, channel, true);
}

void CloseAllChannels(Machine& machine) {
  ChannelTable& channels = machine.channels;
  // Every channel is closed even when one fails; the first failure is reported afterwards,
  // unless an error is already on its way, which must not be replaced or doubled.
  std::optional<FatalError> first;
  for (int n = 1; n <= kLastChannel; ++n) {
    if (!channels[n]) continue;
    try {
      Release(channels, n, false);
    } catch (const FatalError& error) {
      if (!first) first = error;
    }
  }
  const bool unwinding = std::uncaught_exceptions() > 0 || std::current_exception() != nullptr;
  if (first && !unwinding) throw *first;
}

void SkipByteOrderMark(Machine& machine, int channel) {
  Channel& c = InputChannel(machine, channel);
  if (c.pos == 0 && c.data.starts_with("\xEF\xBB\xBF")) c.pos = 3;
}

bool AtEnd(Machine& machine, int channel) {
  const Channel& c = InputChannel(machine, channel);
  return c.pos >= c.data.size();
}

std::string ReadField(Machine& machine, int channel) {
  Channel& c = InputChannel(machine, channel);
  CheckNotAtEnd(c);
  return std::string(ScanField(c.data, c.pos, c.line).text);
}

std::int16_t ParseInteger(std::string_view field, const std::string& file_name, int line) {
  const auto report = [&](const std::string& what) {
    Fatal(file_name + " line " + std::to_string(line) + ": " + what + ", found " +
          Quoted(std::string(field)));
  };
  constexpr long kHighest = std::numeric_limits<std::int16_t>::max();
  constexpr long kLowest = std::numeric_limits<std::int16_t>::min();
  std::size_t i = 0;
  const bool negative = !field.empty() && field[0] == '-';
  if (!field.empty() && (field[0] == '-' || field[0] == '+')) ++i;
  if (i == field.size()) report("expected a number");
  long value = 0;
  for (; i < field.size(); ++i) {
    const char ch = field[i];
    if (ch < '0' || ch > '9') report("expected a number");
    // Capped so that a long run of digits cannot overflow; anything past the cap is too big.
    if (value <= -kLowest) value = value * 10 + (ch - '0');
  }
  if (negative) value = -value;
  if (value < kLowest || value > kHighest)
    report("expected a number from " + std::to_string(kLowest) + " to " + std::to_string(kHighest));
  return static_cast<std::int16_t>(value);
}

std::int16_t ReadInteger(Machine& machine, int channel) {
  const int line = ChannelLine(machine, channel);
  const std::string field = ReadField(machine, channel);
  return ParseInteger(field, machine.channels[channel]->name, line);
}

std::string ReadLine(Machine& machine, int channel) {
  Channel& c = InputChannel(machine, channel);
  CheckNotAtEnd(c);
  const std::size_t newline = c.data.find('\n', c.pos);
  std::string line;
  if (newline == std::string::npos) {
    line.assign(c.data, c.pos, std::string::npos);
    c.pos = c.data.size();
  } else {
    std::size_t end = newline;
    if (end > c.pos && c.data[end - 1] == '\r') --end;
    line.assign(c.data, c.pos, end - c.pos);
    c.pos = newline + 1;
    ++c.line;
  }
  return line;
}

int ChannelLine(Machine& machine, int channel) {
  return OpenedChannel(machine.channels, channel).line;
}

std::string ChannelFileName(Machine& machine, int channel) {
  return OpenedChannel(machine.channels, channel).name;
}

void AppendLine(std::string& to, std::string_view text) {
  to.append(text).append("\r\n");
}

void AppendItem(std::string& to, std::string_view text) {
  // Blanks at either end are dropped by the reader unless the item is quoted.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const bool edged = !text.empty() && (blank(text.front()) || blank(text.back()));
  const bool comma = text.find(',') != std::string_view::npos;
  if ((!comma && !edged) || text.find('"') != std::string_view::npos) return AppendLine(to, text);
  to.append("\"").append(text).append("\"\r\n");
}

void AppendInteger(std::string& to, int value) {
  const long long wide = value;
  to.append(wide < 0 ? "-" : " ").append(std::to_string(wide < 0 ? -wide : wide)).append(" \r\n");
}

namespace {

// Formats straight into the channel's buffer; a scratch file keeps its copy in memory too.
template <typename Append>
void PutFormed(Machine& machine, int channel, const Append& append) {
  Channel& c = OutputChannel(machine, channel);
  const std::size_t from = c.pending.size();
  append(c.pending);
  if (InMemory(c)) {
    c.kept.append(c.pending, from, std::string::npos);
    c.pending.clear();
    return;
  }
  if (c.pending.size() >= kWriteBuffer) Flush(c);
}

}  // namespace

void WriteLine(Machine& machine, int channel, std::string_view text) {
  PutFormed(machine, channel, [text](std::string& to) { AppendLine(to, text); });
}

void WriteItem(Machine& machine, int channel, std::string_view text) {
  PutFormed(machine, channel, [text](std::string& to) { AppendItem(to, text); });
}

void WriteText(Machine& machine, int channel, std::string_view text) {
  Put(machine, channel, text);
}

void WriteInteger(Machine& machine, int channel, int value) {
  PutFormed(machine, channel, [value](std::string& to) { AppendInteger(to, value); });
}

bool IsReadable(const std::string& file_name) {
  const std::optional<std::string> host = HostPath(file_name);
  return host && AccessCall(host->c_str(), R_OK) == 0;
}

bool RenameIfAbsent(const std::string& from, const std::string& to) {
  const std::string what = "cannot rename " + Quoted(from) + " to " + Quoted(to) + ": ";
  const std::optional<std::string> host_from = HostPath(from);
  const std::optional<std::string> host_to = HostPath(to);
  if (!host_from || !host_to) Fatal(what + "no such drive");
  if (RenameNoReplaceCall(host_from->c_str(), host_to->c_str()) != 0) {
    if (errno == EEXIST) return false;
    Fatal(what + Why(errno));
  }
  // The new name reaches the disk too, so that a power loss does not take it back.
  SyncDirectory(DirectoryOf(*host_to));
  return true;
}

std::string ReadScratchFile(Machine& machine, const std::string& file_name) {
  const auto memory = machine.channels.in_memory.find(MemoryKey(file_name));
  return memory != machine.channels.in_memory.end() ? memory->second : ReadWholeFile(file_name);
}

void ForgetScratchFile(Machine& machine, const std::string& file_name) {
  machine.channels.in_memory.erase(MemoryKey(file_name));
}

void DeleteFile(Machine& machine, const std::string& file_name) {
  ForgetScratchFile(machine, file_name);
  DeleteFile(file_name);
}

void DeleteFile(const std::string& file_name) {
  const std::optional<std::string> host = HostPath(file_name);
  if (!host) return;  // no such drive, so no such file
  if (UnlinkCall(host->c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return;
  Fatal("cannot delete " + Quoted(file_name) + ": " + std::strerror(errno));
}

}  // namespace iconbook
