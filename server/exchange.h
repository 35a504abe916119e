#pragma once
#include <array>
#include <cstddef>

namespace server {

// What a request asks for, as the metrics and the access log name it.
enum class Exchange { Settings, Restore, Save, Activate, Board, Static, Web, Health, Metrics, Other };
inline constexpr size_t kExchangeCount = 10;

inline const char* nameOf(Exchange e) {
  static constexpr std::array<const char*, kExchangeCount> names = {
      "settings", "restore", "save", "activate", "board", "static", "web", "healthz", "metrics", "other"};
  return names[static_cast<size_t>(e)];
}

}  // namespace server
