#pragma once
#include <string_view>

namespace engine::android {

// Calls the current activity's void onEvent(String, String). Both texts may hold NUL
// characters: they are handed over at their full length.
void callActivityOnEvent(std::string_view name, std::string_view arg);

}  // namespace engine::android
