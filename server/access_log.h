#pragma once
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/exchange.h"

namespace server {

// One line per request, in this order, separated by spaces:
//   TIME CLIENT METHOD PATH STATUS BYTES MILLISECONDS EXCHANGE PHONE
// TIME in UTC to the millisecond; CLIENT the real client behind trusted proxies; PATH without
// its query (which holds the phone id and the device name), bytes outside printable ASCII
// percent-encoded so that no path can break a line; BYTES the reply body's; PHONE a tag of the
// phone id (phoneTag), or "-". Lines are written whole, each as it happens.
class AccessLog {
 public:
  // "-": standard output; else a file appended to. Null with a message when it cannot be opened.
  static std::unique_ptr<AccessLog> open(const std::filesystem::path& where, std::string& error);
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  void record(const httplib::Request& req, const httplib::Response& res, Exchange exchange,
              std::chrono::nanoseconds took);

 private:
  AccessLog(FILE* out, bool owned) : out_(out), owned_(owned) {}
  std::mutex mutex_;
  FILE* out_;
  bool owned_;
};

// The first 64 bits of the phone id's SHA-256, in hex: the lines of one phone can be told
// apart from another's, while the id, which is all a phone needs to read its copy, is not in
// the log.
std::string phoneTag(const std::string& phoneId);

}  // namespace server
