/*
 * Passes messages to one replaceable sink, stderr by default, and drops debug messages unless they
 * are switched on.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine::log {
namespace {

bool g_debug = false;

void toStderr(Level level, std::string_view text) {
  // Indexed by the value of Level, so the names must keep that enum's order.
  static const char* const names[] = {"debug", "info", "warning", "error"};
  std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(text.size()),
               text.data());
}

Sink& sink() {
  // Built on first use, so logging already works during static initialization.
  static Sink s = toStderr;
  return s;
}

}  // namespace

void setDebug(bool on) { g_debug = on; }
bool debugEnabled() { return g_debug; }

void write(Level level, std::string_view text) {
  if (level == Level::Debug && !g_debug) return;
  sink()(level, text);
}

Sink setSink(Sink s) {
  Sink old = std::move(sink());
  // An empty sink brings back stderr, so write() always has something to call.
  sink() = s ? std::move(s) : Sink(toStderr);
  return old;
}

}  // namespace engine::log
