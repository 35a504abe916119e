#include "engine/platform/platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <future>
#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/workers.h"
#include "engine/input/pointer.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/platform/sdl/picture_pixels.h"
#include "engine/platform/sdl/window_manager.h"
#include "engine/render/pictures.h"

namespace engine {

bool isKeyName(const std::string& name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  return key != SDLK_UNKNOWN && name == SDL_GetKeyName(key);
}

WindowSize fitShape(WindowSize shape, WindowSize avail) {
  if (shape.w <= 0 || shape.h <= 0) return {1, 1};
  // Whole multiples of the shape's smallest whole-pixel form keep its proportions exact.
  const int g = std::gcd(shape.w, shape.h);
  const int unitW = shape.w / g, unitH = shape.h / g;
  const int k = std::min(std::max(avail.w, 0) / unitW, std::max(avail.h, 0) / unitH);
  if (k > 0) return {k * unitW, k * unitH};
  const double scale = std::min(static_cast<double>(avail.w) / shape.w, static_cast<double>(avail.h) / shape.h);
  return {std::max(1, static_cast<int>(shape.w * scale)), std::max(1, static_cast<int>(shape.h * scale))};
}

namespace {

long preparedOnDraw = 0;
std::atomic<long> sdlBlocks{0};
SDL_malloc_func sdlMalloc;
SDL_calloc_func sdlCalloc;
SDL_realloc_func sdlRealloc;
SDL_free_func sdlFree;

void* countedMalloc(size_t size) {
  sdlBlocks.fetch_add(1, std::memory_order_relaxed);
  return sdlMalloc(size);
}
void* countedCalloc(size_t count, size_t size) {
  sdlBlocks.fetch_add(1, std::memory_order_relaxed);
  return sdlCalloc(count, size);
}
void* countedRealloc(void* p, size_t size) {
  sdlBlocks.fetch_add(1, std::memory_order_relaxed);
  return sdlRealloc(p, size);
}

}  // namespace

long picturesPreparedOnDraw() { return preparedOnDraw; }

long sdlAllocations() {
  // The counters hand every call on to SDL's own functions, so blocks from before stay valid.
  static const bool counting = [] {
    SDL_GetOriginalMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
    return SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, sdlFree) == 0;
  }();
  return counting ? sdlBlocks.load() : -1;
}

namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Draws through one SDL renderer; textures are kept for its lifetime. A packaged picture is
// decoded by a worker as soon as a frame of it is made, and uploaded when it is first drawn;
// one that nobody announced is decoded there and then.
class SdlTarget : public RenderTarget, public PictureWarmer {
 public:
  ~SdlTarget() override {
    if (pictureWarmer() == this) setPictureWarmer(nullptr);
    for (auto& [name, ready] : pending_) {
      if (SDL_Surface* surface = ready.get().surface) SDL_FreeSurface(surface);
    }
    dropTextures();
  }

  void warm(const std::string& name) override {
    if (textures_.count(name) || pending_.count(name)) return;
    auto path = files::resourcePath(name);
    if (!path) return;
    pending_.emplace(name, workers::run([path = *path, format = pictureFormat()] { return prepareSurface(path, format); }));
  }

  PixelPreparation preparation() const override {
    return [format = pictureFormat()](const Image& image) -> std::unique_ptr<PreparedPixels> {
      return std::make_unique<ReadyPixels>(format, prepareSurface(image, format));
    };
  }

  void adopt(const std::string& texture, std::unique_ptr<PreparedPixels> prepared) override {
    auto* ready = dynamic_cast<ReadyPixels*>(prepared.get());
    if (!ready || ready->format != pictureFormat() || textures_.count(texture)) return;
    prepared.release();
    adopted_[texture].reset(ready);
  }

  int width() const override { return w_; }
  int height() const override { return h_; }

  void begin(Color clear) override {
    dropGonePictures();
    dropUnusedTurns();
    // Screens are opaque, so screenshots are too.
    SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
  }

  void clip(int x, int y, int w, int h) override {
    const SDL_Rect r{x, y, w, h};
    SDL_RenderSetClipRect(renderer_, &r);
  }

  void draw(const DrawItem& item) override {
    Texture* tex = texture(item.texture);
    if (!tex) return;
    const Uint8 r = toByte(item.color.r), g = toByte(item.color.g), b = toByte(item.color.b);
    const Uint8 a = toByte(item.color.a);
    // Faded out: blending leaves every pixel as it was (sprites that fade away stay in the scene).
    if (a == 0) return;
    // An unturned quad of one opaque colour is a fill, in the colour tinting would give it.
    if (tex->uniform && a == 255 && std::fmod(item.angle, 360.0f) == 0 && item.dstW >= 1 && item.dstH >= 1) {
      SDL_SetRenderDrawColor(renderer_, tint(tex->colour.r, r), tint(tex->colour.g, g), tint(tex->colour.b, b), 255);
      const SDL_FRect dst{item.dstX, item.dstY, item.dstW, item.dstH};
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    SDL_SetTextureColorMod(tex->texture, r, g, b);
    SDL_SetTextureAlphaMod(tex->texture, a);
    // Blending an opaque picture at full alpha gives its own pixels: copy them instead.
    const SDL_BlendMode mode = tex->opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (mode != tex->mode) {
      SDL_SetTextureBlendMode(tex->texture, mode);
      tex->mode = mode;
    }
    const SDL_ScaleMode scale = item.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (scale != tex->scale) {
      SDL_SetTextureScaleMode(tex->texture, scale);
      tex->scale = scale;
    }
    if (mode == SDL_BLENDMODE_BLEND && drawTurned(*tex, item)) return;
    const SDL_Rect src{item.srcX, item.srcY, item.srcW, item.srcH};
    const SDL_FRect dst{item.dstX, item.dstY, item.dstW, item.dstH};
    const SDL_FPoint centre{item.pivotX, item.pivotY};
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex->texture, item.srcW < 0 ? nullptr : &src, &dst, item.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }

  bool textureSize(const std::string& name, int& w, int& h) override {
    const Texture* tex = texture(name);
    w = tex ? tex->w : 0;
    h = tex ? tex->h : 0;
    return tex != nullptr;
  }

  bool saveScreenshot(const std::string& path) override {
    if (!framed_) return false;
    Image image;
    if (!readFrame(image)) {
      log::error(std::string("cannot read the frame back: ") + SDL_GetError());
      return false;
    }
    return savePng(path, image);
  }

  void setSize(int w, int h) {
    w_ = w;
    h_ = h;
  }

  // The device lost its textures (some drivers on reset); they reload on next use.
  void dropTextures() {
    for (auto& [name, tex] : textures_) destroy(tex);
    textures_.clear();
    runtime_.clear();
  }

 protected:
  // A turned draw of a texture, as a software renderer turns it: made once the same turn has
  // been drawn for a few frames running, and dropped after a frame without it.
  struct Turn {
    int srcX, srcY, srcW, srcH, dstW, dstH;
    float pivotX, pivotY, angle;
    bool flipX, flipY, smooth;  // smooth: scaled and turned with linear filtering
    long firstFrame = 0, usedFrame = 0;  // drawn in every frame from the first to the last
    bool made = false;
    SDL_Texture* texture = nullptr;  // null once made: the turn leaves no pixel
    int x = 0, y = 0, w = 0, h = 0;  // its pixels, relative to the whole-pixel draw origin

    bool same(const DrawItem& item) const {
      return angle == item.angle && srcX == item.srcX && srcY == item.srcY && srcW == item.srcW &&
             srcH == item.srcH && dstW == static_cast<int>(item.dstW) && dstH == static_cast<int>(item.dstH) &&
             pivotX == item.pivotX && pivotY == item.pivotY && flipX == item.flipX && flipY == item.flipY &&
             smooth == item.smooth;
    }
  };

  struct Texture {
    SDL_Texture* texture = nullptr;  // null: could not be loaded (reported once)
    int w = 0, h = 0;
    bool opaque = false;   // every pixel has full alpha
    bool uniform = false;  // opaque, and every pixel has the same colour
    SDL_Color colour{};    // that colour
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    std::vector<Turn> turns;
  };

  // A channel tinted as SDL's blitters do it.
  static Uint8 tint(Uint8 channel, Uint8 by) { return static_cast<Uint8>(channel * by / 255); }

  // The pixel format pictures are converted to when they load, so that drawing them needs no
  // conversion per pixel.
  virtual Uint32 pictureFormat() const = 0;

  bool readPixels(Image& image) {
    image.width = w_;
    image.height = h_;
    image.rgba.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w_ * 4) == 0;
  }

  virtual bool readFrame(Image& image) = 0;

  // A software renderer turns a picture pixel by pixel, into a fresh surface, on every draw;
  // there turned draws are kept as pictures of their own.
  void keepTurns() {
    SDL_RendererInfo info;
    keepsTurns_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                  (info.flags & SDL_RENDERER_TARGETTEXTURE);
  }

  // From now on pictures are decoded ahead, where there are workers to do it.
  void startWarming() {
    if (!workers::available()) return;
    // The codec starts here, once, before any worker uses it.
    IMG_Init(IMG_INIT_PNG);
    pending_.merge(takeEarlyPictures(pictureFormat()));
    setPictureWarmer(this);
  }

  SDL_Renderer* renderer_ = nullptr;
  int w_ = 0, h_ = 0;
  bool framed_ = false;  // a frame has been finished

 private:
  static void destroy(Texture& tex) {
    for (Turn& turn : tex.turns) {
      if (turn.texture) SDL_DestroyTexture(turn.texture);
    }
    if (tex.texture) SDL_DestroyTexture(tex.texture);
  }

  void dropUnusedTurns() {
    ++frame_;
    madeThisFrame_ = 0;
    for (auto& [name, tex] : textures_) {
      std::erase_if(tex.turns, [&](const Turn& turn) {
        if (turn.usedFrame >= frame_ - 1) return false;
        if (turn.texture) SDL_DestroyTexture(turn.texture);
        return true;
      });
    }
  }

  // Draws a turned, blended item from its kept turn; false where it is not kept (yet).
  bool drawTurned(Texture& tex, const DrawItem& item) {
    if (!keepsTurns_ || (std::fmod(item.angle, 360.0f) == 0 && !item.flipX && !item.flipY)) return false;
    auto it = std::find_if(tex.turns.begin(), tex.turns.end(), [&](const Turn& t) { return t.same(item); });
    if (it == tex.turns.end()) {
      tex.turns.push_back({item.srcX, item.srcY, item.srcW, item.srcH, static_cast<int>(item.dstW),
                           static_cast<int>(item.dstH), item.pivotX, item.pivotY, item.angle, item.flipX,
                           item.flipY, item.smooth, frame_, frame_});
      return false;
    }
    Turn& turn = *it;
    turn.usedFrame = frame_;
    if (!turn.made) {
      // Making one costs several turns by SDL: only a turn that has held for a while is kept
      // (a sprite that keeps turning is left to SDL), and only a few a frame, so that no frame
      // stalls when a page of turned sprites comes in.
      if (frame_ - turn.firstFrame < kSteadyFrames || madeThisFrame_ == kTurnsMadePerFrame ||
          !makeTurn(tex, turn, item)) {
        return false;
      }
      ++madeThisFrame_;
    }
    if (!turn.texture) return true;
    SDL_Color mod;
    SDL_GetTextureColorMod(tex.texture, &mod.r, &mod.g, &mod.b);
    SDL_GetTextureAlphaMod(tex.texture, &mod.a);
    SDL_SetTextureColorMod(turn.texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(turn.texture, mod.a);
    // The renderer turns from the draw's whole-pixel origin; the kept pixels go where it put them.
    const SDL_FRect dst{static_cast<float>(static_cast<int>(item.dstX) + turn.x),
                        static_cast<float>(static_cast<int>(item.dstY) + turn.y), static_cast<float>(turn.w),
                        static_cast<float>(turn.h)};
    SDL_RenderCopyF(renderer_, turn.texture, nullptr, &dst);
    return true;
  }

  // The renderer's own turn of the item, onto a clear picture (copied, not blended, so its pixels
  // come out as they are), cut to the pixels it touched.
  bool makeTurn(Texture& tex, Turn& turn, const DrawItem& item) {
    const int w = static_cast<int>(item.dstW), h = static_cast<int>(item.dstH);
    const float reach = std::hypot(std::max(std::abs(item.pivotX), std::abs(w - item.pivotX)),
                                   std::max(std::abs(item.pivotY), std::abs(h - item.pivotY)));
    const int marginX = static_cast<int>(std::ceil(reach - item.pivotX)) + 2;
    const int marginY = static_cast<int>(std::ceil(reach - item.pivotY)) + 2;
    const int sideW = marginX + static_cast<int>(std::ceil(item.pivotX + reach)) + 2;
    const int sideH = marginY + static_cast<int>(std::ceil(item.pivotY + reach)) + 2;
    const Uint32 format = pictureFormat();
    SDL_Texture* canvas = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, sideW, sideH);
    if (!canvas) return false;
    std::vector<Uint32> pixels(static_cast<size_t>(sideW) * static_cast<size_t>(sideH));
    SDL_Texture* shown = SDL_GetRenderTarget(renderer_);
    SDL_Rect clipped;
    SDL_RenderGetClipRect(renderer_, &clipped);
    const bool clipping = SDL_RenderIsClipEnabled(renderer_);
    bool drawn = SDL_SetRenderTarget(renderer_, canvas) == 0;
    if (drawn) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      Uint8 r, g, b, a;
      SDL_GetTextureColorMod(tex.texture, &r, &g, &b);
      SDL_GetTextureAlphaMod(tex.texture, &a);
      SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex.texture, 255);
      SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
      const SDL_Rect src{item.srcX, item.srcY, item.srcW, item.srcH};
      const SDL_FRect dst{static_cast<float>(marginX), static_cast<float>(marginY), item.dstW, item.dstH};
      const SDL_FPoint centre{item.pivotX, item.pivotY};
      const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
      drawn = SDL_RenderCopyExF(renderer_, tex.texture, item.srcW < 0 ? nullptr : &src, &dst, item.angle, &centre,
                                static_cast<SDL_RendererFlip>(flip)) == 0 &&
              SDL_RenderReadPixels(renderer_, nullptr, format, pixels.data(), sideW * 4) == 0;
      SDL_SetTextureBlendMode(tex.texture, tex.mode);
      SDL_SetTextureColorMod(tex.texture, r, g, b);
      SDL_SetTextureAlphaMod(tex.texture, a);
    }
    SDL_SetRenderTarget(renderer_, shown);
    SDL_RenderSetClipRect(renderer_, clipping ? &clipped : nullptr);
    SDL_DestroyTexture(canvas);
    if (!drawn) return false;

    int left = sideW, top = sideH, right = -1, bottom = -1;
    for (int y = 0; y < sideH; ++y) {
      for (int x = 0; x < sideW; ++x) {
        if (pixels[static_cast<size_t>(y) * sideW + x] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    turn.made = true;
    if (right < 0) return true;
    turn.x = left - marginX;
    turn.y = top - marginY;
    turn.w = right - left + 1;
    turn.h = bottom - top + 1;
    turn.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, turn.w, turn.h);
    if (!turn.texture ||
        SDL_UpdateTexture(turn.texture, nullptr, &pixels[static_cast<size_t>(top) * sideW + left], sideW * 4) != 0) {
      if (turn.texture) SDL_DestroyTexture(turn.texture);
      turn.texture = nullptr;
      turn.made = false;
      return false;
    }
    SDL_SetTextureBlendMode(turn.texture, SDL_BLENDMODE_BLEND);
    return true;
  }

  Texture* texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(name, load(name)).first;
    return it->second.texture ? &it->second : nullptr;
  }

  Texture load(const std::string& name) {
    if (const Image* image = runtimePicture(name)) {
      runtime_.push_back(name);
      if (auto it = adopted_.find(name); it != adopted_.end()) {
        PreparedSurface ready = std::exchange(it->second->ready, PreparedSurface{});
        adopted_.erase(it);
        return upload(name, std::move(ready));
      }
      ++preparedOnDraw;
      return upload(name, prepareSurface(*image, pictureFormat()));
    }
    if (auto it = pending_.find(name); it != pending_.end()) {
      PreparedSurface ready = it->second.get();  // waits if its worker is still at it
      pending_.erase(it);
      return upload(name, std::move(ready));
    }
    auto path = files::resourcePath(name);
    if (!path) {
      log::error("texture name refused: " + name);
      return {};
    }
    ++preparedOnDraw;
    return upload(name, prepareSurface(*path, pictureFormat()));
  }

  // A run-time picture's pixels prepared on the worker that decoded them.
  struct ReadyPixels final : PreparedPixels {
    ReadyPixels(Uint32 f, PreparedSurface p) : format(f), ready(std::move(p)) {}
    ~ReadyPixels() override {
      if (ready.surface) SDL_FreeSurface(ready.surface);
    }
    ReadyPixels(const ReadyPixels&) = delete;
    ReadyPixels& operator=(const ReadyPixels&) = delete;
    Uint32 format;
    PreparedSurface ready;
  };

  Texture upload(const std::string& name, PreparedSurface ready) {
    Texture tex;
    if (!ready.surface) {
      log::error("texture " + name + " " + ready.error);
      return tex;
    }
    tex.opaque = ready.opaque;
    tex.uniform = ready.uniform;
    tex.colour = ready.colour;
    tex.texture = SDL_CreateTextureFromSurface(renderer_, ready.surface);
    SDL_FreeSurface(ready.surface);
    if (!tex.texture) {
      log::error("texture " + name + " not created: " + SDL_GetError());
      return tex;
    }
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    SDL_QueryTexture(tex.texture, nullptr, nullptr, &tex.w, &tex.h);
    return tex;
  }

  // Textures of run-time pictures whose last handle has gone, and prepared pixels of ones never
  // drawn.
  void dropGonePictures() {
    std::erase_if(adopted_, [](const auto& entry) { return !runtimePicture(entry.first); });
    std::erase_if(runtime_, [&](const std::string& name) {
      if (runtimePicture(name)) return false;
      if (auto it = textures_.find(name); it != textures_.end()) {
        destroy(it->second);
        textures_.erase(it);
      }
      return true;
    });
  }

  static constexpr int kTurnsMadePerFrame = 8;
  static constexpr long kSteadyFrames = 10;
  bool keepsTurns_ = false;
  long frame_ = 0;
  int madeThisFrame_ = 0;
  std::unordered_map<std::string, Texture> textures_;
  std::vector<std::string> runtime_;  // names in textures_ that belong to run-time pictures
  PreparingSurfaces pending_;  // decoding, not yet drawn
  std::unordered_map<std::string, std::unique_ptr<ReadyPixels>> adopted_;  // run-time, not yet drawn
};

// Draws straight into a surface; the surface holds the last finished frame.
class SurfaceTarget final : public SdlTarget {
 public:
  bool init(int w, int h, std::string& error) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
      return false;
    }
    // Only opaque fills are drawn as fills.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    setSize(w, h);
    keepTurns();
    startWarming();
    return true;
  }

  ~SurfaceTarget() override {
    dropTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  void end() override {
    SDL_RenderFlush(renderer_);
    framed_ = true;
  }

 private:
  bool readFrame(Image& image) override { return readPixels(image); }
  Uint32 pictureFormat() const override { return SDL_PIXELFORMAT_ARGB8888; }

  SDL_Surface* surface_ = nullptr;
};

// Draws into the window's back buffer. That buffer is undefined once presented, so the last
// frame's draw list is kept and replayed when a screenshot is asked for: no read-back per frame.
class WindowTarget final : public SdlTarget {
 public:
  bool init(SDL_Window* window, bool accelerated, std::string& error) {
    if (accelerated) {
      renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!renderer_) log::warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    } else {
      // Into the window's own surface, not through a GL texture SDL would otherwise make of it.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("cannot create a renderer: ") + SDL_GetError();
      return false;
    }
    // Only opaque fills are drawn as fills.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      if (info.num_texture_formats > 0) format_ = info.texture_formats[0];
      // SDL's software renderer says it waits for the display but does not.
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    }
    updateSize();
    keepTurns();
    startWarming();
    return true;
  }

  ~WindowTarget() override {
    dropTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }

  bool vsync() const { return vsync_; }

  void updateSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    setSize(w, h);
  }

  void begin(Color clear) override {
    SdlTarget::begin(clear);
    clear_ = clear;
    clip_ = {0, 0, width(), height()};
    drawn_ = 0;
  }

  void clip(int x, int y, int w, int h) override {
    SdlTarget::clip(x, y, w, h);
    clip_ = {x, y, w, h};
  }

  void draw(const DrawItem& item) override {
    SdlTarget::draw(item);
    // Items are overwritten in place, so their texture names keep their storage frame to frame.
    if (drawn_ == drawing_.size()) {
      drawing_.push_back(item);
    } else {
      drawing_[drawn_] = item;
    }
    ++drawn_;
  }

  void end() override {
    SDL_RenderPresent(renderer_);
    std::swap(drawing_, shown_);
    shownCount_ = drawn_;
    shownClear_ = clear_;
    shownClip_ = clip_;
    framed_ = true;
  }

 private:
  bool readFrame(Image& image) override {
    // Redrawn without presenting; the next frame clears it.
    SdlTarget::begin(shownClear_);
    SdlTarget::clip(shownClip_.x, shownClip_.y, shownClip_.w, shownClip_.h);
    for (size_t i = 0; i < shownCount_; ++i) SdlTarget::draw(shown_[i]);
    SDL_RenderFlush(renderer_);
    return readPixels(image);
  }

  Uint32 pictureFormat() const override { return format_; }

  Uint32 format_ = SDL_PIXELFORMAT_RGBA32;
  bool vsync_ = false;
  Color clear_, shownClear_;
  SDL_Rect clip_{}, shownClip_{};
  std::vector<DrawItem> drawing_, shown_;
  size_t drawn_ = 0, shownCount_ = 0;  // items of this frame in drawing_, of the last in shown_
};

// Members are declared so that they go in reverse: target, window, subsystems.
class Subsystems {
 public:
  bool start(Uint32 flags) {
    if (SDL_InitSubSystem(flags) != 0) return false;
    flags_ = flags;
    return true;
  }
  ~Subsystems() {
    if (flags_) SDL_QuitSubSystem(flags_);
  }

 private:
  Uint32 flags_ = 0;
};

struct WindowHandle {
  SDL_Window* window = nullptr;
  ~WindowHandle() {
    if (window) SDL_DestroyWindow(window);
  }
};

class WindowPlatform final : public Platform {
 public:
  static constexpr WindowSize kFrameRoom{16, 48};
  static constexpr WindowSize kSmallest{240, 400};

  bool init(int w, int h, const std::string& title, WindowStyle style, std::string& error) {
    if (!sdl_.start(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
      error = std::string("cannot start SDL video: ") + SDL_GetError();
      return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (style.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable;
    if (style.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      // Room for the window manager's title bar and frame, which are not known before the
      // window is shown.
      const WindowSize fit = fitShape({w, h}, {usable.w - kFrameRoom.w, usable.h - kFrameRoom.h});
      w = fit.w;
      h = fit.h;
      x = usable.x + (usable.w - w) / 2;
      y = usable.y + (usable.h - h) / 2;
    }
    window_.window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (!window_.window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(window_.window, kSmallest.w, kSmallest.h);
    return target_.init(window_.window, style.accelerated, error);
  }

  RenderTarget& target() override { return target_; }

  bool pumpEvents(Scene& scene) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // Touches arrive as finger events too; the mouse copies SDL makes of them are dropped.
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          scene.pointer().push(e.type == SDL_MOUSEBUTTONDOWN ? PointerRouter::Action::Down
                                                             : PointerRouter::Action::Up,
                               pixels(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          scene.pointer().push(PointerRouter::Action::Move, pixels(e.motion.x, e.motion.y));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          finger(scene, e.tfinger);
          break;
        case SDL_KEYDOWN:
          if (e.key.repeat) break;  // a held key is one press
          if (switchesFullscreen(e.key.keysym)) {
            setFullscreen(!fullscreen_);
          } else if (const char* name = SDL_GetKeyName(e.key.keysym.sym); name && *name) {
            scene.pushKey(name);
          }
          break;
        case SDL_WINDOWEVENT:
          window(scene, e.window);
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          focus(scene, false);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          focus(scene, true);
          break;
        case SDL_RENDER_DEVICE_RESET:
          target_.dropTextures();
          break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
          quit(scene);
          break;
        default:
          break;
      }
    }
    return !closed_;
  }

  void setFullscreen(bool on) override {
    if (on == fullscreen_) return;
    if (on && !windowManagerRuns(window_.window)) {
      coverDisplay();
      return;
    }
    if (!on && covering_) {
      uncoverDisplay();
      return;
    }
    if (SDL_SetWindowFullscreen(window_.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
      return;
    }
    fullscreen_ = on;
  }

  bool fullscreen() const override { return fullscreen_; }
  bool pacedByDisplay() const override { return target_.vsync(); }

 private:
  // Mouse events come in window units, which differ from the renderer's pixels on high-density
  // screens (a browser page at a pixel ratio above 1).
  Vec2 pixels(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window, &w, &h);
    const float sx = w > 0 ? static_cast<float>(target_.width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(target_.height()) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
  }

  // Without a window manager nobody answers a full-screen request (SDL would draw the desktop's
  // size into the old window): the window itself is moved over the whole display instead.
  void coverDisplay() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.window));
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) {
      log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
      return;
    }
    SDL_GetWindowPosition(window_.window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.window, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_.window, SDL_FALSE);
    SDL_SetWindowPosition(window_.window, bounds.x, bounds.y);
    SDL_SetWindowSize(window_.window, bounds.w, bounds.h);
    SDL_RaiseWindow(window_.window);
    covering_ = fullscreen_ = true;
  }

  void uncoverDisplay() {
    SDL_SetWindowSize(window_.window, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_.window, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(window_.window, SDL_TRUE);
    covering_ = fullscreen_ = false;
  }

  static bool switchesFullscreen(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
  }

  void finger(Scene& scene, const SDL_TouchFingerEvent& f) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // mouse copies, already seen as mouse events
    // One pointer: the first finger down owns it until it lifts.
    if (f.type == SDL_FINGERDOWN) {
      if (fingerDown_) return;
      fingerDown_ = true;
      finger_ = f.fingerId;
    } else if (!fingerDown_ || f.fingerId != finger_) {
      return;
    }
    if (f.type == SDL_FINGERUP) fingerDown_ = false;
    const Vec2 at{f.x * static_cast<float>(target_.width()), f.y * static_cast<float>(target_.height())};
    const auto action = f.type == SDL_FINGERDOWN ? PointerRouter::Action::Down
                        : f.type == SDL_FINGERUP ? PointerRouter::Action::Up
                                                 : PointerRouter::Action::Move;
    scene.pointer().push(action, at);
  }

  void window(Scene& scene, const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_SHOWN:  // a browser tab back in front, which may not bring focus
        focus(scene, true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_HIDDEN:  // also a browser tab put in the background
        focus(scene, false);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        target_.updateSize();
        scene.setScreenSize(target_.width(), target_.height());
        break;
      case SDL_WINDOWEVENT_CLOSE:
        quit(scene);
        break;
      default:
        break;
    }
  }

  // Window and app events can both report the same change; components hear it once.
  void focus(Scene& scene, bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    scene.notifyFocus(focused);
  }

  void quit(Scene& scene) {
    if (closed_) return;
    closed_ = true;
    scene.notifyQuit();
  }

  Subsystems sdl_;
  WindowHandle window_;
  WindowTarget target_;
  bool focused_ = true;
  bool closed_ = false;
  bool fullscreen_ = false;
  bool covering_ = false;  // full screen by covering the display, without a window manager
  SDL_Rect windowed_{};    // the window's place before that
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

class OffscreenPlatform final : public Platform {
 public:
  bool init(int w, int h, std::string& error) {
    // No video: the software renderer needs no display. Events still bring the quit signal.
    if (!sdl_.start(SDL_INIT_EVENTS)) {
      error = std::string("cannot start SDL events: ") + SDL_GetError();
      return false;
    }
    return target_.init(w, h, error);
  }

  RenderTarget& target() override { return target_; }

  bool pumpEvents(Scene& scene) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT && !closed_) {
        closed_ = true;
        scene.notifyQuit();
      }
    }
    return !closed_;
  }

 private:
  Subsystems sdl_;
  SurfaceTarget target_;
  bool closed_ = false;
};

class NullPlatform final : public Platform {
 public:
  NullPlatform(int w, int h) : target_(w, h) {}
  RenderTarget& target() override { return target_; }
  bool pumpEvents(Scene&) override { return true; }

 private:
  NullRenderTarget target_;
};

}  // namespace

std::unique_ptr<Platform> Platform::create(Backend backend, int width, int height, const std::string& title,
                                           std::string& error, WindowStyle style) {
  if (width <= 0 || height <= 0) {
    error = "window size must be positive, not " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  switch (backend) {
    case Backend::Window: {
      auto p = std::make_unique<WindowPlatform>();
      if (!p->init(width, height, title, style, error)) return nullptr;
      return p;
    }
    case Backend::Offscreen: {
      auto p = std::make_unique<OffscreenPlatform>();
      if (!p->init(width, height, error)) return nullptr;
      return p;
    }
    case Backend::None:
      return std::make_unique<NullPlatform>(width, height);
  }
  return nullptr;
}

}  // namespace engine
