#pragma once
#include "engine/core/templates.h"

namespace game {

// The score pop-up ("PopScore_style") with its five label pictures ("Label_Combo",
// "Label_Chain", "Label_Coin", "Label_Riptide", "Label_DeadCalm"), the flying score
// ("FlyScore_style") and the timer that drives it ("IntervalTimer"). Their digits come from
// the templates of RegisterNumberTemplates, which must be registered too.
void RegisterEffectTemplates(engine::Templates& templates);

}  // namespace game
