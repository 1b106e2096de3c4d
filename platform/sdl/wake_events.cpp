/*
 * Gives the event thread the wake descriptor and a callback that drains it, returning true.
 */
#include "platform/sdl/wake_events.h"

#include "host/stop_signals.h"

namespace iconbook {

WakeEvents::WakeEvents(int bell)
    : events_(
          WakeDescriptor(),
          [] {
            DrainWakeDescriptor();
            return true;
          },
          bell) {}

}  // namespace iconbook
