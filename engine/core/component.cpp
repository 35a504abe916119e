#include "engine/core/component.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_record.h"

namespace engine {

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (scene_) scene_->syncEnabled(*this);
}

bool Component::isActiveAndEnabled() const {
  return scene_ && scene_->runs(*this);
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

}  // namespace engine
