#pragma once
#include "engine/core/events.h"

namespace game {

class GameControl;

// The platform bridge. Until the online services exist, the settings fetch ends at once with
// an error, as it would with no network.
class PhoneInterface : public engine::EventDispatcher {
 public:
  std::string_view className() const override { return "PhoneInterface"; }
  engine::Ref<GameControl> Control;
  virtual void init() {}
  virtual void UpdateOnlineConfig();
};

class AndroidInterface : public PhoneInterface {
 public:
  std::string_view className() const override { return "AndroidInterface"; }
};

class IphoneInterface : public PhoneInterface {
 public:
  std::string_view className() const override { return "IphoneInterface"; }
};

}  // namespace game
