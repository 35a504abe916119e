// asset_gen <output folder> [name filter]: draws every registered picture into the folder.
#include "registry.h"

#include "../common/generator_main.h"

namespace gen {
std::vector<Drawing>& drawings() {
    static std::vector<Drawing> all;
    return all;
}
}  // namespace gen

int main(int argc, char** argv) {
    return runGenerator("asset_gen", "pictures", argc, argv, gen::drawings(),
                        [](const gen::Drawing& d, const std::filesystem::path& root) {
                            gen::Canvas canvas(d.width, d.height);
                            d.draw(canvas);
                            if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
                                std::fprintf(stderr, "asset_gen: %s: cairo error: %s\n", d.path.c_str(),
                                             cairo_status_to_string(cairo_status(canvas.cr())));
                                return false;
                            }
                            return gen::save_png(canvas.surface(), root, d.path);
                        });
}
