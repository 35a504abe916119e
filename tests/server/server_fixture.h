#pragma once
// Runs the reference server in-process on a free loopback port, with a data folder of its own,
// and speaks to it the way the game does.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>

#include "server/reference_server.h"

namespace server_test {

using Json = server::Json;
using Fields = std::initializer_list<std::pair<std::string, std::string>>;

// Percent-encodes everything but the unreserved characters, as the game's client does.
inline std::string encode(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Names and values in order, "name=value" joined by "&".
inline std::string formOf(Fields fields) {
  std::string out;
  for (const auto& [name, value] : fields) out += (out.empty() ? "" : "&") + name + "=" + encode(value);
  return out;
}

struct Reply {
  int status = 0;  // 0: no reply at all
  std::string raw;
  std::string contentType;
  Json body;  // discarded when the reply is not JSON
};

// What the game sends, field by field, for a phone.
inline std::string deviceQuery(const std::string& phoneId, const std::string& name = "Test phone") {
  return formOf({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", phoneId}, {"Ratio", "480x800"}, {"PName", name}});
}
inline std::string saveForm(const std::string& phoneId, const std::string& gems, const std::string& score,
                            const std::string& stars, const std::string& scores,
                            const std::string& name = "Test phone") {
  return formOf({{"appId", "8"},
                 {"phoneType", "android"},
                 {"phoneId", phoneId},
                 {"gems", gems},
                 {"score", score},
                 {"lStarString", stars},
                 {"lScoreString", scores},
                 {"Ratio", "480x800"},
                 {"PName", name}});
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pelorinta-server-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    options.port = 0;
    options.dataDir = dir / "data";
    options.staticDir = options.dataDir / "static";
    options.settingsFile = options.dataDir / "settings.json";
    options.hostDir = dir / "host";
  }
  void TearDown() override {
    stop();
    std::filesystem::remove_all(dir);
  }

  void start() {
    std::string error;
    server = server::ReferenceServer::open(options, error);
    ASSERT_TRUE(server) << error;
    port = server->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    serving = std::thread([this] { server->run(); });
  }
  void stop() {
    if (!server) return;
    server->stop();
    serving.join();
    server.reset();
  }
  void restart() {
    stop();
    start();
  }

  Reply get(const std::string& target) { return take(client().Get(target.c_str())); }
  Reply post(const std::string& target, const std::string& body) {
    return take(client().Post(target.c_str(), body, "application/x-www-form-urlencoded"));
  }

  std::filesystem::path dir;
  server::Options options;
  std::unique_ptr<server::ReferenceServer> server;
  int port = 0;

 private:
  httplib::Client client() {
    httplib::Client c("127.0.0.1", port);
    c.set_url_encode(false);  // targets are encoded already, as the game sends them
    return c;
  }
  static Reply take(const httplib::Result& r) {
    Reply reply;
    if (!r) return reply;
    reply.status = r->status;
    reply.raw = r->body;
    reply.contentType = r->get_header_value("Content-Type");
    reply.body = Json::parse(r->body, nullptr, false);
    return reply;
  }

  std::thread serving;
};

}  // namespace server_test
