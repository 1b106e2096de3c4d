#include "platform/channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <optional>

#include "base/fatal.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "host/write_all.h"
#include "platform/dos_path.h"
#include "platform/field_scan.h"
#include "platform/platform_session.h"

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

Channel& InputChannel(PlatformSession& s, int channel) {
  Channel& c = OpenedChannel(s.channels, channel);
  if (c.mode != ChannelMode::Input)
    Fatal("channel " + std::to_string(channel) + " is open for writing " + Quoted(c.name) +
          ", not for reading");
  return c;
}

// A failure closes the descriptor so that nothing is left half open when the run ends.
void WriteOut(Channel& c, std::string_view bytes) {
  if (WriteAll(c.fd, bytes)) return;
  const int error = errno;
  CloseCall(c.fd);
  c.fd = -1;
  c.pending.clear();
  Fatal("cannot write " + Quoted(c.name) + ": " + std::strerror(error));
}

void Flush(Channel& c) {
  WriteOut(c, c.pending);
  c.pending.clear();
}

Channel& OutputChannel(PlatformSession& s, int channel) {
  Channel& c = OpenedChannel(s.channels, channel);
  if (c.mode == ChannelMode::Input)
    Fatal("channel " + std::to_string(channel) + " is open for reading " + Quoted(c.name) +
          ", not for writing");
  if (c.fd < 0) Fatal("cannot write " + Quoted(c.name) + ": an earlier write failed");
  return c;
}

void Put(PlatformSession& s, int channel, std::string_view text) {
  Channel& c = OutputChannel(s, channel);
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

void Release(ChannelTable& channels, int channel, bool durably) {
  std::unique_ptr<Channel> c = std::move(channels[channel]);
  if (c->mode == ChannelMode::Input || c->fd < 0) return;
  Flush(*c);
  if (durably && FsyncCall(c->fd) != 0) {
    const int error = errno;
    CloseCall(c->fd);
    Fatal("cannot write " + Quoted(c->name) + ": " + std::strerror(error));
  }
  if (CloseCall(c->fd) != 0) Fatal("cannot write " + Quoted(c->name) + ": " + std::strerror(errno));
}

int OpenFile(const std::string& file_name, ChannelMode mode) {
  const std::optional<std::string> host = HostPath(file_name);
  if (!host) Fatal("cannot open " + Quoted(file_name) + ": no such drive");
  // Output makes a file of the launcher's own (scratch files, execute.bat), so a symbolic link
  // in its place is replaced, never written through to a file somewhere else. Append writes
  // to the user's file wherever it lives.
  int flags = O_RDONLY;
  if (mode == ChannelMode::Output) flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW;
  if (mode == ChannelMode::Append) flags = O_WRONLY | O_CREAT | O_APPEND;
  // Non-blocking, so that a pipe in a file's place is refused instead of waiting forever.
  flags |= O_CLOEXEC | O_NONBLOCK;
  int fd = OpenFileCall(host->c_str(), flags, 0666);
  if (fd < 0 && errno == ELOOP && mode == ChannelMode::Output && UnlinkCall(host->c_str()) == 0)
    fd = OpenFileCall(host->c_str(), flags | O_EXCL, 0666);
  if (fd < 0) {
    const int error = errno;
    const bool directory_missing = error == ENOENT && mode != ChannelMode::Input;
    Fatal("cannot open " + Quoted(file_name) + ": " +
          (directory_missing ? std::string("no such directory")
           : error == ENXIO  ? std::string("not a regular file")
                             : Why(error)));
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
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::string ReadWholeFile(const std::string& file_name) {
  std::string data;
  ReadWhole(data, OpenFile(file_name, ChannelMode::Input), file_name);
  return data;
}

FileRead ReadWholeFileAndIdentity(const std::string& file_name) {
  FileRead read;
  const int fd = OpenFile(file_name, ChannelMode::Input);
  struct stat info {};
  if (FstatCall(fd, &info) != 0) {
    const int error = errno;
    CloseCall(fd);
    Fatal("cannot open " + Quoted(file_name) + ": " + Why(error));
  }
  read.identity = IdentityOf(info);
  ReadWhole(read.bytes, fd, file_name);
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

int FreeChannel(PlatformSession& s) {
  for (int n = 1; n <= kLastChannel; ++n)
    if (!s.channels[n]) return n;
  Fatal("all " + std::to_string(kLastChannel) + " channels are open");
}

void OpenChannel(PlatformSession& s, const std::string& file_name, int channel, ChannelMode mode) {
  ChannelTable& channels = s.channels;
  CheckNumber(channel);
  if (channels[channel])
    Fatal("channel " + std::to_string(channel) + " is already open on " +
          Quoted(channels[channel]->name) + ", so it cannot open " + Quoted(file_name));
  auto c = std::make_unique<Channel>();
  c->name = file_name;
  c->mode = mode;
  const int fd = OpenFile(file_name, mode);
  if (mode == ChannelMode::Input)
    ReadWhole(c->data, fd, file_name);
  else
    c->fd = fd;
  channels[channel] = std::move(c);
}

void CloseChannel(PlatformSession& s, int channel) {
  OpenedChannel(s.channels, channel);
  Release(s.channels, channel, false);
}

void CloseChannelDurably(PlatformSession& s, int channel) {
  OpenedChannel(s.channels, channel);
  Release(s.channels, channel, true);
}

void CloseAllChannels(PlatformSession& s) {
  ChannelTable& channels = s.channels;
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

bool AtEnd(PlatformSession& s, int channel) {
  const Channel& c = InputChannel(s, channel);
  return c.pos >= c.data.size();
}

std::string ReadField(PlatformSession& s, int channel) {
  Channel& c = InputChannel(s, channel);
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

std::int16_t ReadInteger(PlatformSession& s, int channel) {
  const int line = ChannelLine(s, channel);
  const std::string field = ReadField(s, channel);
  return ParseInteger(field, s.channels[channel]->name, line);
}

std::string ReadLine(PlatformSession& s, int channel) {
  Channel& c = InputChannel(s, channel);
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

int ChannelLine(PlatformSession& s, int channel) {
  return OpenedChannel(s.channels, channel).line;
}

std::string ChannelFileName(PlatformSession& s, int channel) {
  return OpenedChannel(s.channels, channel).name;
}

void AppendLine(std::string& to, std::string_view text) {
  to.append(text).append("\r\n");
}

void AppendItem(std::string& to, std::string_view text) {
  if (text.find(',') == std::string_view::npos || text.find('"') != std::string_view::npos)
    return AppendLine(to, text);
  to.append("\"").append(text).append("\"\r\n");
}

void AppendInteger(std::string& to, int value) {
  const long long wide = value;
  to.append(wide < 0 ? "-" : " ").append(std::to_string(wide < 0 ? -wide : wide)).append(" \r\n");
}

void WriteLine(PlatformSession& s, int channel, std::string_view text) {
  Channel& c = OutputChannel(s, channel);
  AppendLine(c.pending, text);
  if (c.pending.size() >= kWriteBuffer) Flush(c);
}

void WriteItem(PlatformSession& s, int channel, std::string_view text) {
  Channel& c = OutputChannel(s, channel);
  AppendItem(c.pending, text);
  if (c.pending.size() >= kWriteBuffer) Flush(c);
}

void WriteText(PlatformSession& s, int channel, std::string_view text) {
  Put(s, channel, text);
}

void WriteInteger(PlatformSession& s, int channel, int value) {
  Channel& c = OutputChannel(s, channel);
  AppendInteger(c.pending, value);
  if (c.pending.size() >= kWriteBuffer) Flush(c);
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

void DeleteFile(const std::string& file_name) {
  const std::optional<std::string> host = HostPath(file_name);
  if (!host) return;  // no such drive, so no such file
  if (UnlinkCall(host->c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return;
  Fatal("cannot delete " + Quoted(file_name) + ": " + std::strerror(errno));
}

}  // namespace iconbook
