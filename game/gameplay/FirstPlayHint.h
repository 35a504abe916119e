#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace game {

// The short lesson over the first play of the first level: tap to aim and fire, tap the other
// shooter to switch. It stays until the first shot, and once that shot is fired it is never
// shown again.
class FirstPlayHint : public engine::Component {
 public:
  std::string_view className() const override { return "FirstPlayHint"; }

  // Stored as 1 once the lesson has been followed.
  static inline const std::string kDoneKey = "FirstPlayHintDone";
  static inline const std::string kLevel = "1-1";

  // Whether a play of this level starts with the lesson.
  static bool Due(const std::string& levelName);
  // Whether the lesson has been followed on this device.
  static bool Done();
  // The lesson over the board, as a child of the page.
  static engine::Ref<FirstPlayHint> Show(engine::GameObject page);
  // The first shot: the lesson is done and fades away.
  void Dismiss();

  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
