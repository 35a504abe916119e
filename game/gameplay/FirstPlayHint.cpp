#include "game/gameplay/FirstPlayHint.h"

#include "engine/render/components.h"
#include "engine/tween/tween.h"
#include "game/services/GameData.h"
#include "game/ui/TemplateKit.h"

namespace game {

bool FirstPlayHint::Due(const std::string& levelName) { return levelName == kLevel && !Done(); }

bool FirstPlayHint::Done() { return GameData::ReadIntPrefs(kDoneKey, 0) == 1; }

engine::Ref<FirstPlayHint> FirstPlayHint::Show(engine::GameObject page) {
  // At the foot of the board, below the lower shooter and the outer run of the track, where the
  // chain would roll beneath it.
  engine::GameObject obj = addPicture(page, "FirstPlayHint", "game/hint_first.png", 240, 746, 45);
  auto& hint = obj.addComponent<FirstPlayHint>();
  obj.getComponent<engine::Renderer>()->material().color.a = 0;
  engine::TweenOptions in;
  in.time = 0.4f;
  in.delay = 0.3f;
  page.scene()->tweens().fadeTo(obj, 1, in);
  return &hint;
}

void FirstPlayHint::Dismiss() {
  GameData::SaveIntPrefs(kDoneKey, 1);
  engine::TweenOptions out;
  out.time = 0.3f;
  out.onComplete = engine::TweenCall{"HintGone", gameObject(), nullptr};
  scene().tweens().fadeTo(gameObject(), 0, out);
}

bool FirstPlayHint::Answer(std::string_view name, const engine::Params&) {
  if (name != "HintGone") return false;
  gameObject().destroy();
  return true;
}

}  // namespace game
