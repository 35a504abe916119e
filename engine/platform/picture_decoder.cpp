/*
 * Turns untrusted picture bytes into RGBA pixels or an error text. WebP goes to its own decoder;
 * for PNG, decodePicture checks the header against the limits, drops empty data chunks and then
 * runs stb_image. The STBI macros route stb_image's memory through the budget functions, which
 * share one thread-local Budget that decodePicture resets before each PNG decode. The pixels are
 * copied into the result and the decoder's block is freed before returning.
 */
#include "engine/platform/picture_decoder.h"


#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/webp_decoder.h"

namespace engine {
namespace {

// What the decoder holds now and may hold at most; one decode at a time per thread.
struct Budget {
  size_t held = 0;
  size_t limit = 0;
  bool exceeded = false;
};
thread_local Budget budget;

// Every block carries its size in front, so a free or a resize knows what it gives back.
constexpr size_t kHeader = alignof(std::max_align_t);

// held never passes limit, so the subtraction cannot wrap. Only a refusal here sets exceeded; a
// failed malloc does not, and is later reported with stb_image's own reason. The header bytes are
// not counted.
void* budgetAlloc(size_t size) {
  if (size > budget.limit - budget.held || size > SIZE_MAX - kHeader) {
    budget.exceeded = true;
    return nullptr;
  }
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  budget.held += size;
  return block + kHeader;
}

size_t blockSize(void* p) {
  size_t size = 0;
  std::memcpy(&size, static_cast<unsigned char*>(p) - kHeader, sizeof size);
  return size;
}

void budgetFree(void* p) {
  if (!p) return;
  budget.held -= blockSize(p);
  std::free(static_cast<unsigned char*>(p) - kHeader);
}

// Only the growth is checked: with a limit of 100 and 60 held, resizing a block from 40 to 70
// needs 30 of the 40 left and ends with 90 held. On failure the old block stays valid and counted,
// as with realloc.
void* budgetRealloc(void* p, size_t size) {
  if (!p) return budgetAlloc(size);
  const size_t old = blockSize(p);
  if (size > old && size - old > budget.limit - budget.held) {
    budget.exceeded = true;
    return nullptr;
  }
  if (size > SIZE_MAX - kHeader) return nullptr;
  auto* block = static_cast<unsigned char*>(std::realloc(static_cast<unsigned char*>(p) - kHeader, size + kHeader));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  budget.held = budget.held - old + size;
  return block + kHeader;
}

// The caller must make sure that four bytes exist at this offset. The cast to unsigned char keeps
// bytes above 0x7f from being sign-extended into the result.
uint32_t be32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The PNG without its empty data chunks. They carry nothing, but the decoder copies one that
// comes first from a buffer it has not made yet; empty when there is none to leave out.
std::string withoutEmptyData(std::string_view png) {
  std::string out;
  size_t copied = 0;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so the next one
  // starts 12 + length further on. After the signature the header chunk at 8 has length 13, which
  // leads to 33. An empty IDAT there copies bytes 0 to 33 to out and sets copied to 45.
  for (size_t at = 8; at + 8 <= png.size();) {
    const uint32_t length = be32(png, at);
    const size_t end = std::min(png.size(), at + 12);  // its checksum may be cut off
    if (length == 0 && png.substr(at + 4, 4) == "IDAT") {
      out.append(png.substr(copied, at - copied));
      copied = end;
    }
    // The first test keeps the subtraction in the second from wrapping. A chunk that is cut short
    // ends the walk, and the rest is left for the decoder to judge.
    if (at + 12 > png.size() || length > png.size() - at - 12) break;
    at += 12 + size_t{length};
  }
  if (copied > 0) out.append(png.substr(copied));
  return out;
}

std::string amount(size_t bytes) {
  return bytes >= (size_t{1} << 20) ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace
}  // namespace engine

// These must be defined before stb_image.h is included, since its implementation is compiled right
// here with them.
#define STBI_MALLOC(size) engine::budgetAlloc(size)
#define STBI_REALLOC(p, size) engine::budgetRealloc(p, size)
#define STBI_FREE(p) engine::budgetFree(p)
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ASSERT(x) ((void)0)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {

DecodedPicture decodePicture(std::string_view bytes, const PictureLimits& limits) {
  DecodedPicture result;
  if (bytes.empty()) {
    result.error = "no bytes";
    return result;
  }
  // stb_image takes the length as an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    result.error = "too many bytes for a picture";
    return result;
  }
  if (isWebp(bytes)) return decodeWebp(bytes, limits);
  // The size is read from the header before the decoder sees anything: a picture past the
  // limits is refused without a byte allocated for it.
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature.substr(0, 8)) {
    result.error = "not a PNG or WebP picture";
    return result;
  }
  if (bytes.substr(8, 8) != kSignature.substr(8)) {
    result.error = "broken PNG picture (no header chunk first)";
    return result;
  }
  const uint32_t w = be32(bytes, 16), h = be32(bytes, 20);
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(limits.maxWidth) || h > static_cast<uint32_t>(limits.maxHeight)) {
    result.error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1 x 1 to " +
                   std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight);
    return result;
  }
  // A byte count, despite its name: 4096 x 4096 gives 67108864 (64 MiB), which leaves 96 MiB of
  // the default budget for work buffers.
  const size_t pixels = size_t{w} * size_t{h} * 4;
  if (pixels > limits.byteBudget) {
    result.error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " needs more than " +
                   amount(limits.byteBudget);
    return result;
  }
  const std::string cleaned = withoutEmptyData(bytes);
  // From here bytes may point into cleaned, which therefore has to live until decoding is done.
  if (!cleaned.empty()) bytes = cleaned;
  budget = Budget{0, limits.byteBudget, false};
  int width = 0, height = 0, channels = 0;
  stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!decoded) {
    result.error = budget.exceeded ? "picture needs more than " + amount(limits.byteBudget) + " to decode"
                                   : std::string("broken PNG picture (") + stbi_failure_reason() + ")";
    return result;
  }
  // The copy below reads a byte count worked out from w and h, so the decoded block must have
  // exactly that size.
  if (static_cast<uint32_t>(width) != w || static_cast<uint32_t>(height) != h) {
    stbi_image_free(decoded);
    result.error = "broken PNG picture (size changed while decoding)";
    return result;
  }
  result.width = width;
  result.height = height;
  result.rgba.assign(decoded, decoded + pixels);
  stbi_image_free(decoded);
  return result;
}

// Reads the header only and applies no limits; a size from here does not mean that the picture
// will decode.
std::pair<int, int> pictureSize(std::string_view head) {
  if (isWebp(head)) return webpSize(head);
  if (head.size() < 24 || head.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) || head.substr(12, 4) != "IHDR") {
    return {0, 0};
  }
  return {static_cast<int>(be32(head, 16)), static_cast<int>(be32(head, 20))};
}

}  // namespace engine
