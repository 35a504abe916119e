// Written by tools/mapdesign/mapdesign.py from the track designs there; do not edit.
#include "game/maps/MapRecords.h"

#include <map>

#include "game/maps/MapClasses.h"

namespace game {

namespace {

template <class Map>
std::unique_ptr<baseleveldata> make() {
  return std::make_unique<Map>();
}

}  // namespace

std::unique_ptr<baseleveldata> MakeLevelData(const std::string& key) {
  using Maker = std::unique_ptr<baseleveldata> (*)();
  static const std::map<std::string, Maker> makers = {
      {"ye_death_spiral", &make<ye_death_spiral>},
      {"Brethren_Of_The_Coast", &make<Brethren_Of_The_Coast>},
      {"crossbones", &make<crossbones>},
      {"hands_of_doom", &make<hands_of_doom>},
      {"shipping_lanes", &make<shipping_lanes>},
      {"scurvy_serpent", &make<scurvy_serpent>},
      {"high_seas", &make<high_seas>},
      {"whirlpools", &make<whirlpools>},
      {"raid_of_terror", &make<raid_of_terror>},
      {"dead_reckoning", &make<dead_reckoning>},
      {"bermuda_triangle", &make<bermuda_triangle>},
      {"come_about", &make<come_about>},
      {"Shiver_Me_Timbers", &make<Shiver_Me_Timbers>},
      {"treasure_hunt", &make<treasure_hunt>},
      {"hold_the_line", &make<hold_the_line>},
      {"behind_these_pirate_eyes", &make<behind_these_pirate_eyes>},
      {"treacherous_reef", &make<treacherous_reef>},
      {"sea_monster", &make<sea_monster>},
      {"Isthmus_of_Panama", &make<Isthmus_of_Panama>},
      {"trade_winds", &make<trade_winds>},
      {"sands_of_time", &make<sands_of_time>},
      {"slimey_pete", &make<slimey_pete>},
      {"landfall", &make<landfall>},
      {"plunder_path", &make<plunder_path>},
      {"powder_monkey", &make<powder_monkey>},
      {"shipwreck_cove", &make<shipwreck_cove>},
  };
  const auto it = makers.find(key);
  return it == makers.end() ? nullptr : it->second();
}

const std::vector<std::string>& MapKeys() {
  static const std::vector<std::string> keys = {
      "ye_death_spiral",
      "Brethren_Of_The_Coast",
      "crossbones",
      "hands_of_doom",
      "shipping_lanes",
      "scurvy_serpent",
      "high_seas",
      "whirlpools",
      "raid_of_terror",
      "dead_reckoning",
      "bermuda_triangle",
      "come_about",
      "Shiver_Me_Timbers",
      "treasure_hunt",
      "hold_the_line",
      "behind_these_pirate_eyes",
      "treacherous_reef",
      "sea_monster",
      "Isthmus_of_Panama",
      "trade_winds",
      "sands_of_time",
      "slimey_pete",
      "landfall",
      "plunder_path",
      "powder_monkey",
      "shipwreck_cove",
  };
  return keys;
}

}  // namespace game
