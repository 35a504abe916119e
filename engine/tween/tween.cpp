/*
 * Animates position, scale and alpha of game objects over scene time. The public calls fill in a
 * Tween and queue it; step then waits out its delay, lets begin capture the start values once, and
 * has apply write the value for the current progress. Ending a tween only marks it, and marked
 * entries are erased after the loop in step, so callbacks can stop or add tweens while the list is
 * being walked.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/components.h"

namespace engine {

float easeOutExponential(float start, float end, float t) {
  // At t = 1 this covers only 1 - 2^-10, about 99.9% of the way, which is why apply writes the end
  // value itself on the last step.
  return start + (end - start) * (1.0f - std::pow(2.0f, -10.0f * t));
}

namespace {

Vec3 readPosition(GameObject o, Space s) { return s == Space::World ? o.position() : o.localPosition(); }
void writePosition(GameObject o, Space s, Vec3 p) {
  if (s == Space::World) {
    o.setPosition(p);
  } else {
    o.setLocalPosition(p);
  }
}

void setSubtreeAlpha(GameObject o, float a) {
  for (const GameObject& child : o.children()) setSubtreeAlpha(child, a);
  for (Renderer* r : o.getComponents<Renderer>()) r->material().color.a = a;
}

// A call with a target of its own never falls back to the tweened object, even once that
// target is gone.
void callTarget(const TweenCall& c, GameObject tweened) {
  SendMessage(c.target.scene() ? c.target : tweened, c.name, c.params);
}

}  // namespace

TweenSystem::Tween TweenSystem::make(Kind kind, GameObject obj, TweenOptions o) {
  Tween t;
  t.kind = kind;
  t.obj = obj;
  t.opt = std::move(o);
  return t;
}

void TweenSystem::add(Scene*, Tween t) {
  if (!t.obj) return;
  // The delay counts from this moment, not from the first step that sees the tween.
  t.created = t.obj.scene()->time();
  // Each tween has its own allocation, so the reference step holds stays valid when a callback
  // adds tweens and the vector reallocates.
  tweens_.push_back(std::make_unique<Tween>(std::move(t)));
}

void TweenSystem::moveTo(GameObject obj, Vec3 to, TweenOptions o, Space space, uint8_t axes) {
  Tween t = make(Kind::Move, obj, std::move(o));
  t.to = to;
  t.space = space;
  t.axes = axes;
  add(obj.scene(), std::move(t));
}

void TweenSystem::scaleTo(GameObject obj, Vec3 to, TweenOptions o) {
  Tween t = make(Kind::Scale, obj, std::move(o));
  t.to = to;
  add(obj.scene(), std::move(t));
}

void TweenSystem::scaleFrom(GameObject obj, Vec3 from, TweenOptions o) {
  Tween t = make(Kind::Scale, obj, std::move(o));
  // The goal must be read before the jump below. The jump happens at once, even with a delay, so
  // begin must not read the scale again: it would find `from`, not the scale to return to.
  t.to = obj.localScale();
  t.from = from;
  t.axes = 0;  // marks "from" as given
  obj.setLocalScale(from);
  add(obj.scene(), std::move(t));
}

void TweenSystem::fadeTo(GameObject obj, float alpha, TweenOptions o) {
  Tween t = make(Kind::Fade, obj, std::move(o));
  t.to = {alpha, 0, 0};
  add(obj.scene(), std::move(t));
}

void TweenSystem::shakeScale(GameObject obj, Vec3 amount, TweenOptions o) {
  Tween t = make(Kind::ShakeScale, obj, std::move(o));
  t.to = amount;
  add(obj.scene(), std::move(t));
}

void TweenSystem::shakePosition(GameObject obj, Vec3 amount, TweenOptions o) {
  Tween t = make(Kind::ShakePosition, obj, std::move(o));
  t.to = amount;
  add(obj.scene(), std::move(t));
}

void TweenSystem::movePath(GameObject obj, std::vector<Vec3> points, float speed, TweenOptions o,
                           Space space) {
  if (points.empty()) return;
  Tween t = make(Kind::Path, obj, std::move(o));
  t.space = space;
  t.path = std::move(points);
  t.speed = speed;
  add(obj.scene(), std::move(t));
}

void TweenSystem::stop(GameObject obj) {
  for (auto& t : tweens_) {
    // Only a mark, since a callback may call this during step. count() ignores marked tweens at
    // once, while size() includes them until step erases them.
    if (t->obj == obj) t->stopped = true;
  }
}

int TweenSystem::count(GameObject obj) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [&](const auto& t) { return !t->stopped && t->obj == obj; }));
}

void TweenSystem::begin(Tween& t) {
  t.started = true;
  switch (t.kind) {
    case Kind::Move:
      t.from = readPosition(t.obj, t.space);
      break;
    case Kind::Scale:
      if (t.axes != 0) t.from = t.obj.localScale();
      break;
    case Kind::Fade: {
      // One renderer supplies the start alpha for the whole subtree; with none, the fade starts
      // from 1.
      Renderer* r = t.obj.getComponentInChildren<Renderer>();
      t.from = {r ? r->material().color.a : 1.0f, 0, 0};
      break;
    }
    case Kind::ShakeScale:
      t.from = t.obj.localScale();
      break;
    case Kind::ShakePosition:
      t.from = t.obj.localPosition();
      break;
    case Kind::Path: {
      t.from = readPosition(t.obj, t.space);
      // With the start position in front, the path has at least two points, and the way to the
      // first given point counts towards length and time.
      t.path.insert(t.path.begin(), t.from);
      for (size_t i = 1; i < t.path.size(); ++i) t.pathLength += distance(t.path[i - 1], t.path[i]);
      // Replaces whatever time the caller set. From the origin through (3,0,0) and (3,4,0) the
      // length is 7, so speed 2 gives 3.5 seconds. A speed of zero or less gives 0, which step
      // finishes at once on the last point.
      t.opt.time = t.speed > 0 ? t.pathLength / t.speed : 0;
      break;
    }
  }
  if (t.opt.onStart) {
    const TweenCall& c = *t.opt.onStart;
    callTarget(c, t.obj);
  }
}

void TweenSystem::apply(Tween& t, float p, bool final) {
  const EaseFn ease = t.opt.ease ? t.opt.ease : easeOutExponential;
  auto curve = [&](float a, float b) { return final ? b : ease(a, b, p); };
  switch (t.kind) {
    case Kind::Move: {
      // Read afresh on each step, so axes outside the mask keep whatever other code or another
      // tween has set.
      Vec3 cur = readPosition(t.obj, t.space);
      if (t.axes & AxisX) cur.x = curve(t.from.x, t.to.x);
      if (t.axes & AxisY) cur.y = curve(t.from.y, t.to.y);
      if (t.axes & AxisZ) cur.z = curve(t.from.z, t.to.z);
      writePosition(t.obj, t.space, cur);
      break;
    }
    case Kind::Scale:
      t.obj.setLocalScale({curve(t.from.x, t.to.x), curve(t.from.y, t.to.y), curve(t.from.z, t.to.z)});
      break;
    case Kind::Fade:
      setSubtreeAlpha(t.obj, curve(t.from.x, t.to.x));
      break;
    case Kind::ShakeScale:
    case Kind::ShakePosition: {
      Vec3 v = t.from;
      if (!final) {
        // The swing narrows linearly and ignores the ease: with amount 10 and p = 0.75 an offset
        // stays within 2.5. Offsets are added to `from`, not to the last value, so they never
        // accumulate.
        const float k = 1.0f - p;
        v.x += shakeRandom_.range(-t.to.x, t.to.x) * k;
        v.y += shakeRandom_.range(-t.to.y, t.to.y) * k;
        v.z += shakeRandom_.range(-t.to.z, t.to.z) * k;
      }
      if (t.kind == Kind::ShakeScale) {
        t.obj.setLocalScale(v);
      } else {
        t.obj.setLocalPosition(v);
      }
      break;
    }
    case Kind::Path: {
      // Progress becomes a distance, which the loop uses up segment by segment. With segments of 3
      // and 4 and a distance of 5, 2 remain for the second, so f = 0.5. The last segment takes any
      // rounding remainder, and one of zero length uses f = 1 to avoid dividing by zero.
      float along = (final ? 1.0f : ease(0, 1, p)) * t.pathLength;
      Vec3 at = t.path.back();
      for (size_t i = 1; i < t.path.size(); ++i) {
        const float seg = distance(t.path[i - 1], t.path[i]);
        if (along <= seg || i + 1 == t.path.size()) {
          const float f = seg > 0 ? std::clamp(along / seg, 0.0f, 1.0f) : 1.0f;
          at = t.path[i - 1] + (t.path[i] - t.path[i - 1]) * f;
          break;
        }
        along -= seg;
      }
      writePosition(t.obj, t.space, at);
      break;
    }
  }
}

void TweenSystem::step(Scene& scene) {
  const double now = scene.time();
  // Tweens that callbacks add during this pass lie beyond n and wait for the next step.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (t.stopped) continue;
    // A marked object takes no more steps, as its components get no more updates.
    if (!t.obj || t.obj.destroying()) {
      t.stopped = true;
      continue;
    }
    const double begins = t.created + t.opt.delay;
    // The slack lets a delay end on its intended frame when rounding leaves the clock slightly
    // short; elapsed is then clamped to zero below.
    if (now + kTimeSlack < begins) continue;
    if (!t.started) begin(t);
    const double elapsed = std::max(0.0, now - begins);
    // Has to follow begin, which works out the time of a path. Created at 10 with delay 0.5 and
    // time 2, a tween at 11.5 has progress 0.5, where the default curve is already 96.9% of the
    // way.
    const bool done = t.opt.time <= 0 || elapsed + kTimeSlack >= t.opt.time;
    apply(t, done ? 1.0f : static_cast<float>(elapsed / t.opt.time), done);
    if (done) {
      // Marked before the callback runs, so a count() made there no longer includes this tween.
      t.stopped = true;
      if (t.opt.onComplete) {
        const TweenCall c = *t.opt.onComplete;
        callTarget(c, t.obj);
      }
    }
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->stopped; });
}

}  // namespace engine
