#pragma once
#include <string>

#include "engine/core/templates.h"

namespace game {

// The score pop-up ("PopScore_style") with its five label pictures ("Label_Combo",
// "Label_Chain", "Label_Coin", "Label_Riptide", "Label_DeadCalm"), the flying score
// ("FlyScore_style") and the timer that drives it ("IntervalTimer"). Their digits come from
// the templates of RegisterNumberTemplates, which must be registered too.
// Also the ball explosions (ExplosionTemplate of each colour, sorting layer "Effect") and the
// blast's explosion picture ("BombExplosion", layer "particle"). And the decorations: the spark
// ("Effect_starDis", pictures "Spark_0" to "Spark_2"), the row blast ("Effect_RowBomb", band
// "RowBomb_BG"), the star ring ("Effect_StarRadius", stars "Star_Small") and the trail
// ("TrailLine1", flying "TrailLine_style" with its head "TrailHead").
void RegisterEffectTemplates(engine::Templates& templates);

// The ball explosion of a colour, 0 to 7: "Explosion_<colour>".
std::string ExplosionTemplate(int color);
// The 4 x 4 frame sheet of a ball of that colour bursting.
std::string PopPicture(int color);

}  // namespace game
