#include "engine/core/scene.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/input/pointer.h"
#include "engine/net/web.h"
#include "engine/render/draw.h"
#include "engine/tween/tween.h"

namespace engine {

struct Scene::Record {
  uint32_t generation = 0;
  bool used = false;
  std::string name;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool destroying = false;
  ObjectId parent;
  std::vector<ObjectId> children;
  Vec3 localPosition;
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};
  std::vector<std::unique_ptr<Component>> components;
};

struct Scene::Sequence {
  Ref<Component> owner;
  std::string name;
  std::vector<SequenceStep> steps;
  size_t next = 0;
  double waitStart = 0;
  bool done = false;
};

namespace {
const std::string kNoName;
}

// ---- Scene ---------------------------------------------------------------------------------

Scene::Scene(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), tweens_(std::make_unique<TweenSystem>()),
      pointer_(std::make_unique<PointerRouter>()) {
  time_ = clock_->now();
}

Scene::~Scene() {
  for (const ObjectId& root : std::vector<ObjectId>(rootOrder_)) markDestroy(root);
  destroyMarked();
}

Scene::Record* Scene::record(ObjectId id) const {
  if (id.isNone() || id.slot >= records_.size()) return nullptr;
  Record* r = records_[id.slot].get();
  return (r->used && r->generation == id.generation) ? r : nullptr;
}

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
  ++instantiating_;
  (*factory)(root);
  if (--instantiating_ == 0) {
    // Enable hooks run once the whole tree exists, so a component can see its siblings.
    std::vector<Component*> pending;
    pending.swap(pendingEnable_);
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

void Scene::forEachActive(const std::function<void(GameObject, const WorldTransform&, int)>& visit) const {
  // An affine 2D matrix [a b tx; c d ty] plus depth, composed parent by child.
  struct Frame {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0, zs = 1;
    WorldTransform world;
  };
  int tree = 0;
  std::function<void(ObjectId, const Frame&)> walk = [&](ObjectId id, const Frame& parent) {
    const Record* r = record(id);
    if (!r) return;
    ++tree;
    if (!r->activeInHierarchy || r->destroying) return;
    const float rad = degToRad(r->localRotation);
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float la = cs * r->localScale.x, lb = -sn * r->localScale.y;
    const float lc = sn * r->localScale.x, ld = cs * r->localScale.y;
    const Vec3& p = r->localPosition;
    Frame f;
    f.a = parent.a * la + parent.b * lc;
    f.b = parent.a * lb + parent.b * ld;
    f.c = parent.c * la + parent.d * lc;
    f.d = parent.c * lb + parent.d * ld;
    f.tx = parent.a * p.x + parent.b * p.y + parent.tx;
    f.ty = parent.c * p.x + parent.d * p.y + parent.ty;
    f.z = parent.z + p.z * parent.zs;
    f.zs = parent.zs * r->localScale.z;
    f.world.position = {f.tx, f.ty, f.z};
    f.world.rotation = parent.world.rotation + r->localRotation;
    f.world.scale = {parent.world.scale.x * r->localScale.x, parent.world.scale.y * r->localScale.y,
                     parent.world.scale.z * r->localScale.z};
    visit(GameObject(const_cast<Scene*>(this), id), f.world, tree);
    // The visitor may add children; walk what is there now.
    const Record* again = record(id);
    if (!again) return;
    for (size_t i = 0; i < again->children.size(); ++i) {
      const Record* cur = record(id);
      if (!cur || i >= cur->children.size()) break;
      walk(cur->children[i], f);
    }
  };
  const Frame root;
  for (size_t i = 0; i < rootOrder_.size(); ++i) walk(rootOrder_[i], root);
}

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

void Scene::attach(Record& rec, std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->scene_ = this;
  raw->id_ = nextComponentId_++;
  rec.components.push_back(std::move(c));
  components_.push_back(raw);
  if (instantiating_ > 0) {
    pendingEnable_.push_back(raw);
  } else {
    syncEnabled(*raw);
  }
}

void Scene::syncEnabled(Component& c) {
  Record* r = record(c.owner_);
  if (!r) return;
  // Components of a template being built hear of it once the tree is complete; everyone else
  // hears at once.
  if (instantiating_ > 0 &&
      std::find(pendingEnable_.begin(), pendingEnable_.end(), &c) != pendingEnable_.end()) {
    return;
  }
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
    if (record(id)) syncEnabled(*c);
  }
  for (const ObjectId& k : kids) refreshActive(k, active);
}

void Scene::markDestroy(ObjectId id) {
  Record* r = record(id);
  if (!r || r->destroying) return;
  r->destroying = true;
  marked_.push_back(id);
  for (const ObjectId& k : r->children) markDestroy(k);
}

void Scene::destroyMarked() {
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
        if (c->enableNotified_) {
          c->enableNotified_ = false;
          c->onDisable();
        }
        c->onDestroy();
        stopSequences(*c, {}, true);
      }
    }
    // Unlink and free; the lists are compacted once per batch, not once per component.
    std::unordered_set<const Component*> dead;
    std::vector<std::unique_ptr<Component>> graveyard;
    for (const ObjectId& id : batch) {
      Record* r = record(id);
      if (!r) continue;
      if (Record* p = record(r->parent)) {
        if (!p->destroying) std::erase(p->children, id);
      } else {
        std::erase(rootOrder_, id);
      }
      for (auto& c : r->components) {
        dead.insert(c.get());
        graveyard.push_back(std::move(c));
      }
      r->components.clear();
      r->used = false;
      r->children.clear();
      ++r->generation;
      freeSlots_.push_back(id.slot);
    }
    std::erase_if(components_, [&](const Component* c) { return dead.count(c) != 0; });
    std::erase_if(pendingEnable_, [&](const Component* c) { return dead.count(c) != 0; });
    graveyard.clear();
  }
}

void Scene::step(bool draw) {
  // 1
  clock_->advance();
  time_ = clock_->now();
  ++frames_;
  // 2
  pointer_->deliver(*this);
  std::vector<std::string> keys;
  keys.swap(keys_);
  for (const std::string& key : keys) {
    const std::vector<Component*> comps = components_;
    for (Component* c : comps) {
      if (std::find(components_.begin(), components_.end(), c) != components_.end() &&
          c->isActiveAndEnabled()) {
        c->onKeyDown(key);
      }
    }
  }
  // 3
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->onStart();
    }
  }
  // 4
  const size_t count = components_.size();
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->onUpdate();
  }
  tweens_->step(*this);
  // 5: requests first, so a sequence waiting on one goes on in the frame it ends
  net::pollWebRequests();
  runSequences();
  for (size_t i = 0; i < pollers_.size();) {
    if (pollers_[i]()) {
      ++i;
    } else {
      pollers_.erase(pollers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // 6
  const size_t lateCount = components_.size();
  for (size_t i = 0; i < lateCount && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->onLateUpdate();
  }
  // 7
  if (draw && renderTarget_) drawScene(*this, *renderTarget_);
  // 8
  destroyMarked();
}

void Scene::notifyFocus(bool focused) {
  const std::vector<Component*> comps = components_;
  for (Component* c : comps) {
    if (std::find(components_.begin(), components_.end(), c) != components_.end()) c->onFocus(focused);
  }
}

void Scene::notifyQuit() {
  const std::vector<Component*> comps = components_;
  for (Component* c : comps) {
    if (std::find(components_.begin(), components_.end(), c) != components_.end()) c->onQuit();
  }
}

// ---- Timed sequences ------------------------------------------------------------------------

SequenceBuilder::SequenceBuilder(Scene& scene, Component& owner, std::string name)
    : scene_(scene), owner_(owner), name_(std::move(name)) {}

SequenceBuilder& SequenceBuilder::wait(double seconds) {
  steps_.push_back({SequenceStep::Kind::Wait, seconds, {}, {}});
  return *this;
}
SequenceBuilder& SequenceBuilder::waitUntil(std::function<bool()> condition) {
  steps_.push_back({SequenceStep::Kind::Until, 0, std::move(condition), {}});
  return *this;
}
SequenceBuilder& SequenceBuilder::then(std::function<void()> action) {
  steps_.push_back({SequenceStep::Kind::Act, 0, {}, std::move(action)});
  return *this;
}

SequenceBuilder::~SequenceBuilder() {
  auto s = std::make_unique<Scene::Sequence>();
  s->owner = Ref<Component>(&owner_);
  s->name = std::move(name_);
  s->steps = std::move(steps_);
  s->waitStart = scene_.time_;
  Scene::Sequence* raw = s.get();
  scene_.sequences_.push_back(std::move(s));
  scene_.runSequence(*raw);
}

void Scene::runSequence(Sequence& s) {
  while (!s.done && s.next < s.steps.size()) {
    if (!s.owner) {
      s.done = true;
      return;
    }
    SequenceStep& step = s.steps[s.next];
    switch (step.kind) {
      case SequenceStep::Kind::Wait:
        if (time_ - s.waitStart + kTimeSlack < step.seconds) return;
        break;
      case SequenceStep::Kind::Until:
        if (!step.until()) return;
        break;
      case SequenceStep::Kind::Act: {
        ++s.next;
        s.waitStart = time_;
        auto act = step.act;  // the action may stop this very sequence
        act();
        continue;
      }
    }
    ++s.next;
    s.waitStart = time_;
  }
  s.done = true;
}

void Scene::runSequences() {
  for (size_t i = 0; i < sequences_.size(); ++i) {
    Sequence* s = sequences_[i].get();
    // A marked owner takes no more steps, as it gets no more updates.
    if (Component* owner = s->owner.get(); !owner || owner->gameObject().destroying()) {
      s->done = true;
      continue;
    }
    // A sequence started during this pass has run its first part already.
    if (!s->done && s->waitStart < time_) runSequence(*s);
  }
  std::erase_if(sequences_, [](const std::unique_ptr<Sequence>& s) { return s->done; });
}

void Scene::stopSequences(const Component& owner, std::string_view name, bool all) {
  for (auto& s : sequences_) {
    if (s->owner.get() == &owner && (all || s->name == name)) s->done = true;
  }
}

// ---- Component ----------------------------------------------------------------------------

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (scene_) scene_->syncEnabled(*this);
}

bool Component::isActiveAndEnabled() const {
  const Scene::Record* r = scene_ ? scene_->record(owner_) : nullptr;
  return r && enabled_ && r->activeInHierarchy && !r->destroying;
}

bool Component::Answer(std::string_view, const Params&) { return false; }

SequenceBuilder Component::startSequence(std::string name) {
  return SequenceBuilder(*scene_, *this, std::move(name));
}
void Component::stopSequence(std::string_view name) { scene_->stopSequences(*this, name, false); }
void Component::stopAllSequences() { scene_->stopSequences(*this, {}, true); }

int SendMessage(GameObject target, std::string_view name, const Params& params) {
  int answered = 0;
  // An earlier receiver may destroy the object; destruction is deferred, so the remaining
  // components are still there to be asked. One that adds components is answered by the old ones.
  const size_t n = target.componentCount();
  for (size_t i = 0; i < n; ++i) {
    Component* c = target.componentAt(i);
    if (c && c->Answer(name, params)) ++answered;
  }
  if (answered == 0) {
    log::debug("SendMessage " + std::string(name) + " has no receiver on " +
               (target.alive() ? target.name() : std::string("(none)")));
  }
  return answered;
}

// ---- GameObject -----------------------------------------------------------------------------

bool GameObject::alive() const { return scene_ && scene_->record(id_); }

const std::string& GameObject::name() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r ? r->name : kNoName;
}
void GameObject::setName(std::string name) const {
  if (auto* r = scene_ ? scene_->record(id_) : nullptr) r->name = std::move(name);
}
bool GameObject::activeSelf() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r && r->activeSelf;
}
bool GameObject::activeInHierarchy() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r && r->activeInHierarchy;
}
void GameObject::setActive(bool active) const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  if (!r || r->activeSelf == active) return;
  r->activeSelf = active;
  auto* p = scene_->record(r->parent);
  scene_->refreshActive(id_, p ? p->activeInHierarchy : true);
}

GameObject GameObject::parent() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return (r && scene_->record(r->parent)) ? GameObject(scene_, r->parent) : GameObject();
}

void GameObject::setParent(GameObject parent) const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  if (!r) return;
  Scene::Record* np = (parent.scene() == scene_) ? scene_->record(parent.id()) : nullptr;
  // Refuse to make an object its own ancestor.
  for (GameObject a = parent; a; a = a.parent()) {
    if (a == *this) return;
  }
  if (auto* op = scene_->record(r->parent)) {
    std::erase(op->children, id_);
  } else {
    std::erase(scene_->rootOrder_, id_);
  }
  if (np) {
    r->parent = parent.id();
    np->children.push_back(id_);
    if (np->destroying) scene_->markDestroy(id_);
  } else {
    r->parent = ObjectId{};
    scene_->rootOrder_.push_back(id_);
  }
  scene_->refreshActive(id_, np ? np->activeInHierarchy : true);
}

size_t GameObject::childCount() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r ? r->children.size() : 0;
}
GameObject GameObject::child(size_t index) const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return (r && index < r->children.size()) ? GameObject(scene_, r->children[index]) : GameObject();
}
std::vector<GameObject> GameObject::children() const {
  std::vector<GameObject> out;
  if (auto* r = scene_ ? scene_->record(id_) : nullptr) {
    for (const ObjectId& k : r->children) out.emplace_back(scene_, k);
  }
  return out;
}
GameObject GameObject::find(std::string_view path) const {
  GameObject cur = *this;
  while (cur && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    GameObject next;
    for (const GameObject& k : cur.children()) {
      if (k.name() == part) {
        next = k;
        break;
      }
    }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return cur;
}

Vec3 GameObject::localPosition() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r ? r->localPosition : Vec3{};
}
void GameObject::setLocalPosition(Vec3 p) const {
  if (auto* r = scene_ ? scene_->record(id_) : nullptr) r->localPosition = p;
}
float GameObject::localRotation() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r ? r->localRotation : 0;
}
void GameObject::setLocalRotation(float degrees) const {
  if (auto* r = scene_ ? scene_->record(id_) : nullptr) r->localRotation = degrees;
}
Vec3 GameObject::localScale() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r ? r->localScale : Vec3{1, 1, 1};
}
void GameObject::setLocalScale(Vec3 s) const {
  if (auto* r = scene_ ? scene_->record(id_) : nullptr) r->localScale = s;
}

Vec3 GameObject::transformPoint(Vec3 local) const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  if (!r) return local;
  const float rad = degToRad(r->localRotation);
  const float c = std::cos(rad), s = std::sin(rad);
  const float sx = local.x * r->localScale.x, sy = local.y * r->localScale.y;
  const Vec3 inParent{r->localPosition.x + c * sx - s * sy, r->localPosition.y + s * sx + c * sy,
                      r->localPosition.z + local.z * r->localScale.z};
  GameObject p = parent();
  return p ? p.transformPoint(inParent) : inParent;
}

Vec3 GameObject::position() const {
  GameObject p = parent();
  return p ? p.transformPoint(localPosition()) : localPosition();
}

void GameObject::setPosition(Vec3 world) const {
  GameObject p = parent();
  if (!p) {
    setLocalPosition(world);
    return;
  }
  // Invert the parent's transform: translate, rotate back, unscale.
  const Vec3 origin = p.position();
  const float rad = degToRad(-p.rotation());
  const float c = std::cos(rad), s = std::sin(rad);
  const float dx = world.x - origin.x, dy = world.y - origin.y;
  const Vec3 scale = p.lossyScale();
  const float rx = c * dx - s * dy, ry = s * dx + c * dy;
  setLocalPosition({scale.x != 0 ? rx / scale.x : 0, scale.y != 0 ? ry / scale.y : 0,
                    scale.z != 0 ? (world.z - origin.z) / scale.z : 0});
}

float GameObject::rotation() const {
  GameObject p = parent();
  return localRotation() + (p ? p.rotation() : 0.0f);
}
void GameObject::setRotation(float degrees) const {
  GameObject p = parent();
  setLocalRotation(degrees - (p ? p.rotation() : 0.0f));
}

Vec3 GameObject::lossyScale() const {
  const Vec3 s = localScale();
  GameObject p = parent();
  if (!p) return s;
  const Vec3 ps = p.lossyScale();
  return {s.x * ps.x, s.y * ps.y, s.z * ps.z};
}

void GameObject::destroy() const {
  if (scene_) scene_->markDestroy(id_);
}
bool GameObject::destroying() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r && r->destroying;
}

size_t GameObject::componentCount() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r ? r->components.size() : 0;
}

Component* GameObject::componentAt(size_t index) const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return (r && index < r->components.size()) ? r->components[index].get() : nullptr;
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> out;
  if (auto* r = scene_ ? scene_->record(id_) : nullptr) {
    for (auto& c : r->components) out.push_back(c.get());
  }
  return out;
}

Component& GameObject::attach(std::unique_ptr<Component> c) const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  Component& ref = *c;
  c->owner_ = id_;
  if (!r) {
    // No object to attach to: keep nothing alive behind the caller's back.
    static std::vector<std::unique_ptr<Component>> orphans;
    orphans.push_back(std::move(c));
    return ref;
  }
  scene_->attach(*r, std::move(c));
  return ref;
}

}  // namespace engine
