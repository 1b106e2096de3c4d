/*
 * Gives events_ the wake pipe's descriptor and a callback that drains it.
 */
#include "platform/sdl/wake_events.h"

#include "host/stop_signals.h"

namespace iconbook {

WakeEvents::WakeEvents()
    : events_(WakeDescriptor(), [] {
        DrainWakeDescriptor();
        return true;
      }) {}

}  // namespace iconbook
