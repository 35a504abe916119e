/*
 * Turns design points and picture names into scene objects for the templates, at 100 picture
 * pixels or design units to a world unit. The helpers build on each other: addPillButton starts
 * from addPicture, which starts from addObject. addBarCaps and SetOrderInLayer work on objects
 * that already exist.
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

// The caps copy the bar's sorting layer and order as they are at the call, so both must be set on
// the bar beforehand. As children of the bar they move with it.
void addBarCaps(engine::GameObject bar, const std::string& plank) {
  const auto* r = bar.getComponent<engine::Renderer>();
  if (!r || !r->sprite.valid()) return;
  // World units: more than any inset, and past the sides of any screen.
  constexpr float kRise = 2, kSide = 15;
  // Pixels over 200 are half the size in world units: a bar 480 wide reaches 2.4 to each side of
  // its centre.
  const float halfW = static_cast<float>(r->sprite.w) / 200.0f, halfH = static_cast<float>(r->sprite.h) / 200.0f;
  auto cap = [&](const char* name, engine::SpriteFrame frame, engine::Vec3 at, engine::Vec3 scale) {
    engine::GameObject o = bar.scene()->createObject(name, bar);
    auto& c = o.addComponent<engine::Renderer>();
    c.sprite = std::move(frame);
    c.sortingLayer = r->sortingLayer;
    c.orderInLayer = r->orderInLayer;
    o.setLocalPosition(at);
    o.setLocalScale(scale);
  };
  // Cuts a strip out of a frame. The frame comes by value, so the bar's own sprite is untouched,
  // and x and y count from the frame's corner.
  auto part = [](engine::SpriteFrame f, int x, int y, int w, int h) {
    f.x += x;
    f.y += y;
    f.w = w;
    f.h = h;
    return f;
  };
  const engine::SpriteFrame above = engine::pictureFrame(plank);
  if (above.valid()) {
    // With a plank 60 pixels high, CapAbove is centred 0.3 above the bar's top edge. One pixel row
    // scaled by 200 is 2 units high and centred 1.6 above that edge, so it starts where the plank
    // ends.
    const float aboveH = static_cast<float>(above.h) / 100.0f;
    cap("CapAbove", above, {0, halfH + aboveH / 2, 0}, {1, 1, 1});
    cap("CapHigher", part(above, 0, 0, above.w, 1), {0, halfH + aboveH + kRise / 2, 0}, {1, kRise * 100, 1});
  }
  // One pixel column is 0.01 units wide, so a scale of 1500 makes it 15 wide. Centred 7.5 beyond
  // the bar's edge, it meets the bar without a gap.
  cap("CapLeft", part(r->sprite, 0, 0, 1, r->sprite.h), {-halfW - kSide / 2, 0, 0}, {kSide * 100, 1, 1});
  cap("CapRight", part(r->sprite, r->sprite.w - 1, 0, 1, r->sprite.h), {halfW + kSide / 2, 0, 0}, {kSide * 100, 1, 1});
}

// Every renderer in the subtree gets the same order, so differences set earlier among them are
// lost.
void SetOrderInLayer(engine::GameObject root, int order) {
  for (engine::Renderer* r : root.getComponents<engine::Renderer>()) r->orderInLayer = order;
  for (engine::GameObject child : root.children()) SetOrderInLayer(child, order);
}

GameButton& addPillButton(engine::GameObject parent, const std::string& name, const std::string& picture,
                          float designX, float designY) {
  // Order 20 is only a default; a caller that needs another layer or order sets it on the renderer
  // afterwards.
  engine::GameObject obj = addPicture(parent, name, picture, designX, designY, 20);
  const engine::SpriteFrame& frame = obj.getComponent<engine::Renderer>()->sprite;
  // The pictures carry a shadow margin; the press area is the face itself.
  obj.addComponent<engine::Collider2D>().size = {static_cast<float>(frame.w) / 100.0f * 0.9f,
                                                 static_cast<float>(frame.h) / 100.0f * 0.8f};
  auto& button = obj.addComponent<GameButton>();
  button.Anim_type = 1;
  return button;
}

}  // namespace game
