#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "base/fatal.h"
#include "base/text.h"
#include "base/text_decoding.h"
#include "host/interactive_shell.h"
#include "host/process.h"
#include "host/stop_signals.h"
#include "host/user_dirs.h"
#include "input/input_streams.h"
#include "input/timing.h"
#include "pictures/png_file.h"
#include "platform/keys.h"
#include "platform/sdl/drop_events.h"
#include "platform/sdl/event_wait.h"
#include "platform/sdl/frame_colours.h"
#include "platform/sdl/pointer_arrow.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/raise_requests.h"
#include "platform/sdl/running_view.h"
#include "platform/sdl/wake_events.h"
#include "platform/sdl/window_identity.h"
#include "platform/sdl/window_manager.h"
#include "video/image_layout.h"
#include "video/screen.h"

namespace iconbook {

namespace {

// An idle read waits for input with no timeout: input, a stop signal and a child's end all
// wake it (platform/sdl/wake_events.h). Without the wake pipe it looks again this often.
constexpr int kUnwakeableWaitMs = 50;
// While a button is held the loops time its repeats (flip and list buttons): the read waits at
// most this long, well under the shortest repeat.
constexpr int kHeldWaitMs = 10;
// Pointer states queued behind a quick click show at this pace (platform/timing.h).
constexpr int kQueuedStateWaitMs = 1;
// Reads without new input after which a changed screen is shown: one pass of the main loop.
constexpr int kReadsBeforeShowing = 4;
// A read looks for new events again only this long after a look that found none: each look
// asks the X server (a flush, a read and a poll of its socket), and the loops read the pointer
// several times a pass, far more often than anything can come. A wait looks at once.
constexpr auto kQuietLookGap = std::chrono::milliseconds(1);
// Reads without new input after which a read may sleep: more than a pass of the longest
// polling loop (platform/input_streams.h), so every loop has seen what came before it sleeps.
constexpr int kReadsBeforeSleeping = kMinButtonStateReads;

// The named keys a key press gives; printable characters come as text input instead.
std::optional<Key> NamedKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Esc;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_PAGEUP:
      return Key::PgUp;
    case SDLK_PAGEDOWN:
      return Key::PgDn;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_INSERT:
      return Key::Insert;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F10:
      return Key::F10;
    default:
      return std::nullopt;
  }
}

// The notches of a turn of the wheel, as keys: down or right turns on, up or left back. A quick
// turn reports several notches at once.
std::vector<KeyPress> WheelNotches(const SDL_MouseWheelEvent& wheel) {
  constexpr int kMostNotches = 10;
  const int sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  const int forward = std::clamp(sign * (wheel.x - wheel.y), -kMostNotches, kMostNotches);
  return std::vector<KeyPress>(static_cast<std::size_t>(forward < 0 ? -forward : forward),
                               KeyPress::Named(forward < 0 ? Key::WheelUp : Key::WheelDown));
}

class SdlBackend : public SdlWindow {
 public:
  explicit SdlBackend(std::string screenshot_directory)
      : screenshot_directory_(std::move(screenshot_directory)), input_(TicksMs, kMinButtonStateMs) {
    const WindowClassDuringStart window_class;
    OfferVisibleDrivers();
    // The program's entry point makes the signals a close request; SDL's own handlers would
    // take SIGINT and SIGTERM and leave out SIGHUP.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click that brings the window to the front acts too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      Fatal(Set("SDL_VIDEODRIVER") ? std::string("cannot start the display: ") + SDL_GetError()
                                   : NoDisplay());
    AcceptFileDrops();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const int scale = FittingScale();
    window_ = SDL_CreateWindow("iconbook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kScreenHeight * scale,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) Fail("cannot open the window");
    SetWindowIcon(window_);
    presenter_ = CreatePresenter(window_);
    wait_.emplace(window_);
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    SDL_ShowCursor(SDL_DISABLE);
    MakeCursor();
    SDL_StartTextInput();
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
        mode.refresh_rate > 0)
      frame_ms_ = static_cast<Uint32>(1000 / mode.refresh_rate);
    wake_.emplace(wait_->bell());
  }

  ~SdlBackend() override {
    raise_requests_.reset();
    wake_.reset();
    wait_.reset();
    if (cursor_) SDL_FreeCursor(cursor_);
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void AttachScreen(Framebuffer* screen) override {
    // The running view and a redraw between two starts show the desk as it was left.
    if (screen == nullptr && screen_ != nullptr) left_screen_ = *screen_;
    screen_ = screen;
    RedrawAll();
  }

  PointerStatus ReadPointer() override {
    Poll();
    const PointerStatus shown = input_.ReadPointer();
    // A button state that waited behind a quick click is new input as it shows: the loops get
    // a whole pass of reads after it before a read sleeps, for one of them may be halfway
    // through it (a pull-down opening on a click whose release came with its press).
    if (shown.buttons != shown_buttons_) quiet_reads_ = 0;
    shown_buttons_ = shown.buttons;
    return shown;
  }

  // Only where the program reads the pointer; the arrow the user sees stays with the mouse.
  void MovePointerTo(int x, int y) override { input_.PointerTo(x, y); }

  // Takes effect at the next read: a hide and show around drawing between two reads never
  // reaches the display, so the arrow does not flicker.
  void SetPointerVisible(bool visible) override { pointer_visible_ = visible; }

  KeyPress NextKey() override {
    Poll();
    return input_.NextKey();
  }

  std::optional<DroppedFile> NextDrop() override {
    return drops_.Next(window_, *presenter_, MonotonicMilliseconds());
  }

  void DiscardKeys() override {
    // Keys still in the window system's queue were typed before too.
    Pump();
    input_.DiscardKeys();
  }

  double MillisecondsSinceMidnight() override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 +
           static_cast<double>(ms);
  }

  double MonotonicMilliseconds() override { return static_cast<double>(SDL_GetTicks64()); }

  void WakeAt(double monotonic_ms) override {
    if (wake_at_ms_ < 0 || monotonic_ms < wake_at_ms_) wake_at_ms_ = monotonic_ms;
  }

  void SetDisplayVisible(bool visible) override {
    if (visible) {
      // A window already up stays where it is in the stack: the launcher coming back after
      // a program must not cover the windows that program left open.
      if (!shown_) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
      }
      RedrawAll();
      shown_ = true;
    }
    // The text mode of a shell: the window stays, showing the desk dimmed (RunShell).
  }

  void ShowNow() override {
    if (ScreenChanged()) PresentScreen();
  }

  void SetCaption(const std::string& caption) override {
    // The window manager reads UTF-8: a title of a DOS book is given as the desk draws it.
    const std::string title =
        caption.empty() ? "iconbook" : "iconbook - " + EncodeUtf8(DecodeText(caption));
    SDL_SetWindowTitle(window_, title.c_str());
  }

  // The shell runs as a program of the desk does: the window shows the desk dimmed with
  // "Running shell", takes no input, and is kept alive until the shell ends.
  std::string RunShell() override {
    ShowRunning("Running shell");
    std::string failure;
    try {
      failure = RunInteractiveShell();
    } catch (...) {
      EndRunning();
      throw;
    }
    EndRunning();
    return failure;
  }

  bool CloseRequested() const override { return close_requested_; }

  std::optional<ScreenshotResult> TakeScreenshotResult() override {
    return std::exchange(screenshot_, std::nullopt);
  }

  void BeginStart() override {
    // A close asked for meanwhile ended what ran then; this start begins without one.
    close_requested_ = false;
    ForgetInput();
    pointer_visible_ = false;
    RedrawAll();
  }

  void ShowRunning(const std::string& line) override {
    DrawRunningView(screen_ != nullptr ? *screen_ : left_screen_, line, running_view_);
    ShowWhole();
    SetChildWaitHook([this] { WaitWhileRunning(); });
  }

  void EndRunning() override {
    SetChildWaitHook({});
    ForgetInput();
    RedrawAll();
  }

  // Keeps the running view alive until something happens: a window event, a stop signal or a
  // child's end.
  void WaitWhileRunning() {
    if (!wait_->Until(IdleWaitMs())) return;
    bool uncovered = false;
    for (SDL_Event event; TakeEvent(event);) {
      if (event.type == SDL_QUIT && !kiosk_) close_requested_ = true;
      Raised(event);
      // A drop while a program runs is no input either.
      if (event.type == SDL_DROPFILE) SDL_free(event.drop.file);
      if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        uncovered = true;
    }
    if (uncovered) {
      presenter_->Invalidate();
      ShowWhole();
    }
  }

  bool FullScreen() const override { return full_screen_; }

  void AnswerRings(const std::string& desk_directory) override {
    raise_requests_.emplace(desk_directory, wait_->bell());
  }

  void BeKiosk() override {
    kiosk_ = true;
    if (!full_screen_) ToggleFullScreen();
  }

 private:
  // Without a display SDL would fall back to a driver that shows nothing, and the launcher
  // would run unseen: only a user who names a driver in SDL_VIDEODRIVER gets such a one.
  static bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
  }

  // The video drivers to try: every one SDL has except those that show nothing, and except
  // those of a window system the environment names no display of.
  static void OfferVisibleDrivers() {
    if (Set("SDL_VIDEODRIVER")) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const std::string name = SDL_GetVideoDriver(i);
      if (name == "offscreen" || name == "dummy") continue;
      if ((name == "x11" && !Set("DISPLAY")) || (name == "wayland" && !Set("WAYLAND_DISPLAY")))
        continue;
      drivers += (drivers.empty() ? "" : ",") + name;
    }
    if (drivers.empty()) Fatal(NoDisplay());
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }

  static std::string NoDisplay() {
    const char* display = std::getenv("DISPLAY");
    return Set("DISPLAY") ? "cannot open the window: the display '" + std::string(display) +
                                "' cannot be reached"
                          : "cannot open the window: there is no display (DISPLAY is not set)";
  }

  // A second start on the desk rang: the window comes to the front, from wherever it is.
  bool Raised(const SDL_Event& event) {
    if (!raise_requests_ || !raise_requests_->Is(event)) return false;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
    return true;
  }

  // Clicks and keys meant for what ran before are not carried over; the close request is.
  void ForgetInput() {
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    drops_.Clear();
    const PointerStatus at = input_.device();
    input_ = InputStreams(TicksMs, kMinButtonStateMs);
    input_.PointerTo(at.x, at.y);
  }

  static double TicksMs() { return static_cast<double>(SDL_GetTicks()); }

  // Shows the running view as it stands.
  void ShowWhole() {
    presenter_->Update(running_view_, kWholeScreen);
    presenter_->Present();
  }

  [[noreturn]] void Fail(const std::string& what) {
    const std::string why = SDL_GetError();
    Fatal(what + ": " + why);
  }

  static int FittingScale() {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 1;
    // Leave room for the window's frame.
    const int scale = std::min((bounds.w - 16) / kScreenWidth, (bounds.h - 48) / kScreenHeight);
    return std::max(scale, 1);
  }

  // Takes in the waiting events; presents a changed screen; sleeps when nothing is going on,
  // until something happens or, while a button is held, a repeat may be due.
  void Poll() {
    ShowCursorAsAsked();
    // The program first answers new input: the screen is shown once it has drawn, a pass of the
    // main loop later, not halfway.
    if (LookForEvents()) return;
    // Closing: the loops only unwind to the shutdown now, with nothing to wait for or show.
    if (close_requested_ || StopRequested()) return;
    ++quiet_reads_;
    if (ScreenChanged()) {
      if (quiet_reads_ < kReadsBeforeShowing) return;
      // A change is shown at the next frame, at most once a refresh. Until then the read
      // sleeps: input that comes meanwhile is taken in after, in one look, and what it draws
      // goes to the same frame, where waking for each event (a pointer moving faster than the
      // screen refreshes) would only draw what this frame shows anyway.
      const Uint32 since = SDL_GetTicks() - last_present_;
      if (since < frame_ms_) {
        SDL_Delay(frame_ms_ - since);
        if (LookForEvents()) return;
      }
      PresentScreen();
      return;
    }
    // Input taken in during one read waits for the loop's other reads: only a whole pass of
    // reads with nothing new may sleep. A button state that waited and was shown by a read just
    // now is new to the loop as well: asleep before the loop has seen it, the launcher would act
    // on a tap only at the next input.
    if (quiet_reads_ < kReadsBeforeSleeping || input_.shown_state_new()) return;
    if (input_.pointer_waiting()) {
      WaitForEvent(kQueuedStateWaitMs);
    } else if (input_.device().buttons != 0) {
      // The rest of the pass runs before the next timed wait, so repeats keep their pace.
      if (!WaitForEvent(kHeldWaitMs)) quiet_reads_ = kReadsBeforeShowing;
    } else {
      // A wake-up asked for (WakeAt) is quiet too: the loop that asked must pass again, whole,
      // before a read sleeps once more, or it would not get to what it timed.
      const bool wake_asked = wake_at_ms_ >= 0;
      if (!WaitForEvent(IdleWaitMs()) && wake_asked) quiet_reads_ = 0;
    }
  }

  // No timeout (-1) when a signal or a child's end can wake the wait and no loop asked to be
  // woken; a wake-up asked for is spent once its time has come.
  int IdleWaitMs() {
    int wait = wake_ && wake_->active() ? -1 : kUnwakeableWaitMs;
    if (wake_at_ms_ >= 0) {
      const double left = wake_at_ms_ - MonotonicMilliseconds();
      if (left <= 0) {
        wake_at_ms_ = -1;
        return 0;
      }
      const int until = static_cast<int>(left) + 1;
      wait = wait < 0 ? until : std::min(wait, until);
    }
    return wait;
  }

  // Waits up to timeout_ms (-1: for as long as it takes) for an event and takes it in with
  // any others waiting; true when one came. Either way it has just looked at everything.
  bool WaitForEvent(int timeout_ms) {
    const bool came = wait_->Until(timeout_ms) && TakeEvents();
    quiet_look_ = std::chrono::steady_clock::now();
    return came;
  }

  // Takes in the events waiting, unless a look found none a moment ago; true when one came.
  bool LookForEvents() {
    const auto now = std::chrono::steady_clock::now();
    if (now - quiet_look_ < kQuietLookGap) return false;
    if (Pump()) return true;
    quiet_look_ = now;
    return false;
  }

  // Takes in the events waiting; true when there was one. Each goes straight to its stream:
  // keys, pointer states and the close request never queue behind one another.
  bool Pump() {
    SDL_PumpEvents();
    return TakeEvents();
  }

  // Takes in the events SDL has queued, without asking the window system; true when there was
  // one.
  bool TakeEvents() {
    bool any = false;
    for (SDL_Event event; TakeEvent(event); any = true) Handle(event);
    return any;
  }

  // The next event SDL has queued, if any.
  static bool TakeEvent(SDL_Event& event) {
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      // The end of a poll cycle of SDL's own, which carries nothing.
      if (event.type != SDL_POLLSENTINEL) return true;
    return false;
  }

  void Handle(const SDL_Event& event) {
    // A wake-up carries no input: the loops look at the stop request themselves.
    if (wake_ && wake_->Is(event)) return;
    if (Raised(event)) return;
    quiet_reads_ = 0;
    switch (event.type) {
      case SDL_QUIT:
        // A kiosk ends only by a signal or its chord: a window manager's close is refused.
        if (!kiosk_) close_requested_ = true;
        break;
      case SDL_MOUSEMOTION:
        PointerEventAt(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        PointerEventAt(event.button.x, event.button.y);
        std::uint16_t buttons = input_.device().buttons;
        const std::uint16_t bit = event.button.button == SDL_BUTTON_LEFT     ? 1
                                  : event.button.button == SDL_BUTTON_RIGHT  ? 2
                                  : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                             : 0;
        if (event.type == SDL_MOUSEBUTTONDOWN)
          buttons = static_cast<std::uint16_t>(buttons | bit);
        else
          buttons = static_cast<std::uint16_t>(buttons & ~bit);
        // SDL makes the first finger on a touch screen the left button, marked as the touch's;
        // its SDL_FINGER events tell nothing more the desk needs.
        input_.SetButtons(buttons, event.button.which == SDL_TOUCH_MOUSEID);
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          RedrawAll();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) MakeCursor();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.SetButtons(0);
        break;
      case SDL_TEXTINPUT:
        // UTF-8, as the keyboard's layout made it: composed characters and dead keys come
        // here already whole.
        for (const char32_t c : DecodeText(event.text.text))
          if (IsTypedCharacter(c)) {
            const KeyPress typed = KeyPress::Typed(c);
            // The text of a key held down comes after its repeated key event.
            input_.PushKey(key_repeating_ ? typed.Repeated() : typed);
          }
        break;
      case SDL_KEYDOWN:
        KeyDown(event.key.keysym, event.key.repeat != 0);
        break;
      case SDL_MOUSEWHEEL:
        for (const KeyPress notch : WheelNotches(event.wheel)) input_.PushKey(notch);
        break;
      case SDL_DROPFILE:
        drops_.Take(event, window_, *presenter_, MonotonicMilliseconds());
        // A file waiting for its place gets the last one the window saw if none comes.
        if (drops_.WaitEndMs() >= 0) WakeAt(drops_.WaitEndMs());
        break;
      default:
        break;
    }
  }

  // The pointer at a point of the window, as the frame's point it shows.
  void PointerEventAt(int x, int y) {
    presenter_->ToFrame(x, y);
    MovePointerTo(x, y);
    drops_.PointerAt(x, y);
  }

  void KeyDown(const SDL_Keysym& key, bool repeat) {
    key_repeating_ = repeat;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    // The window's own keys act once a press, however long they are held.
    if ((key.sym == SDLK_RETURN && alt) || key.sym == SDLK_F11) {
      if (!repeat && !kiosk_) ToggleFullScreen();
      return;
    }
    if (key.sym == SDLK_F12) {
      if (!repeat) Screenshot();
      return;
    }
    const Modifiers held =
        static_cast<Modifiers>(((key.mod & KMOD_CTRL) != 0 ? kCtrl : 0) |
                               ((key.mod & KMOD_SHIFT) != 0 ? kShift : 0) | (alt ? kAlt : 0));
    KeyPress pressed;  // none
    if (const std::optional<Key> named = NamedKey(key.sym))
      pressed = KeyPress::Named(*named).With(held);
    // A character's key with Ctrl types nothing, so it comes as a chord of the key's own
    // character (the one the layout puts there) instead of as text.
    else if ((held & kCtrl) != 0 && (key.sym & SDLK_SCANCODE_MASK) == 0 &&
             IsTypedCharacter(static_cast<char32_t>(key.sym)))
      pressed = KeyPress::Typed(static_cast<char32_t>(key.sym)).With(held);
    if (!pressed.empty()) input_.PushKey(repeat ? pressed.Repeated() : pressed);
  }

  // A window manager makes the window cover the screen and puts it back; on a bare X server the
  // window does it itself, without a frame, and comes back to its size and place after.
  void ToggleFullScreen() {
    full_screen_ = !full_screen_;
    if (full_screen_) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      own_full_screen_ = !WindowManagerRuns(window_);
      if (own_full_screen_) {
        SDL_Rect screen{0, 0, windowed_.w, windowed_.h};
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        SDL_RaiseWindow(window_);
      } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
    } else if (own_full_screen_) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
      SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    RedrawAll();
    MakeCursor();
  }

  void Screenshot() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "iconbook-%Y%m%d-%H%M%S.png", &local);
    // Asked afresh each time: the user may make the Pictures directory while we run.
    const std::string path = ScreenshotDirectory(screenshot_directory_) + "/" + name;
    const std::string why =
        screen_ != nullptr ? WriteScreenPng(*screen_, path) : "no desk is shown";
    screenshot_ = ScreenshotResult{path, why};
    if (!why.empty())
      std::fprintf(stderr, "iconbook: cannot write screenshot '%s': %s\n", path.c_str(),
                   why.c_str());
  }

  bool ScreenChanged() const {
    return shown_ && screen_ != nullptr && screen_->generation != presented_generation_;
  }

  // Shows the framebuffer through the palette, with the pointer over it.
  // The next frame shows the whole screen again (new window contents, a new size).
  void RedrawAll() {
    presented_generation_ = ~std::uint64_t{0};
    redraw_all_ = true;
    if (presenter_) presenter_->Invalidate();
  }

  // Shows the framebuffer through the palette. Only the area that changed is converted and
  // sent to the window; the arrow is the window's cursor, so moving it shows nothing here.
  void PresentScreen() {
    Framebuffer& screen = *screen_;
    Rectangle area = TakeChangedArea(screen);
    if (redraw_all_) area = kWholeScreen;
    redraw_all_ = false;
    if (!area.empty()) {
      colours_.Follow(screen, area);
      presenter_->Update(colours_.argb(), area);
    }
    presenter_->Present();
    presented_generation_ = screen.generation;
    last_present_ = SDL_GetTicks();
  }

  void ShowCursorAsAsked() {
    if (pointer_visible_ == cursor_shown_) return;
    cursor_shown_ = pointer_visible_;
    SDL_ShowCursor(cursor_shown_ ? SDL_ENABLE : SDL_DISABLE);
  }

  // Our arrow as the window's cursor, drawn by the display itself, at the window's scale so
  // it keeps its size beside the desk's pixels.
  void MakeCursor() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int scale = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
    if (cursor_ != nullptr && scale == cursor_scale_) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, kArrowWidth * scale, kArrowHeight * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;  // the system's arrow stands in
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        const char p = kArrowRows[y / scale][x / scale];
        pixels[y * pitch + x] = p == 'X' ? 0xFF000000u : p == 'o' ? 0xFFFFFFFFu : 0x00000000u;
      }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, 0, 0);
    SDL_FreeSurface(surface);
    if (cursor == nullptr) return;
    SDL_SetCursor(cursor);
    if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
    cursor_ = cursor;
    cursor_scale_ = scale;
  }

  std::string screenshot_directory_;
  Framebuffer* screen_ = nullptr;
  Framebuffer left_screen_;
  bool close_requested_ = false;
  bool key_repeating_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  FrameColours colours_;                     // the desk's frame as last shown
  std::vector<std::uint32_t> running_view_;  // the desk dimmed, with the program's line
  InputStreams input_;
  bool pointer_visible_ = false;
  bool cursor_shown_ = false;
  SDL_Cursor* cursor_ = nullptr;
  int cursor_scale_ = 0;
  bool full_screen_ = false;
  bool kiosk_ = false;
  bool own_full_screen_ = false;   // made by the window itself, no window manager running
  SDL_Rect windowed_{0, 0, 0, 0};  // the size and place to come back to
  bool shown_ = false;
  std::uint64_t presented_generation_ = ~std::uint64_t{0};
  bool redraw_all_ = true;
  Uint32 last_present_ = 0;
  Uint32 frame_ms_ = 1000 / 60;
  int quiet_reads_ = 0;
  std::uint16_t shown_buttons_ = 0;                   // the buttons the last pointer read showed
  std::chrono::steady_clock::time_point quiet_look_;  // when a look last found no event
  std::optional<EventWait> wait_;
  std::optional<WakeEvents> wake_;
  std::optional<RaiseRequests> raise_requests_;  // the desk's bell, once the cycle asks
  double wake_at_ms_ = -1;                       // a loop's wake-up asked for (WakeAt), -1 for none
  std::optional<ScreenshotResult> screenshot_;   // the last F12, until the desk has told it
  DroppedFiles drops_;                           // files dropped, until the desk takes them
};

}  // namespace

std::unique_ptr<SdlWindow> CreateSdlBackend(const std::string& screenshot_directory) {
  return std::make_unique<SdlBackend>(screenshot_directory);
}

}  // namespace iconbook
