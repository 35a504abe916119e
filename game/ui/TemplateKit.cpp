/*
 * Builds the child objects that templates are made of, from design points. The creating helpers
 * stack up: a bare placed object, then one with a Renderer, then one with a collider and a
 * GameButton as well. SetOrderInLayer stands apart and reworks a finished tree.
 */
#include "game/ui/TemplateKit.h"

#include "engine/core/scene.h"
#include "engine/render/pictures.h"
#include "game/display/GameButton.h"
#include "game/base/CoordinateSystem.h"

namespace game {

engine::GameObject addObject(engine::GameObject parent, const std::string& name, float designX, float designY) {
  engine::GameObject obj = parent.scene()->createObject(name, parent);
  obj.setLocalPosition({CoordinateSystem::getRealPos(CoordinateSystem::DesignXToCentredX(designX)),
                        CoordinateSystem::getRealPos(CoordinateSystem::DesignYToCentredY(designY)), 0});
  return obj;
}

engine::GameObject addPicture(engine::GameObject parent, const std::string& name,
                              const std::string& picture, float designX, float designY, int order) {
  engine::GameObject obj = addObject(parent, name, designX, designY);
  auto& r = obj.addComponent<engine::Renderer>();
  r.sprite = engine::pictureFrame(picture);
  r.orderInLayer = order;
  return obj;
}

void SetOrderInLayer(engine::GameObject root, int order) {
  // One value goes to the whole subtree, so pictures that had different orders lose their stacking
  // among themselves.
  for (engine::Renderer* r : root.getComponents<engine::Renderer>()) r->orderInLayer = order;
  for (engine::GameObject child : root.children()) SetOrderInLayer(child, order);
}

GameButton& addPillButton(engine::GameObject parent, const std::string& name, const std::string& picture,
                          float designX, float designY) {
  // Order 20 is a starting value; the window templates overwrite it, and the layer, once the
  // button is returned.
  engine::GameObject obj = addPicture(parent, name, picture, designX, designY, 20);
  // At 100 pixels to the world unit, a 200 by 100 picture gets a press area of 1.8 by 0.8.
  const engine::SpriteFrame& frame = obj.getComponent<engine::Renderer>()->sprite;
  // The pictures carry a shadow margin; the press area is the face itself.
  obj.addComponent<engine::Collider2D>().size = {static_cast<float>(frame.w) / 100.0f * 0.9f,
                                                 static_cast<float>(frame.h) / 100.0f * 0.8f};
  auto& button = obj.addComponent<GameButton>();
  button.Anim_type = 1;
  return button;
}

}  // namespace game
