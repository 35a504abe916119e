/*
 * Drives an idle movement from scene time, one step per UpdateAnimhandle call. init reads the
 * parameters and rest values, then registers that handler; the handler runs either the shared
 * four-phase cycle or the shake. Both use tmp_time as the anchor of the running wait or phase,
 * with 0 asking the next step to set it afresh. A pause request sits in isPause until the movement
 * reaches a point where it sets RealPause, which stops further steps until ResumeAnim.
 */
#include "game/display/BaseSpriteAnim.h"

#include <algorithm>
#include <string>

#include "engine/core/static_state.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace game {

namespace {

void readReal(const engine::Params& p, const char* key, double& out) {
  // A missing key leaves the member's initial value in place as the default.
  if (p->has(key)) out = p->getReal(key);
}
void readReal(const engine::Params& p, const char* key, float& out) {
  if (p->has(key)) out = static_cast<float>(p->getReal(key));
}

}  // namespace

void BaseSpriteAnim::init(engine::Params Para) {
  gameObject().setName("BaseSprite" + std::to_string(Base_Id));
  ++Base_Id;
  if (!Para || !Para->has("Type")) {
    engine::log::error("BaseSpriteAnim.init without \"Type\"");
    return;
  }
  Anim_Type = static_cast<int>(Para->getInt("Type"));
  // Other types return before the handler is registered, so they stay still.
  if (Anim_Type != 1 && Anim_Type != 3 && Anim_Type != 4) return;
  readReal(Para, "StartDelay", StartDelay);
  readReal(Para, "CenterPaused", CenterPaused);
  if (Anim_Type == 1) {
    if (Para->has("RanPos")) RanPos = static_cast<int>(Para->getInt("RanPos"));
    readReal(Para, "UpDis", UpDis);
    readReal(Para, "DownDis", DownDis);
    readReal(Para, "UpTime", UpTime);
    readReal(Para, "DownTime", DownTime);
    if (RanPos == 1) {
      // Keeps the configured distances, because each new cycle overwrites UpDis and DownDis with
      // random ones.
      S_UpDis = UpDis;
      S_DownDis = DownDis;
    }
    Source_Loc_Y = gameObject().localPosition().y;
  } else if (Anim_Type == 3) {
    readReal(Para, "ScaleBig", ScaleBig);
    readReal(Para, "ScaleSmall", ScaleSmall);
    readReal(Para, "BigTime", BigTime);
    readReal(Para, "SmallTime", SmallTime);
    // Only the x scale is read; the pulse later writes it to both x and y.
    Source_Loc_Scale = gameObject().localScale().x;
  }
  // Its presence alone asks for a paused start.
  if (Para->has("Pause")) {
    isPause = true;
    RealPause = true;
    PauseRuning = true;
  }
  tmp_time = scene().time();
  // The string matches the entry in Answer's table; change both together.
  onEnterFrame("UpdateAnimhandle", nullptr);
}

void BaseSpriteAnim::UpdateAnimhandle() {
  switch (Anim_Type) {
    case 1:
      MoveUpAndDown();
      break;
    case 3:
      ScaleAnim();
      break;
    case 4:
      ShakeHandle();
      break;
    default:
      break;
  }
}

void BaseSpriteAnim::MoveUpAndDown() { CycleStep(true); }

void BaseSpriteAnim::ScaleAnim() { CycleStep(false); }

void BaseSpriteAnim::CycleStep(bool bob) {
  if (RealPause) return;
  const double now = scene().time();
  // This step only sets the anchor, so the object does not move until the next one.
  if (tmp_time == 0) {
    tmp_time = now;
    return;
  }
  const double t = now - tmp_time;
  // The slack keeps a phase of whole frames from losing its last frame to rounding.
  if (StartDelay > 0) {
    if (t > StartDelay + engine::kTimeSlack) {
      tmp_time = 0;
      StartDelay = 0;
    }
    return;
  }
  const bool first = Move_Direct < 2;
  // The length is for one phase, and a cycle has two of each: the default bob takes 2 * 0.8 + 2 *
  // 0.8 = 3.2 seconds plus the anchoring steps.
  const double length = bob ? (first ? UpTime : DownTime) : (first ? BigTime : SmallTime);
  if (t > length + engine::kTimeSlack) {
    tmp_time = 0;
    if (Move_Direct < 3) {
      ++Move_Direct;
      return;
    }
    Move_Direct = 0;
    // Checked only after phase 3, so a paused object stops close to its rest value, not in
    // mid-swing.
    if (isPause) {
      RealPause = true;
      PauseRuning = true;
      return;
    }
    StartDelay = CenterPaused;
    if (bob && RanPos == 1) {
      // Drawn around the saved distance so variations do not add up: 0.08 gives roughly 0.04 to
      // 0.12.
      UpDis = S_UpDis + engine::random().range(-S_UpDis / 2, S_UpDis / 2);
      DownDis = S_DownDis + engine::random().range(-S_DownDis / 2, S_DownDis / 2);
    }
    return;
  }
  // A zero length would divide by zero; 1 jumps to the end of the phase instead.
  const float f = length > 0 ? static_cast<float>(std::min(t / length, 1.0)) : 1.0f;
  const float rest = bob ? Source_Loc_Y : Source_Loc_Scale;
  const float up = bob ? UpDis : ScaleBig;
  const float down = bob ? DownDis : ScaleSmall;
  float v = rest;
  // With rest 1 and both distances 0.08: up to 1.08, back to 1, down to 0.92, back to 1.
  switch (Move_Direct) {
    case 0:
      v = rest + f * up;
      break;
    case 1:
      v = rest + up - f * up;
      break;
    case 2:
      v = rest - f * down;
      break;
    default:
      v = rest - down + f * down;
      break;
  }
  if (bob) {
    const engine::Vec3 p = gameObject().localPosition();
    gameObject().setLocalPosition({p.x, v, 0});
  } else {
    gameObject().setLocalScale({v, v, 0});
  }
}

void BaseSpriteAnim::ShakeHandle() {
  if (RealPause) return;
  // Blocks the following calls, but this one runs on and may still start a shake.
  if (isPause) {
    RealPause = true;
    PauseRuning = true;
  }
  const double now = scene().time();
  if (tmp_time == 0) {
    tmp_time = now;
    return;
  }
  if (StartDelay > 0) {
    if (now - tmp_time > StartDelay + engine::kTimeSlack) {
      tmp_time = 0;
      StartDelay = 0;
    }
    return;
  }
  engine::TweenOptions o;
  o.time = 0.2f;
  scene().tweens().shakeScale(gameObject(), {0.25f, 0.25f, 0}, o);
  // A CenterPaused of 4 gives a wait between 2 and 4 seconds.
  StartDelay = CenterPaused / 2 +
               engine::random().range(0.0f, static_cast<float>(CenterPaused / 2));
  // Without a wait a shake would start on each step; 0.3 outlasts the 0.2 second tween.
  if (StartDelay == 0) StartDelay = 0.3;
}

void BaseSpriteAnim::PauseAnim() { isPause = true; }

void BaseSpriteAnim::ResumeAnim() {
  isPause = false;
  // The pause had not taken effect yet, so withdrawing the request lets the running cycle go on
  // undisturbed.
  if (!RealPause) {
    PauseRuning = false;
    return;
  }
  RealPause = false;
  PauseRuning = false;
  Move_Direct = 0;
  tmp_time = 0;
  // Keeps a longer delay that is still pending, such as the initial one after a paused start.
  StartDelay = std::max(StartDelay, CenterPaused);
  if (Anim_Type == 3) StartDelay = std::max(StartDelay, 0.3);
}

bool BaseSpriteAnim::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<BaseSpriteAnim> table{
      {"UpdateAnimhandle", [](BaseSpriteAnim& a, const engine::Params&) { a.UpdateAnimhandle(); }},
      {"PauseAnim", [](BaseSpriteAnim& a, const engine::Params&) { a.PauseAnim(); }},
      {"ResumeAnim", [](BaseSpriteAnim& a, const engine::Params&) { a.ResumeAnim(); }},
      {"PauseEffect", [](BaseSpriteAnim& a, const engine::Params&) { a.PauseEffect(); }},
      {"ResumeEffect", [](BaseSpriteAnim& a, const engine::Params&) { a.ResumeEffect(); }},
  };
  // Names not in the table go on to the base class.
  return table.call(*this, name, params) || BaseSprite::Answer(name, params);
}

namespace {
// Only registered, not called: Base_Id already starts at 0 through its initialiser.
const bool kResetRegistered = engine::registerStaticReset(&BaseSpriteAnim::ResetStatics);
}  // namespace

}  // namespace game
