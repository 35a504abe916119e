/*
 * Keeps all listeners in one list and calls those of the dispatched type in the order they were
 * added. Entries whose owner is gone are dropped at the next dispatch of any type, so until then
 * queries have to check the owner themselves.
 */
#include "engine/core/events.h"

#include <algorithm>

namespace engine {

void EventDispatcher::addEventListener(const std::string& type, GameObject owner, Listener listener) {
  // The function is held by shared pointer, so the copy made for a dispatch shares it and keeps it
  // alive even if its entry is removed meanwhile.
  listeners_.push_back({type, owner, std::make_shared<Listener>(std::move(listener))});
}

void EventDispatcher::removeEventListener(const std::string& type, GameObject owner) {
  std::erase_if(listeners_, [&](const Entry& e) { return e.type == type && e.owner == owner; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Entry& e) { return e.type == type && e.owner.alive(); });
}

void EventDispatcher::dispatchEvent(const std::string& type, std::shared_ptr<const EventData> data) {
  std::erase_if(listeners_, [](const Entry& e) { return !e.owner.alive(); });
  // Listeners may add or remove listeners, or destroy this dispatcher: work from a copy and
  // touch no member afterwards.
  std::vector<Entry> snapshot;
  for (const auto& e : listeners_) {
    if (e.type == type) snapshot.push_back(e);
  }
  Event event{type, gameObject(), std::move(data)};
  for (const auto& e : snapshot) {
    if (e.owner.alive()) (*e.listener)(event);
  }
}

}  // namespace engine
