#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Base of the data records that travel with events.
struct EventData {
  virtual ~EventData() = default;
};

struct Event {
  std::string type;
  GameObject target;                       // the dispatcher's object
  std::shared_ptr<const EventData> data;   // may be none
  template <class T>
  const T* dataAs() const { return dynamic_cast<const T*>(data.get()); }
};

// Listeners by event name. Each listener names the object that owns it; once that object is
// gone the listener is never called again.
class EventDispatcher : public Component {
 public:
  using Listener = std::function<void(const Event&)>;
  std::string_view className() const override { return "EventDispatcher"; }

  void addEventListener(const std::string& type, GameObject owner, Listener listener);
  // Removes every listener of `type` owned by `owner`.
  void removeEventListener(const std::string& type, GameObject owner);
  bool hasEventListener(const std::string& type) const;
  void dispatchEvent(const std::string& type, std::shared_ptr<const EventData> data = nullptr);

 private:
  struct Entry {
    std::string type;
    GameObject owner;
    std::shared_ptr<Listener> listener;
  };
  std::vector<Entry> listeners_;
};

}  // namespace engine
