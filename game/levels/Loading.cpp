/*
 * Takes a page from a chosen level to running play in steps driven by frame callbacks. init starts
 * the spinner and the picture fetch; success and error both end in waitAgain(0), whose wait leads
 * to InitLevel. That hands the parsed map to the page and calls waitAgain(1), whose wait ends in
 * LoadingEnds. doEnterType tells WaitToInit which of the two waits is running. A failed fetch
 * therefore costs the picture, not the level.
 */
#include "game/levels/Loading.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/base/Utility.h"
#include "game/maps/baseleveldata.h"
#include "game/services/UHttp.h"
#include "game/base/CoordinateSystem.h"

namespace game {

void Loading::init(engine::GameObject page, float tmp_x, float tmp_y) {
  rootMovie = page;
  // Positions come in units of 100 pixels from the centre; loadCompletedHandle divides by the same
  // 100 on the way back.
  SetDesignPosition(CoordinateSystem::CentredXToDesignX(tmp_x * 100), CoordinateSystem::CentredYToDesignY(tmp_y * 100));
  LoadingHost* p = host();
  const std::string* key = p ? p->LoadingMapKey() : nullptr;
  if (!key) return;
  p->LoadingStarts();
  onEnterFrame("LoadAinim", nullptr);
  if (auto record = Utility::GetLevelDataClass(*key)) {
    loadBackground(*record);
  } else {
    // Nothing to fetch: go straight to the parse, which reports the missing map.
    waitAgain(0);
  }
}

LoadingHost* Loading::host() const { return rootMovie ? rootMovie.getComponent<LoadingHost>() : nullptr; }

void Loading::LoadAinim() { Turn(Load_mc, angle, rotate_rate); }

// An angle of exactly 360 is kept: at a rate of 12, 348 becomes 360 and the next step gives 372 -
// 360 = 12.
void Loading::Turn(engine::GameObject spinner, int& angle, int rate) {
  angle += rate;
  if (angle > 360) angle -= 360;
  if (spinner) spinner.setLocalRotation(static_cast<float>(angle));
}

void Loading::loadBackground(const baseleveldata& record) {
  engine::GameObject obj = scene().instantiate(UHttp_link, gameObject());
  UHttp* http = obj ? obj.getComponent<UHttp>() : nullptr;
  if (!http) {
    loadErrorHandle();
    return;
  }
  Http = http;
  // The overlay can be destroyed before the fetch answers, so the listeners hold a checked Ref
  // instead of a bare this.
  engine::Ref<Loading> self(this);
  http->addEventListener(UHttp::EVENT_HTTP_LOCDCOMPLTE, gameObject(), [self](const engine::Event&) {
    if (self) self->loadCompletedHandle();
  });
  http->addEventListener(UHttp::EVENT_HTTP_ERROR, gameObject(), [self](const engine::Event&) {
    if (self) self->loadErrorHandle();
  });
  // Both listeners are in place before Read starts, so an answer given during the call is not
  // missed.
  http->Read(record.bgName + ".png", UHttp::image, true, record.isResources);
}

void Loading::loadCompletedHandle() {
  LoadingHost* page = host();
  UHttp* http = Http.get();
  const std::string* key = page ? page->LoadingMapKey() : nullptr;
  auto record = key ? Utility::GetLevelDataClass(*key) : nullptr;
  auto picture = http ? http->GetTexture() : nullptr;
  engine::GameObject bg = page ? page->LoadingBackground() : engine::GameObject();
  if (record && picture && bg) {
    if (auto* r = bg.getComponent<engine::Renderer>()) {
      // The shown part is the lower-left Width x Heigh of the picture.
      const int w = std::min(record->Width, picture->width());
      const int h = std::min(record->Heigh, picture->height());
      // The frame's top row is counted from the picture's top: a 512 x 600 picture with a 443 x
      // 550 record gives w = 443, h = 550 and top row 50, so the part ends at the bottom edge.
      r->sprite = picture->frame({0.5f, 0.5f}, 0, picture->height() - h, w, h);
      r->picture = picture;
    }
    if (const auto pos = ReadMapPosition(record->bgPos)) {
      const float z = bg.localPosition().z;
      bg.setLocalPosition({CoordinateSystem::DesignXToCentredX(pos->x) / 100.0f,
                           CoordinateSystem::DesignYToCentredY(pos->y) / 100.0f, z});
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

// Calls one to five only turn the spinner; the sixth, with waitNum at 6, does the step.
void Loading::WaitToInit() {
  ++waitNum;
  if (waitNum > 5) {
    // Removed before the step, because InitLevel may install the next wait through waitAgain(1),
    // which a later removal would cancel.
    RemoveEnterFrame();
    LoadingHost* page = host();
    if (doEnterType == 1) {
      if (page) page->LoadingEnds();
      return;  // the page has disposed of the overlay
    }
    const std::string* key = page ? page->LoadingMapKey() : nullptr;
    // The record is sure to live only until this statement ends, so InitLevel must not keep the
    // pointer.
    if (key) InitLevel(Utility::GetLevelDataClass(*key).get());
  }
  // waitAgain took LoadAinim off the frame, so the spinner is turned from here during the waits.
  LoadAinim();
}

void Loading::InitLevel(const baseleveldata* record) {
  if (!record) {
    engine::log::debug("error===map class not exit====================");
    return;
  }
  LoadingHost* page = host();
  if (!page || !page->LoadingMapKey()) return;
  page->LoadingRead(ReadMapLayout(*record));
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
    init(params ? params->getObject("rootMovie") : engine::GameObject(), params ? static_cast<float>(params->getReal("xx")) : 0,
         params ? static_cast<float>(params->getReal("yy")) : 0);
    return true;
  }
  return Sprite::Answer(name, params);
}

engine::GameObject Loading::AddLook(engine::GameObject root) {
  engine::Scene& scene = *root.scene();
  engine::GameObject spinner = scene.createObject("Load_mc", root);
  auto& r = spinner.addComponent<engine::Renderer>();
  r.sprite = engine::pictureFrame(SpinnerPicture);
  r.sortingLayer = "testwin";
  engine::GameObject caption = scene.createObject("Caption", root);
  caption.setLocalPosition({0, -0.9f, 0});
  auto& c = caption.addComponent<engine::Renderer>();
  c.sprite = engine::pictureFrame("game/loading_caption.png");
  c.sortingLayer = "testwin";
  return spinner;
}

void Loading::RegisterTemplate(engine::Templates& templates) {
  // Since C++17 the right side of an assignment runs first, so the spinner and caption exist
  // before the component is added.
  templates.add(Template, [](engine::GameObject root) { root.addComponent<Loading>().Load_mc = AddLook(root); });
}

}  // namespace game
