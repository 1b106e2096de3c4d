#pragma once
// A second start on a desk in use rings the first launcher's window, which comes to the front.
// The bell is a Unix socket in the abstract namespace, named after the user and the desk
// directory's device and inode, so that it leaves nothing in the desk to go stale. Neither side
// trusts another user: the first answers only a ring of its own user, and the second believes
// only an answer of its own user's process; another user's socket of that name can at most
// leave the ring unanswered, and the second start then refuses as before. The desk lock
// (host/desk_lock.h) stays what keeps one launcher to a desk.

#include <string>

namespace iconbook {

class DeskDoorbell {
 public:
  // Listens on the desk's bell; a bell whose name is taken does not listen.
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
};

// Rings the bell of the launcher shown on the desk; true when it answered that its window comes
// to the front (within two seconds).
bool RingDesk(const std::string& desk_directory);

}  // namespace iconbook
