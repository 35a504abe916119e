/*
 * Runs lists of waits, conditions and actions for a component over many frames. The builder
 * collects the steps, and its destructor hands them to the scene and runs them up to the first one
 * that has to wait. After that runSequences() resumes each sequence once a frame, until its steps
 * run out, its owner goes or it is stopped.
 */
#include "engine/core/sequence.h"

#include "engine/core/scene.h"
#include "engine/core/scene_record.h"

namespace engine {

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
  // The sequence is listed before it runs, so that an action can stop it. Actions may also start
  // others, which can move the list's pointers but not the Sequence itself.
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
        // The next wait counts from the frame that ended this one. Leaving kTimeSlack aside, two
        // waits of 0.5 from time 0 with frames of 0.2 end at 0.6 and 1.2.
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

// Only sets a flag; runSequences() erases later, so runSequence can still read s.done after an
// action stops its own sequence.
void Scene::stopSequences(const Component& owner, std::string_view name, bool all) {
  for (auto& s : sequences_) {
    if (s->owner.get() == &owner && (all || s->name == name)) s->done = true;
  }
}

}  // namespace engine
