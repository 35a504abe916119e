#pragma once
// Runs the reference server in-process on a free loopback port, with a data folder of its own,
// and speaks to it the way the game does. With PELORINTA_TEST_POSTGRES set (scripts/with-postgres
// does) every test keeps its copies in a schema of its own on that PostgreSQL; else in SQLite.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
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

// A schema of its own on the test PostgreSQL, dropped when done; inactive without one.
class ScratchSchema {
 public:
  ScratchSchema() {
    const char* base = std::getenv("PELORINTA_TEST_POSTGRES");
    if (!base || !*base) return;
    static int made = 0;
    name_ = "t" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    base_ = base;
    EXPECT_TRUE(run("DROP SCHEMA IF EXISTS " + name_ + " CASCADE; CREATE SCHEMA " + name_));
  }
  ~ScratchSchema() {
    if (!name_.empty()) run("DROP SCHEMA IF EXISTS " + name_ + " CASCADE");
  }
  ScratchSchema(const ScratchSchema&) = delete;
  ScratchSchema& operator=(const ScratchSchema&) = delete;

  // The --database address of the schema; empty for SQLite.
  std::string address() const {
    if (name_.empty()) return {};
    const char* glue = base_.find('?') == std::string::npos ? "?" : "&";
    return base_ + glue + "options=-csearch_path%3D" + name_ + "&application_name=" + name_;
  }
  bool active() const { return !name_.empty(); }
  const std::string& name() const { return name_; }
  // Runs SQL in the schema; false with a test failure when it fails.
  bool run(const std::string& sql) const {
    PGconn* conn = PQconnectdb(base_.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
      PGresult* r = PQexec(conn, ("SET client_min_messages = warning; SET search_path = " + name_ + "; " + sql).c_str());
      ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
      PQclear(r);
    }
    EXPECT_TRUE(ok) << sql << ": " << PQerrorMessage(conn);
    PQfinish(conn);
    return ok;
  }

 private:
  std::string base_;
  std::string name_;
};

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
    options.database = schema.address();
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

  ScratchSchema schema;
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
