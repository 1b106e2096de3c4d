#include "platform/sdl/presenter.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/fatal.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "video/screen.h"

namespace iconbook {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  Fatal(what + ": " + SDL_GetError());
}

// The largest whole scale at which the frame fits an area, and where the frame then starts,
// centred.
struct Fit {
  int scale = 1, x = 0, y = 0;
};
Fit FitFrame(int width, int height) {
  Fit fit;
  fit.scale = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
  fit.x = (width - kScreenWidth * fit.scale) / 2;
  fit.y = (height - kScreenHeight * fit.scale) / 2;
  return fit;
}

// A point of an area the frame fits, as the frame's point, clamped to it.
void ToFrameOf(const Fit& fit, int& x, int& y) {
  x = std::clamp((x - fit.x) / fit.scale, 0, kScreenWidth - 1);
  y = std::clamp((y - fit.y) / fit.scale, 0, kScreenHeight - 1);
}

// A renderer's texture, scaled by the renderer: what a GPU does best. The texture goes where
// the surface path puts its pixels, so that the window's points (its events, the place of a
// drop) map to the frame alike on both.
class TexturePresenter : public Presenter {
 public:
  TexturePresenter(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window), renderer_(renderer) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (texture_ == nullptr) Fail("cannot create the screen texture");
  }
  ~TexturePresenter() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  void Update(const std::vector<std::uint32_t>& frame, const Rectangle& area) override {
    const SDL_Rect rect{area.left, area.top, area.right - area.left + 1,
                        area.bottom - area.top + 1};
    SDL_UpdateTexture(texture_, &rect,
                      &frame[static_cast<std::size_t>(area.top * kScreenWidth + area.left)],
                      kScreenWidth * 4);
  }
  void Present() override {
    const Fit fit = PixelFit();
    const SDL_Rect to{fit.x, fit.y, kScreenWidth * fit.scale, kScreenHeight * fit.scale};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
  }
  void Invalidate() override {}
  // The window's points are its pixels, or fewer of them on a screen of a higher density.
  void ToFrame(int& x, int& y) override {
    int width = 0, height = 0, pixel_width = 0, pixel_height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetRendererOutputSize(renderer_, &pixel_width, &pixel_height);
    x = width > 0 ? x * pixel_width / width : x;
    y = height > 0 ? y * pixel_height / height : y;
    ToFrameOf(PixelFit(), x, y);
  }

 private:
  Fit PixelFit() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return FitFrame(width, height);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
};

// The window's own surface, each changed pixel written scale x scale times, and only the changed
// rectangles sent on.
class SurfacePresenter : public Presenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  void Update(const std::vector<std::uint32_t>& frame, const Rectangle& area) override {
    if (!Ready()) return;
    const int scale = scale_;
    const SDL_PixelFormat* format = surface_->format;
    const bool native =
        format->format == SDL_PIXELFORMAT_ARGB8888 || format->format == SDL_PIXELFORMAT_RGB888;
    SDL_LockSurface(surface_);
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = area.top; y <= area.bottom; ++y) {
      const std::uint32_t* from = &frame[static_cast<std::size_t>(y * kScreenWidth)];
      for (int copy = 0; copy < scale; ++copy) {
        auto* row = reinterpret_cast<std::uint32_t*>(
            base + static_cast<std::ptrdiff_t>(origin_y_ + y * scale + copy) * surface_->pitch);
        std::uint32_t* to = row + origin_x_ + area.left * scale;
        const auto count = static_cast<std::size_t>((area.right - area.left + 1) * scale);
        // The row's copies repeat its first; the frame's own pixels need no mapping.
        if (copy > 0 || (native && scale == 1)) {
          std::memcpy(to, copy > 0 ? to - surface_->pitch / 4 : from + area.left,
                      count * sizeof *to);
          continue;
        }
        for (int x = area.left; x <= area.right; ++x) {
          const std::uint32_t argb = from[x];
          const std::uint32_t pixel =
              native ? argb
                     : SDL_MapRGB(format, static_cast<Uint8>(argb >> 16),
                                  static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb));
          for (int k = 0; k < scale; ++k) *to++ = pixel;
        }
      }
    }
    SDL_UnlockSurface(surface_);
    changed_.push_back({origin_x_ + area.left * scale, origin_y_ + area.top * scale,
                        (area.right - area.left + 1) * scale,
                        (area.bottom - area.top + 1) * scale});
  }

  void Present() override {
    if (!Ready() || changed_.empty()) return;
    SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
    changed_.clear();
  }

  void Invalidate() override { surface_ = nullptr; }

  void ToFrame(int& x, int& y) override {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    ToFrameOf(FitFrame(width, height), x, y);
  }

 private:
  // The surface of the window's present size, black around the frame; false when the window
  // has none to give (it shows nothing then, as it is not shown).
  bool Ready() {
    if (surface_ != nullptr) return true;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr || surface_->format->BytesPerPixel != 4) {
      surface_ = nullptr;
      return false;
    }
    const Fit fit = FitFrame(surface_->w, surface_->h);
    scale_ = fit.scale;
    origin_x_ = fit.x;
    origin_y_ = fit.y;
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    changed_.assign(1, SDL_Rect{0, 0, surface_->w, surface_->h});
    return true;
  }

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  int scale_ = 1, origin_x_ = 0, origin_y_ = 0;
  std::vector<SDL_Rect> changed_;
};

// Whether the renderer's GL draws with no GPU behind it: Mesa's software rasterizers.
bool DrawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  const std::string name = info.name != nullptr ? info.name : "";
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* what = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
  if (what == nullptr) return false;
  const std::string rasterizer = reinterpret_cast<const char*>(what);
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (rasterizer.find(software) != std::string::npos) return true;
  return false;
}

// Whether this user can reach a GPU: the kernel shows one as a render node. Without any, GL
// would be a software rasterizer whose setting up alone costs more than the first frame, so it
// is not even tried.
bool RenderNodeReachable() {
  const auto nodes = ListHostDirectory("/dev/dri");
  if (!nodes) return false;
  for (const HostEntry& node : *nodes)
    if (node.name.rfind("renderD", 0) == 0 &&
        AccessCall(("/dev/dri/" + node.name).c_str(), R_OK | W_OK) == 0)
      return true;
  return false;
}

}  // namespace

std::unique_ptr<Presenter> CreatePresenter(SDL_Window* window) {
  // ICONBOOK_PRESENT=texture or =surface chooses, for measuring one against the other; else a
  // GPU draws through a renderer, and a GL found to have none behind it is let go.
  const char* asked = SDL_getenv("ICONBOOK_PRESENT");
  const std::string choice = asked != nullptr ? asked : "";
  if (choice == "texture" || (choice != "surface" && RenderNodeReachable())) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && (choice == "texture" || !DrawsInSoftware(renderer)))
      return std::make_unique<TexturePresenter>(window, renderer);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  }
  // SDL would back the window's surface with a GL texture of its own, the very drawing this
  // avoids: the X server's own images instead.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window) != nullptr) return std::make_unique<SurfacePresenter>(window);
  // The window system gives a window no surface of its own (SDL 2 on Wayland): a renderer is
  // the only way to show anything there, a software rasterizer's too.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) Fail("cannot show the window: it has no surface and no renderer");
  return std::make_unique<TexturePresenter>(window, renderer);
}

}  // namespace iconbook
