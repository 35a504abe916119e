#include "game/services/GameData.h"

#include "engine/core/log.h"
#include "engine/net/web.h"
#include "engine/platform/files.h"
#include "game/services/PhoneInterface.h"

namespace game {

engine::Ref<PhoneInterface> GameData::GameInterface;
int GameData::Platform;
bool GameData::IsDebug;
bool GameData::Init;
std::string GameData::Phone_UUID;
bool GameData::needUpdateOnline;
int GameData::IAd_Show;
std::string GameData::IAd_Unit;
int GameData::levelMode_Index;
int GameData::LeaderNum;
std::vector<bool> GameData::CanSubmitToServer;
int GameData::SaveTims;
bool GameData::music;
bool GameData::sound;
std::string GameData::TxtServiceHost;
std::string GameData::ConfigFilePath;
std::string GameData::ImageServiceHost;
std::string GameData::ImagesFilePath;
std::string GameData::image_Path;

void GameData::ResetStatics() {
  GameInterface.reset();
  Platform = 2;
  IsDebug = false;
  Init = false;
  Phone_UUID.clear();
  needUpdateOnline = true;
  IAd_Show = 0;
  IAd_Unit.clear();
  levelMode_Index = 0;
  LeaderNum = 1;
  CanSubmitToServer.clear();
  SaveTims = 0;
  music = true;
  sound = true;
  TxtServiceHost.clear();
  ConfigFilePath = "GameConfig/Pelorinta/";
  ImageServiceHost.clear();
  ImagesFilePath = "GameImages/Pelorinta/";
  image_Path = "images/icon/";
}

namespace {
const bool kInitialised = (GameData::ResetStatics(), true);
}

void GameData::InitAry() {
  CanSubmitToServer.assign(static_cast<size_t>(LeaderNum), false);
  if (TxtServiceHost.empty()) TxtServiceHost = DefaultHostUrl();
  if (ImageServiceHost.empty()) ImageServiceHost = DefaultHostUrl();
}

std::string GameData::DefaultHostUrl() { return engine::net::fileUrl(engine::files::resourceDir() / "host") + "/"; }

void GameData::InitGameData() {}

void GameData::SaveDataToServer() {
  engine::log::info("============================SaveDataToServer===");
  if (levelMode_Index >= 0 && static_cast<size_t>(levelMode_Index) < CanSubmitToServer.size()) {
    CanSubmitToServer[static_cast<size_t>(levelMode_Index)] = false;
  }
  SaveTims = 0;
}

}  // namespace game
