#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/net/request_backend.h"

namespace engine::net {

struct WebRequest::Key {};

namespace {

long toMillis(double seconds) {
  if (!(seconds > 0)) return 0;  // curl reads 0 as "no limit of its own"
  return static_cast<long>(std::min(std::ceil(seconds * 1000.0), 1e9));
}

std::string sizeText(size_t bytes) { return std::to_string(bytes) + " bytes"; }

}  // namespace

// Every running transfer of the process, on one multi handle.
class Client {
 public:
  Client() {
    ready_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (ready_) multi_ = curl_multi_init();
    if (!multi_) log::error("web requests unavailable: libcurl did not start");
  }

  ~Client() {
    for (auto& t : transfers_) release(*t);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    if (ready_) curl_global_cleanup();
  }

  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  WebRequestPtr start(const std::string& url, const RequestOptions& options, const std::string* postBody) {
    auto request = std::make_shared<WebRequest>(WebRequest::Key{}, url);
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = options.maxBytes;
    t->easy = multi_ ? curl_easy_init() : nullptr;
    if (!t->easy) {
      finish(*request, "web requests unavailable");
      return request;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMillis(options.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMillis(options.totalTimeout));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Client::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Client::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (postBody) {
      t->postBody = *postBody;
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
    }
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      finish(*request, "web request could not be started");
      return request;
    }
    transfers_.push_back(std::move(t));
    return request;
  }

  void poll(int waitMs) {
    if (transfers_.empty()) return;
    if (waitMs > 0) curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (t) complete(*t, msg->data.result);
    }
  }

  void cancel(WebRequest& request) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t->request.get() == &request; });
    if (it == transfers_.end()) return;
    finish(request, "cancelled");
    remove(it);
  }

  size_t running() const { return transfers_.size(); }

  // Every transfer in flight ends as cancelled.
  void cancelAll() {
    while (!transfers_.empty()) {
      finish(*transfers_.back()->request, "cancelled");
      remove(transfers_.end() - 1);
    }
  }

 private:
  struct Transfer {
    CURL* easy = nullptr;
    WebRequestPtr request;
    std::string postBody;  // curl reads it from here while sending
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string& body = t->request->body_;
    if (n > t->maxBytes - std::min(body.size(), t->maxBytes)) {
      t->tooLarge = true;
      return 0;  // any other count than n aborts the transfer
    }
    body.append(data, n);
    return n;
  }

  static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (total > 0 && now >= 0) {
      // Full only once the transfer has completed, so progress 1 always means success.
      t->request->progress_ = std::min(0.999f, static_cast<float>(now) / static_cast<float>(total));
    }
    return 0;
  }

  static void finish(WebRequest& r, std::string error) {
    r.error_ = std::move(error);
    if (r.error_.empty()) r.progress_ = 1;
    r.done_ = true;
  }

  void complete(Transfer& t, CURLcode result) {
    WebRequest& r = *t.request;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status_ = status;
    std::string error;
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      error = "reply larger than " + sizeText(t.maxBytes);
    } else if (result != CURLE_OK) {
      error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    } else if (status >= 400) {
      error = "HTTP " + std::to_string(status);
    }
    finish(r, std::move(error));
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& p) { return p.get() == &t; });
    if (it != transfers_.end()) remove(it);
  }

  void remove(std::vector<std::unique_ptr<Transfer>>::iterator it) {
    release(**it);
    transfers_.erase(it);
  }

  void release(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  bool ready_ = false;
  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

namespace {

Client& client() {
  static Client c;
  return c;
}

// A fresh start has no transfer of an earlier one still running.
const bool kResetRegistered = registerStaticReset([] { client().cancelAll(); });

}  // namespace

void WebRequest::cancel() {
  if (!done_) client().cancel(*this);
}

WebRequestPtr startRequest(const std::string& url, const RequestOptions& options, const std::string* postBody) {
  return client().start(url, options, postBody);
}

namespace {
bool waitForEveryRequest = false;
}  // namespace

void setWaitForEveryRequest(bool on) { waitForEveryRequest = on; }

void pollWebRequests(int waitMs) {
  client().poll(waitMs);
  // Every request has a time limit of its own, so this ends.
  while (waitForEveryRequest && client().running() > 0) client().poll(10);
}

size_t runningWebRequests() { return client().running(); }

}  // namespace engine::net
