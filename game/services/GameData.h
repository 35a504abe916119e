#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class PhoneInterface;

// Process-wide progress and settings. This holds what start-up and the page flow need; the
// stored progress comes with the saved-data work.
class GameData {
 public:
  static engine::Ref<PhoneInterface> GameInterface;
  static int Platform;
  static bool IsDebug;
  static bool Init;
  static std::string Phone_UUID;
  static bool needUpdateOnline;
  static int IAd_Show;
  static std::string IAd_Unit;
  static int levelMode_Index;
  static int LeaderNum;
  static std::vector<bool> CanSubmitToServer;
  static int SaveTims;
  static bool music;
  static bool sound;

  // Text and image hosts of the resource loader. Unset hosts are filled at start-up with
  // DefaultHostUrl(): the packaged host folder, so the loader works offline.
  static std::string TxtServiceHost;
  static std::string ConfigFilePath;
  static std::string ImageServiceHost;
  static std::string ImagesFilePath;
  static std::string image_Path;
  static std::string DefaultHostUrl();

  static void InitAry();
  static void InitGameData();
  static void SaveDataToServer();
  static void ResetStatics();
};

}  // namespace game
