#pragma once
// One run of the launcher, from start-up through the main loop to shutdown, in the current
// directory, on the session a start has constructed for it (app/session.h).

namespace iconbook {

struct Session;

void RunLauncher(Session& s);

}  // namespace iconbook
