#pragma once
// The DOS machine of a start: its numbered channels (machine/channels.h), whose files are
// closed when the start ends.

#include "machine/channel_table.h"

namespace iconbook {

struct Machine {
  ChannelTable channels;
};

}  // namespace iconbook
