#pragma once
// Sequential text files on numbered channels, the start's own (platform/channel_table.h).
// Lines are written with CR LF; reading accepts CR LF and a bare LF, and a last line without a
// line end. A file that cannot be opened, written or read, a read past the end and a field that
// is not a number end the run with a report naming the file and the line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/file_identity.h"
#include "machine/channel_table.h"

namespace iconbook {

struct Machine;

// The whole of a file's bytes, read at once; failures are reported as OpenChannel's.
std::string ReadWholeFile(const std::string& file_name);
// As ReadWholeFile, but a file larger than `limit` bytes ends the run with a report naming it
// and the limit, before it is read.
std::string ReadWholeFile(const std::string& file_name, std::size_t limit);

// A scratch file's bytes, from memory when the disk refused it.
std::string ReadScratchFile(Machine& machine, const std::string& file_name);
// Drops the copy in memory of a scratch file the disk refused.
void ForgetScratchFile(Machine& machine, const std::string& file_name);
// ReadWholeFile, with the identity of the file the bytes were read from, taken from the open
// file before its read: a change made while it was read shows as a change afterwards.
struct FileRead {
  std::string bytes;
  FileIdentity identity;
  // Why another user could have written the bytes (host/trusted_files.h), "" when none could.
  std::string open_to_others;
};
FileRead ReadWholeFileAndIdentity(const std::string& file_name, std::size_t limit);
// The identity of the file with the DOS name; none when it cannot be looked at.
std::optional<FileIdentity> IdentityOfFile(const std::string& file_name);

// The lowest channel number (from 1) that is not open.
int FreeChannel(Machine& machine);
// Output creates the file anew (whatever had the name, a symbolic link or a file of someone
// else's, is replaced, never written through); Append creates it when missing and writes after
// its end, only to a file of this user's own and never through a link. A pipe or a socket, and
// a device to read, is refused at once. The scratch files junk and !@#$%^& are kept in memory
// when the disk refuses them (full, read-only): a dialog's list never needs the disk.
void OpenChannel(Machine& machine, const std::string& file_name, int channel, ChannelMode mode);
// Buffered output is written (a failure to write is reported) and the channel is free.
void CloseChannel(Machine& machine, int channel);
void CloseAllChannels(Machine& machine);
// Like CloseChannel, but the data is also forced to the disk first, for files about to be
// renamed over another; a scratch file the disk refused fails here with the disk's reason.
void CloseChannelDurably(Machine& machine, int channel);

// At the start of an input channel: moves past a UTF-8 byte-order mark, which some editors put
// at the start of a text file.
void SkipByteOrderMark(Machine& machine, int channel);
// True when nothing is left to read.
bool AtEnd(Machine& machine, int channel);
// One field: leading blanks skipped; a field starting with a double quote runs to the next
// double quote; any other runs to the next comma or the line end, trailing blanks dropped.
std::string ReadField(Machine& machine, int channel);
// A numeric field, delimited as for ReadField, as a 16-bit signed integer.
std::int16_t ReadInteger(Machine& machine, int channel);
// The whole line without its line end.
std::string ReadLine(Machine& machine, int channel);
// The line number (from 1) of the next character to be read, for reports.
int ChannelLine(Machine& machine, int channel);
// The file name the channel was opened with, for reports.
std::string ChannelFileName(Machine& machine, int channel);

// A numeric field's value as ReadInteger takes it; anything else ends the run with a report
// naming the file and the line.
std::int16_t ParseInteger(std::string_view field, const std::string& file_name, int line);

void WriteLine(Machine& machine, int channel, std::string_view text);
// An item of a file read by fields, as one line: quoted when it holds a comma or begins or ends
// with a blank, so that it is read back whole. (An item holding a double quote and either
// cannot be written so; the reader never gives one.)
void WriteItem(Machine& machine, int channel, std::string_view text);
void WriteText(Machine& machine, int channel, std::string_view text);
// A blank ("-" when negative), the digits, a blank, CR LF: 100 gives " 100 ".
void WriteInteger(Machine& machine, int channel, int value);
// The bytes WriteLine, WriteItem and WriteInteger write, appended to a text in memory.
void AppendLine(std::string& to, std::string_view text);
void AppendItem(std::string& to, std::string_view text);
void AppendInteger(std::string& to, int value);

// Whether this user may read the file (false too when it does not exist).
bool IsReadable(const std::string& file_name);

// `from` takes the name `to` in one step unless something already has that name; false then,
// with both left as they were. The directory is synced after the rename.
bool RenameIfAbsent(const std::string& from, const std::string& to);

// The file is gone afterwards; a file that was not there is not an error.
void DeleteFile(const std::string& file_name);
// As DeleteFile, the session's copy in memory of a scratch file too.
void DeleteFile(Machine& machine, const std::string& file_name);

}  // namespace iconbook
