#include "host/desk_doorbell.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "host/file_calls.h"

namespace iconbook {

namespace {

constexpr char kRing[] = "raise\n";
constexpr char kAnswer[] = "raised\n";
constexpr int kAnswerWaitMs = 2000;

struct BellAddress {
  sockaddr_un address{};
  socklen_t length = 0;
  std::string file;  // the socket file, "" for an abstract name
};

std::optional<BellAddress> AddressOf(const std::string& name, bool abstract) {
  BellAddress bell;
  // With a leading NUL the name is in the abstract namespace.
  const std::size_t start = abstract ? 1 : 0;
  if (start + name.size() + 1 > sizeof bell.address.sun_path) return std::nullopt;
  bell.address.sun_family = AF_UNIX;
  std::memcpy(bell.address.sun_path + start, name.data(), name.size());
  bell.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + name.size() +
                                       (abstract ? 0 : 1));
  if (!abstract) bell.file = name;
  return bell;
}

// The user's runtime directory, when it is one that no other user can write or enter: the
// user's own directory of mode 0700 (as the session manager makes it); "" when there is none.
std::string RuntimeDirectory() {
  const char* value = std::getenv("XDG_RUNTIME_DIR");
  if (value == nullptr || value[0] != '/') return "";
  struct stat info {};
  if (LstatCall(value, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 077) != 0)
    return "";
  return value;
}

std::optional<std::string> DeskKey(const std::string& desk_directory) {
  struct stat desk {};
  if (StatCall(desk_directory.c_str(), &desk) != 0) return std::nullopt;
  return std::to_string(desk.st_dev) + ":" + std::to_string(desk.st_ino);
}

// The socket file in the runtime directory when the user has one, else the abstract name.
std::optional<BellAddress> BellOf(const std::string& desk_directory) {
  const std::optional<std::string> key = DeskKey(desk_directory);
  if (!key) return std::nullopt;
  const std::string runtime = RuntimeDirectory();
  if (!runtime.empty())
    if (auto file = AddressOf(runtime + "/iconbook-desk-" + *key, false)) return file;
  return AddressOf(AbstractBellName(desk_directory, ::getuid()), true);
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

const sockaddr* Raw(const BellAddress& bell) {
  return reinterpret_cast<const sockaddr*>(&bell.address);
}

// Whether a launcher listens on the socket file: a file left by one that is gone refuses.
bool SomeoneListens(const BellAddress& bell) {
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return true;
  const bool listens = ::connect(probe, Raw(bell), bell.length) == 0 || errno != ECONNREFUSED;
  CloseCall(probe);
  return listens;
}

}  // namespace

std::string AbstractBellName(const std::string& desk_directory, uid_t user) {
  const std::optional<std::string> key = DeskKey(desk_directory);
  return key ? "iconbook-desk " + std::to_string(user) + " " + *key : "";
}

DeskDoorbell::DeskDoorbell(const std::string& desk_directory) {
  const std::optional<BellAddress> bell = BellOf(desk_directory);
  if (!bell) return;
  socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ < 0) return;
  bool bound = ::bind(socket_, Raw(*bell), bell->length) == 0;
  // A socket file nobody listens on is a killed launcher's: the desk lock held, it is ours.
  if (!bound && errno == EADDRINUSE && !bell->file.empty() && !SomeoneListens(*bell) &&
      UnlinkCall(bell->file.c_str()) == 0)
    bound = ::bind(socket_, Raw(*bell), bell->length) == 0;
  if (bound) socket_file_ = bell->file;
  if (!bound || ::listen(socket_, 4) != 0) {
    CloseCall(socket_);
    socket_ = -1;
  }
}

DeskDoorbell::~DeskDoorbell() {
  if (socket_ < 0) return;
  CloseCall(socket_);
  if (!socket_file_.empty()) UnlinkCall(socket_file_.c_str());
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
  const std::optional<BellAddress> bell = BellOf(desk_directory);
  if (!bell) return false;
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool answered = ::connect(socket, Raw(*bell), bell->length) == 0 &&
                        PeerIsThisUser(socket) &&
                        ::send(socket, kRing, sizeof kRing - 1, MSG_NOSIGNAL) > 0 &&
                        Receive(socket, sizeof kAnswer - 1, kAnswerWaitMs) == kAnswer;
  CloseCall(socket);
  return answered;
}

}  // namespace iconbook
