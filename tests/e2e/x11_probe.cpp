// x11-probe: what the end-to-end tests need of a real X server that xdotool does not give.
//   x11-probe pixels X Y [X Y]...   prints the colour (RRGGBB) of each point of the screen
//   x11-probe close WINDOW          asks the window to close, as a window manager's close
//                                   button does (WM_DELETE_WINDOW)
//   x11-probe move-until X Y PX PY RRGGBB
//                                   moves the pointer to (X, Y) and prints the milliseconds
//                                   until the screen's (PX, PY) shows the colour (at most 1 s)
//   x11-probe hold-window NAME SECONDS
//                                   shows a window of that name for that long, as a program's
//                                   own window would be
//   x11-probe above WINDOW OTHER    exits 0 when WINDOW is stacked above OTHER
//   x11-probe find-window NAME      waits up to 20 s for a top-level window of exactly that
//                                   name and prints its id (xdotool misses some, such as
//                                   SDL's message windows)
//   x11-probe shot FILE.ppm         writes the whole screen as a binary PPM, for a failing
//                                   test to leave behind and for a developer to look at
//   x11-probe until X Y RRGGBB SECONDS
//   x11-probe until-not X Y RRGGBB SECONDS
//                                   waits until the screen's (X, Y) shows the colour (or any
//                                   other) and prints the wall-clock time it did, in
//                                   milliseconds since 1970; exits 1 when SECONDS pass first

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The place of a top-level window in the stack, bottom first; -1 when it is not there.
int StackPlace(Display* display, Window root, Window window) {
  Window root_back, parent;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root_back, &parent, &children, &count) == 0) return -1;
  int place = -1;
  for (unsigned i = 0; i < count; ++i) {
    // A window manager puts each top-level window in a frame of its own.
    Window* inner = nullptr;
    unsigned inner_count = 0;
    bool holds = children[i] == window;
    if (!holds && XQueryTree(display, children[i], &root_back, &parent, &inner, &inner_count)) {
      for (unsigned j = 0; j < inner_count; ++j) holds = holds || inner[j] == window;
      if (inner) XFree(inner);
    }
    if (holds) place = static_cast<int>(i);
  }
  if (children) XFree(children);
  return place;
}

// A window may go while we look at it (a program's helper window, a dialog closing): that is
// no failure of the probe, only one window fewer.
int IgnoreGoneWindow(Display*, XErrorEvent*) {
  return 0;
}

// A top-level window (or the client inside a window manager's frame) of exactly that name.
Window FindByName(Display* display, Window root, const std::string& name) {
  Window root_back, parent;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, root, &root_back, &parent, &children, &count) == 0) return 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    // The name's bytes whatever their encoding: SDL names its windows in UTF-8.
    XTextProperty title{};
    if (XGetWMName(display, children[i], &title) && title.value != nullptr) {
      if (name == std::string(reinterpret_cast<char*>(title.value), title.nitems))
        found = children[i];
      XFree(title.value);
    }
    if (found == 0 && root == DefaultRootWindow(display))
      found = FindByName(display, children[i], name);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11-probe: cannot open the display\n");
    return 1;
  }
  const std::string verb = argv[1];
  const Window root = DefaultRootWindow(display);
  if (verb == "pixels") {
    // One pixel at a time keeps a probe quick enough to time the screen with.
    for (int i = 2; i + 1 < argc; i += 2) {
      XImage* image = XGetImage(display, root, std::atoi(argv[i]), std::atoi(argv[i + 1]), 1, 1,
                                AllPlanes, ZPixmap);
      if (image == nullptr) return 1;
      std::printf("%06lx\n", XGetPixel(image, 0, 0) & 0xFFFFFFul);
      XDestroyImage(image);
    }
  } else if (verb == "shot" && argc == 3) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                      static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, out);
      }
    std::fclose(out);
    XDestroyImage(image);
  } else if (verb == "move-until" && argc == 7) {
    const unsigned long want = std::strtoul(argv[6], nullptr, 16);
    XWarpPointer(display, None, root, 0, 0, 0, 0, std::atoi(argv[2]), std::atoi(argv[3]));
    XFlush(display);
    const auto start = std::chrono::steady_clock::now();
    double elapsed_ms = 0;
    while (elapsed_ms < 1000) {
      XImage* image = XGetImage(display, root, std::atoi(argv[4]), std::atoi(argv[5]), 1, 1,
                                AllPlanes, ZPixmap);
      const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFFul : 0;
      if (image) XDestroyImage(image);
      elapsed_ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (pixel == want) break;
    }
    std::printf("%.1f\n", elapsed_ms);
  } else if ((verb == "until" || verb == "until-not") && argc == 6) {
    // One process polls, so that a measure times the screen and not the starting of probes.
    const unsigned long want = std::strtoul(argv[4], nullptr, 16);
    const bool same = verb == "until";
    const auto give_up = std::chrono::steady_clock::now() +
                         std::chrono::duration<double>(std::strtod(argv[5], nullptr));
    for (;;) {
      XImage* image = XGetImage(display, root, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1,
                                AllPlanes, ZPixmap);
      const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFFul : 0;
      if (image) XDestroyImage(image);
      if ((pixel == want) == same) break;
      if (std::chrono::steady_clock::now() > give_up) {
        XCloseDisplay(display);
        return 1;
      }
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(now).count());
  } else if (verb == "close" && argc == 3) {
    const Window window = std::strtoul(argv[2], nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
  } else if (verb == "hold-window" && argc == 4) {
    const Window window = XCreateSimpleWindow(display, root, 50, 50, 200, 150, 0, 0, 0x336699);
    XStoreName(display, window, argv[2]);
    XMapRaised(display, window);
    XFlush(display);
    ::sleep(static_cast<unsigned>(std::atoi(argv[3])));
  } else if (verb == "find-window" && argc == 3) {
    XSetErrorHandler(IgnoreGoneWindow);
    for (int tries = 0; tries < 200; ++tries) {
      if (const Window window = FindByName(display, root, argv[2])) {
        std::printf("%lu\n", window);
        XCloseDisplay(display);
        return 0;
      }
      ::usleep(100000);
    }
    XCloseDisplay(display);
    return 1;
  } else if (verb == "above" && argc == 4) {
    XSetErrorHandler(IgnoreGoneWindow);
    const int upper = StackPlace(display, root, std::strtoul(argv[2], nullptr, 0));
    const int lower = StackPlace(display, root, std::strtoul(argv[3], nullptr, 0));
    XCloseDisplay(display);
    return upper >= 0 && lower >= 0 && upper > lower ? 0 : 1;
  } else {
    return 2;
  }
  XCloseDisplay(display);
  return 0;
}
