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

  static void InitAry();
  static void InitGameData();
  static void SaveDataToServer();
  static void ResetStatics();
};

}  // namespace game
