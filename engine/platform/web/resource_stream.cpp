/*
 * Asks the page's loader, Module.resources, how far the named resources have come, and tells it
 * which ones are expected. Both calls join the names into one text, which the JavaScript side
 * splits again. On a page without a loader everything counts as arrived, with fraction 1.
 */
#include "engine/platform/web/resource_stream.h"

#include <emscripten.h>

#include <string>

namespace {

// Names travel as one text, a name a line.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    // The newline stands only between names, so a name must not hold one itself.
    if (!text.empty()) text += '\n';
    text += name;
  }
  return text;
}

EM_JS(int, pelorinta_arrival, (const char* names, double* fraction), {
  const resources = Module.resources;
  const now = resources ? resources.arrival(UTF8ToString(names).split("\n")) : {arrived: true, fraction: 1};
  HEAPF64[fraction >> 3] = now.fraction;
  return now.arrived ? 1 : 0;
});

EM_JS(void, pelorinta_expect, (const char* names), {
  if (Module.resources) Module.resources.expect(UTF8ToString(names).split("\n"));
});

class PageResourceStream final : public engine::ResourceStream {
 public:
  engine::Arrival arrival(const std::vector<std::string>& names) override {
    double fraction = 1;
    // The joined text lives until this statement ends, and the script copies it before returning.
    const bool arrived = pelorinta_arrival(joined(names).c_str(), &fraction) != 0;
    return {arrived, fraction};
  }
  void expect(const std::vector<std::string>& names) override { pelorinta_expect(joined(names).c_str()); }
};

}  // namespace

namespace engine::web {

std::unique_ptr<ResourceStream> makePageResourceStream() { return std::make_unique<PageResourceStream>(); }

}  // namespace engine::web
