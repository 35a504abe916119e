/*
 * Starts a map record blank, for the derived map's constructor to fill.
 */
#include "game/maps/baseleveldata.h"

namespace game {

baseleveldata::baseleveldata() : bgIndex(0), Width(0), Heigh(0), isResources(false) {}

}  // namespace game
