#pragma once
#include <memory>

#include "engine/storage/store.h"

namespace engine::web {

// Saved progress in the page's localStorage: the whole store is one JSON object under one key,
// rewritten on every change, so each write lands at once and whole (localStorage is
// synchronous, so a tab closed or reloaded right after a write keeps it). A kept value the page
// cannot read is moved aside under a key of its own with a console message, and a fresh store
// starts; storage the browser refuses leaves a store that lasts as long as the page, with a
// console message saying so. Never null.
std::unique_ptr<KeyValueStore> openBrowserStore();

// The key the store lives under, and the prefix of the keys a store set aside gets.
inline constexpr const char* kStoreKey = "pelorinta.prefs";

}  // namespace engine::web
