/*
 * Implements the object handle: a call looks up the object's record in the scene by id and works
 * on that, so a handle whose object is gone falls back to a default. Only local transforms are
 * stored; world values are worked out by walking up the parents on each request, so moving a
 * parent needs no update of its children. The active state is stored instead, and has to be
 * refreshed whenever an object's own flag or its parent changes. The scene's transform helpers are
 * defined here too.
 */
#include "engine/core/game_object.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_record.h"

namespace engine {

namespace {
// name() returns a reference, so the empty name for a dead handle needs storage that outlives the
// call.
const std::string kNoName;
}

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
  // A root has no parent that could switch it off, so it counts as standing under an active one.
  scene_->refreshActive(id_, p ? p->activeInHierarchy : true);
}

GameObject GameObject::parent() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return (r && scene_->record(r->parent)) ? GameObject(scene_, r->parent) : GameObject();
}

void GameObject::setParent(GameObject parent) const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  if (!r) return;
  // Null for a dead handle or one from another scene; the object then becomes a root.
  Scene::Record* np = (parent.scene() == scene_) ? scene_->record(parent.id()) : nullptr;
  // Refuse to make an object its own ancestor.
  for (GameObject a = parent; a; a = a.parent()) {
    if (a == *this) return;
  }
  // The id leaves its old list before it joins the new one, so it is never listed twice. Setting
  // the same parent again moves the object to the end: A, B, C becomes B, C, A.
  if (auto* op = scene_->record(r->parent)) {
    std::erase(op->children, id_);
  } else {
    std::erase(scene_->rootOrder_, id_);
  }
  if (np) {
    r->parent = parent.id();
    np->children.push_back(id_);
    // A child that joins an object already due for destruction is marked to go with it.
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
// Takes one name per round: "arm/hand" finds the child "arm", then "hand" under it. The first
// child with a matching name wins, with no return to later namesakes. A miss makes `cur` none,
// which ends the loop, and an empty path gives the object itself.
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

// `local`, given relative to the object of `r`, in its parent's space. Unturned objects skip the
// trigonometry; their cosine and sine are exactly 1 and 0 anyway.
Vec3 Scene::intoParent(const Record& r, Vec3 local) {
  float c = 1, s = 0;
  if (r.localRotation != 0) {
    const float rad = degToRad(r.localRotation);
    c = std::cos(rad);
    s = std::sin(rad);
  }
  // The order is scale, turn, move. With scale 2, rotation 90 and position (5, 0), the point (1,
  // 0) becomes (2, 0), then (0, 2), then (5, 2).
  const float sx = local.x * r.localScale.x, sy = local.y * r.localScale.y;
  return {r.localPosition.x + c * sx - s * sy, r.localPosition.y + s * sx + c * sy,
          r.localPosition.z + local.z * r.localScale.z};
}

// The rotation and scale of `r` through its parents, summed and multiplied from the root down,
// in the order the per-handle recursion did it.
float Scene::worldRotation(const Record& r) const {
  const Record* p = record(r.parent);
  return r.localRotation + (p ? worldRotation(*p) : 0.0f);
}
Vec3 Scene::worldScale(const Record& r) const {
  const Record* p = record(r.parent);
  if (!p) return r.localScale;
  const Vec3 ps = worldScale(*p);
  return {r.localScale.x * ps.x, r.localScale.y * ps.y, r.localScale.z * ps.z};
}

Vec3 GameObject::transformPoint(Vec3 local) const {
  const Scene::Record* r = scene_ ? scene_->record(id_) : nullptr;
  // Each round lifts the point one level, starting with this object's own transform; past the root
  // it is in world space.
  for (; r; r = scene_->record(r->parent)) local = Scene::intoParent(*r, local);
  return local;
}

Vec3 GameObject::position() const {
  const Scene::Record* r = scene_ ? scene_->record(id_) : nullptr;
  if (!r) return {};
  // The local position is already in the parent's space, so the walk starts at the parent and the
  // object's own rotation and scale play no part.
  Vec3 p = r->localPosition;
  for (const Scene::Record* q = scene_->record(r->parent); q; q = scene_->record(q->parent)) p = Scene::intoParent(*q, p);
  return p;
}

void GameObject::setPosition(Vec3 world) const {
  const Scene::Record* r = scene_ ? scene_->record(id_) : nullptr;
  const Scene::Record* p = r ? scene_->record(r->parent) : nullptr;
  // For a root, local and world space are the same; on a dead handle the setter does nothing.
  if (!p) {
    setLocalPosition(world);
    return;
  }
  // Invert the parent's transform: translate, rotate back, unscale.
  const Vec3 origin = parent().position();
  const float rad = degToRad(-scene_->worldRotation(*p));
  const float c = std::cos(rad), s = std::sin(rad);
  const float dx = world.x - origin.x, dy = world.y - origin.y;
  const Vec3 scale = scene_->worldScale(*p);
  // With the parent at (5, 0), turned by 90 and scaled by 2, the world point (5, 2) is offset by
  // (0, 2), turns back to (2, 0) and unscales to the local point (1, 0).
  const float rx = c * dx - s * dy, ry = s * dx + c * dy;
  // An axis scaled to zero cannot be divided back, so its local value becomes 0 rather than
  // infinity or NaN.
  setLocalPosition({scale.x != 0 ? rx / scale.x : 0, scale.y != 0 ? ry / scale.y : 0,
                    scale.z != 0 ? (world.z - origin.z) / scale.z : 0});
}

float GameObject::rotation() const {
  const Scene::Record* r = scene_ ? scene_->record(id_) : nullptr;
  return r ? scene_->worldRotation(*r) : 0.0f;
}
void GameObject::setRotation(float degrees) const {
  const Scene::Record* r = scene_ ? scene_->record(id_) : nullptr;
  const Scene::Record* p = r ? scene_->record(r->parent) : nullptr;
  // World rotation is the sum along the parents, so the parent's share is subtracted: 30 degrees
  // under a parent at 90 is stored as -60, without wrapping.
  setLocalRotation(degrees - (p ? scene_->worldRotation(*p) : 0.0f));
}

Vec3 GameObject::lossyScale() const {
  const Scene::Record* r = scene_ ? scene_->record(id_) : nullptr;
  return r ? scene_->worldScale(*r) : Vec3{1, 1, 1};
}

void GameObject::destroy() const {
  if (scene_) scene_->markDestroy(id_);
}
bool GameObject::destroying() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  return r && r->destroying;
}

// The span looks straight into the record's own vector, so it must not be held across anything
// that changes that list; components() returns a copy of the pointers for such loops.
std::span<const std::unique_ptr<Component>> GameObject::componentList() const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  if (!r) return {};
  return r->components;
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

Component& GameObject::attach(std::unique_ptr<Component> c, uint8_t hooks) const {
  auto* r = scene_ ? scene_->record(id_) : nullptr;
  if (!r) {
    // Never attached nor called; it lives on only so that the caller's reference stays valid
    // for the rest of the frame (or, without a scene, until the next refusal).
    log::debug("component refused: its object is gone");
    // A refused component keeps its unset scene and owner, so its gameObject() reads as none.
    Component& ref = *c;
    if (scene_) {
      scene_->refused_.push_back(std::move(c));
    } else {
      static thread_local std::unique_ptr<Component> lastRefused;
      lastRefused = std::move(c);
    }
    return ref;
  }
  // Taken before the move, which leaves `c` empty.
  Component& ref = *c;
  c->owner_ = id_;
  scene_->attach(*r, std::move(c), hooks);
  return ref;
}

}  // namespace engine
