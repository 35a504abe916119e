#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/core/templates.h"

namespace engine {

// An object's placement in the world, composed down the tree: position through the full
// parent transforms, rotation summed, scale multiplied.
struct WorldTransform {
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
};

class TweenSystem;
class PointerRouter;
class RenderTarget;
class Renderer;

// A renderer of an active object with its world transform and tree index, for the drawing pass.
struct RendererInWorld {
  Renderer* renderer;
  WorldTransform world;
  int tree;
};

// Owns every scene object and runs the frame:
//   1 advance the clock; 2 deliver pointer events; 3 start newly active components;
//   4 per-frame steps of components, then tweens; 5 web requests, timed sequences, pollers;
//   6 after-all-updates steps; 7 draw; 8 destroy what was marked.
class Scene {
 public:
  explicit Scene(std::unique_ptr<Clock> clock = std::make_unique<FixedClock>());
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject createObject(std::string name, GameObject parent = {});
  // Builds the named template under `parent`; none (and a log line) for an unknown name.
  GameObject instantiate(std::string_view templateName, GameObject parent = {});
  Templates& templates() { return templates_; }

  std::vector<GameObject> roots() const;
  // First object of that name anywhere, in tree order.
  GameObject findObject(std::string_view name) const;
  // Visits every live object depth first, parents before children.
  void forEachObject(const std::function<void(GameObject, int depth)>& visit) const;
  // Visits every active object not marked for destruction, depth first, with its world
  // transform and its index in tree order (the tie-break of the drawing order).
  void forEachActive(const std::function<void(GameObject, const WorldTransform&, int tree)>& visit) const;
  // The same walk, keeping only the renderers (enabled or not) of the objects it visits, in
  // tree order and component order; `out` is cleared first.
  void collectRenderers(std::vector<RendererInWorld>& out) const;
  // Where the camera lookup keeps its last answer.
  GameObject& cameraCache() { return cameraCache_; }

  // One frame; `draw` false leaves out step 7, for steps that catch up with real time.
  void step(bool draw = true);
  double time() const { return time_; }
  uint64_t frameCount() const { return frames_; }
  Clock& clock() { return *clock_; }

  // Application notifications, passed to every component.
  void notifyFocus(bool focused);
  void notifyQuit();

  // Key presses, delivered to every component in step 2.
  void pushKey(std::string key) { keys_.push_back(std::move(key)); }

  TweenSystem& tweens() { return *tweens_; }
  PointerRouter& pointer() { return *pointer_; }

  void setRenderTarget(RenderTarget* target) { renderTarget_ = target; }
  RenderTarget* renderTarget() const { return renderTarget_; }
  // Window size in pixels, read by the camera and the pointer.
  void setScreenSize(int w, int h) { screenW_ = w; screenH_ = h; }
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  // The edges of the screen a notch, a status bar or a gesture bar covers, in pixels.
  struct Insets {
    int top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const Insets&) const = default;
  };
  void setSafeInsets(Insets insets) { insets_ = insets; }
  const Insets& safeInsets() const { return insets_; }

  // Work polled once a frame in step 5, after the web requests. Runs until it returns false.
  void addPoller(std::function<bool()> poll) { pollers_.push_back(std::move(poll)); }

  // While held (a panel of the platform lies over the game), a frame moves only the web
  // requests and the pollers on and draws: the clock stands, input waits, nothing else runs.
  void setHeld(bool held) { held_ = held; }
  bool held() const { return held_; }

  // Sorting layers, back to front. Unknown names sort as the first layer.
  void setSortingLayers(std::vector<std::string> names) { sortingLayers_ = std::move(names); }
  int sortingLayerIndex(std::string_view name) const;
  const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SequenceBuilder;
  struct Record;
  struct Sequence;

  Record* record(ObjectId id) const;
  // Transforms through the parent chain, for GameObject.
  static Vec3 intoParent(const Record& r, Vec3 local);
  float worldRotation(const Record& r) const;
  Vec3 worldScale(const Record& r) const;
  // Component::isActiveAndEnabled, inline for the per-frame passes.
  bool runs(const Component& c) const;
  void attach(Record& rec, std::unique_ptr<Component> c, uint8_t hooks);
  template <class Visit>
  void walkActive(Visit& visit) const;
  void refreshActive(ObjectId id, bool parentActive);
  void syncEnabled(Component& c);
  void markDestroy(ObjectId id);
  void destroyMarked();
  void runSequences();
  void runPollers();
  void runSequence(Sequence& s);
  void stopSequences(const Component& owner, std::string_view name, bool all);

  std::unique_ptr<Clock> clock_;
  double time_ = 0;
  uint64_t frames_ = 0;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<uint32_t> freeSlots_;
  std::vector<ObjectId> rootOrder_;
  std::vector<Component*> components_;  // every live component, in creation order
  // Those that override a per-frame hook, in creation order; and those not started yet.
  std::vector<Component*> updating_, lateUpdating_, keyed_, starting_;
  std::vector<ObjectId> marked_;
  std::vector<std::unique_ptr<Component>> refused_;  // added to dead handles; freed at frame end
  uint32_t nextComponentId_ = 1;
  int instantiating_ = 0;
  std::vector<Component*> pendingEnable_;
  std::vector<std::unique_ptr<Sequence>> sequences_;
  std::vector<std::function<bool()>> pollers_;
  bool held_ = false;
  std::vector<std::string> keys_;
  Templates templates_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<PointerRouter> pointer_;
  RenderTarget* renderTarget_ = nullptr;
  int screenW_ = 480, screenH_ = 800;
  Insets insets_;
  GameObject cameraCache_;
  std::vector<std::string> sortingLayers_{"Default"};
};

}  // namespace engine
