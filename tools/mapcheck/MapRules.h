#pragma once
#include <string>
#include <vector>

#include "game/maps/baseleveldata.h"

namespace game::mapcheck {

// What a track has to keep clear of, in design units from centre line to centre.
struct Clearances {
  float ball = 18;          // ball radius
  float shooter = 63;       // ball radius + half the 90-unit shooter picture
  float coin = 38;          // ball radius + half the 40-unit coin
  float header = 60;        // the page header band; ball edges stay below it
  float separation = 40;    // between stretches of track that are not neighbours along it
  int neighbourhood = 100;  // waypoints along a track within which it may come close to itself
  float minStep = 11, maxStep = 416;  // between consecutive path points
  int minEntries = 29;
  int dangerLength = 280;  // last waypoints of the danger zone
};

struct Violation {
  std::string map;
  std::string what;  // "path 0 point 12 (34,56): ..." and the like
};

struct TrackSummary {
  std::vector<int> waypoints;  // per path
};

// Checks one map record against the track rules. `largestStartShare` is the largest share of
// each track that a level on this map fills at the start.
std::vector<Violation> CheckMap(const std::string& key, const baseleveldata& record,
                                float largestStartShare, TrackSummary* summary = nullptr,
                                const Clearances& rules = {});

// The largest start share the level catalogue gives each map key (0.5 when not listed).
float LargestStartShare(const std::string& key);

}  // namespace game::mapcheck
