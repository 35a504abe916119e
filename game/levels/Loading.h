#pragma once
#include <memory>
#include <string>

#include "engine/core/templates.h"
#include "game/display/Sprite.h"

namespace game {

class MainPage;
class UHttp;
class baseleveldata;

// The overlay between choosing a level and playing it: fetches the map's background, turns the
// map record into paths, shooters, coin places and holes, with short waits between the steps
// so the spinner and the new background get drawn.
class Loading : public Sprite {
 public:
  std::string_view className() const override { return "Loading"; }

  static constexpr const char* Template = "Loading";
  static constexpr const char* SpinnerPicture = "game/loading_spinner.png";

  engine::Ref<MainPage> rootMovie;
  engine::GameObject Load_mc;
  int angle = 0;
  int rotate_rate = 12;
  int waitNum = 0;
  int doEnterType = 0;
  std::string UHttp_link = "UHttp";
  engine::Ref<UHttp> Http;

  void init(engine::Ref<MainPage> page, float tmp_x, float tmp_y);
  void LoadAinim();
  void loadBackground(const baseleveldata& record);
  void loadCompletedHandle();
  void loadErrorHandle();
  void WaitToInit();
  void InitLevel(const baseleveldata* record);
  void Dispose() override;

  bool Answer(std::string_view name, const engine::Params& params) override;

  // The template: the overlay with its spinner and caption.
  static void RegisterTemplate(engine::Templates& templates);

 private:
  void waitAgain(int type);
};

}  // namespace game
