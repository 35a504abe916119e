#pragma once
// Web requests over libcurl's multi interface, driven from the main thread: the scene polls them
// once a frame (step 5), so no thread is started and nothing is locked. A timed sequence waits
// on one with waitUntil([r] { return r->done(); }).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

// Reply size limits: a longer reply is a failure, cut off as soon as it is seen.
inline constexpr size_t kTextLimit = size_t{1} << 20;      // texts, JSON
inline constexpr size_t kPictureLimit = size_t{16} << 20;  // pictures

struct RequestOptions {
  size_t maxBytes = kTextLimit;
  double connectTimeout = 10;  // seconds to reach the host
  double totalTimeout = 60;    // seconds for the whole exchange; a reply that never comes fails
};

// Names and values of a query or a form, in the order they are sent.
using Fields = std::vector<std::pair<std::string, std::string>>;

// One request. It runs to its end (or its timeout) whether or not anyone still holds it.
class WebRequest {
 public:
  struct Key;  // only the client makes requests
  WebRequest(const Key&, std::string url);

  const std::string& url() const { return url_; }
  bool done() const { return done_; }
  // Empty unless it failed: no connection, no or a cut reply, a timeout, a reply over the size
  // limit, an HTTP status of 400 or more, a malformed or unsupported address, or cancelled.
  const std::string& error() const { return error_; }
  bool succeeded() const { return done_ && error_.empty(); }
  // HTTP status of the reply; 0 for file URLs and before the reply's head has come.
  long status() const { return status_; }
  // Share of the body received, 0 to 1; exactly 1 once it completed without error.
  float progress() const { return progress_; }
  // The body received so far (on failure, whatever had come).
  const std::string& bytes() const { return body_; }
  std::string_view text() const { return body_; }
  // Ends it at once as failed with the error "cancelled"; nothing once it is done.
  void cancel();

 private:
  friend class Client;
  std::string url_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

// Starts a GET of `url` (http, https or file); a query is appended as "?name=value&...".
WebRequestPtr get(const std::string& url, const RequestOptions& options = {});
WebRequestPtr get(const std::string& url, const Fields& query, const RequestOptions& options = {});
// Starts a POST of a URL-encoded form.
WebRequestPtr postForm(const std::string& url, const Fields& form, const RequestOptions& options = {});

// Percent-encodes every byte but A-Z a-z 0-9 - . _ ~, so a value can never add or change a
// parameter of a query or a form.
std::string percentEncode(std::string_view value);
// "name=value&name=value", both sides percent-encoded.
std::string encodeFields(const Fields& fields);
// The file URL of a local file or folder: "file://" and its absolute path, percent-encoded
// except for the "/" separators.
std::string fileUrl(const std::filesystem::path& path);

// Moves every running request on; the scene calls it once a frame. With `waitMs` > 0 it first
// waits up to that long for network activity (tests and tools; a frame never waits).
void pollWebRequests(int waitMs = 0);
// While on, each poll waits until every request in flight has ended (scripted runs): a request
// then ends in the frame that started it or the next, fixed by the script and the data, never
// by how fast the host answers.
void setWaitForEveryRequest(bool on);
size_t runningWebRequests();

}  // namespace engine::net
