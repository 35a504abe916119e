#include "server/reference_server.h"

#include <httplib.h>

#include <span>
#include <system_error>
#include <thread>

#include "server/about_page.h"
#include "server/read_file.h"
#include "server/request_fields.h"
#include "server/static_files.h"

namespace server {
namespace {

// "error_type" of the error replies.
enum ErrorType {
  kBadRequest = 1,      // a field missing or malformed, an unknown address or method
  kUnknownApp = 2,      // appId is not the application these settings serve
  kNoCopy = 3,          // restore of a phone that never saved
  kTooLarge = 4,        // address or body over the limits
  kServerFailure = 5,   // the database failed
};

// Bodies of the game's saves are well under a kilobyte.
constexpr size_t kMaxBody = 8192;

constexpr FieldRule kUpdateFields[] = {{"appId", FieldKind::Count},
                                       {"phoneType", FieldKind::PhoneType},
                                       {"phoneId", FieldKind::PhoneId},
                                       {"ver", FieldKind::Count}};
constexpr FieldRule kDeviceFields[] = {{"appId", FieldKind::Count},
                                       {"phoneType", FieldKind::PhoneType},
                                       {"phoneId", FieldKind::PhoneId},
                                       {"Ratio", FieldKind::Ratio},
                                       {"PName", FieldKind::DeviceName}};
constexpr FieldRule kSaveFields[] = {{"appId", FieldKind::Count},
                                     {"phoneType", FieldKind::PhoneType},
                                     {"phoneId", FieldKind::PhoneId},
                                     {"gems", FieldKind::Count},
                                     {"score", FieldKind::Count},
                                     {"lStarString", FieldKind::LevelList},
                                     {"lScoreString", FieldKind::LevelList},
                                     {"Ratio", FieldKind::Ratio},
                                     {"PName", FieldKind::DeviceName}};

void reply(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

// Nothing the client sent is echoed: the game looks for some member names in the raw reply text.
Json errorBody(ErrorType type, const std::string& message) {
  return {{"state", "error"}, {"error_type", type}, {"message", message}};
}

// The request's fields when they are well-formed and for the application served; otherwise the
// error reply is made and nullopt returned.
std::optional<RequestFields> accept(const Settings& settings, const httplib::Request& req, httplib::Response& res,
                                    std::span<const FieldRule> rules) {
  // httplib's own parameters drop a repeated identical field, so the raw texts are read.
  RequestFields::Params params;
  const size_t query = req.target.find('?');
  if (query != std::string::npos) RequestFields::parseForm(std::string_view(req.target).substr(query + 1), params);
  if (req.method == "POST") RequestFields::parseForm(req.body, params);
  std::string error;
  auto fields = RequestFields::read(params, rules, error);
  if (!fields) {
    reply(res, 400, errorBody(kBadRequest, error));
  } else if (fields->count("appId") != settings.appId()) {
    reply(res, 200, errorBody(kUnknownApp, "no such application"));
    fields.reset();
  }
  return fields;
}

Device deviceOf(const RequestFields& f) {
  return {f.text("phoneId"), f.text("phoneType"), f.text("Ratio"), f.text("PName")};
}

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

void save(const Settings& settings, SaveStore& saves, const httplib::Request& req, httplib::Response& res) {
  const auto fields = accept(settings, req, res, kSaveFields);
  if (!fields) return;
  const SavedCopy copy{deviceOf(*fields), fields->count("gems"), fields->count("score"), fields->list("lStarString"),
                       fields->list("lScoreString")};
  if (!saves.save(copy)) {
    reply(res, 500, errorBody(kServerFailure, "the copy could not be kept"));
    return;
  }
  reply(res, 200, {{"state", "success"}, {"iosid", settings.rateAppId()}});
}

void activate(const Settings& settings, SaveStore& saves, const httplib::Request& req, httplib::Response& res) {
  const auto fields = accept(settings, req, res, kDeviceFields);
  if (!fields) return;
  if (!saves.recordActivation(deviceOf(*fields))) {
    reply(res, 500, errorBody(kServerFailure, "the registration could not be kept"));
    return;
  }
  reply(res, 200, {{"state", "success"}, {"CongfigVersion", settings.configVersion()}});
}

void sendFile(const std::filesystem::path& file, httplib::Response& res) {
  const auto bytes = readFile(file);
  if (!bytes) {
    reply(res, 404, errorBody(kBadRequest, "not found"));
    return;
  }
  res.status = 200;
  res.set_content(*bytes, contentTypeOf(file));
}

// The operator's static folder first, then the game's packaged host folder.
void serveStatic(std::span<const std::filesystem::path> roots, const httplib::Request& req, httplib::Response& res) {
  for (const auto& root : roots) {
    const StaticFile found = findStaticFile(root, req.path);
    if (found.outcome == StaticLookup::Refused) {
      reply(res, 400, errorBody(kBadRequest, "path refused"));
      return;
    }
    if (found.outcome == StaticLookup::Found) {
      sendFile(found.file, res);
      return;
    }
  }
  reply(res, 404, errorBody(kBadRequest, "not found"));
}

bool acceptsGzip(const httplib::Request& req) {
  return req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

// httplib compresses these itself for a client that accepts gzip.
bool compressedOnTheWay(const std::string& type) {
  return type.starts_with("text/") || type == "application/json" || type == "image/svg+xml";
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
    res.set_header("Vary", "Accept-Encoding");
    const StaticFile packed = acceptsGzip(req) ? findFileBelow(root, path + ".gz") : StaticFile{};
    const auto bytes = packed.outcome == StaticLookup::Found ? readFile(packed.file) : std::nullopt;
    if (bytes) {
      res.status = 200;
      res.set_header("Content-Encoding", "gzip");
      res.set_content(*bytes, type);
      return;
    }
  }
  sendFile(found.file, res);
}

// Replies that httplib makes itself (no route, body or address too long) get the protocol's
// error shape too.
httplib::Server::HandlerResponse fillError(const httplib::Request&, httplib::Response& res) {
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
  auto saves = SaveStore::open(options.database, options.dataDir / "pelorinta-server.sqlite3",
                               static_cast<size_t>(options.databaseConnections), error);
  if (!saves) return nullptr;
  std::vector<std::filesystem::path> staticRoots = {options.staticDir};
  if (!options.hostDir.empty() && std::filesystem::is_directory(options.hostDir, ec))
    staticRoots.push_back(options.hostDir);
  return std::unique_ptr<ReferenceServer>(
      new ReferenceServer(std::move(*settings), std::move(saves), std::move(staticRoots), options.webDir,
                          options.limits));
}

ReferenceServer::ReferenceServer(Settings settings, std::unique_ptr<SaveStore> saves,
                                 std::vector<std::filesystem::path> staticRoots, std::filesystem::path webDir,
                                 const ConnectionLimits& limits)
    : settings_(std::move(settings)),
      saves_(std::move(saves)),
      staticRoots_(std::move(staticRoots)),
      webDir_(std::move(webDir)),
      http_(std::make_unique<HttpServer>(limits, kMaxBody)) {
  route();
}

ReferenceServer::~ReferenceServer() = default;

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
  http.Get(R"(/(GameConfig|GameImages|images)/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    serveStatic(staticRoots_, req, res);
  });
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
  if (webBuild) {
    http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serveWeb(webDir_, req, res); });
  }
  http.set_error_handler(httplib::Server::HandlerWithResponse(fillError));
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    reply(res, 500, errorBody(kServerFailure, "server failure"));
  });
}

int ReferenceServer::bind(const std::string& host, int port) {
  return http_->bindTo(host, port);
}

bool ReferenceServer::run() {
  entered_ = true;
  const bool served = stopRequested_ || http_->listen_after_bind();
  done_ = true;
  return served;
}

void ReferenceServer::stop() {
  stopRequested_ = true;
  // httplib ignores a stop that comes before its loop has begun.
  while (entered_ && !done_ && !http_->is_running()) std::this_thread::yield();
  http_->finish();
}

}  // namespace server
