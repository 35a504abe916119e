#pragma once
#include <string>

#include "game/services/PhoneInterface.h"

namespace game {

// The bridge on iOS keeps the game's own bookkeeping; the iOS services behind it are not built.
class IphoneInterface : public PhoneInterface {
 public:
  std::string_view className() const override { return "IphoneInterface"; }

  std::string GameCenter_link = "GameCenter";
  engine::GameObject GameCenterObj;

  void init() override;
  void SubmitScoreAuto(int index) override;
  void SaveScoreData(const std::string& data) override;
  void SaveStarData(const std::string& data) override;
  void OpenAppleAppPage(const std::string& appleId) override;
  void OpenRatePage() override;
  void ShowMoreGame() override;
};

}  // namespace game
