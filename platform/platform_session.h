#pragma once
// A start of the launcher as the machine below the desk sees it: the shared state, and the
// screen, the channels and the backend that start uses. The desk adds its own part to it
// (desk/desk_session.h) and the launcher's top its own (app/session.h); a start constructs the
// whole Session, and the floors below take it as their part.

#include <memory>
#include <optional>
#include <string>

#include "base/shared_state.h"
#include "host/file_identity.h"
#include "platform/backend.h"
#include "platform/channel_table.h"
#include "platform/screen.h"
#include "platform/timing.h"

namespace iconbook {

struct PlatformSession : SharedState {
  // The screen starts black, with the palette unset, and is the backend's to present until the
  // session ends.
  explicit PlatformSession(Backend& its_backend);
  ~PlatformSession();
  PlatformSession(const PlatformSession&) = delete;
  PlatformSession& operator=(const PlatformSession&) = delete;

  Backend& backend;
  Framebuffer screen;
  ChannelTable channels;
  // How long the buttons may stay up between the two presses of a double click.
  float double_click_seconds = kDefaultDoubleClickSeconds;
};

}  // namespace iconbook
