/*
 * Makes sprite frames for packaged pictures and keeps run-time pictures findable under generated
 * texture names. For a packaged picture only the header is read here: the size is cached and the
 * name goes to the registered warmer, if there is one. Encoded bytes go through PendingPicture,
 * which decodes and prepares them on a worker; take() then builds the Picture and hands the
 * prepared pixels to the warmer under the new name. The size cache, the live table, the name
 * counter and the warmer pointer have no lock, so they belong to one thread.
 */
#include "engine/render/pictures.h"

#include <array>
#include <chrono>
#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/workers.h"
#include "engine/platform/files.h"
#include "engine/platform/picture_decoder.h"

namespace engine {
namespace {

// Picture sizes by resource name; a test may point the resource folder elsewhere.
std::map<std::string, std::pair<int, int>>& sizeCache() {
  static std::map<std::string, std::pair<int, int>> cache;
  return cache;
}
const bool kResetRegistered = registerStaticReset([] { sizeCache().clear(); });

// Width and height from a picture's header (PNG or WebP); {0, 0} when the file is neither.
std::pair<int, int> pictureSizeOf(const std::string& name) {
  auto& cache = sizeCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::pair<int, int> size{0, 0};
  if (auto path = files::resourcePath(name)) {
    std::ifstream in(*path, std::ios::binary);
    std::array<char, 64> head{};
    in.read(head.data(), head.size());
    // A file shorter than 64 bytes fails the read, yet gcount() still tells how many bytes
    // arrived, so only those are judged.
    size = pictureSize(std::string_view(head.data(), static_cast<size_t>(in.gcount())));
  }
  if (size.first <= 0) log::error("missing picture " + name);
  // A missing picture is remembered as well, so its error is logged once and not on every frame
  // made of it.
  cache[name] = size;
  return size;
}

// Live run-time pictures by texture name; a picture leaves when its last handle goes.
// Never destroyed: a picture held by a static may outlive any static of this file.
std::unordered_map<std::string, const Picture*>& livePictures() {
  static auto& live = *new std::unordered_map<std::string, const Picture*>();
  return live;
}

PictureWarmer* warmer = nullptr;

}  // namespace

void setPictureWarmer(PictureWarmer* w) { warmer = w; }
PictureWarmer* pictureWarmer() { return warmer; }

void warmPicture(const std::string& name) {
  if (warmer) warmer->warm(name);
}

SpriteFrame pictureFrame(const std::string& name, Vec2 pivot) {
  const auto [w, h] = pictureSizeOf(name);
  if (w > 0) warmPicture(name);
  SpriteFrame f;
  f.texture = name;
  f.w = w;
  f.h = h;
  f.pivot = pivot;
  return f;
}

// Defined only here, so other code cannot build a Picture although the constructor is public, as
// make_shared needs it to be.
struct Picture::Key {};

Picture::Picture(const Key&, Image image) : image_(std::move(image)) {
  // The prefix keeps these names apart from resource names, which never start with "@".
  static uint64_t next = 0;
  // Counts up from "@picture/1" and never reuses a number, so an old name cannot come to show a
  // newer picture.
  texture_ = "@picture/" + std::to_string(++next);
  livePictures()[texture_] = this;
}

Picture::~Picture() { livePictures().erase(texture_); }

std::shared_ptr<const Picture> Picture::fromImage(Image image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  return std::make_shared<const Picture>(Key{}, std::move(image));
}

std::shared_ptr<const Picture> Picture::fromPng(const std::string& bytes) {
  auto image = decodePng(bytes);
  return image ? fromImage(std::move(*image)) : nullptr;
}

// The preparation is fetched here, on the calling thread, so the worker never reads `warmer`.
PendingPicture::PendingPicture(std::shared_ptr<const std::string> bytes)
    : work_(workers::run([bytes = std::move(bytes), prepare = warmer ? warmer->preparation() : nullptr] {
        Work work;
        work.decoded = decodePicture(*bytes);
        if (!work.decoded.ok()) return work;
        work.image = Image{work.decoded.width, work.decoded.height, std::move(work.decoded.rgba)};
        if (prepare) work.prepared = prepare(work.image);
        return work;
      })) {}

bool PendingPicture::ready() const {
  // After take() the future is no longer valid, and this answers false.
  return work_.valid() && work_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<const Picture> PendingPicture::take() {
  Work work = work_.get();
  if (!work.decoded.ok()) {
    log::warning("picture not decoded: " + work.decoded.error);
    return nullptr;
  }
  auto picture = Picture::fromImage(std::move(work.image));
  if (picture && work.prepared && warmer) warmer->adopt(picture->texture(), std::move(work.prepared));
  return picture;
}

SpriteFrame Picture::frame(Vec2 pivot, int x, int y, int w, int h) const {
  SpriteFrame f;
  f.texture = texture_;
  f.x = x;
  f.y = y;
  f.w = (w > 0 && h > 0) ? w : width();
  f.h = (w > 0 && h > 0) ? h : height();
  f.pivot = pivot;
  return f;
}

// The pointer lasts only as long as some handle to the picture does.
const Image* runtimePicture(const std::string& texture) {
  auto it = livePictures().find(texture);
  return it == livePictures().end() ? nullptr : &it->second->image();
}

}  // namespace engine
