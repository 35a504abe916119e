/*
 * Runs web requests through a libcurl that is loaded at run time. A client owns the library, its
 * multi handle and the transfers in flight. Starting a request adds a transfer, polling moves them
 * all on, and curl's callbacks fill the shared request object with body and progress until it is
 * finished, with or without an error. Only the loading has a thread of its own; nothing else is
 * locked, so starting, polling and cancelling must all come from one thread.
 */
#include "engine/platform/desktop/requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/net/request_backend.h"
#include "engine/net/web_request.h"
#include "engine/platform/desktop/shared_library.h"

namespace engine::net {

// Defined only here, so code elsewhere can name the type but not make one, and so cannot construct
// a request.
struct WebRequest::Key {};

namespace {

long toMillis(double seconds) {
  if (!(seconds > 0)) return 0;  // curl reads 0 as "no limit of its own"
  // Rounded up, so 0.0004 s becomes 1 ms and not 0, which has a meaning of its own to curl. The
  // cap of 1e9 fits a 32-bit long. NaN has already gone out as 0 above, as it fails every
  // comparison.
  return static_cast<long>(std::min(std::ceil(seconds * 1000.0), 1e9));
}

std::string sizeText(size_t bytes) { return std::to_string(bytes) + " bytes"; }

// libcurl's functions the client calls, and its multi handle, started on the thread that loaded
// the library. Without a multi handle `error` says why: no library, or one that did not start.
struct Curl {
  std::unique_ptr<SharedLibrary> library;
  std::string error;
  CURLM* multi = nullptr;
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;

  explicit Curl(const std::string& name) {
    library = SharedLibrary::open(name, error);
    const SharedLibrary* l = library.get();
    // Binding stops at the first function that fails and leaves multi null, which is how the
    // client recognises a library it cannot use.
    const bool bound =
        l && l->bind(global_init, "curl_global_init", error) && l->bind(global_cleanup, "curl_global_cleanup", error) &&
        l->bind(multi_init, "curl_multi_init", error) && l->bind(multi_cleanup, "curl_multi_cleanup", error) &&
        l->bind(multi_add_handle, "curl_multi_add_handle", error) &&
        l->bind(multi_remove_handle, "curl_multi_remove_handle", error) &&
        l->bind(multi_poll, "curl_multi_poll", error) && l->bind(multi_perform, "curl_multi_perform", error) &&
        l->bind(multi_info_read, "curl_multi_info_read", error) && l->bind(easy_init, "curl_easy_init", error) &&
        l->bind(easy_cleanup, "curl_easy_cleanup", error) && l->bind(easy_setopt, "curl_easy_setopt", error) &&
        l->bind(easy_getinfo, "curl_easy_getinfo", error) && l->bind(easy_strerror, "curl_easy_strerror", error);
    if (!bound) return;
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      error = name + " did not start";
    } else if (!(multi = multi_init())) {
      error = name + " did not start";
      // The destructor does nothing without a multi handle, so the global start is undone here.
      global_cleanup();
    }
  }

  ~Curl() {
    if (!multi) return;
    multi_cleanup(multi);
    global_cleanup();
  }
  Curl(const Curl&) = delete;
  Curl& operator=(const Curl&) = delete;
};

}  // namespace

// Every running transfer of the process, on one multi handle. The library loads on a thread of
// its own from the client's creation; the first request waits for it if it comes first.
class Client {
 public:
  // The loading thread works on its own copy of the name. That copy is made from library_, which
  // must therefore stay declared before loading_.
  explicit Client(std::string library)
      : library_(std::move(library)),
        loading_(std::async(std::launch::async, [name = library_] { return std::make_unique<Curl>(name); })) {}

  // A transfer means the library is there. One still loading is waited for.
  ~Client() {
    // Handles are released while curl_ still lives, as its functions do the releasing.
    for (auto& t : transfers_) release(*t);
    transfers_.clear();
  }

  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  const std::string& library() const { return library_; }

  // Waits without taking the result, which stays in the future for loaded() to collect.
  void settle() {
    if (loading_.valid()) loading_.wait();
  }

  // Returns a request in every case: one that cannot start comes back already done, with the
  // reason as its error. A null postBody makes a GET.
  WebRequestPtr start(const std::string& url, const RequestOptions& options, const std::string* postBody) {
    auto request = std::make_shared<WebRequest>(WebRequest::Key{}, url);
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = options.maxBytes;
    if (!loaded()) {
      finish(*request, "web requests unavailable: " + curl_->error);
      return request;
    }
    t->easy = curl_->easy_init();
    if (!t->easy) {
      finish(*request, "web requests unavailable");
      return request;
    }
    CURL* e = t->easy;
    curl_->easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // file is left out here, so a server's redirect cannot turn a web request into the reading of
    // a local path.
    curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its timeouts, which do not go well with several threads.
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMillis(options.connectTimeout));
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, toMillis(options.totalTimeout));
    // Ends a transfer early when the reply announces its size; onBody does the counting for
    // replies that announce none.
    curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Client::onBody);
    // curl keeps these raw pointers, so a Transfer must stay at one address: it lives on the heap,
    // and a growing vector moves only the pointer to it.
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Client::onProgress);
    curl_->easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (postBody) {
      t->postBody = *postBody;
      curl_->easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
      // With the size given, curl does not look for a terminating NUL, so the body may contain
      // one.
      curl_->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
    }
    if (curl_->multi_add_handle(curl_->multi, e) != CURLM_OK) {
      // The transfer is not in transfers_ yet, so release will not get to this handle.
      curl_->easy_cleanup(e);
      finish(*request, "web request could not be started");
      return request;
    }
    transfers_.push_back(std::move(t));
    return request;
  }

  void poll(int waitMs) {
    // Before the first request curl_ is still null; a transfer in the list proves that it is
    // loaded.
    if (transfers_.empty()) return;
    if (waitMs > 0) curl_->multi_poll(curl_->multi, nullptr, 0, waitMs, nullptr);
    int running = 0;
    curl_->multi_perform(curl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_->multi_info_read(curl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      // complete removes the handle, after which curl no longer keeps msg valid. The result is
      // passed by value, and msg is not read again.
      if (t) complete(*t, msg->data.result);
    }
  }

  void cancel(WebRequest& request) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t->request.get() == &request; });
    if (it == transfers_.end()) return;
    // Finished before removal: the transfer's reference may be the last one, and dropping it would
    // destroy the request.
    finish(request, "cancelled");
    remove(it);
  }

  size_t running() const { return transfers_.size(); }

  // Every transfer in flight ends as cancelled.
  void cancelAll() {
    // Taken from the back, so that erasing shifts no other element.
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
    // Compares with the room left, which min keeps from wrapping below zero. With a limit of 100
    // and 90 bytes held, a chunk of 10 fits exactly, while one of 20 is refused whole and the body
    // stays at 90.
    if (n > t->maxBytes - std::min(body.size(), t->maxBytes)) {
      t->tooLarge = true;
      return 0;  // any other count than n aborts the transfer
    }
    body.append(data, n);
    return n;
  }

  static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // total is 0 while the size of the reply is unknown; progress then keeps its value until the
    // end.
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

  // Turns curl's result into the request's error text. The order of the tests matters: a chunk
  // refused by onBody reaches this point as a general write error, so tooLarge is asked first. To
  // curl a 404 is a completed transfer, so the status is tested last and gives "HTTP 404", with
  // the body kept.
  void complete(Transfer& t, CURLcode result) {
    WebRequest& r = *t.request;
    long status = 0;
    curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status_ = status;
    std::string error;
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      error = "reply larger than " + sizeText(t.maxBytes);
    } else if (result != CURLE_OK) {
      // The buffer holds curl's detailed message where it wrote one; otherwise the general text
      // for the code serves.
      error = t.errorText[0] ? t.errorText : curl_->easy_strerror(result);
    } else if (status >= 400) {
      error = "HTTP " + std::to_string(status);
    }
    finish(r, std::move(error));
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& p) { return p.get() == &t; });
    // This destroys t and may destroy r with it, so neither can be used afterwards.
    if (it != transfers_.end()) remove(it);
  }

  void remove(std::vector<std::unique_ptr<Transfer>>::iterator it) {
    release(**it);
    transfers_.erase(it);
  }

  void release(Transfer& t) {
    if (!t.easy) return;
    // curl wants a handle taken out of the multi handle before it is cleaned up. Setting it to
    // null makes a second release do nothing.
    curl_->multi_remove_handle(curl_->multi, t.easy);
    curl_->easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  // Whether the library is there and started, waiting for it on the first call.
  bool loaded() {
    if (loading_.valid()) {
      // get() leaves the future invalid, so this branch runs once per client and a failure is
      // logged once, while later calls only look at multi.
      curl_ = loading_.get();
      if (!curl_->multi) log::error("web requests unavailable: " + curl_->error);
    }
    return curl_->multi != nullptr;
  }

  std::string library_;
  std::future<std::unique_ptr<Curl>> loading_;
  std::unique_ptr<Curl> curl_;  // once loaded
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

namespace {

std::unique_ptr<Client>& clientSlot() {
  static std::unique_ptr<Client> c;
  return c;
}

// Makes the client on first use, which also starts loading the library.
Client& client() {
  auto& c = clientSlot();
  if (!c) c = std::make_unique<Client>(kCurlLibrary);
  return *c;
}

// A fresh start has no transfer of an earlier one still running, and the usual library. It
// starts no loader of its own: a test that forks then must not leave its child waiting for a
// thread the child does not have.
const bool kResetRegistered = registerStaticReset([] {
  if (auto& c = clientSlot(); c && c->library() != kCurlLibrary) {
    loadRequestLibrary(kCurlLibrary);
  } else if (c) {
    c->cancelAll();
  }
});

}  // namespace

void loadRequestLibrary(const std::string& library) {
  // The old client's destructor frees its transfers without marking their requests done, so
  // without this a sequence waiting on one would never go on.
  if (auto& c = clientSlot()) c->cancelAll();
  clientSlot() = std::make_unique<Client>(library);
}

void prepareWebRequests() { client(); }

void settleWebRequests() {
  if (auto& c = clientSlot()) c->settle();
}

void WebRequest::cancel() {
  // A finished request has no transfer any more, and asking first also avoids creating a client
  // only to find that out.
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
  // Asks the slot and not client(), which would load the library in a program that makes no
  // requests.
  if (!clientSlot()) return;
  client().poll(waitMs);
  // Every request has a time limit of its own, so this ends.
  while (waitForEveryRequest && client().running() > 0) client().poll(10);
}

size_t runningWebRequests() { return clientSlot() ? clientSlot()->running() : 0; }

}  // namespace engine::net
