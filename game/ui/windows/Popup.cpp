/*
 * Stacks a window from a list of parts, then wraps a frame around it. init places the parts
 * downward from the page's origin while init_y adds up their heights, lifts the whole column, and
 * has FitFrame size the frame from the same total. A button part calls DoButtonHandle with its
 * name, which closes the window and reaches Game through WindowsOut.
 */
#include "game/ui/windows/Popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "game/ui/windows/PopupParts.h"

namespace game {

namespace {
constexpr float kFramePad = 0.24f;  // world units of frame above and below the stack
constexpr float kColumnLeft = 1.1f;
constexpr float kSeam = 0.02f;  // the middle runs under both caps, so no gap shows between them

float pictureHeight(engine::GameObject obj) {
  const auto* r = obj.getComponent<engine::Renderer>();
  return r ? static_cast<float>(r->sprite.h) / 100.0f : 0.0f;
}
}  // namespace

void Popup::init(const std::vector<poppara>& popAry) {
  const engine::GameObject page = gameObject().parent();
  const engine::Vec3 origin = page ? page.position() : engine::Vec3{};
  for (const poppara& entry : popAry) {
    const std::string* link = nullptr;
    switch (entry.type) {
      case 0: link = &wintop_link; break;
      case 1: link = &wintopMess_link; break;
      case 2: link = &wincenterbutton_link; break;
      case 3: link = &winButtomButton_link; break;
      case 4: link = &winImageload_link; break;
      // An unknown type is skipped and takes no room in the stack.
      default: continue;
    }
    engine::GameObject obj = scene().instantiate(*link, gameObject());
    winPart* part = obj.getComponent<winPart>();
    if (!part) {
      obj.destroy();
      continue;
    }
    obj.setPosition({origin.x, origin.y - static_cast<float>(init_y) / 100.0f, origin.z});
    // Added after placing, so each part starts where the one before ended: heights 42, 40 and 40
    // give offsets 0, 0.42 and 0.82, and a total of 122.
    init_y += part->height;
    // The cast also matches winButtomButton, which derives from wincenterbutton, so types 2 and 3
    // both get their way back to this window.
    if (auto* button = dynamic_cast<wincenterbutton*>(part)) {
      button->Popup_Root = this;
      button->init(engine::makeParams({{"title_id", int64_t{entry.title_id}}, {"ButtonName", entry.ButtonName}}));
    } else if (entry.type == 4) {
      part->init(engine::makeParams());
    } else {
      part->init(engine::makeParams({{"title_id", int64_t{entry.title_id}}}));
    }
    ObjAry.emplace_back(part);
  }
  // Centre the column: half the stack up, raised to whole world units.
  const float up = std::ceil(static_cast<float>(init_y) * 0.5f / 100.0f);
  for (const auto& ref : ObjAry) {
    if (winPart* part = ref.get()) {
      engine::Vec3 p = part->gameObject().position();
      part->gameObject().setPosition({p.x - kColumnLeft, p.y + up, p.z});
    }
  }
  FitFrame(origin.y + up);
  WindowsBase::init();
}

void Popup::FitFrame(float top) {
  // `top` is the upper edge of the lifted stack. From there y walks down through cap, middle and
  // cap, and each picture is set by its centre, hence the halves.
  if (!FrameTop || !FrameMiddle || !FrameBottom) return;
  const float capTop = pictureHeight(FrameTop);
  const float capBottom = pictureHeight(FrameBottom);
  const float middlePicture = pictureHeight(FrameMiddle);
  const float frame = static_cast<float>(init_y) / 100.0f + 2 * kFramePad;
  // When the caps alone are taller than the frame needs, the middle drops to zero instead of going
  // negative and the caps meet.
  const float middle = std::max(0.0f, frame - capTop - capBottom);
  const float x = FrameTop.position().x;
  const float z = FrameTop.position().z;
  float y = top + kFramePad;
  FrameTop.setPosition({x, y - capTop / 2, z});
  y -= capTop;
  FrameMiddle.setPosition({x, y - middle / 2, z});
  // A middle of 1.0 with a picture 0.2 high is scaled by 1.04 / 0.2 = 5.2. An empty picture is
  // left alone to avoid dividing by zero.
  if (middlePicture > 0) FrameMiddle.setLocalScale({1, (middle + 2 * kSeam) / middlePicture, 1});
  y -= middle;
  FrameBottom.setPosition({x, y - capBottom / 2, z});
}

void Popup::DoButtonHandle(const std::string& Name) { Hide(Name); }

void Popup::WindowsOut(const std::string& Type) {
  if (Game) engine::SendMessage(Game.gameObject(), "PopUpCloseHandle", engine::makeParams({{"ButtonName", Type}}));
}

void Popup::Dispose() {
  for (const auto& ref : ObjAry) {
    if (winPart* part = ref.get()) part->Dispose();
  }
  ObjAry.clear();
  WindowsBase::Dispose();
}

}  // namespace game
