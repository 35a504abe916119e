/*
 * Keeps game objects in reusable slots and drives their components frame by frame. An ObjectId
 * pairs a slot with a generation, and record() answers null for a stale one, so code that has
 * called a hook looks the id up again. Records own their components; components_, updating_ and
 * the similar lists only point at them and are purged before the components are freed. Destruction
 * has two stages: markDestroy() flags a subtree at once, and destroyMarked() runs the final hooks
 * and frees it at the end of step() or of the scene.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_record.h"
#include "engine/input/pointer.h"
#include "engine/net/web_request.h"
#include "engine/render/components.h"
#include "engine/render/draw.h"
#include "engine/tween/tween.h"

namespace engine {

// ---- Scene ---------------------------------------------------------------------------------

Scene::Scene(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), tweens_(std::make_unique<TweenSystem>()),
      pointer_(std::make_unique<PointerRouter>()) {
  time_ = clock_->now();
}

// Takes the normal destruction path, so components still get onDisable() and onDestroy() while the
// scene's members exist.
Scene::~Scene() {
  for (const ObjectId& root : std::vector<ObjectId>(rootOrder_)) markDestroy(root);
  destroyMarked();
}

// A parent that is none, stale or from another scene makes the new object a root. The Record
// reference survives growth of records_, because each record has its own heap allocation.
GameObject Scene::createObject(std::string name, GameObject parent) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<Record>());
  }
  Record& rec = *records_[slot];
  // The generation must outlive the reset. A slot 3 freed at generation 0 is now at 1, so an old
  // id {3, 0} no longer matches; going back to 0 would make old handles point at the new object.
  const uint32_t generation = rec.generation;
  rec = Record{};
  rec.generation = generation;
  rec.used = true;
  rec.name = std::move(name);
  ObjectId id{slot, generation};
  if (Record* p = (parent.scene() == this) ? record(parent.id()) : nullptr) {
    rec.parent = parent.id();
    p->children.push_back(id);
    rec.activeInHierarchy = p->activeInHierarchy;
    // A child of a dying parent would outlive it unseen.
    if (p->destroying) markDestroy(id);
  } else {
    rootOrder_.push_back(id);
  }
  return GameObject(this, id);
}

GameObject Scene::instantiate(std::string_view templateName, GameObject parent) {
  const Templates::Factory* factory = templates_.find(templateName);
  if (!factory) {
    log::error("no template named " + std::string(templateName));
    return {};
  }
  GameObject root = createObject(std::string(templateName), parent);
  // A factory may instantiate further templates; the counter leaves the enable hooks to the
  // outermost call.
  ++instantiating_;
  (*factory)(root);
  if (--instantiating_ == 0) {
    // Enable hooks run once the whole tree exists, so a component can see its siblings.
    std::vector<Component*> pending;
    // The list is taken and the flags are cleared before the first hook runs: a hook may
    // instantiate again and refill pendingEnable_, and syncEnabled() passes over components still
    // flagged.
    pending.swap(pendingEnable_);
    for (Component* c : pending) c->enablePending_ = false;
    for (Component* c : pending) syncEnabled(*c);
  }
  return root;
}

std::vector<GameObject> Scene::roots() const {
  std::vector<GameObject> out;
  for (const ObjectId& id : rootOrder_) {
    if (record(id)) out.emplace_back(const_cast<Scene*>(this), id);
  }
  return out;
}

// Inactive and marked objects are visited too, unlike in walkActive(). Children are copied after
// their parent's visit, so those it adds are walked; roots added during the walk are not.
void Scene::forEachObject(const std::function<void(GameObject, int)>& visit) const {
  std::function<void(ObjectId, int)> walk = [&](ObjectId id, int depth) {
    const Record* r = record(id);
    if (!r) return;
    visit(GameObject(const_cast<Scene*>(this), id), depth);
    const std::vector<ObjectId> kids = r->children;
    for (const ObjectId& k : kids) walk(k, depth + 1);
  };
  for (const ObjectId& id : std::vector<ObjectId>(rootOrder_)) walk(id, 0);
}

// Visits every active object not marked for destruction, depth first, with its record, world
// transform and tree index. The visitor may add children; the walk takes what is there then.
template <class Visit>
void Scene::walkActive(Visit& visit) const {
  // An affine 2D matrix [a b tx; c d ty] plus depth, composed parent by child.
  struct Frame {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0, zs = 1;
    WorldTransform world;
  };
  int tree = 0;
  auto walk = [&](auto& self, ObjectId id, const Frame& parent) -> void {
    const Record* r = record(id);
    if (!r) return;
    // Counted before the activity check, so an inactive object uses up an index but its
    // descendants do not. With roots A, B (inactive, one child) and C, A gets 1, B 2 and C 3.
    ++tree;
    if (!r->activeInHierarchy || r->destroying) return;
    // Most objects are not turned: their rotation needs no trigonometry.
    float cs = 1, sn = 0;
    if (r->localRotation != 0) {
      const float rad = degToRad(r->localRotation);
      cs = std::cos(rad);
      sn = std::sin(rad);
    }
    // Local matrix: scale first, then rotation. At 90 degrees with scale (2, 1) it is [0 -1; 2 0],
    // which takes the point (1, 0) to (0, 2).
    const float la = cs * r->localScale.x, lb = -sn * r->localScale.y;
    const float lc = sn * r->localScale.x, ld = cs * r->localScale.y;
    const Vec3& p = r->localPosition;
    Frame f;
    f.a = parent.a * la + parent.b * lc;
    f.b = parent.a * lb + parent.b * ld;
    f.c = parent.c * la + parent.d * lc;
    f.d = parent.c * lb + parent.d * ld;
    // The position goes through the parent's matrix, not the object's own. Under a parent at (10,
    // 0), turned 90 degrees and scaled by 2, a child at (3, 0) lands at (10, 6).
    f.tx = parent.a * p.x + parent.b * p.y + parent.tx;
    f.ty = parent.c * p.x + parent.d * p.y + parent.ty;
    // Depth is only scaled and shifted: parent depth 5, depth scale 2 and local z 3 give 11.
    f.z = parent.z + p.z * parent.zs;
    f.zs = parent.zs * r->localScale.z;
    f.world.position = {f.tx, f.ty, f.z};
    f.world.rotation = parent.world.rotation + r->localRotation;
    f.world.scale = {parent.world.scale.x * r->localScale.x, parent.world.scale.y * r->localScale.y,
                     parent.world.scale.z * r->localScale.z};
    visit(id, *r, f.world, tree);
    // The visit or a deeper walk may add children and reallocate the list, so the record and the
    // size are read afresh on each turn.
    for (size_t i = 0;; ++i) {
      const Record* cur = record(id);
      if (!cur || i >= cur->children.size()) break;
      self(self, cur->children[i], f);
    }
  };
  const Frame root;
  for (size_t i = 0; i < rootOrder_.size(); ++i) walk(walk, rootOrder_[i], root);
}

void Scene::forEachActive(const std::function<void(GameObject, const WorldTransform&, int)>& visit) const {
  auto each = [&](ObjectId id, const Record&, const WorldTransform& world, int tree) {
    visit(GameObject(const_cast<Scene*>(this), id), world, tree);
  };
  walkActive(each);
}

void Scene::collectRenderers(std::vector<RendererInWorld>& out) const {
  out.clear();
  auto each = [&](ObjectId, const Record& r, const WorldTransform& world, int tree) {
    for (const auto& c : r.components) {
      // attach() set draws_ from a dynamic_cast, which makes this static_cast valid without a type
      // check per frame.
      if (c->draws_) out.push_back({static_cast<Renderer*>(c.get()), world, tree});
    }
  };
  walkActive(each);
}

// The walk cannot stop early, so a lookup costs a pass over the whole scene even when the first
// object matches. Inactive and marked objects can be found.
GameObject Scene::findObject(std::string_view name) const {
  GameObject found;
  forEachObject([&](GameObject o, int) {
    if (!found && o.name() == name) found = o;
  });
  return found;
}

int Scene::sortingLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < sortingLayers_.size(); ++i) {
    if (sortingLayers_[i] == name) return static_cast<int>(i);
  }
  return 0;
}

// The component is in its record and lists before syncEnabled() may call onEnable(), so that hook
// already finds it registered.
void Scene::attach(Record& rec, std::unique_ptr<Component> c, uint8_t hooks) {
  Component* raw = c.get();
  raw->scene_ = this;
  raw->id_ = nextComponentId_++;
  raw->draws_ = dynamic_cast<Renderer*>(raw) != nullptr;
  rec.components.push_back(std::move(c));
  components_.push_back(raw);
  starting_.push_back(raw);
  if (hooks & Component::kUpdates) updating_.push_back(raw);
  if (hooks & Component::kLateUpdates) lateUpdating_.push_back(raw);
  if (hooks & Component::kHearsKeys) keyed_.push_back(raw);
  if (instantiating_ > 0) {
    raw->enablePending_ = true;
    pendingEnable_.push_back(raw);
  } else {
    syncEnabled(*raw);
  }
}

// Compares the state a component should have with the one it was last told, so repeated calls send
// nothing twice. The flag changes before the hook, which keeps a nested call from notifying again.
void Scene::syncEnabled(Component& c) {
  Record* r = record(c.owner_);
  if (!r) return;
  // Components of a template being built hear of it once the tree is complete; everyone else
  // hears at once.
  if (c.enablePending_) return;
  const bool should = c.enabled_ && r->activeInHierarchy && !r->destroying;
  if (should && !c.enableNotified_) {
    c.enableNotified_ = true;
    c.onEnable();
  } else if (!should && c.enableNotified_) {
    c.enableNotified_ = false;
    c.onDisable();
  }
}

void Scene::refreshActive(ObjectId id, bool parentActive) {
  Record* r = record(id);
  if (!r) return;
  r->activeInHierarchy = parentActive && r->activeSelf;
  // Hooks may change the tree; work from copies and re-look-up the record.
  std::vector<Component*> comps;
  for (auto& c : r->components) comps.push_back(c.get());
  const bool active = r->activeInHierarchy;
  const std::vector<ObjectId> kids = r->children;
  for (Component* c : comps) {
    // A hook may have removed the object; its component pointers are used only while the id still
    // resolves.
    if (record(id)) syncEnabled(*c);
  }
  for (const ObjectId& k : kids) refreshActive(k, active);
}

// Only flags: handles keep resolving until destroyMarked(). The early return keeps an object from
// entering marked_ twice when both it and its parent are destroyed.
void Scene::markDestroy(ObjectId id) {
  Record* r = record(id);
  if (!r || r->destroying) return;
  r->destroying = true;
  marked_.push_back(id);
  for (const ObjectId& k : r->children) markDestroy(k);
}

void Scene::destroyMarked() {
  // Hooks may mark more objects; these form the next batch.
  while (!marked_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(marked_);
    // Tell every component first, while the whole subtree is still there to look at.
    for (const ObjectId& id : batch) {
      Record* r = record(id);
      if (!r) continue;
      std::vector<Component*> comps;
      for (auto& c : r->components) comps.push_back(c.get());
      for (Component* c : comps) {
        // Only components that were told they are enabled hear onDisable(), and they hear it
        // before onDestroy().
        if (c->enableNotified_) {
          c->enableNotified_ = false;
          c->onDisable();
        }
        c->onDestroy();
        stopSequences(*c, {}, true);
      }
    }
    // Unlink and free; the lists are compacted once per batch, not once per component.
    std::vector<std::unique_ptr<Component>> graveyard;
    for (const ObjectId& id : batch) {
      Record* r = record(id);
      if (!r) continue;
      // A dying parent's child list is cleared with it, so erasing from it is skipped. If the
      // parent was freed earlier in this batch, its id no longer resolves and the other branch
      // searches rootOrder_, where a non-root is simply not found.
      if (Record* p = record(r->parent)) {
        if (!p->destroying) std::erase(p->children, id);
      } else {
        std::erase(rootOrder_, id);
      }
      for (auto& c : r->components) {
        c->dead_ = true;
        graveyard.push_back(std::move(c));
      }
      r->components.clear();
      r->used = false;
      r->children.clear();
      // From here on, every handle to this object is stale.
      ++r->generation;
      freeSlots_.push_back(id.slot);
    }
    // The predicate reads dead_ through the raw pointers, so the graveyard must keep the
    // components alive until each list is purged.
    if (!graveyard.empty()) {
      const auto dead = [](const Component* c) { return c->dead_; };
      for (auto* list : {&components_, &pendingEnable_, &updating_, &lateUpdating_, &keyed_, &starting_}) {
        std::erase_if(*list, dead);
      }
    }
    graveyard.clear();
  }
}

void Scene::step(bool draw) {
  // A held frame returns before destroyMarked(), so objects marked meanwhile stay until the first
  // frame after the hold. It does not raise the frame count either.
  if (held_) {
    net::pollWebRequests();
    runPollers();
    if (draw && renderTarget_) drawScene(*this, *renderTarget_);
    return;
  }
  // 1
  clock_->advance();
  time_ = clock_->now();
  ++frames_;
  // 2
  pointer_->deliver(*this);
  std::vector<std::string> keys;
  // A key pushed by a handler waits for the next frame.
  keys.swap(keys_);
  for (const std::string& key : keys) {
    // Components made while a key is delivered hear the next one.
    const size_t n = keyed_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = keyed_[i];
      if (runs(*c)) c->onKeyDown(key);
    }
  }
  // 3: in creation order, including components made by a start hook in this pass
  for (size_t i = 0; i < starting_.size(); ++i) {
    Component* c = starting_[i];
    // A component that cannot run yet stays in starting_ and gets onStart() in the first frame in
    // which it can.
    if (!c->started_ && runs(*c)) {
      c->started_ = true;
      c->onStart();
    }
  }
  std::erase_if(starting_, [](const Component* c) { return c->started_; });
  // 4
  const size_t count = updating_.size();
  // Hooks may append to the list, so it is walked by index up to the old size. Nothing is removed
  // before destroyMarked(), which keeps the indices valid. A component enabled during this pass
  // but not started waits for the next frame.
  for (size_t i = 0; i < count; ++i) {
    Component* c = updating_[i];
    if (c->started_ && runs(*c)) c->onUpdate();
  }
  tweens_->step(*this);
  // 5: requests first, so a sequence waiting on one goes on in the frame it ends
  net::pollWebRequests();
  runSequences();
  runPollers();
  // 6
  const size_t lateCount = lateUpdating_.size();
  for (size_t i = 0; i < lateCount; ++i) {
    Component* c = lateUpdating_[i];
    if (c->started_ && runs(*c)) c->onLateUpdate();
  }
  // 7
  if (draw && renderTarget_) drawScene(*this, *renderTarget_);
  // 8
  destroyMarked();
  refused_.clear();
}

void Scene::runPollers() {
  for (size_t i = 0; i < pollers_.size();) {
    if (pollers_[i]()) {
      ++i;
    } else {
      // The next poller moves into this place, so the index stays.
      pollers_.erase(pollers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Components made by a listener hear of it from the next notification on.
void Scene::notifyFocus(bool focused) {
  const size_t n = components_.size();
  // There is no runs() check: disabled components and those on inactive objects are told as well.
  for (size_t i = 0; i < n; ++i) components_[i]->onFocus(focused);
}

void Scene::notifyQuit() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) components_[i]->onQuit();
}

}  // namespace engine
