#include "game/services/PhoneInterface.h"

#include <memory>

#include "game/shell/GameConfig.h"

namespace game {

void PhoneInterface::UpdateOnlineConfig() {
  dispatchEvent(kEventUpdateComplete, std::make_shared<UpdateEvent>("error", 0));
}

}  // namespace game
