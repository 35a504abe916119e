#include "game/levels/Loading.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/levels/Path.h"
#include "game/base/Utility.h"
#include "game/levels/maps/baseleveldata.h"
#include "game/services/UHttp.h"
#include "game/base/CoordinateSystem.h"

namespace game {

namespace {

std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

float number(std::string_view text) {
  float v = 0;
  return Path::ParseNumber(text, v) ? v : 0;
}

// The shooter order number: a whole number from 0, or -1.
int orderNumber(std::string_view text) {
  float v = -1;
  if (!Path::ParseNumber(text, v) || v < 0 || v != static_cast<float>(static_cast<int>(v))) return -1;
  return static_cast<int>(v);
}

}  // namespace

void Loading::init(engine::Ref<MainPage> page, float tmp_x, float tmp_y) {
  rootMovie = page;
  SetDesignPosition(CoordinateSystem::CentredXToDesignX(tmp_x * 100), CoordinateSystem::CentredYToDesignY(tmp_y * 100));
  MainPage* p = rootMovie.get();
  if (!p || !p->level) return;
  p->level->cannons.clear();
  p->level->coinLocations.clear();
  onEnterFrame("LoadAinim", nullptr);
  if (auto record = Utility::GetLevelDataClass(p->level->backgroundScreen)) {
    loadBackground(*record);
  } else {
    // Nothing to fetch: go straight to the parse, which reports the missing map.
    waitAgain(0);
  }
}

void Loading::LoadAinim() {
  angle += rotate_rate;
  if (angle > 360) angle -= 360;
  if (Load_mc) Load_mc.setLocalRotation(static_cast<float>(angle));
}

void Loading::loadBackground(const baseleveldata& record) {
  engine::GameObject obj = scene().instantiate(UHttp_link, gameObject());
  UHttp* http = obj ? obj.getComponent<UHttp>() : nullptr;
  if (!http) {
    loadErrorHandle();
    return;
  }
  Http = http;
  engine::Ref<Loading> self(this);
  http->addEventListener(UHttp::EVENT_HTTP_LOCDCOMPLTE, gameObject(), [self](const engine::Event&) {
    if (self) self->loadCompletedHandle();
  });
  http->addEventListener(UHttp::EVENT_HTTP_ERROR, gameObject(), [self](const engine::Event&) {
    if (self) self->loadErrorHandle();
  });
  http->Read(record.bgName + ".png", UHttp::image, true, record.isResources);
}

void Loading::loadCompletedHandle() {
  MainPage* page = rootMovie.get();
  UHttp* http = Http.get();
  auto record = page && page->level ? Utility::GetLevelDataClass(page->level->backgroundScreen) : nullptr;
  auto picture = http ? http->GetTexture() : nullptr;
  engine::GameObject bg = page ? page->gameObject().find(page->BG) : engine::GameObject();
  if (record && picture && bg) {
    if (auto* r = bg.getComponent<engine::Renderer>()) {
      // The shown part is the lower-left Width x Heigh of the picture.
      const int w = std::min(record->Width, picture->width());
      const int h = std::min(record->Heigh, picture->height());
      r->sprite = picture->frame({0.5f, 0.5f}, 0, picture->height() - h, w, h);
      r->picture = picture;
    }
    const auto pos = split(record->bgPos, ',');
    if (pos.size() == 2) {
      const float z = bg.localPosition().z;
      bg.setLocalPosition({CoordinateSystem::DesignXToCentredX(number(pos[0])) / 100.0f,
                           CoordinateSystem::DesignYToCentredY(number(pos[1])) / 100.0f, z});
    }
  }
  waitAgain(0);
}

void Loading::loadErrorHandle() { waitAgain(0); }

void Loading::waitAgain(int type) {
  RemoveEnterFrame();
  waitNum = 0;
  doEnterType = type;
  onEnterFrame("WaitToInit", nullptr);
}

void Loading::WaitToInit() {
  ++waitNum;
  if (waitNum > 5) {
    RemoveEnterFrame();
    MainPage* page = rootMovie.get();
    if (doEnterType == 1) {
      if (page && page->level) page->level->SwitchToCannon(0);
      if (page) page->unloadLoading();
      return;  // the page has disposed of the overlay
    }
    if (page && page->level) InitLevel(Utility::GetLevelDataClass(page->level->backgroundScreen).get());
  }
  LoadAinim();
}

void Loading::InitLevel(const baseleveldata* record) {
  if (!record) {
    engine::log::debug("error===map class not exit====================");
    return;
  }
  MainPage* page = rootMovie.get();
  Level* level = page ? page->level.get() : nullptr;
  if (!level) return;

  // Paths, opened in the order their numbers first appear.
  std::vector<Path> paths;
  int opened[4] = {-1, -1, -1, -1};
  for (std::string_view entry : split(record->paths, '|')) {
    const auto fields = split(entry, ',');
    const int P = fields.size() == 3 ? orderNumber(fields[0]) : -1;
    if (P < 0 || P > 3) {
      engine::log::debug("Point Error================");
      continue;
    }
    if (opened[P] < 0) {
      opened[P] = static_cast<int>(paths.size());
      paths.emplace_back();
    }
    paths[static_cast<size_t>(opened[P])].AddPoint(std::string(fields[1]) + "," + std::string(fields[2]));
  }
  for (size_t n = 0; n < paths.size() && n < level->ballLines.size(); ++n) {
    level->ballLines[n]->path = std::move(paths[n]);
    level->ballLines[n]->CalculatePoints();
  }

  // Shooters in ascending order number.
  const auto entries = split(record->cannons, '|');
  std::vector<std::string_view> slots(entries.size());
  for (std::string_view entry : entries) {
    const auto fields = split(entry, ',');
    const int K = fields.size() == 4 ? orderNumber(fields[3]) : -1;
    if (fields.size() != 4) {
      engine::log::debug("cannons Point Error================");
      continue;
    }
    // An order number outside 0..n-1 would have no slot: such a shooter is left out.
    if (K >= 0 && static_cast<size_t>(K) < slots.size()) slots[static_cast<size_t>(K)] = entry;
  }
  for (std::string_view entry : slots) {
    const auto fields = split(entry, ',');
    if (fields.size() >= 3) level->AddCannon(number(fields[0]), number(fields[1]), number(fields[2]));
  }

  for (std::string_view entry : split(record->coins, '|')) {
    const auto fields = split(entry, ',');
    if (fields.size() == 2) level->AddCoinLocation(number(fields[0]), number(fields[1]));
  }
  level->bgIndex = record->bgIndex;
  const auto pos = split(record->bgPos, ',');
  if (pos.size() == 2) level->AddBgLocation(number(pos[0]), number(pos[1]));
  waitAgain(1);
}

void Loading::Dispose() {
  rootMovie = {};
  RemoveEnterFrame();
  gameObject().destroy();
}

bool Loading::Answer(std::string_view name, const engine::Params& params) {
  if (name == "LoadAinim") {
    LoadAinim();
    return true;
  }
  if (name == "WaitToInit") {
    WaitToInit();
    return true;
  }
  if (name == "init") {
    engine::GameObject page = params ? params->getObject("rootMovie") : engine::GameObject();
    init(page.getComponent<MainPage>(), params ? static_cast<float>(params->getReal("xx")) : 0,
         params ? static_cast<float>(params->getReal("yy")) : 0);
    return true;
  }
  return Sprite::Answer(name, params);
}

void Loading::RegisterTemplate(engine::Templates& templates) {
  templates.add(Template, [](engine::GameObject root) {
    engine::Scene& scene = *root.scene();
    auto& loading = root.addComponent<Loading>();
    engine::GameObject spinner = scene.createObject("Load_mc", root);
    auto& r = spinner.addComponent<engine::Renderer>();
    r.sprite = engine::pictureFrame(SpinnerPicture);
    r.sortingLayer = "testwin";
    loading.Load_mc = spinner;
    engine::GameObject caption = scene.createObject("Caption", root);
    caption.setLocalPosition({0, -0.9f, 0});
    auto& c = caption.addComponent<engine::Renderer>();
    c.sprite = engine::pictureFrame("game/loading_caption.png");
    c.sortingLayer = "testwin";
  });
}

}  // namespace game
