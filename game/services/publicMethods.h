#pragma once
#include <ctime>
#include <functional>

namespace game {

class publicMethods {
 public:
  // The stamp behind every once-per-period rule: seconds + 60 x minutes + 3600 x hours
  // + 86400 x day of month + 2592000 x month (1 to 12), of the device's local time. It is not a
  // real count of seconds: it falls back at the turn of the year.
  static int GetTimes();
  static int GetTimes(const std::tm& local);

  // Where the local time comes from; tests put a fixed date here.
  static std::function<std::tm()> LocalTime;
  static void ResetStatics();
};

}  // namespace game
