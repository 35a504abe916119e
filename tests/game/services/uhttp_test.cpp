// The resource loader: packaged resources, the cache folder and downloads, with its events.
#include "game/services/UHttp.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/workers.h"
#include "engine/net/web_request.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "game/services/GameData.h"
#include "game/base/GameConfig.h"
#include "tests/engine/png_bytes.h"
#include "tests/game/game_fixture.h"
#include "tests/http_test_server.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using pelorinta::test::HttpTestServer;
namespace png = pelorinta::test::png;

// Green is the pixel's index, so in a small picture no two pixels are equal and comparing `rgba`
// also catches swapped rows or shifted pixels. The cast wraps it at 256: in a 300 x 200 picture
// pixel 256 has green 0 again.
engine::Image picture(int w, int h, uint8_t shade) {
  engine::Image img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {shade, static_cast<uint8_t>(i), 40, 255});
  return img;
}

// What one loader reported, filled in by the listeners that `loader` attaches. They hold a
// reference to it, so it has to stay in scope until the loader is disposed. `hadTxt` tells a
// completion that carried no text from one whose text was empty.
struct Outcome {
  int completed = 0;
  int errors = 0;
  std::string txt;
  bool hadTxt = false;
  int total() const { return completed + errors; }
};

// Image and text hosts are folders of files, laid out like the real hosts.
class UHttpTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UHttp::RegisterTemplate(scene.templates());
    // The process id and the test's name keep test runs that go on at the same time out of each
    // other's folders. The removal below clears what an earlier run with the same id may have
    // left.
    host = fs::temp_directory_path() / ("pelorinta-host-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(host);
    fs::create_directories(host);
    // The trailing slash matters because the loader is given this as a prefix. One folder serves
    // as both hosts, since pictures lie under GameImages and texts under GameConfig.
    GameData::ImageServiceHost = engine::net::fileUrl(host) + "/";
    GameData::TxtServiceHost = GameData::ImageServiceHost;
  }
  void TearDown() override {
    fs::remove_all(host);
    GameTest::TearDown();
  }

  // The name is joined to the folder unchecked, so a test can place a file outside it: "../up.png"
  // ends up in GameImages itself. Only the host's root exists after `SetUp`; the write has to make
  // the folders below it.
  void hostPicture(const std::string& name, const engine::Image& img) {
    ASSERT_TRUE(engine::files::writeFileAtomic(host / "GameImages/Pelorinta" / name, *engine::encodePng(img)));
  }
  void hostText(const std::string& name, const std::string& text) {
    ASSERT_TRUE(engine::files::writeFileAtomic(host / "GameConfig/Pelorinta" / name, text));
  }

  // Makes a loader from the template registered in `SetUp` and counts its two events into `out`.
  // The listeners are attached before the caller can call `Read`, because some reads report before
  // they return.
  UHttp& loader(Outcome& out) {
    auto* http = scene.instantiate("UHttp", owner).getComponent<UHttp>();
    http->addEventListener(UHttp::EVENT_HTTP_LOCDCOMPLTE, owner, [&out](const engine::Event& e) {
      ++out.completed;
      if (const auto* t = e.dataAs<TxtEvent>()) {
        out.txt = t->txt;
        out.hadTxt = true;
      }
    });
    http->addEventListener(UHttp::EVENT_HTTP_ERROR, owner, [&out](const engine::Event&) { ++out.errors; });
    return *http;
  }

  // Frames until the loader reports; real time passes for the requests, bounded.
  void settle(const Outcome& out) {
    // If the loader reported inside `Read`, no frame is run at all. If it never reports, the loop
    // gives up after 3000 rounds and leaves both counts at 0, which the caller's expectations then
    // show.
    for (int i = 0; i < 3000 && out.total() == 0; ++i) {
      scene.step();
      engine::net::pollWebRequests(5);
    }
  }

  // One whole load: read, wait, take the picture, dispose. The picture has to be taken before
  // `Dispose`, which makes the loader drop it; the shared pointer in `got` keeps it for the test.
  // A failed load overwrites `got` with null, so a picture from an earlier load can't be mistaken
  // for a new one.
  Outcome load(const std::string& name, int type, bool check, bool isResources = false,
               const std::string& path = "", std::shared_ptr<const engine::Picture>* got = nullptr) {
    Outcome out;
    UHttp& http = loader(out);
    http.Read(name, type, check, isResources, path);
    settle(out);
    if (got) *got = http.GetTexture();
    http.Dispose();
    return out;
  }

  static fs::path cache() { return UHttp::GetLocalDataPath(); }
  // Counts files at any depth, so one saved into a subfolder by mistake would show. A missing
  // cache folder sets `ec`, the loop never starts and the count is 0.
  static size_t cachedFiles() {
    std::error_code ec;
    size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(cache(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      n += it->is_regular_file() ? 1 : 0;
    }
    return n;
  }

  fs::path host;
  // Initialised while the fixture is constructed, before `SetUp` runs, so it relies on the scene
  // already existing in the base class.
  engine::GameObject owner = scene.createObject("owner");
};

// Type 2 keeps what follows the last slash, or the whole name if there is none. Type 1 cuts at the
// last dot and keeps the folders, so "a.b.png" gives "a.b". Other types give an empty string.
TEST_F(UHttpTest, GetFileNameSplitsAtTheLastMark) {
  struct Case {
    std::string name;
    int type;
    std::string want;
  };
  const Case cases[] = {
      {"a/b/c.png", 2, "c.png"}, {"a/b/c.png", 1, "a/b/c"}, {"abc", 1, "abc"},     {"abc.png", 2, "abc.png"},
      {"a.b.png", 1, "a.b"},     {"x/", 2, ""},             {"a/b.png", 3, ""},   {"a/b.png", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UHttp::GetFileName(c.name, c.type), c.want) << c.name << " " << c.type;
}

TEST_F(UHttpTest, FirstLoadDownloadsIntoANewCacheAndTheSecondNeedsNoHost) {
  const engine::Image bg = picture(3, 2, 90);
  hostPicture("bg.png", bg);
  ASSERT_FALSE(fs::exists(cache()));

  std::shared_ptr<const engine::Picture> first, second;
  Outcome out = load("bg.png", UHttp::image, true, false, "", &first);
  EXPECT_EQ(out.completed, 1);
  EXPECT_EQ(out.errors, 0);
  EXPECT_FALSE(out.hadTxt);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->image().rgba, bg.rgba);
  // The cached file is decoded and compared by pixels, not bytes, so the cache is free to encode
  // the picture differently from the host.
  auto cached = engine::loadPng(cache() / "bg.png");
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->rgba, bg.rgba);

  // With the host gone, only the cache can supply the second picture.
  fs::remove_all(host);
  out = load("bg.png", UHttp::image, true, false, "", &second);
  EXPECT_EQ(out.completed, 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->image().rgba, bg.rgba);
}

TEST_F(UHttpTest, CheckLocalFileMakesTheFolderAndRefusesNamesWithSteps) {
  Outcome out;
  UHttp& http = loader(out);
  // The answer is false as the file is missing, but the call has the side effect of creating the
  // cache folder.
  EXPECT_FALSE(http.CheckLocalFile("a.png"));
  EXPECT_TRUE(fs::is_directory(cache()));
  EXPECT_EQ(UHttp::GetLocalDataPath(), (engine::files::dataDir() / "Resources").string() + "/");

  // A real file just outside the cache: "../outside.png" would be found if the path were followed,
  // so a false answer can only come from refusing the name. Its content is compared at the end to
  // show that no save overwrote it.
  ASSERT_TRUE(engine::files::writeFileAtomic(engine::files::dataDir() / "outside.png", "x"));
  EXPECT_TRUE(http.SaveImageToLocal("a.png", "png"));
  EXPECT_TRUE(http.CheckLocalFile("a.png"));
  for (const char* name : {"../outside.png", "sub/a.png", "sub\\a.png", "..", "", "/a.png"}) {
    EXPECT_FALSE(http.CheckLocalFile(name)) << name;
    EXPECT_FALSE(http.SaveImageToLocal(name, "png")) << name;
    EXPECT_FALSE(http.SaveTxtToLocal(name, "txt")) << name;
  }
  EXPECT_EQ(*engine::files::readFile(engine::files::dataDir() / "outside.png"), "x");
  EXPECT_EQ(cachedFiles(), 1u);
}

// Names from a server reach a host's folder: none may step out of it, spell a step through an
// escape or cut the address short. Each such load fails at once and reads nothing.
TEST_F(UHttpTest, NamesThatCouldLeaveTheirFolderAreRefused) {
  // The stepped-to pictures really exist on the host, so an error for them can't be put down to a
  // missing file.
  hostPicture("sub/bg.png", picture(2, 2, 10));
  hostPicture("../up.png", picture(2, 2, 20));
  hostPicture("bg.png", picture(2, 2, 30));
  const std::string icons = engine::net::fileUrl(host / "GameImages/Pelorinta/sub") + "/";
  struct Case {
    std::string name;
    int type;
    std::string path;
  };
  // The name with a zero byte needs its length spelled out: 6 characters, the zero and 4 more make
  // 11. Without it the string would end at "bg.png", an ordinary name that loads.
  const Case cases[] = {
      {"sub/bg.png", UHttp::image, ""},
      {"../up.png", UHttp::image, ""},
      {"..\\up.png", UHttp::image, ""},
      {"../bg.png", UHttp::image, icons},
      {std::string("bg.png\0.txt", 11), UHttp::image, ""},
      {"../../GameConfig/Pelorinta/t.json", UHttp::json, icons},
      {"..", UHttp::json, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out;
    UHttp& http = loader(out);
    http.Read(c.name, c.type, true, false, c.path);
    // No frame has run since `Read`, so the error must have been raised inside the call, and the
    // next line shows that no request was started for it.
    EXPECT_EQ(out.errors, 1) << "at once";
    EXPECT_EQ(engine::net::runningWebRequests(), 0u);
    EXPECT_FALSE(http.GetTexture());
    http.Dispose();
  }
  // An escape stays a character of the name: "..%2f" is no folder step on the host.
  hostPicture("..%2fbg.png", picture(3, 3, 40));
  // The picture's size tells which file was read. Were the escape decoded, the first load would
  // reach bg.png one folder up and complete, and the second would not give the 3-pixel-wide
  // picture stored under the literal name.
  std::shared_ptr<const engine::Picture> got;
  EXPECT_EQ(load("..%2fbg.png", UHttp::image, true, false, icons, &got).errors, 1);
  EXPECT_EQ(load("..%2fbg.png", UHttp::image, true, false, "", &got).completed, 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width(), 3);
  EXPECT_EQ(cachedFiles(), 1u);
  // This is where "../up.png" would have landed if it had been saved relative to the cache folder.
  EXPECT_FALSE(fs::exists(engine::files::dataDir() / "up.png"));
}

TEST_F(UHttpTest, TextsComeWithTxtEventAndReadBackFromTheCacheWithALineEnd) {
  hostText("conf.json", "{\"v\":1}");
  Outcome out = load("conf.json", UHttp::json, true);
  EXPECT_EQ(out.completed, 1);
  ASSERT_TRUE(out.hadTxt);
  EXPECT_EQ(out.txt, "{\"v\":1}");
  // The line end is added only to the cached copy. The first load hands out the text as
  // downloaded, and later loads from the cache give it one character longer.
  EXPECT_EQ(*engine::files::readFile(cache() / "conf.json"), "{\"v\":1}\n");

  fs::remove_all(host);
  out = load("conf.json", UHttp::json, true);
  EXPECT_EQ(out.txt, "{\"v\":1}\n");
  // Without the check and without a folder the text is read from the cache too.
  out = load("conf.json", UHttp::json, false);
  EXPECT_EQ(out.txt, "{\"v\":1}\n");
  out = load("none.json", UHttp::json, false);
  EXPECT_EQ(out.errors, 1);
}

TEST_F(UHttpTest, AGivenFolderIsTheDownloadBase) {
  ASSERT_TRUE(engine::files::writeFileAtomic(host / "own" / "icon.png", *engine::encodePng(picture(4, 4, 1))));
  ASSERT_TRUE(engine::files::writeFileAtomic(host / "own" / "t.txt", "text"));
  const std::string base = engine::net::fileUrl(host / "own") + "/";
  std::shared_ptr<const engine::Picture> got;
  EXPECT_EQ(load("icon.png", UHttp::image, true, false, base, &got).completed, 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width(), 4);
  // With a folder given, a text is downloaded even without the check, and it is still written to
  // the cache. The type argument, not the .txt ending, makes it a text load.
  const Outcome txt = load("t.txt", UHttp::json, false, false, base);
  EXPECT_EQ(txt.txt, "text");
  EXPECT_TRUE(fs::exists(cache() / "t.txt"));
}

TEST_F(UHttpTest, DownloadFailuresReportAnErrorAndCacheNothing) {
  HttpTestServer server;
  server.setDefault({.status = 404, .body = "missing"});
  const std::string refused = "http://127.0.0.1:" + std::to_string(HttpTestServer::closedPort()) + "/";
  struct Case {
    const char* what;
    std::string name;
    int type;
    std::string path;
    HttpTestServer::Reply reply;
  };
  // Only the rows based on `server.url` use their reply; the empty base goes to the folder host
  // and the refused one to a port where nothing listens. The text row is one character over the
  // limit, the smallest size that must fail.
  const Case cases[] = {
      {"picture missing on the host", "none.png", UHttp::image, "", {}},
      {"not found", "bg.png", UHttp::image, server.url("/"), {.status = 404}},
      {"refused", "bg.png", UHttp::image, refused, {}},
      {"not a picture", "bg.png", UHttp::image, server.url("/"), {.body = "<html>"}},
      {"a picture cut in a text chunk", "bg.png", UHttp::image, server.url("/"), {.body = png::cutInATextChunk()}},
      {"a picture declared 30000 x 30000", "bg.png", UHttp::image, server.url("/"), {.body = png::declaredHuge()}},
      {"empty reply", "bg.png", UHttp::image, server.url("/"), HttpTestServer::closeAtOnce()},
      {"text over its limit", "t.json", UHttp::json, server.url("/"),
       {.body = std::string(engine::net::kTextLimit + 1, 'x')}},
      {"text not found", "t.json", UHttp::json, server.url("/"), {.status = 404}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.path == server.url("/")) server.script(c.reply);
    std::shared_ptr<const engine::Picture> got;
    const Outcome out = load(c.name, c.type, true, false, c.path, &got);
    EXPECT_EQ(out.errors, 1);
    EXPECT_EQ(out.completed, 0);
    EXPECT_FALSE(got);
    // The cache is not cleared between cases, so this also holds for all the cases before it.
    EXPECT_EQ(cachedFiles(), 0u);
  }
}

TEST_F(UHttpTest, AnUnreadableCachedPictureIsDroppedSoTheNextLoadDownloads) {
  hostPicture("bg.png", picture(2, 2, 7));
  for (const std::string& bad : {std::string("half a pict"), png::cutInATextChunk(), png::declaredHuge()}) {
    ASSERT_TRUE(engine::files::writeFileAtomic(cache() / "bg.png", bad));
    // A good picture is waiting on the host, yet this load reports an error instead of falling
    // back to it. It only deletes the bad file, which leaves the download to the next load.
    EXPECT_EQ(load("bg.png", UHttp::image, true).errors, 1);
    EXPECT_FALSE(fs::exists(cache() / "bg.png"));
    EXPECT_EQ(load("bg.png", UHttp::image, true).completed, 1);
    EXPECT_TRUE(engine::loadPng(cache() / "bg.png"));
  }
}

// A fetched picture is decoded beside the frames and handed over on the frame after its bytes
// came, however fast the decoding went: the same frame on every run, downloaded or cached.
TEST_F(UHttpTest, AFetchedPictureArrivesOnTheFrameAfterItsBytes) {
  hostPicture("bg.png", picture(300, 200, 9));
  engine::net::setWaitForEveryRequest(true);  // the bytes come on the first frame's poll
  // The order matters: the first round downloads and fills the cache, and that file is what the
  // second round reads.
  for (const char* from : {"host", "cache"}) {
    SCOPED_TRACE(from);
    Outcome out;
    UHttp& http = loader(out);
    http.Read("bg.png", UHttp::image, true, false);
    scene.step();
    EXPECT_EQ(out.total(), 0);
    scene.step();
    EXPECT_EQ(out.completed, 1);
    ASSERT_TRUE(http.GetTexture());
    EXPECT_EQ(http.GetTexture()->width(), 300);
    http.Dispose();
  }
  engine::net::setWaitForEveryRequest(false);
  EXPECT_EQ(cachedFiles(), 1u);
}

// In free play the picture comes on the first frame after its worker is done, which no frame
// waits for.
TEST_F(UHttpTest, InFreePlayAFetchedPictureArrivesWhenDecoded) {
  hostPicture("bg.png", picture(300, 200, 9));
  engine::net::setWaitForEveryRequest(true);
  engine::workers::setFixedArrival(false);
  Outcome out;
  UHttp& http = loader(out);
  http.Read("bg.png", UHttp::image, true, false);
  scene.step();
  EXPECT_EQ(out.total(), 0);
  // The sleep gives the worker real time between frames. The bound of 500 frames allows at least
  // half a second before the test gives up.
  for (int frame = 0; frame < 500 && out.total() == 0; ++frame) {
    scene.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Both switches outlive this test, so they are put back before the assertion below, which could
  // return early.
  engine::workers::setFixedArrival(true);
  engine::net::setWaitForEveryRequest(false);
  EXPECT_EQ(out.completed, 1);
  ASSERT_TRUE(http.GetTexture());
  EXPECT_EQ(http.GetTexture()->width(), 300);
}

// A packaged read reports completion inside `Read` and raises no error for a missing picture. A
// caller has to look at `GetTexture` to learn whether there is one.
TEST_F(UHttpTest, PackagedPicturesCompleteAtOnceEvenWhenMissing) {
  for (const auto& [name, found] : {std::pair{"game/coin.png", true}, std::pair{"game/no_such.png", false}}) {
    SCOPED_TRACE(name);
    Outcome out;
    UHttp& http = loader(out);
    http.Read(name, UHttp::image, true, true);
    EXPECT_EQ(out.completed, 1);
    EXPECT_EQ(static_cast<bool>(http.GetTexture()), found);
    http.Dispose();
  }
  EXPECT_EQ(cachedFiles(), 0u);
}

TEST_F(UHttpTest, APictureWithoutCheckOrPackageStartsNothing) {
  hostPicture("bg.png", picture(2, 2, 1));
  Outcome out;
  UHttp& http = loader(out);
  http.Read("bg.png", UHttp::image, false, false);
  http.Read("bg.png", 3, true, false);
  // There is no event to wait for, so a fixed number of frames is run to give a wrongly started
  // request time to report.
  for (int i = 0; i < 30; ++i) {
    scene.step();
    engine::net::pollWebRequests(1);
  }
  EXPECT_EQ(out.total(), 0);
  EXPECT_EQ(engine::net::runningWebRequests(), 0u);
}

TEST_F(UHttpTest, DisposeDropsThePictureAndTheObject) {
  hostPicture("bg.png", picture(2, 2, 3));
  Outcome out;
  UHttp& http = loader(out);
  // The handle and, further down, the texture's name are copied out first, because `http` must not
  // be used once it is disposed. The picture is gone at once, the object only after the next
  // frame.
  const engine::GameObject obj = http.gameObject();
  http.Read("bg.png", UHttp::image, true, false);
  settle(out);
  ASSERT_TRUE(http.GetTexture());
  const std::string texture = http.GetTexture()->texture();
  http.Dispose();
  EXPECT_FALSE(engine::runtimePicture(texture));
  scene.step();
  EXPECT_FALSE(obj.alive());
}

TEST_F(UHttpTest, UnsetHostsPointAtThePackagedHostFolder) {
  const fs::path resources = host / "resources";
  engine::files::setResourceDir(resources);
  ASSERT_TRUE(engine::files::writeFileAtomic(resources / "host/GameImages/Pelorinta/map.png",
                                             *engine::encodePng(picture(5, 1, 2))));
  // `InitAry` fills in only a host that is empty: the image host gets the packaged folder, while
  // the text host keeps its address.
  GameData::ImageServiceHost.clear();
  GameData::TxtServiceHost = "http://text.example/";
  GameData::InitAry();
  EXPECT_EQ(GameData::ImageServiceHost, engine::net::fileUrl(resources / "host") + "/");
  EXPECT_EQ(GameData::ImageServiceHost, GameData::DefaultHostUrl());
  EXPECT_EQ(GameData::TxtServiceHost, "http://text.example/");
  std::shared_ptr<const engine::Picture> got;
  EXPECT_EQ(load("map.png", UHttp::image, true, false, "", &got).completed, 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width(), 5);
  // The resource folder is a setting outside the fixture, so it is pointed back at the built
  // resources for later tests.
  engine::files::setResourceDir(PELORINTA_BUILD_RESOURCES);
}

TEST_F(UHttpTest, TheGameSceneRegistersItsTemplate) {
  // A scene of its own, because the fixture's scene already had the template registered in `SetUp`
  // and would prove nothing.
  engine::Scene game;
  BuildGameScene(game);
  EXPECT_TRUE(game.templates().has("UHttp"));
}

}  // namespace
}  // namespace game::test
