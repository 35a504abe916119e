// Written by tools/mapdesign/mapdesign.py from the track designs there; do not edit.
#include "game/levels/maps/MapClasses.h"

namespace game {

hold_the_line::hold_the_line() {
  paths =
      "0,-30,100|0,-18,100|0,-6,100|0,6,100|0,18,100|0,30,100|0,42,100|0,54,100|0,66,100"
      "|0,78,100|0,90,100|0,102,100|0,114,100|0,126,100|0,138,100|0,150,100|0,162,100"
      "|0,174,100|0,186,100|0,198,100|0,210,100|0,222,100|0,234,100|0,246,100|0,258,100"
      "|0,270,100|0,282,100|0,294,100|0,306,100";
  cannons = "53.05,681.95,0,0|172.05,684.25,0,1|297,684.25,0,2|427,684.25,0,3";
  coins = "304,355|298,209";
  name = "hold_the_line";
  bgPos = "258,362";
  bgIndex = 14;
  Width = 443;
  Heigh = 550;
  isResources = false;
  bgName = "201602031267";
}

}  // namespace game
