#include <fstream>

#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(ServerTest, TextAndImageFoldersAreServed) {
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  writeFile(options.staticDir / "GameConfig/Pelorinta/levels.txt", "1|2|3\n");
  writeFile(options.staticDir / "GameImages/Pelorinta/bg01.png", png);
  writeFile(options.staticDir / "images/icon/star.png", png + "icon");
  start();
  const struct {
    const char* target;
    std::string bytes;
    const char* type;
  } cases[] = {
      {"/GameConfig/Pelorinta/levels.txt", "1|2|3\n", "text/plain; charset=utf-8"},
      {"/GameImages/Pelorinta/bg01.png", png, "image/png"},
      {"/images/icon/star.png", png + "icon", "image/png"},
  };
  for (const auto& c : cases) {
    const Reply r = get(c.target);
    EXPECT_EQ(r.status, 200) << c.target;
    EXPECT_EQ(r.raw, c.bytes) << c.target;
    EXPECT_EQ(r.contentType, c.type) << c.target;
  }
  EXPECT_EQ(get("/GameImages/Pelorinta/bg02.png").status, 404);
}

TEST_F(ServerTest, PathsLeavingTheFoldersAreRefused) {
  writeFile(dir / "secret.txt", "secret");
  writeFile(options.staticDir / "private.txt", "private");
  std::filesystem::create_directories(options.staticDir / "GameConfig/Pelorinta");
  std::filesystem::create_symlink(dir / "secret.txt", options.staticDir / "GameConfig/Pelorinta/link.txt");
  start();
  const struct {
    const char* target;
    int status;
  } cases[] = {
      {"/GameConfig/Pelorinta/../../../secret.txt", 400},
      {"/GameConfig/Pelorinta/%2e%2e/%2e%2e/%2e%2e/secret.txt", 400},
      {"/GameImages/Pelorinta/..%2f..%2f..%2fsecret.txt", 400},
      {"/images/icon/../../private.txt", 400},
      {"/GameConfig/Pelorinta/./levels.txt", 400},
      {"/GameConfig/Pelorinta/link.txt", 400},
      {"/GameConfig/Other/../../private.txt", 400},
      {"/private.txt", 404},
      {"/GameConfig/private.txt", 404},
      {"/data/settings.json", 404},
  };
  for (const auto& c : cases) {
    const Reply r = get(c.target);
    EXPECT_EQ(r.status, c.status) << c.target;
    EXPECT_EQ(r.body["state"], "error") << c.target;
    EXPECT_EQ(r.raw.find("secret"), std::string::npos) << c.target;
    EXPECT_EQ(r.raw.find("private"), std::string::npos) << c.target;
  }
}

}  // namespace
}  // namespace server_test
