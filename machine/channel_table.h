#pragma once
// The numbered channels a start of the launcher has open (platform/channels.h holds their
// operations). The table belongs to the start: when it goes, at the end or on the way out of a
// failed start, whatever a channel still holds is written and every file is closed.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace iconbook {

enum class ChannelMode { Input, Output, Append };

// BASIC allowed file numbers up to 255.
inline constexpr int kLastChannel = 255;

struct Channel {
  std::string name;
  ChannelMode mode = ChannelMode::Input;
  // Input: the whole file, the next byte to read and its line.
  std::string data;
  std::size_t pos = 0;
  int line = 1;
  // Output and Append.
  int fd = -1;
  std::string pending;
  // A scratch file of the launcher's own (junk): when the disk refuses it (full, read-only) the
  // file lives on in memory instead, in `kept`, the bytes the disk took read back first;
  // `disk_failure` then says why, for anyone who needs it on the disk. `on_disk` counts the
  // bytes the disk took.
  bool scratch = false;
  std::string kept;
  std::size_t on_disk = 0;
  std::string disk_failure;
  int disk_error = 0;
};

class ChannelTable {
 public:
  ChannelTable() = default;
  ChannelTable(const ChannelTable&) = delete;
  ChannelTable& operator=(const ChannelTable&) = delete;
  // Closes every channel, writing what each still holds where that can be done; reports
  // nothing: the start it belonged to has ended, and its report, if any, is made.
  ~ChannelTable();

  std::unique_ptr<Channel>& operator[](int n) { return channels_[static_cast<std::size_t>(n)]; }

  // Scratch files the disk refused, by name, as written: read back from here until the name
  // is written to the disk again or deleted.
  std::map<std::string, std::string> in_memory;

 private:
  std::array<std::unique_ptr<Channel>, kLastChannel + 1> channels_;
};

}  // namespace iconbook
