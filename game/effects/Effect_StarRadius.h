#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/params.h"
#include "game/display/Sprite.h"

namespace game {

class Star_Small;

// A ring of sixteen small stars that spirals into its centre, fading as it closes while a
// centre star brightens; then the centre fades and the ring removes itself with its stars.
class Effect_StarRadius : public Sprite {
 public:
  std::string_view className() const override { return "Effect_StarRadius"; }

  std::string StarObj;  // Star_Small template
  float radius = 1.8f;  // world units
  float angle = 0;      // radians
  float step = 0.03f;   // the radius shrinks by more each call
  std::map<std::string, engine::Ref<Star_Small>> NameTable;
  engine::Ref<Star_Small> center;

  void init();
  void UpdateEffectBegin();
  void UpdateEffectEnd();
  void Dispose() override;

  bool Answer(std::string_view name, const engine::Params& params) override;

 private:
  Star_Small* makeStar(const std::string& name);
  void updateCenter();
  bool centerMade_ = false;
};

}  // namespace game
