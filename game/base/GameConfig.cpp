/*
 * Gives the shared game values their start-up state and defines the event names. The numeric
 * statics have no initialisers of their own; one function assigns them all, run during static
 * initialisation and also registered with the engine as a static reset.
 */
#include "game/base/GameConfig.h"

#include "engine/core/static_state.h"

namespace game {

int GameConfig::IPHONE;
int GameConfig::ANDROID;
float GameConfig::Game_Width;
float GameConfig::Game_Height;
int GameConfig::ballRadius;
int GameConfig::ballRadius2;
int GameConfig::ballSize;
float GameConfig::ballRadiusRadius;
int GameConfig::ButtonClip;
int GameConfig::LevelBeginClip;
int GameConfig::LevelShowClip;
int GameConfig::ShootClip;
int GameConfig::HitedClip;
int GameConfig::CurshClip;
int GameConfig::LevelCompletedClip;
int GameConfig::WarnClip;
int GameConfig::LostClip;
int GameConfig::BombClip;
int GameConfig::BackClip;
int GameConfig::ClockClip;
int GameConfig::NewRecordClip;
int GameConfig::CoinClip;
int GameConfig::LockedClip;
int GameConfig::GemsNum;
int GameConfig::SignInGemNum;
bool GameConfig::GemChange;

void GameConfig::ResetStatics() {
  IPHONE = 1;
  ANDROID = 2;
  Game_Width = 4.8f;
  Game_Height = 8;
  ballRadius = 18;
  ballRadius2 = 15;
  ballSize = 36;
  ballRadiusRadius = 9;
  // These ids must agree with the cases in `SoundManage::ClipOf`, where 7 to 11 select the combo
  // clips.
  ButtonClip = 1;
  LevelBeginClip = 2;
  LevelShowClip = 3;
  ShootClip = 4;
  HitedClip = 5;
  CurshClip = 6;
  LevelCompletedClip = 12;
  WarnClip = 13;
  LostClip = 14;
  BombClip = 15;
  BackClip = 16;
  ClockClip = 17;
  NewRecordClip = 18;
  CoinClip = 19;
  LockedClip = 20;
  GemsNum = 0;
  SignInGemNum = 0;
  GemChange = false;
}

namespace {
// The comma expression exists for its call; until it has run, the numbers above read as zero.
const bool kInitialised = (GameConfig::ResetStatics(), true);
const bool kResetRegistered = engine::registerStaticReset(&GameConfig::ResetStatics);
}

const std::string Event::EVENT_MOUSE_UP = "mouse_up";
const std::string DEvent::EVENT_MOUSE_DRAG_UP = "mouse_draging";
const std::string GameEvent::FLY_SCORE_END = "flyscoreend";

}  // namespace game
