// Written by tools/mapdesign/mapdesign.py from the track designs there; do not edit.
#pragma once
#include "game/maps/baseleveldata.h"

namespace game {

// One class per map, named by its map key.
class ye_death_spiral : public baseleveldata {
 public:
  ye_death_spiral();
};
class Brethren_Of_The_Coast : public baseleveldata {
 public:
  Brethren_Of_The_Coast();
};
class crossbones : public baseleveldata {
 public:
  crossbones();
};
class hands_of_doom : public baseleveldata {
 public:
  hands_of_doom();
};
class shipping_lanes : public baseleveldata {
 public:
  shipping_lanes();
};
class scurvy_serpent : public baseleveldata {
 public:
  scurvy_serpent();
};
class high_seas : public baseleveldata {
 public:
  high_seas();
};
class whirlpools : public baseleveldata {
 public:
  whirlpools();
};
class raid_of_terror : public baseleveldata {
 public:
  raid_of_terror();
};
class dead_reckoning : public baseleveldata {
 public:
  dead_reckoning();
};
class bermuda_triangle : public baseleveldata {
 public:
  bermuda_triangle();
};
class come_about : public baseleveldata {
 public:
  come_about();
};
class Shiver_Me_Timbers : public baseleveldata {
 public:
  Shiver_Me_Timbers();
};
class treasure_hunt : public baseleveldata {
 public:
  treasure_hunt();
};
class hold_the_line : public baseleveldata {
 public:
  hold_the_line();
};
class behind_these_pirate_eyes : public baseleveldata {
 public:
  behind_these_pirate_eyes();
};
class treacherous_reef : public baseleveldata {
 public:
  treacherous_reef();
};
class sea_monster : public baseleveldata {
 public:
  sea_monster();
};
class Isthmus_of_Panama : public baseleveldata {
 public:
  Isthmus_of_Panama();
};
class trade_winds : public baseleveldata {
 public:
  trade_winds();
};
class sands_of_time : public baseleveldata {
 public:
  sands_of_time();
};
class slimey_pete : public baseleveldata {
 public:
  slimey_pete();
};
class landfall : public baseleveldata {
 public:
  landfall();
};
class plunder_path : public baseleveldata {
 public:
  plunder_path();
};
class powder_monkey : public baseleveldata {
 public:
  powder_monkey();
};
class shipwreck_cove : public baseleveldata {
 public:
  shipwreck_cove();
};

}  // namespace game
