#pragma once
// Server programs on the test's store, as a deployment runs them.
#include <memory>
#include <string>
#include <vector>

#include "tests/server/server_fixture.h"
#include "tests/server/server_process.h"

namespace server_test {

class Deployment : public ServerTest {
 protected:
  // A program on this test's store: the PostgreSQL schema, else the SQLite file of the data folder.
  std::unique_ptr<ServerProcess> launch(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--port", "0", "--data-dir", options.dataDir.string(), "--host-dir",
                                     options.hostDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::filesystem::create_directories(options.hostDir);
    if (schema.active()) args.insert(args.end(), {"--database", schema.address()});
    auto program = std::make_unique<ServerProcess>(args);
    EXPECT_GT(program->port(), 0) << program->firstLine();
    return program;
  }
  Reply restoreFrom(int serverPort, const std::string& phone) {
    port = serverPort;
    return get("/app_request.php?" + deviceQuery(phone));
  }
  Reply saveTo(int serverPort, const std::string& form) {
    port = serverPort;
    return post("/app_request.php", form);
  }
};

}  // namespace server_test
