// asset_gen <output folder> [name filter]: draws every registered picture into the folder.
#include "page_art.h"
#include "registry.h"

#include "../common/generator_main.h"

namespace gen {
// The list is a function-local static, built on the first call, so a static initialiser in another
// source file can use it whatever order those files start in.
std::vector<Drawing>& drawings() {
    static std::vector<Drawing> all;
    return all;
}
std::vector<AddFn>& later_drawings() {
    static std::vector<AddFn> all;
    return all;
}
}  // namespace gen

// Pictures are drawn side by side; a few workers, as the build runs other jobs meanwhile.
constexpr unsigned kWorkers = 4;

int main(int argc, char** argv) {
    // Deferred adders must run before the list is handed on; the map backgrounds join it here,
    // sized from their map records.
    for (const gen::AddFn add : gen::later_drawings()) add(gen::drawings());
    return runGenerator("asset_gen", "pictures", argc, argv, gen::drawings(),
                        [](const gen::Drawing& d, const std::filesystem::path& root) {
                            gen::Canvas canvas(d.width, d.height);
                            d.draw(canvas);
                            // A cairo context keeps its first error and ignores later drawing, so
                            // one check after the painter covers all its calls.
                            if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
                                std::fprintf(stderr, "asset_gen: %s: cairo error: %s\n", d.path.c_str(),
                                             cairo_status_to_string(cairo_status(canvas.cr())));
                                return false;
                            }
                            if (d.page_art) {
                                if (!gen::save_page_art(canvas.surface(), root, d.path, *d.page_art)) return false;
                            } else if (!gen::save_png(canvas.surface(), root, d.path)) {
                                return false;
                            }
                            for (const gen::Crop& c : d.crops) {
                                // A view onto the canvas's pixels, not a copy. With a 100 pixel
                                // side margin, a 480 wide map has a 680 wide canvas and its crop
                                // starts at x = 100.
                                cairo_surface_t* part =
                                    cairo_surface_create_for_rectangle(canvas.surface(), c.x, c.y, c.width, c.height);
                                const bool saved = gen::save_png(part, root, c.path);
                                // Released before the result is tested, so a failed save does not
                                // leak it.
                                cairo_surface_destroy(part);
                                if (!saved) return false;
                            }
                            return true;
                        },
                        kWorkers);
}
