#include "game/ui/TemplateKit.h"

#include "engine/core/scene.h"
#include "engine/render/pictures.h"
#include "game/shell/CoordinateSystem.h"
#include "game/ui/PageFlowButton.h"

namespace game {

engine::GameObject addPicture(engine::GameObject parent, const std::string& name,
                              const std::string& picture, float designX, float designY, int order) {
  engine::GameObject obj = parent.scene()->createObject(name, parent);
  obj.setLocalPosition({CoordinateSystem::getRealPos(CoordinateSystem::DesignXToCentredX(designX)),
                        CoordinateSystem::getRealPos(CoordinateSystem::DesignYToCentredY(designY)), 0});
  auto& r = obj.addComponent<engine::Renderer>();
  r.sprite = engine::pictureFrame(picture);
  r.orderInLayer = order;
  return obj;
}

engine::GameObject addFlowButton(engine::GameObject parent, const std::string& name,
                                 const std::string& picture, float designX, float designY,
                                 engine::GameObject target, const std::string& handler) {
  engine::GameObject obj = addPicture(parent, name, picture, designX, designY, 10);
  const engine::SpriteFrame& frame = obj.getComponent<engine::Renderer>()->sprite;
  auto& area = obj.addComponent<engine::Collider2D>();
  // The pictures carry a shadow margin; the press area is the pill itself.
  area.size = {static_cast<float>(frame.w) / 100.0f * 0.9f, static_cast<float>(frame.h) / 100.0f * 0.8f};
  auto& button = obj.addComponent<PageFlowButton>();
  button.target = target;
  button.handler = handler;
  return obj;
}

}  // namespace game
