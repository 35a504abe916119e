/*
 * Runs one play of a level, from building the input area, stopwatch and level to the pause and
 * result windows. OnInit ends in initLevel, which creates the level and starts its loading: a
 * built-in test map fills it at once, otherwise the overlay does so through LoadingStarts,
 * LoadingRead and LoadingEnds. Both ways finish in unloadLoading, which sets levelLoaded and lets
 * EnterFrameHandle tick the level. Pausing is shared state: isPaused stops the tick, while the
 * pause button's collider tells whether a pause may be opened. Windows and tweens report back by
 * message name, and Answer routes them to the handlers.
 */
#include "game/gameplay/MainPage.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "engine/tween/tween.h"
#include "game/audio/SoundManage.h"
#include "game/display/BaseEase.h"
#include "game/display/GameButton.h"
#include "game/display/GameScoreScript.h"
#include "game/display/MouseEvent.h"
#include "game/display/StopWatch.h"
#include "game/effects/EffectTemplates.h"
#include "game/effects/Effect_Decorations.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Connon.h"
#include "game/gameplay/FirstPlayHint.h"
#include "game/gameplay/BoomEffect.h"
#include "game/gameplay/coinScript.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/TestMaps.h"
#include "game/base/Utility.h"
#include "game/levels/LevelScene.h"
#include "game/base/CoordinateSystem.h"
#include "game/base/GameConfig.h"
#include "game/ui/GameControl.h"
#include "game/ui/ArtBands.h"
#include "game/ui/LevelPage.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/TemplateKit.h"
#include "game/ui/windows/GameOver.h"
#include "game/services/GameData.h"
#include "game/ui/windows/LevelCompleted.h"
#include "game/ui/windows/Pausewins.h"
#include "game/services/GameData.h"

namespace game {

namespace {


// A path star sparkles once when the intro shows it, then fades away.
class StarSparkle : public engine::Component {
 public:
  std::string_view className() const override { return "StarSparkle"; }
  bool started = false;
  // Polls the animator until the path code sets its "show" flag, then starts one fade; `started`
  // keeps later frames from starting it again.
  void onUpdate() override {
    if (started) return;
    const engine::Animator* anim = gameObject().getComponent<engine::Animator>();
    if (!anim || !anim->getBool("show")) return;
    started = true;
    engine::TweenOptions o;
    o.time = 0.8f;
    o.delay = 0.3f;
    scene().tweens().fadeTo(gameObject(), 0, o);
  }
};

// Fills in the settings and nothing more; the display's own init runs later, from OnInit, once the
// page's fields point at it.
GameScoreScript& addDisplay(engine::GameObject root, const std::string& name, float x, float y, int wei,
                            const std::string& align, float width, float sale) {
  engine::GameObject obj = addObject(root, name, x, y);
  auto& num = obj.addComponent<GameScoreScript>();
  num.num = "Num";
  num.Effect_Link = "ChangeTweenNum";
  num.Name = "LevelScore";
  num.wei = wei;
  num.showAll = false;
  num.align = align;
  num.numWidth = width;
  num.Sale = sale;
  return num;
}

}  // namespace

// Constructor and destructor are defined here because the header just declares Level, and
// unique_ptr needs the complete type to destroy it.
MainPage::MainPage() = default;
MainPage::~MainPage() = default;


// The order matters: the displays are initialised before initLevel sends them numbers, and the
// layers and input exist before the level starts to use them.
void MainPage::OnInit(GameControl* game, int pageIndex, engine::Params Para) {
  if (init) return;
  PageInterface::OnInit(game, pageIndex, std::move(Para));
  PageName = "MainPage";
  for (GameScoreScript* num : {LevelNum.get(), ScoreNum.get(), BestNum.get()}) {
    if (num) num->init();
  }
  MakeLayers();
  engine::GameObject input = scene().instantiate(mouseEvent_link, gameObject());
  // Without the template a bare object gets a MouseEvent but no collider, so CoverScreen leaves it
  // alone.
  if (!input) input = scene().createObject("MouseEvent", gameObject());
  mouseEventObj = input.getComponent<MouseEvent>();
  if (!mouseEventObj) mouseEventObj = &input.addComponent<MouseEvent>();
  mouseEventObj->Init(gameObject());
  CoverScreen(input);
  // Comes after the input is set up, since loading a test map can finish inside this call and
  // UnPause then switches the pointer on.
  initLevel();
  GameData::HideAd();
}

void MainPage::Adaptation() {
  AdapteInterface::Adaptation();
  for (const char* name : {"Header", "LevelNum", "BestNum", "ScoreNum", "PauseMc"}) {
    Follow(gameObject().find(name), ScreenEdge::Top);
  }
}

// The input object is made in OnInit; a refit before that has nothing to resize.
void MainPage::Refit() {
  AdapteInterface::Refit();
  if (mouseEventObj) CoverScreen(mouseEventObj.gameObject());
}

void MainPage::CoverScreen(engine::GameObject input) {
  // Aiming works anywhere on the screen, the bands beyond the design area too.
  if (auto* area = input.getComponent<engine::Collider2D>()) {
    // Takes the larger of design area and view on each axis, so a view smaller than the design
    // area does not shrink the touch area.
    area->size = {std::max(CoordinateSystem::Game_Width, ScreenAdaptation::view_width),
                  std::max(CoordinateSystem::Game_Height, ScreenAdaptation::view_height)};
    area->offset = {0, ScreenAdaptation::view_y};
  }
}

// Stricter than the test in EnterFrameHandle: a lost level still ticks but no longer counts as
// being played, so focus loss and the back key cannot open the pause window over its ending.
bool MainPage::Playing() const {
  return init && level && level->levelLoaded && !isPaused && !level->youWin && !level->loseLevel && !completedObj &&
         !overObj && !PausewinsObj;
}

// Acts on losing focus alone. Regaining it leaves the pause window open, and the player resumes
// from there.
void MainPage::onFocus(bool focused) {
  if (focused || !Playing()) return;
  // PauseHandle turns this collider off and Resume turns it on again, so an enabled collider means
  // that no pause is under way.
  const auto* live = PauseMc ? PauseMc.gameObject().getComponent<engine::Collider2D>() : nullptr;
  if (live && live->enabled()) PauseHandle();
}

void MainPage::initLevel() {
  engine::GameObject watch = scene().instantiate(Watch_link, gameObject());
  if (!watch) watch = scene().createObject("StopWatch", gameObject());
  stopWatch = watch.getComponent<StopWatch>();
  if (!stopWatch) stopWatch = &watch.addComponent<StopWatch>();

  // Stored in the page before Init runs, because loading comes back to the page and reads `level`
  // there.
  level = std::make_unique<Level>(this);
  const std::string& name = LevelPage::TmpLevelName;
  int S = 1, L = 1;
  // A test map goes by its name and keeps S and L at 1, which gives stage and level index 0.
  if (FindTestMap(name)) {
    level->levelName = name;
  } else if (std::sscanf(name.c_str(), "%d-%d", &S, &L) != 2) {
    // Both are reset because a partial match may have changed S: "3" sets S to 3 but yields one
    // value, and the play falls back to 1-1.
    S = L = 1;
  }
  // Names count from 1 and indices from 0, so "2-3" becomes stage index 1 and level index 2.
  stageStart = S - 1;
  levelStart = L - 1;
  level->stageIndex = stageStart;
  level->levelIndex = levelStart;
  level->Init();
  // Read after Init, which settles levelId. Stored scores and the header number count levels from
  // 1, hence the + 1.
  SetHighscore(GameData::getScoreOflevel(level->levelId + 1));
  if (LevelNum) LevelNum->setNumber(level->levelId + 1);
  if (PauseMc) {
    // The listener holds a Ref and tests it, so an event that arrives after the page has gone does
    // nothing.
    engine::Ref<MainPage> self(this);
    PauseMc->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self](const engine::Event&) {
      if (self) self->PauseHandle();
    });
  }
}

// Drops an overlay left from an earlier call before loading again, so two cannot stand on the page
// together.
void MainPage::ShowLoad() {
  if (LoadingObj) LoadingObj.destroy();
  LoadingObj = {};
  // The built-in test maps have no map record: they load at once.
  if (level && LoadTestMap(*level)) {
    unloadLoading();
    return;
  }
  if (scene().templates().has(Load_Link)) {
    LoadingObj = scene().instantiate(Load_Link, gameObject());
    // The overlay receives the page's object and works through the LoadingHost methods below.
    engine::SendMessage(LoadingObj, "init",
                        engine::makeParams({{"rootMovie", gameObject()}, {"xx", 0.0}, {"yy", 0.0}}));
  }
}

// The common end of both loading paths. It may run without an overlay, as it does for test maps.
void MainPage::unloadLoading() {
  if (LoadingObj) LoadingObj.destroy();
  LoadingObj = {};
  if (!level) return;
  for (const auto& ref : level->cannons) {
    if (Connon* cannon = ref.get()) {
      cannon->Out = false;
      // Leaves the shooter numbered 0 active and the others inactive, matching the activeCannon
      // and index set below.
      cannon->Active(cannon->cannonIndex == 0);
    }
  }
  if (!level->cannons.empty()) {
    level->activeCannon = level->cannons.front();
    level->activeCannonIndex = 0;
  }
  // Set after the shooters are ready, since this flag opens the level to the tick and to Playing.
  level->levelLoaded = true;
  UnPause();
  if (!firstHint && FirstPlayHint::Due(level->levelName)) firstHint = FirstPlayHint::Show(gameObject());
}

// Dismiss stores the lesson as done and starts its fade. Clearing the reference makes this a
// one-time step, so later shots do not restart the fade.
void MainPage::ShotFired() {
  if (FirstPlayHint* hint = firstHint.get()) hint->Dismiss();
  firstHint = {};
}

// Points into the level itself, so the result must not be kept beyond the level's life; null
// without a level.
const std::string* MainPage::LoadingMapKey() const { return level ? &level->backgroundScreen : nullptr; }

// Empties the lists that LoadingRead fills, so a repeated load does not add to the shooters and
// coin places of the one before.
void MainPage::LoadingStarts() {
  if (!level) return;
  level->cannons.clear();
  level->coinLocations.clear();
}

engine::GameObject MainPage::LoadingBackground() const { return gameObject().find(BG); }

void MainPage::LoadingRead(MapLayout layout) {
  if (!level) return;
  // Pairs paths with chains by index and stops at the shorter list: with two paths and one chain,
  // the second path is ignored.
  for (size_t n = 0; n < layout.paths.size() && n < level->ballLines.size(); ++n) {
    level->ballLines[n]->path = std::move(layout.paths[n]);
    // Must follow the assignment, as the chain's points are worked out from its new path.
    level->ballLines[n]->CalculatePoints();
  }
  for (const MapLayout::Shooter& s : layout.shooters) level->AddCannon(s.x, s.y, s.rotation);
  for (const engine::Vec2& coin : layout.coins) level->AddCoinLocation(coin.x, coin.y);
  level->bgIndex = layout.bgIndex;
  if (layout.bgPos) level->AddBgLocation(layout.bgPos->x, layout.bgPos->y);
}

// Runs once the map's shooters are in place; unloadLoading then settles their active flags and
// starts play.
void MainPage::LoadingEnds() {
  if (level) level->SwitchToCannon(0);
  unloadLoading();
}

// The level is cleared while the page it refers to is still whole, then destroyed, and the base
// class closes the page last.
void MainPage::Dispose() {
  if (level) level->clear();
  level.reset();
  PageInterface::Dispose();
}

void MainPage::SetScore(int value) {
  BeforeScore = score;
  score = value;
  const int diff = score - BeforeScore;
  // The display is given the gain, not the total: going from 120 to 150 sends 30. An equal or
  // lower score is stored without moving the display.
  if (ScoreNum && diff > 0) ScoreNum->TweenToNumber(diff, engine::makeParams({{"addNum", int64_t{GameScoreScript::CountStep(diff)}}}));
  // With a best of 0 the first points set newRecord silently, so a first play shows no banner.
  // With a best of 500, reaching 520 shows it once, and further gains just raise the best.
  if (highscore < score) {
    if (highscore == 0) {
      newRecord = true;
    } else if (!newRecord) {
      showNewRecord();
    }
    SetHighscore(score);
  }
}

// Also used by initLevel to bring in the stored best, which the display then counts up to from 0.
void MainPage::SetHighscore(int value) {
  BeforeHighScore = highscore;
  highscore = value;
  const int diff = highscore - BeforeHighScore;
  if (BestNum && diff > 0) BestNum->TweenToNumber(diff, engine::makeParams({{"addNum", int64_t{GameScoreScript::CountStep(diff)}}}));
}

void MainPage::showNewRecord() {
  PlaySound(GameConfig::NewRecordClip, 1, 0);
  // Set before the template is tried, so without a banner the record still counts as announced.
  newRecord = true;
  engine::GameObject banner = scene().instantiate(record_link, gameObject());
  if (!banner) return;
  StarRingAround(gameObject(), banner.position());
  engine::TweenOptions o;
  o.time = 0.6f;
  o.ease = &BaseEase::easeOutBack;
  // The tween's end comes back as a message through Answer and carries the banner along. Growing
  // 0.6 s, waiting 0.2 s and shrinking 0.6 s make 1.4 s in all.
  o.onComplete = engine::TweenCall{"ShowNewScordWindows", gameObject(), engine::makeParams({{"banner", banner}})};
  scene().tweens().scaleFrom(banner, {0.1f, 0.1f, 0.1f}, o);
}

void MainPage::ShowNewScordWindows(engine::GameObject banner) {
  engine::TweenOptions o;
  o.time = 0.6f;
  o.delay = 0.2f;
  o.ease = &BaseEase::easeInBack;
  o.onComplete = engine::TweenCall{"CloseNewScordWindows", gameObject(), engine::makeParams({{"banner", banner}})};
  scene().tweens().scaleTo(banner, {0, 0, 0}, o);
}

void MainPage::CloseNewScordWindows(engine::GameObject banner) {
  if (banner) banner.destroy();
}

// Stops the level and the pointer but opens no window; PauseHandle adds that.
void MainPage::Pause() {
  isPaused = true;
  if (MouseEvent* input = mouseEventObj.get()) input->eventAble = false;
}

void MainPage::UnPause() {
  isPaused = false;
  if (MouseEvent* input = mouseEventObj.get()) input->eventAble = true;
}

namespace {
// Does nothing for a missing button or one without a collider.
void setTouch(const engine::Ref<GameButton>& button, bool on) {
  if (engine::GameObject obj = button.gameObject()) {
    if (auto* c = obj.getComponent<engine::Collider2D>()) c->setEnabled(on);
  }
}

// Makes a window from its template as a child of the page and hands it the page.
template <class W>
W* openWindow(MainPage& page, const std::string& link, engine::GameObject& slot) {
  // The slot keeps the object even when it lacks the expected component; the caller then gets null
  // and skips the window's init.
  slot = page.scene().instantiate(link, page.gameObject());
  W* win = slot.getComponent<W>();
  if (win) win->Game = &page;
  return win;
}

// A window disposes of itself, any other object is destroyed directly. Emptying the slot lets
// Playing succeed again and the window be reopened.
void closeWindow(engine::GameObject& slot) {
  if (auto* win = slot.getComponent<WindowsBase>()) {
    win->Dispose();
  } else if (slot) {
    slot.destroy();
  }
  slot = {};
}
}  // namespace

void MainPage::PauseHandle() {
  GameData::ShowAd();
  OfferPrompt();
  GameData::ShowInterstitial();
  PlaySound(GameConfig::ButtonClip, 1, 0);
  // Turned off before the window opens, so neither a second tap nor a focus loss can open another
  // pause window.
  setTouch(PauseMc, false);
  Pause();
  if (auto* win = openWindow<Pausewins>(*this, PauseWin_link, PausewinsObj)) win->init();
}

// Closes the window for any button name. "Menu" leaves the page paused, since the page is being
// left.
void MainPage::PauseWinCloseHandle(const std::string& type) {
  closeWindow(PausewinsObj);
  if (type == "Resume") {
    GameData::HideAd();
    UnPause();
    setTouch(PauseMc, true);
  } else if (type == "Menu") {
    if (Control) Control->BackToPage(PAGE_INDEX - 1, nullptr);
  }
}

void MainPage::showCompleted() {
  GameData::ShowAd();
  const int levelNumber = (level ? level->levelId : 0) + 1;
  // Saved ahead of the check for an open window, so a repeated call stores the score again but
  // opens nothing. The best score handed to the window is read after this save.
  GameData::SaveLeveStarAndScore(levelNumber, 0, score);
  if (completedObj) return;
  if (auto* win = openWindow<LevelCompleted>(*this, Complete_Link, completedObj)) {
    win->LevelId = level ? level->levelId : -1;
    win->init(score, GameData::getScoreOflevel(levelNumber));
  }
  // levelId counts from 0, so this starts with the sixth level; the interstitial also needs a draw
  // of 4 or less.
  if (level && level->levelId >= 5) {
    OfferPrompt();
    if (Utility::randRange(0, 9) <= 4) GameData::ShowInterstitial();
  }
}

// "next" returns to the previous page rather than starting another level here.
void MainPage::CompletedCloseHandle(const std::string& type) {
  closeWindow(completedObj);
  if (type == "next" && Control) Control->BackToPage(PAGE_INDEX - 1, nullptr);
}

// Unlike showCompleted, this does not save the score of the lost play.
void MainPage::showGameOverWin() {
  if (overObj) return;
  GameData::ShowAd();
  if (auto* win = openWindow<GameOver>(*this, over_link, overObj)) win->init();
}

void MainPage::OverWinsCloseHandle(const std::string& type) {
  closeWindow(overObj);
  if (type == "Back" && Control) Control->BackToPage(PAGE_INDEX - 1, nullptr);
  // The same level (TmpLevelName is unchanged) on a fresh page.
  if (type == "Retry" && Control) Control->GoToPage(PAGE_INDEX, nullptr);
}

void MainPage::EnterFrameHandle() {
  // loseLevel is not tested, so a lost level keeps ticking through its ending; youWin stops the
  // tick.
  if (level && level->levelLoaded && !isPaused && !level->youWin) level->EnterFrame();
}

// The game:: prefix is needed: inside the class the plain name finds this member, not the free
// function that takes the page.
void MainPage::MouseDownHandle() { game::MouseDownHandle(*this); }
void MainPage::MouseDragHandle() { game::MouseDragHandle(*this); }
void MainPage::MouseUpHandle() { game::MouseUpHandle(*this); }

void MainPage::onKeyDown(std::string_view key) {
  if (key != "Escape" || !init) return;
  // The back key pauses play, and closes the pause window again; a result window waits for
  // its own button.
  if (auto* pause = PausewinsObj.getComponent<Pausewins>()) {
    pause->BackKey();
    return;
  }
  if (!Playing()) return;
  const auto* live = PauseMc ? PauseMc.gameObject().getComponent<engine::Collider2D>() : nullptr;
  if (live && live->enabled()) PauseHandle();
}

bool MainPage::Answer(std::string_view name, const engine::Params& params) {
  // Built once and shared by every page, which works because the entries capture nothing and
  // receive the page as an argument. Missing parameters turn into an empty object or an empty
  // button name.
  static const engine::MessageTable<MainPage> table{
      {"ShowNewScordWindows",
       [](MainPage& m, const engine::Params& p) { m.ShowNewScordWindows(p ? p->getObject("banner") : engine::GameObject()); }},
      {"CloseNewScordWindows",
       [](MainPage& m, const engine::Params& p) { m.CloseNewScordWindows(p ? p->getObject("banner") : engine::GameObject()); }},
      // The result and pause windows report the button that closed them.
      {"PauseWinCloseHandle",
       [](MainPage& m, const engine::Params& p) { m.PauseWinCloseHandle(p ? p->getText("ButtonName") : std::string()); }},
      {"CompletedCloseHandle",
       [](MainPage& m, const engine::Params& p) { m.CompletedCloseHandle(p ? p->getText("ButtonName") : std::string()); }},
      {"OverWinsCloseHandle",
       [](MainPage& m, const engine::Params& p) { m.OverWinsCloseHandle(p ? p->getText("ButtonName") : std::string()); }},
  };
  // Names that are not in the table go on to the base class.
  return table.call(*this, name, params) || PageInterface::Answer(name, params);
}

void MainPage::RegisterTemplate(engine::Templates& templates) {
  Connon::RegisterTemplates(templates);
  BoomEffect::RegisterTemplate(templates);
  coinScript::RegisterTemplate(templates);
  // This builder runs when a page is made, not at registration, so it reads the level name chosen
  // by then.
  templates.add("MainPage", [](engine::GameObject root) {
    auto& page = root.addComponent<MainPage>();
    // The position in Exp_link is the colour number, 0 to 7, so the order of adding must stay.
    for (int color = 0; color < 8; ++color) page.Exp_link.push_back(ExplosionTemplate(color));
    // The level is chosen before its page is made: the page slides in showing the level's own
    // scene, which also continues the map's picture, once loaded on top, over the whole screen.
    const LevelScene look = LevelSceneOf(LevelPage::TmpLevelName);
    ArtBands::Add(addPicture(root, "Scenery", look.picture, look.x, look.y, -11), look.whole);
    // The map's picture: its packaged copy from the first frame (a scene may leave the middle
    // to it), then the one the loading overlay fetched.
    if (look.middle.empty()) {
      // Even without a picture the object is needed: LoadingBackground looks it up by this name.
      // Order -10 puts it just in front of the scenery at -11.
      addObject(root, "Background", 240, 400).addComponent<engine::Renderer>().orderInLayer = -10;
    } else {
      addPicture(root, "Background", look.middle, look.x, look.y, -10);
    }
    addBarCaps(addPicture(root, "Header", "game/header.png", 240, 36, -5), "game/header_cap.png");

    // Header: level number and best score in the left slot, the score in the right one.
    page.LevelNum = &addDisplay(root, "LevelNum", 40, 28, 3, "center", 0.2f, 0.6f);
    page.BestNum = &addDisplay(root, "BestNum", 150, 28, 6, "right", 0.2f, 0.6f);
    page.ScoreNum = &addDisplay(root, "ScoreNum", 456, 28, 6, "right", 0.24f, 0.8f);

    engine::GameObject pause = addPicture(root, "PauseMc", "game/pause.png", 240, 30, 30);
    // The scale shrinks the touch box too: 0.85 x 0.8 is 0.68 world units, or 68 design units at
    // 100 to the world unit.
    pause.setLocalScale({0.8f, 0.8f, 1});
    // Bigger than the picture: a thumb needs about 64 design units.
    pause.addComponent<engine::Collider2D>().size = {0.85f, 0.85f};
    page.PauseMc = &pause.addComponent<GameButton>();
    page.PauseMc->Anim_type = 0;
  });
  templates.add("MouseEvent", [](engine::GameObject root) {
    root.addComponent<MouseEvent>();
    auto& area = root.addComponent<engine::Collider2D>();
    // The design area of 480 by 800 in world units; CoverScreen enlarges it to the screen. The low
    // order lets buttons above it take the touch.
    area.size = {4.8f, 8.0f};
    area.orderInLayer = -50;
  });
  templates.add("StopWatch", [](engine::GameObject root) {
    root.addComponent<StopWatch>().Time_link = "IntervalTimer";
  });
  templates.add("PathDirect", [](engine::GameObject root) {
    root.addComponent<BaseSprite>();
    MakePictureChild(root, "bg", "game/arrow.png", 0);
  });
  templates.add("PathPoint", [](engine::GameObject root) {
    root.addComponent<BaseSprite>();
    MakePictureChild(root, "bg", "game/dot.png", 0);
  });
  templates.add("PathStar", [](engine::GameObject root) {
    root.addComponent<engine::Renderer>().orderInLayer = 1;
    auto& anim = root.addComponent<engine::Animator>();
    // The star has no picture until "show" is set, the same flag StarSparkle waits for.
    anim.rules.push_back({"show", engine::pictureFrame("game/star.png")});
    root.addComponent<StarSparkle>();
  });
  templates.add("NewRecord", [](engine::GameObject root) {
    // Scaled about its own centre, high on the board.
    root.setLocalPosition({0, 1.5f, 0});
    // Placed at the centre of the design area, and so on the root's own origin; the record tweens
    // scale the root, and the banner grows and shrinks in place.
    addPicture(root, "Banner", "game/new_record.png", 240, 400, 40);
  });
}

}  // namespace game
