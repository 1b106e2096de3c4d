// wayland-probe: what the Wayland end-to-end test needs that Debian's tools do not give.
//   wayland-probe keys SOCKET KEY...
//                                   presses and releases each key on the keyboard of the VNC
//                                   server (wayvnc) listening on the Unix socket: a keysym name
//                                   (F1, Return, a), modifiers before it joined by '+'
//                                   (Control_L+z), or "text:WORDS", typed a character at a time,
//                                   25 keys a second
//   wayland-probe pointer SOCKET X,Y,BUTTONS...
//                                   moves the pointer of that VNC server to each place of the
//                                   screen in turn, with the buttons held there (a mask: 1 the
//                                   left, 2 the middle, 4 the right, 8 a notch of the wheel up,
//                                   16 down)
//   wayland-probe drag PATH...      shows a window titled "drag source"; a
//                                   press of the first button on it starts dragging the files
//                                   (text/uri-list), as a file manager does; says "accepted"
//                                   when a window under the pointer would take them; exits 0
//                                   once the files were dropped and read, 1 when the drag ended
//                                   without or after 20 s
//   wayland-probe cells SHOT.ppm X Y ROW FIRST LAST
//                                   prints the characters of text cells FIRST to LAST of ROW of
//                                   the desk whose top-left pixel is at (X, Y) of the screenshot
//                                   (grim -t ppm, a scale of 1): dark pixels are ink, '?' a cell
//                                   no glyph of the launcher's font fills
//   wayland-probe pixels SHOT.ppm X Y [X Y]...
//                                   prints the colour (RRGGBB) of each point of the screenshot

#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "video/font.h"
#include "xdg-shell-client-protocol.h"

namespace {

// --- Keys and the pointer, through the VNC server's devices (RFB, RFC 6143) ---

bool SendAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t sent = ::write(fd, bytes, size);
    if (sent <= 0) return false;
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t got = ::read(fd, bytes, size);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// Connects as a shared client without a password (wayvnc's default) and reads the server's
// greeting; -1 on any failure, told on stderr.
int ConnectVnc(const char* socket_path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::fprintf(stderr, "wayland-probe: cannot reach the VNC server at %s\n", socket_path);
    return -1;
  }
  char version[12];
  std::uint8_t count = 0;
  if (!ReadAll(fd, version, sizeof version) || !SendAll(fd, "RFB 003.008\n", 12) ||
      !ReadAll(fd, &count, 1) || count == 0) {
    std::fprintf(stderr, "wayland-probe: the VNC server refused the connection\n");
    return -1;
  }
  std::vector<std::uint8_t> types(count);
  bool open = false;
  if (!ReadAll(fd, types.data(), types.size())) return -1;
  for (const std::uint8_t type : types) open = open || type == 1;
  const std::uint8_t none = 1, shared = 1;
  std::uint8_t result[4];
  if (!open || !SendAll(fd, &none, 1) || !ReadAll(fd, result, 4) || BigEndian32(result) != 0 ||
      !SendAll(fd, &shared, 1)) {
    std::fprintf(stderr, "wayland-probe: the VNC server asks for a password\n");
    return -1;
  }
  std::uint8_t init[24];
  if (!ReadAll(fd, init, sizeof init)) return -1;
  std::vector<char> name(BigEndian32(init + 20));
  if (!ReadAll(fd, name.data(), name.size())) return -1;
  return fd;
}

bool SendKey(int fd, xkb_keysym_t keysym, bool down) {
  const std::uint8_t event[8] = {4,
                                 static_cast<std::uint8_t>(down ? 1 : 0),
                                 0,
                                 0,
                                 static_cast<std::uint8_t>(keysym >> 24),
                                 static_cast<std::uint8_t>(keysym >> 16),
                                 static_cast<std::uint8_t>(keysym >> 8),
                                 static_cast<std::uint8_t>(keysym)};
  return SendAll(fd, event, sizeof event);
}

// The keysyms of one argument, held in turn and let go in the reverse order.
std::vector<std::vector<xkb_keysym_t>> Chords(const std::string& key) {
  std::vector<std::vector<xkb_keysym_t>> chords;
  if (key.rfind("text:", 0) == 0) {
    for (const char c : key.substr(5))
      chords.push_back({xkb_utf32_to_keysym(static_cast<unsigned char>(c))});
    return chords;
  }
  std::vector<xkb_keysym_t> chord;
  std::size_t start = 0;
  for (;;) {
    const std::size_t plus = key.find('+', start + 1);
    const std::string name = key.substr(start, plus - start);
    chord.push_back(xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS));
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  chords.push_back(chord);
  return chords;
}

// Ends the connection once the server has read all that was sent.
int Close(int fd) {
  ::shutdown(fd, SHUT_WR);
  char rest[256];
  while (::read(fd, rest, sizeof rest) > 0) {
  }
  ::close(fd);
  return 0;
}

int Keys(const char* socket_path, char** keys, int count) {
  const int fd = ConnectVnc(socket_path);
  if (fd < 0) return 1;
  for (int i = 0; i < count; ++i)
    for (const auto& chord : Chords(keys[i])) {
      for (const xkb_keysym_t keysym : chord) {
        if (keysym == XKB_KEY_NoSymbol) {
          std::fprintf(stderr, "wayland-probe: no key is named in '%s'\n", keys[i]);
          return 1;
        }
        if (!SendKey(fd, keysym, true)) return 1;
      }
      for (auto it = chord.rbegin(); it != chord.rend(); ++it)
        if (!SendKey(fd, *it, false)) return 1;
      // As a person types (xdotool's pace): a key that comes before the desk has opened what
      // it goes to was typed before it, and is dropped there.
      ::usleep(40000);
    }
  return Close(fd);
}

// Each state of the pointer in turn, a place on the screen and the buttons held: what a mouse
// reports as it moves and its buttons go down and up.
int Pointer(const char* socket_path, char** states, int count) {
  const int fd = ConnectVnc(socket_path);
  if (fd < 0) return 1;
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0;
    unsigned buttons = 0;
    if (std::sscanf(states[i], "%d,%d,%u", &x, &y, &buttons) != 3 || x < 0 || y < 0) {
      std::fprintf(stderr, "wayland-probe: '%s' is no X,Y,BUTTONS\n", states[i]);
      return 1;
    }
    const std::uint8_t event[6] = {5,
                                   static_cast<std::uint8_t>(buttons),
                                   static_cast<std::uint8_t>(x >> 8),
                                   static_cast<std::uint8_t>(x),
                                   static_cast<std::uint8_t>(y >> 8),
                                   static_cast<std::uint8_t>(y)};
    if (!SendAll(fd, event, sizeof event)) return 1;
    // At the pace of a hand, so that a click is seen as one.
    ::usleep(20000);
  }
  return Close(fd);
}

// --- A drag of files from a window of our own ---

struct Drag {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  wl_data_device_manager* data_devices = nullptr;
  xdg_wm_base* shell = nullptr;
  wl_surface* surface = nullptr;
  wl_data_device* data_device = nullptr;
  wl_data_source* source = nullptr;
  std::string uri_list;
  bool configured = false;
  bool dropped = false;  // the button let go over a target that takes the files
  bool sent = false;     // the target read them
  bool ended = false;    // the drag ended, with or without
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  auto* drag = static_cast<Drag*>(data);
  const std::string what = interface;
  auto bind = [&](const wl_interface* kind, std::uint32_t most) {
    return wl_registry_bind(registry, name, kind, version < most ? version : most);
  };
  if (what == "wl_compositor")
    drag->compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  if (what == "wl_shm") drag->shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  if (what == "wl_seat" && drag->seat == nullptr)
    drag->seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
  if (what == "wl_data_device_manager")
    drag->data_devices =
        static_cast<wl_data_device_manager*>(bind(&wl_data_device_manager_interface, 3));
  if (what == "xdg_wm_base")
    drag->shell = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistry = {OnGlobal, OnGlobalRemove};

void OnPing(void*, xdg_wm_base* shell, std::uint32_t serial) {
  xdg_wm_base_pong(shell, serial);
}
const xdg_wm_base_listener kShell = {OnPing};

void OnSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<Drag*>(data)->configured = true;
}
const xdg_surface_listener kSurface = {OnSurfaceConfigure};

void OnToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void OnToplevelClose(void*, xdg_toplevel*) {}
// Bound at version 1: the events of later versions never come.
const xdg_toplevel_listener kToplevel = [] {
  xdg_toplevel_listener listener{};
  listener.configure = OnToplevelConfigure;
  listener.close = OnToplevelClose;
  return listener;
}();

// Said on stdout, for the test to let go of the button only over a target that takes the
// files: a drop before that is no drop.
void OnTarget(void*, wl_data_source*, const char* mime_type) {
  if (mime_type != nullptr) {
    std::printf("accepted\n");
    std::fflush(stdout);
  }
}
void OnSend(void* data, wl_data_source*, const char*, std::int32_t fd) {
  auto* drag = static_cast<Drag*>(data);
  drag->sent = SendAll(fd, drag->uri_list.data(), drag->uri_list.size());
  ::close(fd);
}
void OnCancelled(void* data, wl_data_source*) {
  static_cast<Drag*>(data)->ended = true;
}
void OnDropPerformed(void* data, wl_data_source*) {
  static_cast<Drag*>(data)->dropped = true;
}
void OnFinished(void* data, wl_data_source*) {
  static_cast<Drag*>(data)->ended = true;
}
void OnAction(void*, wl_data_source*, std::uint32_t) {}
const wl_data_source_listener kSource = {OnTarget,        OnSend,     OnCancelled,
                                         OnDropPerformed, OnFinished, OnAction};

// The press that starts the drag: the compositor lets a drag begin only from a button held on
// one of the client's own surfaces.
void OnEnter(void*, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {}
void OnLeave(void*, wl_pointer*, std::uint32_t, wl_surface*) {}
void OnMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void OnButton(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t,
              std::uint32_t state) {
  auto* drag = static_cast<Drag*>(data);
  if (state != WL_POINTER_BUTTON_STATE_PRESSED || drag->source != nullptr) return;
  drag->source = wl_data_device_manager_create_data_source(drag->data_devices);
  wl_data_source_add_listener(drag->source, &kSource, drag);
  wl_data_source_offer(drag->source, "text/uri-list");
  wl_data_source_set_actions(drag->source, WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
  wl_data_device_start_drag(drag->data_device, drag->source, drag->surface, nullptr, serial);
}
void OnAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void OnFrame(void*, wl_pointer*) {}
void OnAxisSource(void*, wl_pointer*, std::uint32_t) {}
void OnAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void OnAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
// Bound at version 5 at most: the events of later versions never come.
const wl_pointer_listener kPointer = [] {
  wl_pointer_listener listener{};
  listener.enter = OnEnter;
  listener.leave = OnLeave;
  listener.motion = OnMotion;
  listener.button = OnButton;
  listener.axis = OnAxis;
  listener.frame = OnFrame;
  listener.axis_source = OnAxisSource;
  listener.axis_stop = OnAxisStop;
  listener.axis_discrete = OnAxisDiscrete;
  return listener;
}();

// A buffer of one colour, for the window to be seen and pressed.
wl_buffer* PlainBuffer(wl_shm* shm, int width, int height) {
  const int stride = width * 4, size = stride * height;
  const int fd = ::memfd_create("drag-source", MFD_CLOEXEC);
  if (fd < 0 || ::ftruncate(fd, size) != 0) return nullptr;
  void* pixels =
      ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  auto* argb = static_cast<std::uint32_t*>(pixels);
  for (int i = 0; i < width * height; ++i) argb[i] = 0xFF336699u;
  ::munmap(pixels, static_cast<std::size_t>(size));
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);
  ::close(fd);
  return buffer;
}

// A path as a file URI: file:// and the path, its bytes outside the unreserved set as %XX.
std::string FileUri(const std::string& path) {
  std::string uri = "file://";
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || std::string("/-._~").find(c) != std::string::npos) {
      uri += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", u);
      uri += escaped;
    }
  }
  return uri;
}

int DragFiles(char** paths, int count) {
  std::signal(SIGPIPE, SIG_IGN);
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "wayland-probe: cannot reach the compositor\n");
    return 1;
  }
  Drag drag;
  for (int i = 0; i < count; ++i) drag.uri_list += FileUri(paths[i]) + "\r\n";
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &drag);
  wl_display_roundtrip(display);
  if (!drag.compositor || !drag.shm || !drag.seat || !drag.data_devices || !drag.shell) {
    std::fprintf(stderr, "wayland-probe: the compositor lacks what a drag needs\n");
    return 1;
  }
  xdg_wm_base_add_listener(drag.shell, &kShell, &drag);
  drag.data_device = wl_data_device_manager_get_data_device(drag.data_devices, drag.seat);
  wl_pointer_add_listener(wl_seat_get_pointer(drag.seat), &kPointer, &drag);
  drag.surface = wl_compositor_create_surface(drag.compositor);
  xdg_surface* shell_surface = xdg_wm_base_get_xdg_surface(drag.shell, drag.surface);
  xdg_surface_add_listener(shell_surface, &kSurface, &drag);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shell_surface);
  xdg_toplevel_add_listener(toplevel, &kToplevel, &drag);
  xdg_toplevel_set_title(toplevel, "drag source");
  wl_surface_commit(drag.surface);
  while (!drag.configured && wl_display_dispatch(display) >= 0) {
  }
  wl_surface_attach(drag.surface, PlainBuffer(drag.shm, 120, 120), 0, 0);
  wl_surface_damage(drag.surface, 0, 0, 120, 120);
  wl_surface_commit(drag.surface);
  wl_display_flush(display);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // SDL 2 reads the files and never says it is done (it does not finish the drop): the drag
  // counts as done once they were read after the drop.
  while (!(drag.dropped && drag.sent) && !drag.ended &&
         std::chrono::steady_clock::now() < give_up) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    pollfd ready{wl_display_get_fd(display), POLLIN, 0};
    if (::poll(&ready, 1, 100) > 0) {
      wl_display_read_events(display);
    } else {
      wl_display_cancel_read(display);
    }
    wl_display_dispatch_pending(display);
  }
  wl_display_disconnect(display);
  return drag.dropped && drag.sent ? 0 : 1;
}

// --- Readings of a screenshot ---

struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
};

// A binary PPM with a maximum of 255, as grim writes it.
bool ReadShot(const char* path, Shot& shot) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  if (!(in >> magic >> shot.width >> shot.height >> maximum) || magic != "P6" || maximum != 255)
    return false;
  in.get();
  shot.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return shot.rgb.size() >= static_cast<std::size_t>(shot.width * shot.height * 3);
}

// The character a text cell of the screenshot shows, by the launcher's own glyphs.
char CellAt(const Shot& shot, int left, int top) {
  for (int c = 32; c <= 126; ++c) {
    const std::uint8_t* glyph = iconbook::Glyph(static_cast<unsigned char>(c));
    bool same = true;
    for (int row = 0; row < 16 && same; ++row)
      for (int bit = 0; bit < 8 && same; ++bit) {
        const std::uint32_t pixel = shot.At(left + bit, top + row);
        const int level =
            static_cast<int>(((pixel >> 16) & 255) + ((pixel >> 8) & 255) + (pixel & 255));
        same = (level < 3 * 128) == (((glyph[row] >> (7 - bit)) & 1) != 0);
      }
    if (same) return static_cast<char>(c);
  }
  return '?';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string verb = argv[1];
  if (verb == "keys" && argc >= 4) return Keys(argv[2], argv + 3, argc - 3);
  if (verb == "pointer" && argc >= 4) return Pointer(argv[2], argv + 3, argc - 3);
  if (verb == "drag") return DragFiles(argv + 2, argc - 2);
  Shot shot;
  if ((verb == "cells" || verb == "pixels") && !ReadShot(argv[2], shot)) {
    std::fprintf(stderr, "wayland-probe: cannot read the screenshot %s\n", argv[2]);
    return 1;
  }
  if (verb == "cells" && argc == 8) {
    const int left = std::atoi(argv[3]), top = std::atoi(argv[4]), row = std::atoi(argv[5]);
    const int first = std::atoi(argv[6]), last = std::atoi(argv[7]);
    std::string text;
    for (int column = first; column <= last; ++column)
      text += CellAt(shot, left + 8 * (column - 1), top + 16 * (row - 1));
    std::printf("%s\n", text.c_str());
    return 0;
  }
  if (verb == "pixels") {
    for (int i = 3; i + 1 < argc; i += 2)
      std::printf("%06x\n", shot.At(std::atoi(argv[i]), std::atoi(argv[i + 1])));
    return 0;
  }
  return 2;
}
