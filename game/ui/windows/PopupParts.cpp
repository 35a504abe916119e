/*
 * Holds the pieces that a Popup stacks. Each init draws its picture through MakePicture, picked by
 * the "title_id" it is given, except the icon part, which asks a UHttp for its image and fills in
 * its Renderer when loadCompletedHandle runs. A button part keeps a reference to its Popup and
 * reports its release there.
 */
#include "game/ui/windows/PopupParts.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/services/GameData.h"
#include "game/services/UHttp.h"
#include "game/base/GameConfig.h"
#include "game/ui/windows/Popup.h"

namespace game {

engine::GameObject winPart::MakePicture(const std::vector<std::string>& set, int64_t index, float dx, float dy) {
  // An index outside the set makes no picture and returns an empty object; the part still keeps
  // its height in the stack.
  if (index < 0 || static_cast<size_t>(index) >= set.size()) return {};
  engine::GameObject obj = scene().createObject("Picture", gameObject());
  auto& r = obj.addComponent<engine::Renderer>();
  r.sprite = engine::pictureFrame(set[static_cast<size_t>(index)]);
  r.sortingLayer = WindowsBase::kLayer;
  r.orderInLayer = order;
  const engine::Vec3 at = gameObject().position();
  // A positive dy moves down, as the stack grows downward.
  obj.setPosition({at.x + dx, at.y - dy, at.z});
  return obj;
}

// Titles and messages hang a third of their height, times 4/200, below the part's top.
void wintop::init(const engine::Params& para) {
  // A height of 42 gives 42 / 3 * 4 = 56, so 0.28 units down.
  MakePicture(title, para ? para->getInt("title_id") : 0, 1.1f, static_cast<float>(height / 3 * 4) / 200.0f);
}

void wintopMess::init(const engine::Params& para) {
  // The division is done in whole numbers: 40 / 3 is 13, which gives 52 and 0.26 units.
  MakePicture(message, para ? para->getInt("title_id") : 0, 1.1f, static_cast<float>(height / 3 * 4) / 200.0f);
}

void wincenterbutton::init(const engine::Params& para) {
  ButtonName = para ? para->getText("ButtonName") : std::string();
  // Half the part's height in world units: 35 gives 0.175, the centre of the slot.
  MakePicture(title, para ? para->getInt("title_id") : 0, 1.1f, static_cast<float>(height) / 200.0f);
  if (!ButtonBG) return;
  // The listener holds a Ref instead of a bare pointer, so a release after the part has gone finds
  // null and does nothing.
  engine::Ref<wincenterbutton> self(this);
  ButtonBG->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self](const engine::Event&) {
    if (wincenterbutton* part = self.get()) part->ButtonHandle();
  });
}

void wincenterbutton::ButtonHandle() {
  if (Popup* root = Popup_Root.get()) root->DoButtonHandle(ButtonName);
}

void wincenterbutton::Dispose() {
  // Once cleared, a late release finds no popup to close.
  Popup_Root.reset();
  winPart::Dispose();
}

void winImageload::init(const engine::Params& /*para*/) {
  UHttp* http = UHttp::MakeFor(*this, UHttp_link);
  if (!http) return;
  // Stored before Read, because loadCompletedHandle takes the texture from Http and would return
  // early without it.
  Http = http;
  http->Read(GameData::tujian_icon + ".png", UHttp::image, true, false,
             GameData::ImageServiceHost + GameData::image_Path);
}

void winImageload::loadCompletedHandle() {
  if (!Http || !Http->texture || !Images) return;
  auto* r = Images.getComponent<engine::Renderer>();
  if (!r) r = &Images.addComponent<engine::Renderer>();
  r->picture = Http->texture;
  r->sprite = Http->texture->frame();
  r->sortingLayer = WindowsBase::kLayer;
  r->orderInLayer = 1;
  // An icon taller than the part is shrunk to its height, so it never covers the buttons below.
  const float tall = static_cast<float>(Http->texture->height());
  // With height 80, an icon 160 tall is scaled by 0.5, while one 60 tall keeps its size.
  const float scale = tall > static_cast<float>(height) ? static_cast<float>(height) / tall : 1.0f;
  Images.setLocalScale({scale, scale, 1});
}

void winImageload::Dispose() {
  if (UHttp* http = Http.get()) http->Dispose();
  Http.reset();
  winPart::Dispose();
}

}  // namespace game
