#pragma once
// A second start on a desk in use rings the first launcher's window, which comes to the front.
// The bell is a Unix socket named after the desk directory's device and inode: a socket file in
// the user's runtime directory ($XDG_RUNTIME_DIR), where no other user can make a file, so no
// one else can take the name first; without one, a name in the abstract namespace with the
// user's id in it, which leaves nothing behind but which another user could take first (the
// second start is then refused as before). Neither side trusts another user: the first answers
// only a ring of its own user, and the second believes only an answer of its own user's
// process. The desk lock (host/desk_lock.h) stays what keeps one launcher to a desk.

#include <sys/types.h>

#include <string>

namespace iconbook {

class DeskDoorbell {
 public:
  // Listens on the desk's bell; a bell another launcher listens on is left to it. A socket file
  // of a launcher that is gone (killed) is replaced.
  explicit DeskDoorbell(const std::string& desk_directory);
  ~DeskDoorbell();
  DeskDoorbell(const DeskDoorbell&) = delete;
  DeskDoorbell& operator=(const DeskDoorbell&) = delete;

  // The listening socket, readable when a ring waits; -1 when not listening.
  int descriptor() const { return socket_; }
  // Takes one ring that waits and answers it; true when it was a ring of this user's.
  bool AnswerRing();

 private:
  int socket_ = -1;
  std::string socket_file_;  // the socket file made, removed at the end; "" for none
};

// Rings the bell of the launcher shown on the desk; true when it answered that its window comes
// to the front (within two seconds).
bool RingDesk(const std::string& desk_directory);

// The abstract name of the desk's bell for the user, used when the user has no runtime
// directory; "" when the desk cannot be looked at.
std::string AbstractBellName(const std::string& desk_directory, uid_t user);

}  // namespace iconbook
