// touch-feeder SOCKET WIDTH HEIGHT: one finger on the X server's test touch screen (Xorg's
// inputtest driver, DeviceType "Touch"), driven by lines on standard input: "down X Y",
// "move X Y", "up X Y" in screen pixels of a WIDTH x HEIGHT screen. Each line is answered "ok"
// once the server has handled it. The connection stays open until standard input ends: the
// driver serves one client.
//
// The messages are the driver's binary protocol (xf86-input-inputtest-protocol.h of the X
// server, version 1.1), written here as the driver reads them.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

enum : std::uint32_t { kClientVersion = 0, kWaitForSync = 1, kTouch = 6 };
// XI2's touch event types.
enum : std::uint32_t { kTouchBegin = 18, kTouchUpdate = 19, kTouchEnd = 20 };
// The device's axes run over this range, mapped onto the whole screen.
constexpr double kAxisRange = 65535;

struct Header {
  std::uint32_t length;
  std::uint32_t type;
};
struct Valuators {
  std::uint32_t has_unaccelerated;
  std::uint8_t mask[8];
  double valuators[64];
  double unaccelerated[64];
};
struct ClientVersion {
  Header header;
  std::uint16_t major, minor;
};
struct WaitForSync {
  Header header;
};
struct TouchEvent {
  Header header;
  std::uint32_t touch_id;
  std::uint32_t touch_type;
  Valuators valuators;
};

int server = -1;

void Send(const void* bytes, std::size_t size) {
  if (write(server, bytes, size) != static_cast<ssize_t>(size)) {
    std::perror("touch-feeder: write");
    std::exit(1);
  }
}

// Reads one whole answer of the server: its header says its length.
void Receive() {
  Header header{};
  char* into = reinterpret_cast<char*>(&header);
  for (std::size_t got = 0; got < sizeof header;) {
    const ssize_t n = read(server, into + got, sizeof header - got);
    if (n <= 0) {
      std::fprintf(stderr, "touch-feeder: the server closed the connection\n");
      std::exit(1);
    }
    got += static_cast<std::size_t>(n);
  }
  char rest[64];
  for (std::size_t left = header.length - sizeof header; left > 0;) {
    const ssize_t n = read(server, rest, left < sizeof rest ? left : sizeof rest);
    if (n <= 0) std::exit(1);
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: touch-feeder SOCKET WIDTH HEIGHT\n");
    return 2;
  }
  const double width = std::atof(argv[2]);
  const double height = std::atof(argv[3]);
  server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
  if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::perror("touch-feeder: connect");
    return 1;
  }
  const ClientVersion version{{sizeof(ClientVersion), kClientVersion}, 1, 1};
  Send(&version, sizeof version);
  Receive();
  std::string what;
  double x = 0, y = 0;
  while (std::cin >> what >> x >> y) {
    TouchEvent touch{};
    touch.header = {sizeof touch, kTouch};
    touch.touch_id = 1;
    touch.touch_type = what == "down" ? kTouchBegin : what == "move" ? kTouchUpdate : kTouchEnd;
    touch.valuators.mask[0] = 3;  // axes 0 and 1: x and y
    touch.valuators.valuators[0] = x * kAxisRange / width;
    touch.valuators.valuators[1] = y * kAxisRange / height;
    Send(&touch, sizeof touch);
    const WaitForSync sync{{sizeof(WaitForSync), kWaitForSync}};
    Send(&sync, sizeof sync);
    Receive();
    std::printf("ok\n");
    std::fflush(stdout);
  }
  return 0;
}
