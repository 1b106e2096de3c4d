/*
 * Both sides build the same abstract address from the desk directory, which is how a second start
 * finds the first. The constructor binds and listens, AnswerRing takes one waiting caller, reads
 * its ring and sends the answer, and RingDesk connects, rings and waits for that answer. A bell
 * that cannot be set up leaves socket_ at -1, on which AnswerRing returns false.
 */
#include "host/desk_doorbell.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "host/file_calls.h"

namespace iconbook {

namespace {

constexpr char kRing[] = "raise\n";
constexpr char kAnswer[] = "raised\n";
constexpr int kAnswerWaitMs = 2000;

// The bell's address: the abstract name "iconbook-desk UID DEVICE:INODE".
bool BellAddress(const std::string& desk_directory, sockaddr_un& address, socklen_t& length) {
  struct stat desk {};
  if (StatCall(desk_directory.c_str(), &desk) != 0) return false;
  const std::string name = "iconbook-desk " + std::to_string(::getuid()) + " " +
                           std::to_string(desk.st_dev) + ":" + std::to_string(desk.st_ino);
  address = {};
  address.sun_family = AF_UNIX;
  // The leading NUL puts the name in the abstract namespace.
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  // The length covers the leading NUL and the name and nothing more: in the abstract namespace
  // each byte within the length is part of the name, so zero padding would make a different
  // address.
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return true;
}

// Whether the process at the other end of the socket is this user's.
bool PeerIsThisUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Reads what the other end sends, up to `size` bytes, waiting at most `wait_ms`.
std::string Receive(int socket, std::size_t size, int wait_ms) {
  std::string text;
  pollfd ready{socket, POLLIN, 0};
  while (text.size() < size && ::poll(&ready, 1, wait_ms) > 0) {
    char buffer[16];
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    // Closed or failed: what has come so far is returned, and a caller comparing it with the whole
    // message finds no match.
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace

DeskDoorbell::DeskDoorbell(const std::string& desk_directory) {
  sockaddr_un address{};
  socklen_t length = 0;
  if (!BellAddress(desk_directory, address, length)) return;
  // Non-blocking, so that AnswerRing returns at once when no caller waits.
  socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ < 0) return;
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
      ::listen(socket_, 4) != 0) {
    CloseCall(socket_);
    socket_ = -1;
  }
}

DeskDoorbell::~DeskDoorbell() {
  if (socket_ >= 0) CloseCall(socket_);
}

bool DeskDoorbell::AnswerRing() {
  if (socket_ < 0) return false;
  const int caller = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
  if (caller < 0) return false;
  bool rung = false;
  // The peer is checked before a byte is read; sizeof less 1 leaves out the literal's NUL, so 6
  // bytes are awaited.
  if (PeerIsThisUser(caller) && Receive(caller, sizeof kRing - 1, 500) == kRing) {
    ::send(caller, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
    rung = true;
  }
  CloseCall(caller);
  return rung;
}

bool RingDesk(const std::string& desk_directory) {
  sockaddr_un address{};
  socklen_t length = 0;
  if (!BellAddress(desk_directory, address, length)) return false;
  const int bell = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (bell < 0) return false;
  // && stops at the first step that fails, so nothing is sent to a peer of another user, and the
  // socket is closed below either way.
  const bool answered = ::connect(bell, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                        PeerIsThisUser(bell) &&
                        ::send(bell, kRing, sizeof kRing - 1, MSG_NOSIGNAL) > 0 &&
                        Receive(bell, sizeof kAnswer - 1, kAnswerWaitMs) == kAnswer;
  CloseCall(bell);
  return answered;
}

}  // namespace iconbook
