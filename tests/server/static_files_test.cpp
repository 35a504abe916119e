/*
 * Checks over HTTP which files the running server hands out and which requests it refuses. Each
 * fixture test first lays files in temporary folders and points the options at them, then calls
 * start(), and only then sends requests and compares status, type and bytes. The files planted
 * outside the served folders carry telltale words, so a leak shows in the reply body. The tests
 * cover the static folders, the packaged fallback and an optional web build at the root.
 */
#include <fstream>

#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete before the server starts. Binary mode keeps "\r\n" and zero bytes as given.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(ServerTest, TextAndImageFoldersAreServed) {
  // The length is spelled out because the literal holds zero bytes: read as a C string it would
  // end after the first 8 of its 16 bytes.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  writeFile(options.staticDir / "GameConfig/Pelorinta/levels.txt", "1|2|3\n");
  writeFile(options.staticDir / "GameImages/Pelorinta/bg01.png", png);
  // Four extra bytes make this picture differ from bg01.png, so serving one in place of the other
  // fails.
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
  // The folder is served, but this file was never written.
  EXPECT_EQ(get("/GameImages/Pelorinta/bg02.png").status, 404);
}

TEST_F(ServerTest, PathsLeavingTheFoldersAreRefused) {
  writeFile(dir / "secret.txt", "secret");
  // This one lies inside the static folder but beside the served subfolders, so a plain request
  // for it gets 404, not 400.
  writeFile(options.staticDir / "private.txt", "private");
  std::filesystem::create_directories(options.staticDir / "GameConfig/Pelorinta");
  // The link's own URL has no dots or escapes, so refusing it depends on where the file really
  // leads, not on the text of the path.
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
    // The request paths contain these words too, so a reply that merely echoed the target would
    // also fail here.
    EXPECT_EQ(r.raw.find("secret"), std::string::npos) << c.target;
    EXPECT_EQ(r.raw.find("private"), std::string::npos) << c.target;
  }
}

TEST_F(ServerTest, PackagedHostFolderFillsWhatTheStaticFolderLacks) {
  writeFile(options.hostDir / "GameImages/Pelorinta/bg01.png", "packaged 1");
  writeFile(options.hostDir / "GameImages/Pelorinta/bg02.png", "packaged 2");
  writeFile(options.hostDir / "secret.txt", "secret");
  // bg02.png exists in both folders and the static folder's copy must win; bg01.png exists only in
  // the packaged one and must still be found.
  writeFile(options.staticDir / "GameImages/Pelorinta/bg02.png", "operator's 2");
  start();
  EXPECT_EQ(get("/GameImages/Pelorinta/bg01.png").raw, "packaged 1");
  EXPECT_EQ(get("/GameImages/Pelorinta/bg02.png").raw, "operator's 2");
  EXPECT_EQ(get("/secret.txt").status, 404);
  EXPECT_EQ(get("/GameImages/Pelorinta/../../secret.txt").status, 400);
}

// Runs without the fixture, against the default folder itself; on failure the message prints the
// path that was tried.
TEST(ServerOptions, PackagedHostFolderIsTheBuildsOwnByDefault) {
  EXPECT_TRUE(std::filesystem::is_directory(server::defaultHostDir() / "GameImages/Pelorinta"))
      << server::defaultHostDir();
}

class WebBuild : public ServerTest {
 protected:
  // Turning decompression off leaves the body as it came over the wire, so packed bytes can be
  // compared directly. The result is empty when the request itself failed, so callers test it
  // before dereferencing.
  httplib::Result fetch(const std::string& target, bool gzip) {
    httplib::Client c("127.0.0.1", port);
    c.set_decompress(false);
    httplib::Headers headers;
    if (gzip) headers.emplace("Accept-Encoding", "gzip, deflate");
    return c.Get(target.c_str(), headers);
  }
};

TEST_F(WebBuild, IsServedAtTheRootWithItsContentTypesBesideTheProtocol) {
  // A long run of one letter shrinks well: the compressed reply has to stay under 4000 / 4 = 1000
  // bytes.
  const std::string script(4000, 'a');
  writeFile(dir / "web/index.html", "<!doctype html><title>game</title>");
  writeFile(dir / "web/pelorinta.js", script);
  writeFile(dir / "web/pelorinta.wasm", std::string("\0asm\1\0\0\0", 8));
  // These bytes are not real gzip data. Getting them back unchanged shows that the prepared .gz
  // file was sent, rather than the .wasm packed on request.
  writeFile(dir / "web/pelorinta.wasm.gz", "packed wasm");
  writeFile(dir / "web/app.webmanifest", "{}");
  writeFile(dir / "web/icons/icon-192.png", "png");
  writeFile(dir / "web/pelorinta.data", "data");
  writeFile(dir / "secret.txt", "secret");
  options.webDir = dir / "web";
  start();
  const struct {
    const char* target;
    bool gzip;
    const char* type;
    const char* encoding;
    std::string bytes;  // empty: compressed on the way, not compared
  } cases[] = {
      {"/", false, "text/html; charset=utf-8", "", "<!doctype html><title>game</title>"},
      {"/index.html", false, "text/html; charset=utf-8", "", "<!doctype html><title>game</title>"},
      {"/pelorinta.js", false, "text/javascript; charset=utf-8", "", script},
      {"/pelorinta.js", true, "text/javascript; charset=utf-8", "gzip", ""},
      {"/pelorinta.wasm", false, "application/wasm", "", std::string("\0asm\1\0\0\0", 8)},
      {"/pelorinta.wasm", true, "application/wasm", "gzip", "packed wasm"},
      {"/pelorinta.data", true, "application/octet-stream", "", "data"},
      {"/app.webmanifest", false, "application/manifest+json", "", "{}"},
      {"/icons/icon-192.png", false, "image/png", "", "png"},
  };
  for (const auto& c : cases) {
    // Some targets appear twice, with and without gzip, so the trace names both.
    SCOPED_TRACE(std::string(c.target) + (c.gzip ? " gzip" : ""));
    const auto r = fetch(c.target, c.gzip);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->get_header_value("Content-Type"), c.type);
    // A missing header reads as an empty string, so "" means no encoding was applied. The .data
    // file expects that even though the client offers gzip.
    EXPECT_EQ(r->get_header_value("Content-Encoding"), c.encoding);
    if (c.bytes.empty()) {
      EXPECT_LT(r->body.size(), script.size() / 4);
    } else {
      EXPECT_EQ(r->body, c.bytes);
    }
  }
  for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/icons/../../secret.txt"}) {
    const auto r = fetch(target, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400) << target;
    EXPECT_EQ(r->body.find("secret\""), std::string::npos);
  }
  EXPECT_EQ(fetch("/missing.js", false)->status, 404);
  // A protocol request must still reach its handler while the web build occupies the root.
  EXPECT_EQ(get("/app_update.php?" + formOf({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"ver", "0"}}))
                .body["state"],
            "success");
}

TEST_F(ServerTest, WithoutAWebBuildTheRootIsThePageAboutTheGameAndNothingElseIsServed) {
  start();
  const Reply root = get("/");
  EXPECT_EQ(root.status, 200);
  EXPECT_NE(root.raw.find("About Pelorinta"), std::string::npos);
  // The built-in page answers at "/" alone; the file name a web build would also answer to is not
  // found.
  EXPECT_EQ(get("/index.html").status, 404);
}

}  // namespace
}  // namespace server_test
