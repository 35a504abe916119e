// Web requests through the page's fetch, with the caps and time-outs of RequestOptions. The
// browser moves them on between frames; pollWebRequests (step 5 of every frame) takes what has
// come, so a request ends only there, on the main thread, as on the desktop. File URLs are read
// from the page's own file system (the packaged resources).
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/request_backend.h"
#include "engine/net/web_request.h"
#include "engine/platform/files.h"

namespace {

EM_JS(void, pelorinta_fetch_start,
      (int id, const char* url, const char* body, int post, double maxBytes, double connectMs, double totalMs), {
  const requests = Module.webRequests || (Module.webRequests = new Map());
  const r = {done: false, error: "", status: 0, received: 0, total: 0, chunks: [], control: new AbortController()};
  requests.set(id, r);
  const address = UTF8ToString(url);
  const tooLarge = "reply larger than " + maxBytes + " bytes";
  let connect = 0, whole = 0;
  const end = (error) => {
    clearTimeout(connect);
    clearTimeout(whole);
    if (r.done) return;
    r.error = error;
    r.done = true;
    if (error) r.control.abort();
  };
  if (connectMs > 0) connect = setTimeout(() => end("no reply within " + connectMs / 1000 + " s"), connectMs);
  if (totalMs > 0) whole = setTimeout(() => end("timed out after " + totalMs / 1000 + " s"), totalMs);
  const init = {signal: r.control.signal, cache: "no-store", redirect: "follow"};
  if (post) {
    init.method = "POST";
    init.body = UTF8ToString(body);
    init.headers = {"Content-Type": "application/x-www-form-urlencoded"};
  }
  fetch(address, init).then(async (reply) => {
    clearTimeout(connect);
    r.status = reply.status;
    r.total = Number(reply.headers.get("Content-Length")) || 0;
    if (r.total > maxBytes) return end(tooLarge);
    const reader = reply.body.getReader();
    for (;;) {
      const part = await reader.read();
      if (r.done) return reader.cancel();
      if (part.done) break;
      if (r.received + part.value.length > maxBytes) return end(tooLarge);
      r.chunks.push(part.value);
      r.received += part.value.length;
    }
    end(reply.status >= 400 ? "HTTP " + reply.status : "");
  }).catch((e) => end("cannot reach " + address + ": " + (e && e.message || e)));
});

// 1 once ended, 0 while running; the counts are written either way.
EM_JS(int, pelorinta_fetch_state, (int id, int* status, double* received, double* total), {
  const r = Module.webRequests.get(id);
  HEAP32[status >> 2] = r.status;
  HEAPF64[received >> 3] = r.received;
  HEAPF64[total >> 3] = r.total;
  return r.done ? 1 : 0;
});

// Copies the body into `into` (room for every byte received) and forgets the request; returns
// its error text (malloc'ed) or null.
EM_JS(char*, pelorinta_fetch_take, (int id, unsigned char* into), {
  const r = Module.webRequests.get(id);
  Module.webRequests.delete(id);
  let at = into;
  for (const chunk of r.chunks) {
    HEAPU8.set(chunk, at);
    at += chunk.length;
  }
  if (!r.error) return 0;
  const n = lengthBytesUTF8(r.error) + 1, p = _malloc(n);
  stringToUTF8(r.error, p, n);
  return p;
});

// The file of the packages that answers a request for a level picture of the image host, or
// null (malloc'ed for the caller to free).
EM_JS(char*, pelorinta_host_copy, (const char* url), {
  const path = Module.resources && Module.resources.hostCopy(UTF8ToString(url));
  if (!path) return 0;
  const n = lengthBytesUTF8(path) + 1, p = _malloc(n);
  stringToUTF8(path, p, n);
  return p;
});

EM_JS(void, pelorinta_fetch_cancel, (int id), {
  const r = Module.webRequests.get(id);
  Module.webRequests.delete(id);
  if (r && !r.done) {
    r.done = true;
    r.control.abort();
  }
});

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a file URL, or false for a malformed one.
bool filePath(const std::string& url, std::string& path) {
  const std::string prefix = "file://";
  if (url.rfind(prefix, 0) != 0) return false;
  path.clear();
  for (size_t i = prefix.size(); i < url.size(); ++i) {
    if (url[i] != '%') {
      path += url[i];
      continue;
    }
    if (i + 2 >= url.size() || hexValue(url[i + 1]) < 0 || hexValue(url[i + 2]) < 0) return false;
    path += static_cast<char>(hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]));
    i += 2;
  }
  return !path.empty() && path.front() == '/';
}

}  // namespace

namespace engine::net {

struct WebRequest::Key {};

class Client {
 public:
  static Client& instance() {
    static Client c;
    return c;
  }

  WebRequestPtr start(const std::string& url, const RequestOptions& options, const std::string* postBody) {
    auto request = std::make_shared<WebRequest>(WebRequest::Key{}, url);
    Transfer t{request, nextId_++, options.maxBytes, false};
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    char* copy = web && !postBody ? pelorinta_host_copy(url.c_str()) : nullptr;
    if (copy) {
      // The page brought this picture in a package: it is read from there, not downloaded again.
      readPath(t, copy);
      std::free(copy);
    } else if (web) {
      pelorinta_fetch_start(t.id, url.c_str(), postBody ? postBody->c_str() : "", postBody != nullptr,
                            static_cast<double>(options.maxBytes), options.connectTimeout * 1000,
                            options.totalTimeout * 1000);
    } else {
      readFile(t);
    }
    transfers_.push_back(std::move(t));
    return request;
  }

  void poll() {
    // A request may be cancelled from code that runs when another one ends.
    std::vector<Transfer> running = transfers_;
    for (const Transfer& t : running) {
      if (t.request->done_) continue;
      if (t.local) {
        finish(*t.request, t.request->error_);
        continue;
      }
      int status = 0;
      double received = 0, total = 0;
      const bool ended = pelorinta_fetch_state(t.id, &status, &received, &total) != 0;
      WebRequest& r = *t.request;
      r.status_ = status;
      if (total > 0) r.progress_ = std::min(0.999f, static_cast<float>(received / total));
      if (!ended) continue;
      r.body_.assign(static_cast<size_t>(received), '\0');
      char* error = pelorinta_fetch_take(t.id, reinterpret_cast<unsigned char*>(r.body_.data()));
      finish(r, error ? error : "");
      std::free(error);
    }
    std::erase_if(transfers_, [](const Transfer& t) { return t.request->done_; });
  }

  void cancel(WebRequest& request) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) { return t.request.get() == &request; });
    if (it == transfers_.end()) return;
    if (!it->local) pelorinta_fetch_cancel(it->id);
    finish(request, "cancelled");
    transfers_.erase(it);
  }

  size_t running() const { return transfers_.size(); }

 private:
  struct Transfer {
    WebRequestPtr request;
    int id;
    size_t maxBytes;
    bool local;  // a file URL, read at once and ended at the next poll
  };

  static void finish(WebRequest& r, std::string error) {
    r.error_ = std::move(error);
    if (r.error_.empty()) r.progress_ = 1;
    r.done_ = true;
  }

  static void readFile(Transfer& t) {
    std::string path;
    if (!filePath(t.request->url_, path)) {
      t.local = true;
      t.request->error_ = "unsupported address " + t.request->url_;
      return;
    }
    readPath(t, path);
  }

  static void readPath(Transfer& t, const std::string& path) {
    t.local = true;
    WebRequest& r = *t.request;
    auto bytes = files::readFile(path);
    if (!bytes) {
      r.error_ = "cannot read " + path;
    } else if (bytes->size() > t.maxBytes) {
      r.error_ = "reply larger than " + std::to_string(t.maxBytes) + " bytes";
    } else {
      r.body_ = std::move(*bytes);
    }
  }

  std::vector<Transfer> transfers_;
  int nextId_ = 1;
};

void WebRequest::cancel() {
  if (!done_) Client::instance().cancel(*this);
}

WebRequestPtr startRequest(const std::string& url, const RequestOptions& options, const std::string* postBody) {
  return Client::instance().start(url, options, postBody);
}

// A frame never waits: the browser moves the requests on between frames, so a scripted run in
// the page sees its requests end when the host answers.
void pollWebRequests(int) { Client::instance().poll(); }

void setWaitForEveryRequest(bool) {}

size_t runningWebRequests() { return Client::instance().running(); }

}  // namespace engine::net
