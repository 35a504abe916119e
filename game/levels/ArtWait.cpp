/*
 * Covers a page until a list of resources has arrived, then hands control back by message. Wait
 * stores the names and the receiver and registers WaitStep by name as the per-frame step, which
 * comes back in through Answer. Each step turns the spinner and redraws the bar; the step that
 * finds everything arrived disposes of the overlay and sends the message.
 */
#include "game/levels/ArtWait.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/platform/arrival.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/levels/Loading.h"

namespace game {
namespace {

// Over the page and its windows.
constexpr int kOrder = 100;

}  // namespace

void ArtWait::Wait(std::vector<std::string> names, engine::GameObject target, std::string then) {
  Names = std::move(names);
  Target = target;
  Then = std::move(then);
  SetDesignPosition(240, 400);
  // Sets the bar at once, so it does not show a stale width before the first step.
  showFraction(engine::resourceArrival(Names).fraction);
  onEnterFrame("WaitStep", nullptr);
}

void ArtWait::WaitStep() {
  Loading::Turn(Load_mc, angle, rotate_rate);
  const engine::Arrival now = engine::resourceArrival(Names);
  showFraction(now.fraction);
  if (!now.arrived) return;
  RemoveEnterFrame();
  // Copied before Dispose, which clears Target and destroys the object these members belong to;
  // the message below uses only the locals.
  const engine::GameObject target = Target;
  const std::string then = Then;
  Dispose();
  engine::SendMessage(target, then, nullptr);
}

void ArtWait::showFraction(double value) {
  fraction = std::clamp(value, 0.0, 1.0);
  // Without a fill object or its renderer, only the fraction is kept and nothing is drawn.
  auto* r = Fill ? Fill.getComponent<engine::Renderer>() : nullptr;
  if (!r) return;
  // The full frame is fetched anew each time, so the cut below applies to the whole width and not
  // to an already shortened one: 200 pixels at 0.25 give 50. The pivot at the left middle keeps
  // the left end in place.
  const engine::SpriteFrame whole = engine::pictureFrame(FillPicture, {0, 0.5f});
  r->sprite = whole;
  // The fill shows from its left end, as far as the bytes have come; nothing shows for none.
  r->sprite.w = static_cast<int>(std::lround(whole.w * fraction));
}

void ArtWait::Dispose() {
  Target = {};
  RemoveEnterFrame();
  gameObject().destroy();
}

bool ArtWait::Answer(std::string_view name, const engine::Params& params) {
  if (name == "WaitStep") {
    WaitStep();
    return true;
  }
  return Sprite::Answer(name, params);
}

void ArtWait::RegisterTemplate(engine::Templates& templates) {
  templates.add(Template, [](engine::GameObject root) {
    engine::Scene& scene = *root.scene();
    auto& wait = root.addComponent<ArtWait>();
    engine::GameObject dim = scene.createObject("Backdrop", root);
    auto& d = dim.addComponent<engine::Renderer>();
    d.sprite = engine::pictureFrame("windows/dim.png");
    d.sortingLayer = "testwin";
    d.orderInLayer = kOrder;
    // Far beyond the design area, for any screen shape; it takes every press meanwhile.
    dim.setLocalScale({240, 360, 1});
    auto& area = dim.addComponent<engine::Collider2D>();
    // Scaled by 240 and 360, this covers 19.2 by 28.8 world units.
    area.size = {0.08f, 0.08f};
    area.sortingLayer = "testwin";
    area.orderInLayer = kOrder;
    wait.Load_mc = Loading::AddLook(root);
    engine::GameObject bar = scene.createObject("Bar", root);
    bar.setLocalPosition({0, -1.55f, 0});
    auto& b = bar.addComponent<engine::Renderer>();
    b.sprite = engine::pictureFrame("game/loading_bar.png");
    b.sortingLayer = "testwin";
    // The fill starts at the trough's inner left edge.
    wait.Fill = scene.createObject("Fill", bar);
    // Half the bar's width at 100 pixels a unit, plus a 0.05 inset: a bar 300 pixels wide puts the
    // fill at -1.45.
    wait.Fill.setLocalPosition({-b.sprite.w / 200.0f + 0.05f, 0, 0});
    wait.Fill.addComponent<engine::Renderer>().sortingLayer = "testwin";
    // One order above the dim layer, which would otherwise share their order.
    for (engine::GameObject part : {wait.Load_mc, root.find("Caption"), bar, wait.Fill}) {
      if (auto* r = part.getComponent<engine::Renderer>()) r->orderInLayer = kOrder + 1;
    }
  });
}

}  // namespace game
