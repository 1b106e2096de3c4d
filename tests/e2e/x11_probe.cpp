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
//   x11-probe map-keys TEXT         gives each character of the UTF-8 text that no key gives a
//                                   key of its own for good, as a keyboard layout would, so that
//                                   xdotool types it without remapping a key for a moment: a
//                                   program slow to read its input then read the key by the
//                                   next character's mapping (Greek letters came out swapped)
//   x11-probe window-manager        exits 0 when a window manager runs: the root names a
//                                   window that names itself (_NET_SUPPORTING_WM_CHECK)
//   x11-probe no-window NAME SECONDS
//                                   waits until no top-level window has exactly that name;
//                                   exits 1 when one still has it after SECONDS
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
//   x11-probe drop WINDOW X Y PATH...
//                                   drops the files onto the window at its (X, Y) as a file
//                                   manager does (XDND: XdndEnter, XdndPosition, XdndDrop and
//                                   the text/uri-list asked for); exits 1 when the window does
//                                   not take them within 5 s
//   x11-probe shows X Y ROW TEXT    exits 0 when row ROW of the desk at (X, Y) shows the UTF-8
//                                   text somewhere, drawn as the launcher draws it (its own font
//                                   and Unifont, wide characters in two cells)
//   x11-probe cells X Y ROW FIRST LAST
//                                   prints the characters of text cells FIRST to LAST of ROW
//                                   of the desk whose top-left pixel is at (X, Y) of the screen
//                                   (a scale of 1): dark pixels are ink, '?' a cell no glyph of
//                                   the launcher's font fills

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text_decoding.h"
#include "video/font.h"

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

// The window a window manager names on a window as its own; 0 when there is none.
Window SupportingWindow(Display* display, Window of) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &value) != Success)
    return 0;
  Window found = 0;
  if (value != nullptr && type == XA_WINDOW && format == 32 && count == 1)
    found = *reinterpret_cast<Window*>(value);
  if (value != nullptr) XFree(value);
  return found;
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

void SendClientMessage(Display* display, Window to, Atom type, const long (&data)[5]) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = to;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display, to, False, NoEventMask, &event);
  XFlush(display);
}

// The source's side of a drag and drop of files onto the target, version 5 of XDND.
int DropFiles(Display* display, Window root, Window target, int x, int y,
              const std::vector<std::string>& paths) {
  auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
  const Atom uri_list = atom("text/uri-list");
  const Atom selection = atom("XdndSelection");
  const Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, source, PropertyChangeMask);
  XSetSelectionOwner(display, selection, source, CurrentTime);
  int root_x = 0, root_y = 0;
  Window child = 0;
  XTranslateCoordinates(display, target, root, x, y, &root_x, &root_y, &child);
  XWarpPointer(display, None, root, 0, 0, 0, 0, root_x, root_y);
  SendClientMessage(display, target, atom("XdndEnter"),
                    {static_cast<long>(source), 5L << 24, static_cast<long>(uri_list), 0, 0});
  SendClientMessage(display, target, atom("XdndPosition"),
                    {static_cast<long>(source), 0, (root_x << 16) | root_y, CurrentTime,
                     static_cast<long>(atom("XdndActionCopy"))});
  std::string list;
  for (const std::string& path : paths) list += FileUri(path) + "\r\n";
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool dropped = false;
  while (std::chrono::steady_clock::now() < give_up) {
    if (XPending(display) == 0) {
      ::usleep(10000);
      continue;
    }
    XEvent event{};
    XNextEvent(display, &event);
    if (event.type == ClientMessage && event.xclient.message_type == atom("XdndStatus")) {
      if ((event.xclient.data.l[1] & 1) == 0) return 1;  // refused
      if (!dropped)
        SendClientMessage(display, target, atom("XdndDrop"),
                          {static_cast<long>(source), 0, CurrentTime, 0, 0});
      dropped = true;
    } else if (event.type == SelectionRequest) {
      const XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.time = request.time;
      reply.xselection.property = None;
      if (request.target == uri_list) {
        XChangeProperty(display, request.requestor, request.property, uri_list, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()),
                        static_cast<int>(list.size()));
        reply.xselection.property = request.property;
      }
      XSendEvent(display, request.requestor, False, NoEventMask, &reply);
      XFlush(display);
    } else if (event.type == ClientMessage && event.xclient.message_type == atom("XdndFinished")) {
      return 0;
    }
  }
  return 1;
}

// Puts the characters that no key gives on keys that give nothing, every level of them.
int MapKeys(Display* display, const std::string& text) {
  int first = 0, last = 0;
  XDisplayKeycodes(display, &first, &last);
  int per_key = 0;
  KeySym* map =
      XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_key);
  if (map == nullptr) return 1;
  const auto given = [&](KeySym wanted) {
    for (int i = 0; i < (last - first + 1) * per_key; ++i)
      if (map[i] == wanted) return true;
    return false;
  };
  const auto spare = [&](int code) {
    for (int level = 0; level < per_key; ++level)
      if (map[(code - first) * per_key + level] != NoSymbol) return false;
    return true;
  };
  int code = last;
  for (const char32_t point : iconbook::DecodeText(text)) {
    // Latin-1 has keysyms of its own value; every other character its Unicode keysym.
    const KeySym keysym = point < 0x100 ? point : 0x01000000ul | point;
    if (point < 0x20 || given(keysym)) continue;
    while (code >= first && !spare(code)) --code;
    if (code < first) {
      XFree(map);
      return 1;
    }
    std::vector<KeySym> levels(static_cast<std::size_t>(per_key), keysym);
    XChangeKeyboardMapping(display, code, per_key, levels.data(), 1);
    for (int level = 0; level < per_key; ++level) map[(code - first) * per_key + level] = keysym;
  }
  XFree(map);
  XSync(display, False);
  return 0;
}

// The character a text cell of the screen shows, by the launcher's own glyphs.
char CellAt(XImage* image, int left, int top) {
  for (int c = 32; c <= 126; ++c) {
    const std::uint8_t* glyph = iconbook::Glyph(static_cast<unsigned char>(c));
    bool same = true;
    for (int row = 0; row < 16 && same; ++row)
      for (int bit = 0; bit < 8 && same; ++bit) {
        const unsigned long pixel = XGetPixel(image, left + bit, top + row);
        const int level =
            static_cast<int>(((pixel >> 16) & 255) + ((pixel >> 8) & 255) + (pixel & 255));
        same = (level < 3 * 128) == (((glyph[row] >> (7 - bit)) & 1) != 0);
      }
    if (same) return static_cast<char>(c);
  }
  return '?';
}

// Whether the text's glyphs stand in the row of a desk's text cells (an image of the row, 640
// pixels wide) from some column on.
bool RowShows(XImage* row, const std::u32string& text) {
  std::vector<iconbook::CharacterGlyph> glyphs;
  int cells = 0;
  for (const char32_t c : text) {
    glyphs.push_back(iconbook::GlyphOf(c));
    cells += glyphs.back().cells;
  }
  for (int first = 0; first + cells <= 80; ++first) {
    bool same = true;
    int left = 8 * first;
    for (std::size_t g = 0; g < glyphs.size() && same; ++g) {
      const int width = 8 * glyphs[g].cells;
      for (int y = 0; y < 16 && same; ++y)
        for (int x = 0; x < width && same; ++x) {
          const unsigned long pixel = XGetPixel(row, left + x, y);
          const int level =
              static_cast<int>(((pixel >> 16) & 255) + ((pixel >> 8) & 255) + (pixel & 255));
          same = (level < 3 * 128) == (((glyphs[g].rows[y] >> (15 - x)) & 1) != 0);
        }
      left += width;
    }
    if (same) return true;
  }
  return false;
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
  } else if (verb == "drop" && argc >= 6) {
    const std::vector<std::string> paths(argv + 5, argv + argc);
    const int status = DropFiles(display, root, std::strtoul(argv[2], nullptr, 0),
                                 std::atoi(argv[3]), std::atoi(argv[4]), paths);
    XCloseDisplay(display);
    return status;
  } else if (verb == "cells" && argc == 7) {
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]), row = std::atoi(argv[4]);
    const int first = std::atoi(argv[5]), last = std::atoi(argv[6]);
    XImage* image =
        XGetImage(display, root, left + 8 * (first - 1), top + 16 * (row - 1),
                  static_cast<unsigned>(8 * (last - first + 1)), 16, AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    std::string text;
    for (int column = first; column <= last; ++column)
      text += CellAt(image, 8 * (column - first), 0);
    XDestroyImage(image);
    std::printf("%s\n", text.c_str());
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
  } else if (verb == "shows" && argc == 6) {
    XImage* row =
        XGetImage(display, root, std::atoi(argv[2]),
                  std::atoi(argv[3]) + 16 * (std::atoi(argv[4]) - 1), 640, 16, AllPlanes, ZPixmap);
    if (row == nullptr) return 1;
    const bool shown = RowShows(row, iconbook::DecodeText(argv[5]));
    XDestroyImage(row);
    XCloseDisplay(display);
    return shown ? 0 : 1;
  } else if (verb == "map-keys" && argc == 3) {
    const int status = MapKeys(display, argv[2]);
    XCloseDisplay(display);
    return status;
  } else if (verb == "window-manager" && argc == 2) {
    XSetErrorHandler(IgnoreGoneWindow);
    const Window named = SupportingWindow(display, root);
    const bool runs = named != 0 && SupportingWindow(display, named) == named;
    XCloseDisplay(display);
    return runs ? 0 : 1;
  } else if (verb == "no-window" && argc == 4) {
    XSetErrorHandler(IgnoreGoneWindow);
    const auto give_up = std::chrono::steady_clock::now() +
                         std::chrono::duration<double>(std::strtod(argv[3], nullptr));
    while (FindByName(display, root, argv[2]) != 0) {
      if (std::chrono::steady_clock::now() > give_up) {
        XCloseDisplay(display);
        return 1;
      }
      ::usleep(20000);
    }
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
