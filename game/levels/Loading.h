#pragma once
#include <memory>
#include <string>

#include "engine/core/templates.h"
#include "game/display/Sprite.h"
#include "game/levels/MapLayout.h"

namespace game {

class UHttp;
class baseleveldata;

// What the overlay needs of the page it loads a level for; the gameplay page implements it
// beside its component class.
class LoadingHost {
 public:
  virtual ~LoadingHost() = default;
  // The map key of the level being loaded, or none while the page has no level.
  virtual const std::string* LoadingMapKey() const = 0;
  // Before the fetch: the level forgets the shooters and coin places of an earlier load.
  virtual void LoadingStarts() = 0;
  // Where the fetched picture goes.
  virtual engine::GameObject LoadingBackground() const = 0;
  // The map read: the level takes its paths, shooters, coin places and background from it.
  virtual void LoadingRead(MapLayout layout) = 0;
  // After the last wait: play starts and the page disposes of the overlay.
  virtual void LoadingEnds() = 0;
};

// The overlay between choosing a level and playing it: fetches the map's background, reads the
// map record and hands it to its page, with short waits between the steps so the spinner and
// the new background get drawn.
class Loading : public Sprite {
 public:
  std::string_view className() const override { return "Loading"; }

  static constexpr const char* Template = "Loading";
  static constexpr const char* SpinnerPicture = "game/loading_spinner.png";

  // The page's object; its LoadingHost is looked up at each step, so a page gone stops the load.
  engine::GameObject rootMovie;
  engine::GameObject Load_mc;
  int angle = 0;
  int rotate_rate = 12;
  int waitNum = 0;
  int doEnterType = 0;
  std::string UHttp_link = "UHttp";
  engine::Ref<UHttp> Http;

  void init(engine::GameObject page, float tmp_x, float tmp_y);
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
  // The overlay's look under `root`, on the windows' layer: the spinner, which it returns, and
  // the caption below it.
  static engine::GameObject AddLook(engine::GameObject root);
  // One spinner step: `angle` grows by `rate`, past a full turn back by 360, and the spinner
  // turns to it.
  static void Turn(engine::GameObject spinner, int& angle, int rate);

 private:
  LoadingHost* host() const;
  void waitAgain(int type);
};

}  // namespace game
