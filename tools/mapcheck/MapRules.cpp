#include "tools/mapcheck/MapRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "game/levels/Levels.h"
#include "game/levels/MapLayout.h"
#include "game/levels/Path.h"
#include "game/gameplay/PathWalk.h"

namespace game::mapcheck {

namespace {

constexpr float kScreenWidth = 480;
constexpr float kScreenHeight = 800;
// The start supply must stop this many balls short of the danger zone.
constexpr int kSupplyMarginBalls = 3;
// The danger zone may take at most this share of a track.
constexpr float kLargestDangerShare = 1.0f / 3;


struct Point {
  float x = 0, y = 0;
};

float dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Rounds to one decimal to keep messages short: 12.34 becomes 12.3.
std::string at(Point p) {
  std::ostringstream s;
  s << "(" << std::round(p.x * 10) / 10 << "," << std::round(p.y * 10) / 10 << ")";
  return s.str();
}

struct Rect {
  float left, top, right, bottom;
  // With the ball radius as inset this asks whether the whole ball fits, not just its centre: a
  // side from 0 to 480 with inset 18 allows 18 to 462.
  bool contains(Point p, float inset) const {
    return p.x >= left + inset && p.x <= right - inset && p.y >= top + inset &&
           p.y <= bottom - inset;
  }
};

bool onScreen(Point p) {
  return p.x >= 0 && p.x <= kScreenWidth && p.y >= 0 && p.y <= kScreenHeight;
}

// Collects per-waypoint findings of one rule and reports them as runs of waypoints.
class RunReporter {
 public:
  RunReporter(std::vector<Violation>& out, std::string map, std::string prefix, std::string rule)
      : out_(out), map_(std::move(map)), prefix_(std::move(prefix)), rule_(std::move(rule)) {}
  // Indices must arrive in rising order, each at most once. Hits 5, 6, 7 and 12 give "waypoints
  // 5-7" and "waypoint 12"; a repeated 7 would not equal last_ + 1 and would split the run. The
  // position reported is that of the run's first waypoint.
  void hit(int index, Point p) {
    if (open_ && index == last_ + 1) {
      last_ = index;
      return;
    }
    flush();
    open_ = true;
    first_ = last_ = index;
    where_ = p;
  }
  // The last run has no later hit to close it, so it is written here. The reporter must therefore
  // go out of scope before the list is returned, which the blocks and loops in CheckMap() ensure.
  ~RunReporter() { flush(); }

 private:
  void flush() {
    if (!open_) return;
    std::ostringstream s;
    s << prefix_ << " waypoint" << (first_ == last_ ? " " : "s ") << first_;
    if (last_ != first_) s << "-" << last_;
    s << " from " << at(where_) << ": " << rule_;
    out_.push_back({map_, s.str()});
    open_ = false;
  }
  std::vector<Violation>& out_;
  std::string map_, prefix_, rule_;
  bool open_ = false;
  int first_ = 0, last_ = 0;
  Point where_;
};

struct Place {
  Point p;
  std::string label;
  float clearance;  // how near a track may come to it
};

std::string pathName(size_t p) { return "path " + std::to_string(p); }

std::string pointLabel(const std::string& path, const std::vector<Point>& pts, size_t i) {
  return path + " point " + std::to_string(i) + " " + at(pts[i]);
}

// The track as the balls roll it: one waypoint per design unit along the path's points.
std::vector<Point> rolledTrack(const std::vector<Point>& pts, float largestStartShare) {
  Path path;
  for (const Point& pt : pts) {
    std::ostringstream s;
    s.precision(9);
    s << pt.x << "," << pt.y;
    path.AddPoint(s.str());
  }
  const WaypointResult walk = CalculatePoints(path, largestStartShare);
  std::vector<Point> track;
  track.reserve(walk.points.size());
  for (const auto& v : walk.points) track.push_back({v.x, v.y});
  return track;
}

// One map's rules, each a step; findings are kept in the order the steps run.
class MapCheck {
 public:
  MapCheck(const std::string& key, const Clearances& rules) : key_(key), rules_(rules) {}

  std::vector<Violation> takeViolations() { return std::move(out_); }

  void report(std::string what) { out_.push_back({key_, std::move(what)}); }

  // The picture rectangle shown on screen.
  Rect shownPicture(const baseleveldata& record, const MapLayout& layout) {
    const engine::Vec2 centre = layout.bgPos.value_or(engine::Vec2{0, 0});
    if (record.Width <= 0 || record.Heigh <= 0) report("the shown picture part is empty");
    return {centre.x - record.Width / 2.0f, centre.y - record.Heigh / 2.0f,
            centre.x + record.Width / 2.0f, centre.y + record.Heigh / 2.0f};
  }

  // Shooters and coin places, which every track keeps clear of.
  std::vector<Place> obstacles(const MapLayout& layout) {
    std::vector<Place> out;
    for (const MapLayout::Shooter& s : layout.shooters) {
      out.push_back({{s.x, s.y}, "shooter " + std::to_string(s.order), rules_.shooter});
    }
    if (layout.coins.size() != 2) {
      report("there are " + std::to_string(layout.coins.size()) + " coin places, not 2");
    }
    for (size_t i = 0; i < layout.coins.size(); ++i) {
      const Point p{layout.coins[i].x, layout.coins[i].y};
      out.push_back({p, "coin " + std::to_string(i), rules_.coin});
    }
    return out;
  }

  std::vector<std::vector<Point>> pathPoints(const MapLayout& layout) {
    std::vector<std::vector<Point>> paths;
    for (const Path& path : layout.paths) {
      paths.emplace_back();
      for (const engine::Vec2& p : path.ParsedPoints()) paths.back().push_back({p.x, p.y});
    }
    if (paths.empty()) report("no path");
    return paths;
  }

  // Enough points, entering from beside the screen, ending on the picture, evenly spaced.
  // False when there are too few to roll a track from.
  bool checkPoints(const std::string& name, const std::vector<Point>& pts, const Rect& shown) {
    if (static_cast<int>(pts.size()) < rules_.minEntries) {
      report(name + " has " + std::to_string(pts.size()) + " points, fewer than " +
             std::to_string(rules_.minEntries));
    }
    if (pts.size() < 2) return false;
    if (pts.front().x >= 0 && pts.front().x <= kScreenWidth) {
      report(pointLabel(name, pts, 0) + ": the entry is not beside the screen");
    }
    if (!shown.contains(pts.back(), rules_.ball)) {
      report(pointLabel(name, pts, pts.size() - 1) + ": the far end is not on the shown picture");
    }
    for (size_t i = 1; i < pts.size(); ++i) {
      const float d = dist(pts[i - 1], pts[i]);
      if (d < rules_.minStep || d > rules_.maxStep) {
        std::ostringstream s;
        s << pointLabel(name, pts, i) << ": " << std::round(d * 10) / 10
          << " from the point before, not " << rules_.minStep << " to " << rules_.maxStep;
        report(s.str());
      }
    }
    return true;
  }

  // The ball stays on the shown picture and below the header band.
  void checkOnPicture(const std::string& name, const std::vector<Point>& track, const Rect& shown) {
    RunReporter outside(out_, key_, name, "the ball leaves the shown picture");
    RunReporter header(out_, key_, name, "the ball reaches into the header band");
    bool arrived = false;  // the entry run ends once the whole ball is over the picture
    for (size_t i = 0; i < track.size(); ++i) {
      const Point q = track[i];
      arrived = arrived || shown.contains(q, rules_.ball);
      // Rolling in from beside the screen the ball may cross a strip the picture leaves bare.
      const bool inside = arrived ? shown.contains(q, rules_.ball)
                                  : q.y >= shown.top + rules_.ball &&
                                        q.y <= shown.bottom - rules_.ball;
      if (!inside) outside.hit(static_cast<int>(i), q);
      if (onScreen(q) && q.y <= rules_.header + rules_.ball) header.hit(static_cast<int>(i), q);
    }
  }

  void checkClearOf(const std::string& name, const std::vector<Point>& track,
                    const std::vector<Place>& obstacles) {
    for (const Place& o : obstacles) {
      std::ostringstream rule;
      rule << "closer than " << o.clearance << " to " << o.label << " at " << at(o.p);
      RunReporter near(out_, key_, name, rule.str());
      for (size_t i = 0; i < track.size(); ++i) {
        if (dist(track[i], o.p) < o.clearance) near.hit(static_cast<int>(i), track[i]);
      }
    }
  }

  // Stretches of one track that are not neighbours along it keep apart.
  void checkApartFromItself(const std::string& name, const std::vector<Point>& track) {
    std::ostringstream rule;
    rule << "closer than " << rules_.separation << " to a later stretch of the same track";
    RunReporter self(out_, key_, name, rule.str());
    const int N = static_cast<int>(track.size());
    const auto point = [&](int i) { return track[static_cast<size_t>(i)]; };
    for (int i = 0; i < N; ++i) {
      for (int j = i + rules_.neighbourhood; j < N; ++j) {
        if (dist(point(i), point(j)) < rules_.separation) {
          self.hit(i, point(i));
          break;
        }
      }
    }
  }

  // The start supply stops short of the danger zone, which is a modest end part on the picture.
  void checkDangerZone(const std::string& name, const std::vector<Point>& track, const Rect& shown,
                       float largestStartShare) {
    const int N = static_cast<int>(track.size());
    const int supplyEnd = static_cast<int>(largestStartShare * static_cast<float>(N));
    const int dangerStart = N - rules_.dangerLength;
    if (supplyEnd + kSupplyMarginBalls * 2 * static_cast<int>(rules_.ball) > dangerStart) {
      std::ostringstream s;
      s << name << " is " << N << " waypoints: a start supply of " << largestStartShare
        << " of it reaches within " << kSupplyMarginBalls << " balls of the danger zone";
      report(s.str());
    }
    if (rules_.dangerLength > kLargestDangerShare * static_cast<float>(N)) {
      report(name + " is " + std::to_string(N) +
             " waypoints: the danger zone takes more than a third");
    } else if (!shown.contains(track[static_cast<size_t>(dangerStart)], rules_.ball)) {
      report(name + ": the danger zone begins off the shown picture");
    }
  }

  // Every two tracks keep apart; a path too short to roll has an empty track.
  void checkTracksApart(const std::vector<std::vector<Point>>& tracks) {
    for (size_t a = 0; a < tracks.size(); ++a) {
      for (size_t b = a + 1; b < tracks.size(); ++b) {
        std::ostringstream rule;
        rule << "closer than " << rules_.separation << " to path " << b;
        RunReporter near(out_, key_, pathName(a), rule.str());
        for (size_t i = 0; i < tracks[a].size(); ++i) {
          for (const Point& q : tracks[b]) {
            if (dist(tracks[a][i], q) < rules_.separation) {
              near.hit(static_cast<int>(i), tracks[a][i]);
              break;
            }
          }
        }
      }
    }
  }

 private:
  const std::string& key_;
  const Clearances& rules_;
  std::vector<Violation> out_;
};

}  // namespace

float LargestStartShare(const std::string& key) {
  // Read from the catalogue, so the checker and the game never disagree.
  static const std::map<std::string, float> shares = [] {
    std::map<std::string, float> out;
    const Levels catalogue;
    for (const std::string& name : catalogue.levelList) {
      int stage = 0, level = 0;  // names are "stage-level", both from 1
      if (std::sscanf(name.c_str(), "%d-%d", &stage, &level) != 2) continue;
      LevelSetup setup;
      // Names count from 1 but InitLevel() is given indices from 0: "2-5" becomes 1 and 4.
      catalogue.InitLevel(setup, stage - 1, level - 1);
      // Several levels can share one background, so the largest share among all their chains is
      // kept.
      for (float share : setup.chains) out[setup.backgroundScreen] = std::max(out[setup.backgroundScreen], share);
    }
    return out;
  }();
  const auto it = shares.find(key);
  return it == shares.end() ? 0.5f : it->second;
}

std::vector<Violation> CheckMap(const std::string& key, const baseleveldata& record,
                                float largestStartShare, TrackSummary* summary,
                                const Clearances& rules) {
  MapCheck check(key, rules);
  // The record as the game reads it; what it reads past is reported too.
  std::vector<std::string> problems;
  const MapLayout layout = ReadMapLayout(record, &problems);
  for (std::string& problem : problems) check.report(std::move(problem));

  const Rect shown = check.shownPicture(record, layout);
  const std::vector<Place> obstacles = check.obstacles(layout);
  const std::vector<std::vector<Point>> paths = check.pathPoints(layout);
  std::vector<std::vector<Point>> tracks;
  for (size_t p = 0; p < paths.size(); ++p) {
    const std::string name = pathName(p);
    if (!check.checkPoints(name, paths[p], shown)) {
      tracks.emplace_back();
      continue;
    }
    std::vector<Point> track = rolledTrack(paths[p], largestStartShare);
    if (summary) summary->waypoints.push_back(static_cast<int>(track.size()));
    check.checkOnPicture(name, track, shown);
    check.checkClearOf(name, track, obstacles);
    check.checkApartFromItself(name, track);
    check.checkDangerZone(name, track, shown, largestStartShare);
    tracks.push_back(std::move(track));
  }
  check.checkTracksApart(tracks);
  return check.takeViolations();
}

}  // namespace game::mapcheck
