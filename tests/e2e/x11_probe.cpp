// x11-probe: what the end-to-end tests need of a real X server that xdotool does not give.
//   x11-probe pixels X Y [X Y]...   prints the colour (RRGGBB) of each point of the screen
//   x11-probe close WINDOW          asks the window to close, as a window manager's close
//                                   button does (WM_DELETE_WINDOW)
//   x11-probe move-until X Y PX PY RRGGBB
//                                   moves the pointer to (X, Y) and prints the milliseconds
//                                   until the screen's (PX, PY) shows the colour (at most 1 s)

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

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
  } else {
    return 2;
  }
  XCloseDisplay(display);
  return 0;
}
