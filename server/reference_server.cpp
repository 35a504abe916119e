/*
 * Answers the game's HTTP requests from settings, a save store, leaderboards and file folders. A
 * protocol handler runs accept() over its field table, stops if that gives nothing, and otherwise
 * turns the checked fields into a store call and a JSON reply; file requests go through lookup,
 * ETag and cache headers instead. open() prepares folders, settings, log and store before the
 * object exists, and the constructor then registers the routes, whose order decides which one
 * wins. After that come bind(), run() and, from another thread, stop(), which agree through the
 * flags entered_, stopRequested_ and done_. exchangeOf() names each request a second time for
 * metrics and log, so it has to follow the routes.
 */
#include "server/reference_server.h"

#include <httplib.h>

#include <span>
#include <system_error>
#include <thread>

#include "server/about_page.h"
#include "server/leaderboard_routes.h"
#include "server/read_file.h"
#include "server/replies.h"
#include "server/request_fields.h"
#include "server/static_files.h"

namespace server {
namespace {

// Bodies of the game's saves are well under a kilobyte.
constexpr size_t kMaxBody = 8192;
// On a stop, how long database calls in flight may still take before they end with the error
// reply; the server is gone within a second whatever the database does.
constexpr auto kStopGrace = std::chrono::milliseconds(500);

// The handlers read fields by these exact names, so a name changed here must change where it is
// read too.
constexpr FieldRule kUpdateFields[] = {{"appId", FieldKind::Count},
                                       {"phoneType", FieldKind::PhoneType},
                                       {"phoneId", FieldKind::PhoneId},
                                       {"ver", FieldKind::Count}};
// Shared by restore and activate. It holds the four names deviceOf() reads; restore looks up by
// phoneId alone, yet the request must still carry fields that pass these rules.
constexpr FieldRule kDeviceFields[] = {{"appId", FieldKind::Count},
                                       {"phoneType", FieldKind::PhoneType},
                                       {"phoneId", FieldKind::PhoneId},
                                       {"Ratio", FieldKind::Ratio},
                                       {"PName", FieldKind::DeviceName}};
// The device fields plus the progress itself, so deviceOf() works on a save as well.
constexpr FieldRule kSaveFields[] = {{"appId", FieldKind::Count},
                                     {"phoneType", FieldKind::PhoneType},
                                     {"phoneId", FieldKind::PhoneId},
                                     {"gems", FieldKind::Count},
                                     {"score", FieldKind::Count},
                                     {"lStarString", FieldKind::LevelList},
                                     {"lScoreString", FieldKind::LevelList},
                                     {"Ratio", FieldKind::Ratio},
                                     {"PName", FieldKind::DeviceName}};

// Fits only fields accepted under kDeviceFields or kSaveFields: kUpdateFields has no Ratio or
// PName. The order follows Device's members, and all four are texts, so two swapped ones would
// still compile.
Device deviceOf(const RequestFields& f) {
  return {f.text("phoneId"), f.text("phoneType"), f.text("Ratio"), f.text("PName")};
}

// Versions are compared for equality, not order: with an update version of 7, a client sending 7
// gets the short type 0 reply, while one sending 6 or 8 gets type 1 with all the reply members.
void settingsFetch(const Settings& settings, const httplib::Request& req, httplib::Response& res) {
  const auto fields = accept(settings, req, res, kUpdateFields);
  if (!fields) return;
  // A client that holds the current version gets nothing new.
  if (fields->count("ver") == settings.updateVersion()) {
    reply(res, 200, {{"state", "success"}, {"type", 0}, {"CongfigVersion", settings.configVersion()}});
    return;
  }
  Json body = {{"state", "success"}, {"type", 1}};
  body.update(settings.replyMembers());
  reply(res, 200, body);
}

// An empty result has two meanings, told apart by `failed`, which is therefore tested first: a
// store that could not be read gives 500, while a phone without a copy gets status 200 with an
// error body and the iosid. Testing the copy first would tell a player with a kept save that there
// is none.
void restore(const Settings& settings, const SaveStore& saves, const httplib::Request& req,
             httplib::Response& res) {
  const auto fields = accept(settings, req, res, kDeviceFields);
  if (!fields) return;
  bool failed = false;
  const auto copy = saves.restore(fields->text("phoneId"), failed);
  if (failed) {
    reply(res, 500, errorBody(kServerFailure, "the saved copies cannot be read"));
  } else if (!copy) {
    Json body = errorBody(kNoCopy, "no copy is kept for this phone");
    body["iosid"] = settings.rateAppId();
    reply(res, 200, body);
  } else {
    // The score travels as a JSON string and Gems as a number: a score of 1200 goes out as "1200",
    // 30 gems as 30.
    reply(res, 200,
          {{"state", "success"},
           {"type", 2},
           {"iosid", settings.rateAppId()},
           {"score", std::to_string(copy->score)},
           {"LevelScoreString", joinLevelList(copy->scores)},
           {"LevelStarString", joinLevelList(copy->stars)},
           {"Gems", copy->gems}});
  }
}

// The reply does not carry what the store ended up with. PostgresStore merges: a kept score of 900
// stays when 700 is sent, while gems take the sent value even if it is lower.
void save(const Settings& settings, SaveStore& saves, const httplib::Request& req, httplib::Response& res) {
  const auto fields = accept(settings, req, res, kSaveFields);
  if (!fields) return;
  // Positional: gems before score, stars before scores. Each pair is alike in type, so a swap
  // would compile and store the values in each other's place.
  const SavedCopy copy{deviceOf(*fields), fields->count("gems"), fields->count("score"), fields->list("lStarString"),
                       fields->list("lScoreString")};
  if (!saves.save(copy)) {
    reply(res, 500, errorBody(kServerFailure, "the copy could not be kept"));
    return;
  }
  reply(res, 200, {{"state", "success"}, {"iosid", settings.rateAppId()}});
}

// A phone may register again: PostgresStore then updates its row, counts one more time and keeps
// the first date.
void activate(const Settings& settings, SaveStore& saves, const httplib::Request& req, httplib::Response& res) {
  const auto fields = accept(settings, req, res, kDeviceFields);
  if (!fields) return;
  if (!saves.recordActivation(deviceOf(*fields))) {
    reply(res, 500, errorBody(kServerFailure, "the registration could not be kept"));
    return;
  }
  reply(res, 200, {{"state", "success"}, {"CongfigVersion", settings.configVersion()}});
}

// httplib compresses these itself for a client that accepts gzip.
bool compressedOnTheWay(const std::string& type) {
  // Decides both whether the tag is weak and whether serveWeb() looks for a ".gz". Apart from
  // "text/" the type is compared whole, so "application/json; charset=utf-8" would not count.
  return type.starts_with("text/") || type == "application/json" || type == "image/svg+xml";
}

// The bytes of a file with what a browser needs to keep them: its Cache-Control and an ETag,
// answered with 304 and no body when the browser already holds this very content.
void sendBytes(const httplib::Request& req, const std::filesystem::path& file, const std::string& bytes,
               const std::string& type, httplib::Response& res) {
  // A body compressed on the way has two forms under one tag, which makes the tag weak.
  const std::string tag = (compressedOnTheWay(type) ? "W/" : "") + entityTag(bytes);
  // Both headers are set before the tag is compared, so a 304 carries them too and the browser can
  // renew what it holds.
  res.set_header("Cache-Control", std::string(cacheControlOf(file)));
  res.set_header("ETag", tag);
  if (tagMatches(req.get_header_value("If-None-Match"), tag)) {
    res.status = 304;
    return;
  }
  res.status = 200;
  res.set_content(bytes, type);
}

// The file was found a moment earlier but may be gone or unreadable by now; that gets the same 404
// as a file that never existed.
void sendFile(const httplib::Request& req, const std::filesystem::path& file, httplib::Response& res) {
  const auto bytes = readFile(file);
  if (!bytes) {
    reply(res, 404, errorBody(kBadRequest, "not found"));
    return;
  }
  sendBytes(req, file, *bytes, contentTypeOf(file), res);
}

// The operator's static folder first, then the game's packaged host folder.
void serveStatic(std::span<const std::filesystem::path> roots, const httplib::Request& req, httplib::Response& res) {
  // The first root that has the file wins, so an operator's file hides a packaged one of the same
  // path. Only a plain miss moves on to the next root: a refused path ends the search at once.
  for (const auto& root : roots) {
    const StaticFile found = findStaticFile(root, req.path);
    if (found.outcome == StaticLookup::Refused) {
      reply(res, 400, errorBody(kBadRequest, "path refused"));
      return;
    }
    if (found.outcome == StaticLookup::Found) {
      sendFile(req, found.file, res);
      return;
    }
  }
  reply(res, 404, errorBody(kBadRequest, "not found"));
}

// A request without the header yields an empty string here, and so the plain file.
bool acceptsGzip(const httplib::Request& req) {
  return req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

// The web build: "/" is its index.html. Other files (the .wasm above all) go out as the ".gz"
// beside them when there is one and the client takes gzip.
void serveWeb(const std::filesystem::path& root, const httplib::Request& req, httplib::Response& res) {
  const std::string path = req.path == "/" ? "/index.html" : req.path;
  const StaticFile found = findFileBelow(root, path);
  if (found.outcome == StaticLookup::Refused) {
    reply(res, 400, errorBody(kBadRequest, "path refused"));
    return;
  }
  if (found.outcome != StaticLookup::Found) {
    reply(res, 404, errorBody(kBadRequest, "not found"));
    return;
  }
  const std::string type = contentTypeOf(found.file);
  if (!compressedOnTheWay(type)) {
    // Set before it is known whether a ".gz" exists, so the plain reply has it too: otherwise a
    // shared cache could hand one form to clients that asked for the other.
    res.set_header("Vary", "Accept-Encoding");
    // The packed name goes through the same lookup as the plain one. If it is refused, missing or
    // unreadable, the request falls through to the plain file rather than failing.
    const StaticFile packed = acceptsGzip(req) ? findFileBelow(root, path + ".gz") : StaticFile{};
    const auto bytes = packed.outcome == StaticLookup::Found ? readFile(packed.file) : std::nullopt;
    if (bytes) {
      res.set_header("Content-Encoding", "gzip");
      // Cache-Control and type come from the plain file, since that is what the browser has after
      // unpacking, but the tag comes from the packed bytes, so the packed and plain forms do not
      // share one.
      sendBytes(req, found.file, *bytes, type, res);
      return;
    }
  }
  sendFile(req, found.file, res);
}

// With PostgresStore this runs a real statement on a pooled connection, so it also fails when no
// connection comes free within the call's limit.
void health(const SaveStore& saves, httplib::Response& res) {
  if (saves.answers()) reply(res, 200, {{"state", "success"}});
  else reply(res, 503, errorBody(kServerFailure, "the store does not answer"));
}

// As the route of the static folders matches.
bool isStatic(const std::string& path) {
  return path.starts_with("/GameConfig/") || path.starts_with("/GameImages/") || path.starts_with("/images/");
}

// Looks at path and method only, never at the reply, so a 404 counts under the kind its path
// belongs to. With a web build each path not named here is Web, as the catch-all route would take
// it; without one it is Other.
Exchange exchangeOf(const httplib::Request& req, bool web) {
  const std::string& path = req.path;
  const bool get = req.method == "GET";
  if (path == "/app_update.php") return Exchange::Settings;
  if (path == "/app_request.php") return get ? Exchange::Restore : req.method == "POST" ? Exchange::Save : Exchange::Other;
  if (path == "/activate.php") return Exchange::Activate;
  if (path == "/leaderboard.php" || path == "/leaderboard_name.php" || path == "/leaderboard") return Exchange::Board;
  if (path == "/healthz") return Exchange::Health;
  if (path == "/metrics") return Exchange::Metrics;
  if (isStatic(path)) return Exchange::Static;
  return web ? Exchange::Web : Exchange::Other;
}

// Replies that httplib makes itself (no route, body or address too long) get the protocol's
// error shape too.
httplib::Server::HandlerResponse fillError(const httplib::Request&, httplib::Response& res) {
  // httplib calls this for error statuses from handlers as well. A body means the handler has
  // already written its own error, which must stay.
  if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
  if (res.status == 413 || res.status == 414 || res.status == 431) {
    reply(res, res.status, errorBody(kTooLarge, "request too large"));
  } else if (res.status >= 500) {
    reply(res, res.status, errorBody(kServerFailure, "server failure"));
  } else {
    reply(res, res.status, errorBody(kBadRequest, res.status == 404 ? "not found" : "bad request"));
  }
  return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

// Each step that fails leaves its reason in `error` and returns null; folders made by then remain.
// The data folder comes first because the store's SQLite path lies in it.
std::unique_ptr<ReferenceServer> ReferenceServer::open(const Options& options, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    error = options.dataDir.string() + ": " + ec.message();
    return nullptr;
  }
  auto settings = Settings::loadOrCreate(options.settingsFile, error);
  if (!settings) return nullptr;
  for (std::string_view folder : kStaticFolders) {
    std::filesystem::create_directories(options.staticDir / folder, ec);
    if (ec) {
      error = (options.staticDir / folder).string() + ": " + ec.message();
      return nullptr;
    }
  }
  std::unique_ptr<AccessLog> accessLog;
  if (!options.accessLog.empty()) {
    accessLog = AccessLog::open(options.accessLog, error);
    if (!accessLog) return nullptr;
  }
  auto saves = SaveStore::open(options.database, options.dataDir / "pelorinta-server.sqlite3",
                               static_cast<size_t>(options.databaseConnections), options.databaseTimeout, error);
  if (!saves) return nullptr;
  std::vector<std::filesystem::path> staticRoots = {options.staticDir};
  // The error code form does not throw, and its error is dropped: a host folder that is missing or
  // cannot be examined is left out, and the server starts without it.
  if (!options.hostDir.empty() && std::filesystem::is_directory(options.hostDir, ec))
    staticRoots.push_back(options.hostDir);
  return std::unique_ptr<ReferenceServer>(new ReferenceServer(std::move(*settings), std::move(saves),
                                                               std::move(staticRoots), options, std::move(accessLog)));
}

// Members are initialised in the order the class declares them, not the order written here.
// boards_ refers to *saves_, so saves_ must be declared before it; the parameter `saves` is
// already empty by then.
ReferenceServer::ReferenceServer(Settings settings, std::unique_ptr<SaveStore> saves,
                                 std::vector<std::filesystem::path> staticRoots, const Options& options,
                                 std::unique_ptr<AccessLog> accessLog)
    : settings_(std::move(settings)),
      saves_(std::move(saves)),
      boards_(std::make_unique<Leaderboards>(*saves_)),
      staticRoots_(std::move(staticRoots)),
      webDir_(options.webDir),
      metrics_(options.metrics ? std::make_unique<Metrics>() : nullptr),
      accessLog_(std::move(accessLog)),
      http_(std::make_unique<HttpServer>(options.limits, kMaxBody, options.trustedProxies)) {
  route();
}

ReferenceServer::~ReferenceServer() = default;

// httplib takes the first registered pattern that matches, so specific routes must stay ahead of
// the catch-all. The handlers capture `this`, so the object must outlive the serving.
void ReferenceServer::route() {
  HttpServer& http = *http_;
  // httplib's default shares the port (SO_REUSEPORT), so a second server would silently take
  // half the requests; reusing the address only lets a restart bind at once.
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  http.Get("/app_update.php", [this](const httplib::Request& req, httplib::Response& res) {
    settingsFetch(settings_, req, res);
  });
  http.Get("/app_request.php", [this](const httplib::Request& req, httplib::Response& res) {
    restore(settings_, *saves_, req, res);
  });
  http.Post("/app_request.php", [this](const httplib::Request& req, httplib::Response& res) {
    save(settings_, *saves_, req, res);
  });
  http.Get("/activate.php", [this](const httplib::Request& req, httplib::Response& res) {
    activate(settings_, *saves_, req, res);
  });
  http.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) { health(*saves_, res); });
  // Without metrics the path has no route of its own: it ends at the web build's catch-all or as a
  // 404.
  if (metrics_) {
    http.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(metrics_->text({saves_->pool(), http_->openConnections(), http_->refusedConnections()}),
                      "text/plain; version=0.0.4; charset=utf-8");
    });
  }
  if (metrics_ || accessLog_) {
    http.observe([this](const httplib::Request& req, const httplib::Response& res, std::chrono::nanoseconds took) {
      observed(req, res, took);
    });
  }
  // Needs the slash after the folder: "/images/a.png" matches, "/images" does not. A miss here is
  // answered with 404 and does not go on to the web build, so a web file under these three folders
  // is not reached.
  http.Get(R"(/(GameConfig|GameImages|images)/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    serveStatic(staticRoots_, req, res);
  });
  routeLeaderboards(http, settings_, *boards_);
  const bool webBuild = !webDir_.empty();
  http.Get(kAboutPath, [webBuild](const httplib::Request&, httplib::Response& res) {
    res.set_content(aboutPage(webBuild), "text/html; charset=utf-8");
  });
  if (!webBuild) {
    // The default settings' store link is the root: without a web build it shows the page about the game.
    http.Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(aboutPage(false), "text/html; charset=utf-8");
    });
  }
  // Registered last, since it matches every GET path; a GET route added after it would not be
  // reached.
  if (webBuild) {
    http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serveWeb(webDir_, req, res); });
  }
  // The explicit type selects the handler form whose return value tells httplib whether the reply
  // was filled in.
  http.set_error_handler(httplib::Server::HandlerWithResponse(fillError));
  // The client learns nothing of what was thrown. The body written here also makes fillError()
  // leave the reply alone.
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    reply(res, 500, errorBody(kServerFailure, "server failure"));
  });
}

// Metrics and log are switched on separately, so either pointer may be null.
void ReferenceServer::observed(const httplib::Request& req, const httplib::Response& res,
                               std::chrono::nanoseconds took) {
  const Exchange exchange = exchangeOf(req, !webDir_.empty());
  if (metrics_) metrics_->record(exchange, res.status, took);
  if (accessLog_) accessLog_->record(req, res, exchange, took);
}

// Has to come before run(), which listens on the socket bound here.
int ReferenceServer::bind(const std::string& host, int port) {
  return http_->bindTo(host, port);
}

// entered_ is set before stopRequested_ is read, while stop() sets stopRequested_ before it reads
// entered_. So either this call sees the stop and never listens, or stop() sees that it has
// entered and waits for the loop; reversing either pair could lose a stop. A stop that came first
// counts as served and returns true. done_ is set even when listening fails, which releases a
// waiting stop().
bool ReferenceServer::run() {
  entered_ = true;
  const bool served = stopRequested_ || http_->listen_after_bind();
  done_ = true;
  return served;
}

void ReferenceServer::stop() {
  stopRequested_ = true;
  // Comes before the HTTP side is stopped, so that handlers waiting on the database get their
  // shorter deadline first and can still send an error reply.
  saves_->interrupt(Clock::now() + kStopGrace);
  // httplib ignores a stop that comes before its loop has begun.
  while (entered_ && !done_ && !http_->is_running()) std::this_thread::yield();
  http_->finish();
}

}  // namespace server
