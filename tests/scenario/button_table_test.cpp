// Every press area on every page and window, pressed as a finger does: each answers with
// something the player sees (a page change, a window opening or closing, a toggled look, a
// shake) or with an event the companion acts on, and a page it opens answers. The press areas
// are read from the state dump, so a new one without a row here fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "engine/audio/audio.h"
#include "engine/input/pointer.h"
#include "engine/platform/image.h"
#include "engine/storage/store.h"
#include "game/base/GameConfig.h"
#include "game/display/BaseSpriteAnim.h"
#include "game/gameplay/MainPage.h"
#include "game/services/BuiltInCompanion.h"
#include "game/services/FlowAds.h"
#include "game/services/GameData.h"
#include "game/shell/GameScene.h"
#include "game/ui/GameControl.h"
#include "game/ui/LevelSelectItems.h"
#include "game/ui/MenuPage.h"
#include "game/ui/windows/Popup.h"
#include "game/ui/windows/PopupParts.h"
#include "tests/scenario/reference_server.h"
#include "tests/scenario/scenario_fixture.h"

namespace scenario {
namespace {

// Joins the names from the topmost ancestor down to `o` with slashes, by putting each parent's
// name in front. An object without a parent gives just its own name. `Game::reachable` compares
// the result with the dump's "path" text, so the two must be built alike.
std::string pathOf(engine::GameObject o) {
  std::string path = o.name();
  for (engine::GameObject up = o.parent(); up; up = up.parent()) path = up.name() + "/" + path;
  return path;
}

// The name a row gives a press area: its parent's name and its own; a level tile by whether it
// is open; a prompt's button by the name it reports.
std::string keyOf(engine::GameObject o) {
  // The order of the checks matters: a level tile and a prompt's button are recognised by
  // component first, and only what is left is named after its parent. Many tiles can therefore
  // share one key.
  if (const auto* tile = o.getComponent<game::LevelSelectThume>()) return tile->locked ? "locked tile" : "open tile";
  if (const auto* part = o.parent().getComponent<game::wincenterbutton>()) return "prompt's " + part->ButtonName;
  // An idle animation renames its object; such a button goes by its picture.
  const auto* look = o.getComponent<engine::Renderer>();
  // With a parent called MenuPage and the texture "menu/play.png" the key becomes
  // "MenuPage/menu/play.png", whatever name the animation has given the object by then.
  const bool renamed = o.getComponent<game::BaseSpriteAnim>() && look;
  return o.parent().name() + "/" + (renamed ? look->sprite.texture : o.name());
}

// Built only by `reachable`, from the object the hit test returned. The press may destroy that
// object, so test the handle before using it later; `key`, `name` and `at` are plain copies and
// stay good.
struct PressArea {
  std::string key;
  engine::GameObject object;
  std::string name;  // the object's, kept for after it is gone
  engine::Vec2 at;   // a window point where a press reaches it
};

// A new player's game in-process (a first start on a fresh store) whose online host is the
// reference server.
class Game {
 public:
  // The game keeps its state in globals, so the order counts: statics are reset before
  // `ServerHost` is set, which the reset then cannot undo, and directories, store and audio device
  // are in place before the scene is built on them. Only one Game may be alive at a time.
  Game(const std::filesystem::path& data, const std::string& server) : server_(server) {
    game::ResetGameStatics();
    engine::files::setDataDir(data);
    engine::files::setResourceDir(PELORINTA_BUILD_RESOURCES);
    engine::setPrefs(engine::makeMemoryStore());
    engine::setAudioDevice(std::make_unique<engine::NullAudioDevice>());
    game::GameData::ServerHost = server;
    scene_ = std::make_unique<engine::Scene>();
    // This size sets the coordinates for every press: `reachable` clamps its points to 1..479 and
    // 1..799 to stay inside it.
    scene_->setScreenSize(480, 800);
    game::BuildGameScene(*scene_);
    frames(2);
    settle();
  }
  // The scene goes first, while the audio device and store it was built with are still installed.
  // The new memory store then keeps this game's saved values from reaching whatever runs next.
  ~Game() {
    scene_.reset();
    engine::setAudioDevice(nullptr);
    engine::setPrefs(engine::makeMemoryStore());
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::Scene& scene() { return *scene_; }
  const std::string& server() const { return server_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene_->step();
  }
  // Game time is counted in steps, 60 to the second, so nothing here waits on the clock. Adding
  // 0.5 rounds to the nearest step: 3.5 seconds is 210 steps.
  void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
  void settle() { settleWebRequests(*scene_); }
  Dump dump() { return Dump(app::stateDump(*scene_)); }
  game::GameControl& control() { return *scene_->findObject("GameControl").getComponent<game::GameControl>(); }
  template <class P>
  P* page() {
    // Callers take null to mean that the current view is not a P, so check the result wherever the
    // page is not certain.
    return control().CurGameView.getComponent<P>();
  }
  // The constructor installs a NullAudioDevice; with another device in its place the reference
  // cast would throw std::bad_cast.
  engine::NullAudioDevice& audio() { return dynamic_cast<engine::NullAudioDevice&>(engine::audioDevice()); }

  // Every press area of the dump that a finger can reach, each with a point where a press lands
  // on it rather than on something above it.
  std::vector<PressArea> pressAreas() {
    // Works on a fresh dump at each call, because windows and pages come and go. An object counts
    // only if it is active and its "collider" is the boolean true; a value of another type leaves
    // `takes` null and the object is passed over.
    std::vector<PressArea> out;
    const Dump d = dump();
    for (const Dump& o : *d.get("objects")->asArray()) {
      const bool* takes = o.get("collider").json().asBool();
      if (!*o.get("active")->asBool() || !takes || !*takes) continue;
      if (std::optional<PressArea> area = reachable(*o.get("path")->asText(), *o.get("pressArea"))) {
        out.push_back(*area);
      }
    }
    return out;
  }
  // Returns the first match in dump order, so "open tile" means the first open one. On a miss it
  // records a failure and returns an area with an empty object, which callers can test.
  PressArea find(const std::string& key) {
    for (const PressArea& p : pressAreas()) {
      if (p.key == key) return p;
    }
    ADD_FAILURE() << "nothing to press as " << key;
    return {};
  }
  // Down and up are pushed in separate frames, so the scene steps once with the finger on the
  // screen. A tap therefore takes two frames.
  void tap(engine::Vec2 at) {
    scene_->pointer().push(engine::PointerRouter::Action::Down, at);
    frames(1);
    scene_->pointer().push(engine::PointerRouter::Action::Up, at);
    frames(1);
  }
  void press(const std::string& key) { tap(find(key).at); }

 private:
  // Tries 25 points, the centre first, and keeps the first where the hit test finds this very
  // object. For x = 100 and w = 50 the columns are tried at 125, 115, 135, 105 and 145. An area
  // covered at all of its points, or lying off the screen, gives nullopt and is not listed as
  // pressable.
  std::optional<PressArea> reachable(const std::string& path, const Dump& area) {
    const double x = *area.get("x")->asReal(), y = *area.get("y")->asReal();
    const double w = *area.get("w")->asReal(), h = *area.get("h")->asReal();
    for (const double fy : {0.5, 0.3, 0.7, 0.1, 0.9}) {
      for (const double fx : {0.5, 0.3, 0.7, 0.1, 0.9}) {
        const engine::Vec2 at{static_cast<float>(std::clamp(x + w * fx, 1.0, 479.0)),
                              static_cast<float>(std::clamp(y + h * fy, 1.0, 799.0))};
        const engine::GameObject hit = engine::PointerRouter::hitTest(*scene_, at);
        if (hit && pathOf(hit) == path) return PressArea{keyOf(hit), hit, hit.name(), at};
      }
    }
    return std::nullopt;
  }

  std::string server_;
  std::unique_ptr<engine::Scene> scene_;
};

// Where the player stands when pressing.
struct Place {
  // Rows refer to a place by this exact text. `reach` starts from a new Game, which stands on the
  // title menu.
  const char* name;
  std::function<void(Game&)> reach;
};

void toMap(Game& g) {
  g.press("MenuPage/menu/play.png");
  g.wait(2);
}

// Goes by way of the map and enters the first open tile; the wait covers the page change before
// anything is looked up on the level.
void toLevel(Game& g) {
  toMap(g);
  g.press("open tile");
  g.wait(3);
}

// The end of a level as the level calls it, with play stopped behind the window.
void endLevel(Game& g, bool won) {
  toLevel(g);
  game::MainPage* page = g.page<game::MainPage>();
  // A failed ASSERT leaves only this helper, not the test that called it; it keeps the calls below
  // from using a null page.
  ASSERT_NE(page, nullptr);
  page->Pause();
  won ? page->showCompleted() : page->showGameOverWin();
  g.wait(3.5);  // opened, its numbers counted
}

// A prompt over the title menu, with what the online settings would name for it.
void prompt(Game& g, const std::function<void(game::MenuPage&)>& show) {
  // These globals are set after the game was built and before `show` runs, so the prompt finds
  // them whatever the game's start put there. The icon name "promo" goes with the promo.png that
  // the fixture places on the server.
  game::GameData::NetAvailable = 1;
  game::GameData::tujian_icon = game::GameData::flowtujian_icon = "promo";
  game::GameData::tujian_appId = game::GameData::flowtui_appleId = "com.example.friend";
  game::GameData::ImageServiceHost = g.server();
  game::MenuPage* menu = g.page<game::MenuPage>();
  ASSERT_NE(menu, nullptr);
  show(*menu);
  // Pending web requests are finished before game time moves on, so the second that follows is
  // spent on the prompt and not on its downloads.
  g.settle();
  g.wait(1);
}

const Place kPlaces[] = {
    {"menu", [](Game&) {}},
    {"map", toMap},
    {"locked map page",
     [](Game& g) {
       // One flip from the page the map opens on; the row for flipNext here expects that yet
       // another page follows.
       toMap(g);
       g.press("LevelPage/flipNext");
       g.wait(1);
     }},
    {"level", toLevel},
    {"pause window",
     [](Game& g) {
       toLevel(g);
       g.press("MainPage/PauseMc");
       g.wait(1);
     }},
    {"level complete", [](Game& g) { endLevel(g, true); }},
    {"game over", [](Game& g) { endLevel(g, false); }},
    {"rating prompt",
     [](Game& g) {
       game::GameData::Platform = game::GameConfig::IPHONE;
       game::GameData::RateAppId = "com.example.pelorinta";
       prompt(g, [](game::MenuPage& m) { m.ShowPopUpRate(true); });
     }},
    {"thanks prompt", [](Game& g) { prompt(g, [](game::MenuPage& m) { m.ShowThanksPop(); }); }},
    {"recommendation prompt", [](Game& g) { prompt(g, [](game::MenuPage& m) { m.showTuijianApp(true); }); }},
    {"promotion",
     [](Game& g) {
       // Its icon loads on the first showing and shows on the next.
       prompt(g, [&g](game::MenuPage&) { g.control().FlowAdsObject->ShowFlowAds(240, 50); });
       g.control().FlowAdsObject->ShowFlowAds(240, 50);
       g.frames(2);
     }},
};

// A press as it played out.
struct Pressed {
  // A reference to the running game, so an expectation can look at live objects as well as at the
  // two dumps. `before` is taken ahead of the tap, `after` once the answer has settled.
  Game& game;
  PressArea area;
  Dump before, after;
  // Measured along x only, and only in the 30 frames that follow the tap.
  float shake = 0;  // the widest the pressed object or a picture of it strayed, in world units
  std::vector<std::string> sounds;
};

std::string text(const Dump& d, std::initializer_list<const char*> path) {
  const engine::Json* at = &d.json();
  for (const char* key : path) at = at ? at->get(key) : nullptr;
  const std::string* t = at ? at->asText() : nullptr;
  return t ? *t : "<none>";
}

// Names keep the dump's order and duplicates, and callers compare the whole list, so a second
// window of the same name would show up as a difference.
std::vector<std::string> windows(const Dump& d) {
  std::vector<std::string> names;
  for (const Dump& w : *d.get("game")->get("windows")->asArray()) names.push_back(*w.get("name")->asText());
  return names;
}

bool played(const Pressed& p, const std::string& clip) {
  return std::find(p.sounds.begin(), p.sounds.end(), clip) != p.sounds.end();
}

void leadsTo(const Pressed& p, const char* page) { EXPECT_EQ(text(p.after, {"game", "page"}), page); }

// The companion's events since the press.
std::vector<std::pair<std::string, std::string>> events(const Pressed& p) {
  // The list of events grows from the start of the game, so those past the old length belong to
  // the press: with two before and three after, only index 2 is returned.
  const std::vector<Dump> before = *p.before.get("game")->get("companionEvents")->asArray();
  const std::vector<Dump> after = *p.after.get("game")->get("companionEvents")->asArray();
  std::vector<std::pair<std::string, std::string>> out;
  for (size_t i = before.size(); i < after.size(); ++i) out.emplace_back(text(after[i], {"event"}), text(after[i], {"arg"}));
  return out;
}

void sends(const Pressed& p, const std::string& event) {
  const auto sent = events(p);
  // Exactly one event may go out; the ASSERT also guards the access to `sent[0]` below.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, event);
}

// The companion is sent `event` and the page it opens for it answers, with the part the link
// names.
void opensAPageThatAnswers(const Pressed& p, const std::string& event) {
  const auto sent = events(p);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].first, event);
  const std::string link = game::BuiltInCompanion::PageOf(sent[0].first, sent[0].second);
  // `rfind` with position 0 tests only the start of the string, so this asks whether the link
  // begins with the server's address.
  ASSERT_EQ(link.rfind(p.game.server(), 0), 0u) << "a page of the game's own server: " << link;
  const size_t hash = link.find('#');
  // The part after '#' is not sent in an HTTP request, so it is cut off here and looked for in the
  // page as an id: a link ending in "#share" needs id="share" in the text. Without a '#', `substr`
  // takes the whole link.
  auto r = engine::net::get(link.substr(0, hash));
  // The number of polls is bounded, so a server that does not answer ends in a failed expectation
  // and not in a hang.
  for (int i = 0; i < 2000 && !r->done(); ++i) engine::net::pollWebRequests(5);
  EXPECT_TRUE(r->succeeded()) << link << ": " << r->error();
  EXPECT_EQ(r->status(), 200) << link;
  if (hash != std::string::npos) {
    EXPECT_NE(r->text().find("id=\"" + link.substr(hash + 1) + "\""), std::string::npos) << link;
  }
}

void staysAsItWas(const Pressed& p) {
  EXPECT_EQ(windows(p.after), windows(p.before)) << "the window stays";
  EXPECT_EQ(text(p.after, {"game", "page"}), text(p.before, {"game", "page"}));
  EXPECT_TRUE(events(p).empty());
}

int mapPage(const Dump& d) { return static_cast<int>(*d.get("game")->get("levelSelect")->get("map_id")->asInt()); }

// Null when no prompt is up, and also when the current page is not the title menu.
game::Popup* promptShown(Pressed& p) {
  game::MenuPage* menu = p.game.page<game::MenuPage>();
  return menu ? menu->PopupObj.get() : nullptr;
}

// One row covers a key in all the places it lists, and each pair becomes a test of its own. A
// place and key should appear together in one row only, since `rowFor` returns the first match.
struct Row {
  std::vector<std::string> places;
  std::string key;
  const char* answer;  // what the player gets
  std::function<void(Pressed&)> expect;
  // Counted after the 30 watched frames: with 0.3 the final dump comes 48 frames after the tap.
  double settles = 1.5;  // seconds until the answer has played out
};

// The table is built on the first call and lives until the program ends, so the Row pointers held
// by `Case` and returned by `rowFor` stay valid.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {{"menu", "promotion"}, "MenuPage/menu/play.png", "the level-select map",
       [](Pressed& p) { leadsTo(p, "LevelPage"); }},
      {{"menu", "promotion"}, "MenuPage/menu/rank.png", "the leaderboard, from the companion",
       [](Pressed& p) { sends(p, "ShowLeaderBoard"); }},
      {{"menu", "promotion"}, "MenuPage/FaceBookBtn", "the social page, which shares the game",
       [](Pressed& p) { opensAPageThatAnswers(p, "FaceBook"); }},
      {{"menu", "promotion"}, "MenuPage/SoundBtn", "sound off, the cross over the button",
       [](Pressed& p) {
         EXPECT_FALSE(*p.after.get("game")->get("sound")->asBool());
         EXPECT_TRUE(p.game.page<game::MenuPage>()->SoundX.activeSelf());
       }},
      {{"promotion"}, "FlowAds/Image", "the promoted game's page; the promotion goes for good",
       [](Pressed& p) {
         opensAPageThatAnswers(p, "OpenGooglePlay");
         EXPECT_EQ(text(p.after, {"game", "promotion", "state"}), "retired");
       }},
      {{"map", "locked map page"}, "TopMenu/MenuButton", "the title menu",
       [](Pressed& p) { leadsTo(p, "MenuPage"); }},
      {{"map", "locked map page"}, "LevelPage/flipNext", "the next map page",
       [](Pressed& p) { EXPECT_EQ(mapPage(p.after), mapPage(p.before) + 1); }},
      {{"locked map page"}, "LevelPage/flipPrev", "the map page before",
       [](Pressed& p) { EXPECT_EQ(mapPage(p.after), mapPage(p.before) - 1); }},
      {{"map"}, "open tile", "its level",
       [](Pressed& p) {
         leadsTo(p, "MainPage");
         // The tile is named after its level. The copied name is used because the tile itself may
         // be gone once the level page is up.
         EXPECT_EQ(text(p.after, {"game", "level", "levelName"}), p.area.name);
       },
       3},
      {{"map"}, "locked tile", "a shake and a dull knock",
       [](Pressed& p) {
         EXPECT_GT(p.shake, 0.02f);
         EXPECT_TRUE(played(p, "sound/locked.wav"));
         leadsTo(p, "LevelPage");
       }},
      {{"locked map page"}, "LevelEmpty/LevelPageLock", "the lock rattles with a dull knock",
       [](Pressed& p) {
         EXPECT_GT(p.shake, 0.02f);
         EXPECT_TRUE(played(p, "sound/locked.wav"));
         leadsTo(p, "LevelPage");
       }},
      {{"level"}, "MainPage/PauseMc", "the pause window",
       [](Pressed& p) {
         EXPECT_EQ(windows(p.after), std::vector<std::string>{"PauseWin"});
         EXPECT_TRUE(*p.after.get("game")->get("isPaused")->asBool());
       }},
      {{"level"}, "MainPage/MouseEvent", "the shooter turns to the press and fires",
       [](Pressed& p) {
         const std::vector<Dump> before = *p.before.get("game")->get("level")->get("shooters")->asArray();
         const std::vector<Dump> after = *p.after.get("game")->get("level")->get("shooters")->asArray();
         // Shooters are matched by index, so equal counts come first. Only the one active before
         // the press must have turned.
         ASSERT_EQ(after.size(), before.size());
         for (size_t i = 0; i < before.size(); ++i) {
           if (!*before[i].get("active")->asBool()) continue;
           EXPECT_NE(*after[i].get("rotation")->asReal(), *before[i].get("rotation")->asReal()) << "shooter " << i;
         }
         EXPECT_FALSE(*p.after.get("game")->get("firstPlayHint")->get("showing")->asBool()) << "the lesson goes";
       },
       0.3},
      {{"pause window"}, "PauseWin/Resume", "play again",
       [](Pressed& p) {
         EXPECT_TRUE(windows(p.after).empty());
         EXPECT_FALSE(*p.after.get("game")->get("isPaused")->asBool());
       }},
      {{"pause window"}, "PauseWin/Menu", "the level-select map", [](Pressed& p) { leadsTo(p, "LevelPage"); }},
      {{"level complete"}, "CompleteWin/Next", "the level-select map", [](Pressed& p) { leadsTo(p, "LevelPage"); }},
      {{"game over"}, "OverWin/Retry", "the same level afresh",
       [](Pressed& p) {
         leadsTo(p, "MainPage");
         EXPECT_TRUE(windows(p.after).empty());
         EXPECT_EQ(text(p.after, {"game", "level", "levelName"}), text(p.before, {"game", "level", "levelName"}));
         EXPECT_EQ(*p.after.get("game")->get("score")->asInt(), 0);
         EXPECT_FALSE(*p.after.get("game")->get("isPaused")->asBool());
       },
       3},
      {{"game over"}, "OverWin/Back", "the level-select map", [](Pressed& p) { leadsTo(p, "LevelPage"); }},
      {{"rating prompt"}, "prompt's like", "the prompt closes, the game counts as rated",
       [](Pressed& p) {
         EXPECT_EQ(promptShown(p), nullptr);
         EXPECT_EQ(game::GameData::Rated, 1);
       }},
      {{"rating prompt"}, "prompt's nolike", "the thanks prompt",
       [](Pressed& p) {
         const game::Popup* thanks = promptShown(p);
         // A non-null prompt could still be the rating prompt, so the number of its parts is
         // checked as well.
         ASSERT_NE(thanks, nullptr);
         EXPECT_EQ(thanks->ObjAry.size(), 3u) << "title, message, close";
       }},
      {{"recommendation prompt"}, "prompt's view", "the recommended game's page",
       [](Pressed& p) {
         opensAPageThatAnswers(p, "OpenGooglePlay");
         EXPECT_EQ(promptShown(p), nullptr);
       }},
      {{"rating prompt", "thanks prompt", "recommendation prompt"}, "prompt's close", "the prompt closes",
       [](Pressed& p) { EXPECT_EQ(promptShown(p), nullptr); }},
      // The dim layer a window lays over its page is no button: it keeps presses off the page.
      {{"pause window", "level complete", "game over"}, "MainPage/Backdrop", "nothing behind the window",
       staysAsItWas},
      {{"rating prompt", "thanks prompt", "recommendation prompt"}, "MenuPage/Backdrop", "nothing behind the prompt",
       staysAsItWas},
  };
  return table;
}

// Null means the table has no row for this key in this place, which is how the coverage test finds
// a press area that was added without one.
const Row* rowFor(const std::string& place, const std::string& key) {
  for (const Row& r : rows()) {
    if (r.key == key && std::find(r.places.begin(), r.places.end(), place) != r.places.end()) return &r;
  }
  return nullptr;
}

const Place& placeNamed(const std::string& name) {
  for (const Place& p : kPlaces) {
    if (p.name == name) return p;
  }
  // A misspelt place in a row ends here, with its name in the message.
  throw std::runtime_error("no place " + name);
}

// A reference server with its default settings (its own pages as the links) and the icon the
// prompts and the promotion name.
class ButtonTable : public ScenarioRun {
 protected:
  void SetUp() override {
    ScenarioRun::SetUp();
    // The base class has to be set up first, as `dir` is used here. The icon is placed before the
    // server starts, and a failed ASSERT in SetUp keeps the test body from running.
    server = std::make_unique<ReferenceServerProcess>(dir / "server", "{}");
    engine::Image icon;
    icon.width = icon.height = 64;
    // 64 by 64 pixels of four bytes make 16384 bytes, all 200: a plain, slightly see-through grey.
    icon.rgba.assign(64 * 64 * 4, 200);
    server->place("images/icon/promo.png", *engine::encodePng(icon));
    ASSERT_TRUE(server->start());
  }
  void TearDown() override {
    // The server keeps its files under `dir`, so it is stopped before the base class tears down.
    server.reset();
    ScenarioRun::TearDown();
  }
  std::unique_ptr<ReferenceServerProcess> server;
};

TEST_F(ButtonTable, EveryPressAreaOfEveryPlaceHasARowAndEveryRowItsPressArea) {
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    // Made afresh for each place and destroyed at the end of the pass, so nothing done to reach
    // one place carries over to the next.
    Game g(dir / "data", server->url());
    place.reach(g);
    // A set, because a map page has many tiles with the same key; each key is then reported once
    // and its count is 1.
    std::set<std::string> keys;
    for (const PressArea& p : g.pressAreas()) keys.insert(p.key);
    for (const std::string& key : keys) EXPECT_NE(rowFor(place.name, key), nullptr) << key << " has no row";
    for (const Row& r : rows()) {
      // True only for a row that lists this place, so rows meant for other places are not missed
      // here.
      if (rowFor(place.name, r.key) == &r) {
        EXPECT_EQ(keys.count(r.key), 1u) << "nothing to press as " << r.key;
      }
    }
  }
}

struct Case {
  std::string place;
  const Row* row;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.place << ": " << c.row->key; }

// A row with two places, such as the play button on "menu" and "promotion", yields two cases.
std::vector<Case> cases() {
  std::vector<Case> out;
  for (const Row& r : rows()) {
    for (const std::string& place : r.places) out.push_back({place, &r});
  }
  return out;
}

class ButtonPress : public ButtonTable, public ::testing::WithParamInterface<Case> {};

TEST_P(ButtonPress, AnswersThePlayer) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.place + ": " + c.row->key + " gives " + c.row->answer);
  Game g(dir / "data", server->url());
  placeNamed(c.place).reach(g);
  const PressArea area = g.find(c.row->key);
  // Stops before the tap when `find` came back empty; its failure has already been recorded by
  // then.
  ASSERT_TRUE(area.object);
  Pressed p{g, area, g.dump(), Dump(), 0, {}};
  // Drops the sounds made on the way to the place, so that `sounds` holds only what followed the
  // press.
  g.audio().clear();
  g.tap(area.at);
  // A shake is over before the answer has settled: watch the pressed object and its pictures.
  std::vector<std::pair<engine::GameObject, engine::Vec3>> home{{area.object, area.object.localPosition()}};
  // The children are watched too, since a shake may move the picture while the press area around
  // it stays put.
  for (engine::GameObject child : area.object.children()) home.emplace_back(child, child.localPosition());
  for (int f = 0; f < 30; ++f) {
    g.frames(1);
    for (const auto& [o, at] : home) {
      // The press may have destroyed an object; its handle then tests false and it is left out.
      if (o) p.shake = std::max(p.shake, std::abs(o.localPosition().x - at.x));
    }
  }
  g.wait(c.row->settles);
  // Lets web requests started by the press finish, so that their results are in the final dump.
  g.settle();
  p.after = g.dump();
  for (const auto& s : g.audio().played()) p.sounds.push_back(s.clip);
  c.row->expect(p);
}

// GoogleTest allows only letters, digits and underscores in these names and wants each one unique:
// "map" with "LevelPage/flipNext" becomes "map_LevelPage_flipNext". The cast matters because
// `isalnum` is undefined for negative char values.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.place + "_" + info.param.row->key;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ButtonPress, ::testing::ValuesIn(cases()), caseName);

}  // namespace
}  // namespace scenario
