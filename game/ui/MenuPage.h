#pragma once
#include "engine/core/component.h"
#include "game/ui/PageInterface.h"

namespace game {

class GameButton;
class BaseSpriteAnim;

// The title menu (page 1): play, ranking, social and sound buttons over the title scene, with
// three idle animations.
class MenuPage : public PageInterface {
 public:
  std::string_view className() const override { return "MenuPage"; }

  engine::Ref<GameButton> PlayButton;
  engine::Ref<GameButton> RankButton;
  engine::Ref<GameButton> FaceBookBtn;
  engine::Ref<GameButton> SoundBtn;
  engine::GameObject SoundX;
  engine::Ref<BaseSpriteAnim> Icon_Anim;
  engine::Ref<BaseSpriteAnim> Play_Anim;
  engine::Ref<BaseSpriteAnim> Rank_Anim;

  void OnInit(GameControl* game, int pageIndex, engine::Params Para) override;
  void onStart() override;
  void Adaptation() override;
  void PlayHandle();
  void RankHandle();
  void SoundBtnHandle();
  void MoreHandle();
  void Dispose() override;
  void onKeyDown(std::string_view key) override;

  static void RegisterTemplate(engine::Templates& templates);
};

}  // namespace game
