#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class Scene;

// One step of a timed sequence: wait a time, wait until a condition holds, or act.
struct SequenceStep {
  enum class Kind { Wait, Until, Act } kind;
  double seconds = 0;
  std::function<bool()> until;
  std::function<void()> act;
};

// Builds a sequence step by step; the sequence starts running when the builder goes away, so
// its leading actions run at once, as part of the call that started it.
class SequenceBuilder {
 public:
  SequenceBuilder(Scene& scene, Component& owner, std::string name);
  ~SequenceBuilder();
  SequenceBuilder(const SequenceBuilder&) = delete;
  SequenceBuilder& operator=(const SequenceBuilder&) = delete;

  SequenceBuilder& wait(double seconds);
  SequenceBuilder& waitUntil(std::function<bool()> condition);
  SequenceBuilder& then(std::function<void()> action);

 private:
  Scene& scene_;
  Component& owner_;
  std::string name_;
  std::vector<SequenceStep> steps_;
};

}  // namespace engine
