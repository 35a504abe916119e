#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

namespace engine {

// Named factories that build configured object trees: the scene data. A factory receives a
// fresh, empty root object (already named after the template and placed under its parent) and
// adds components and children to it.
class Templates {
 public:
  using Factory = std::function<void(GameObject root)>;
  // A name is registered once: a second registration is a mistake in the scene data, which
  // would otherwise silently replace the first.
  void add(std::string name, Factory factory) {
    if (!factories_.try_emplace(name, std::move(factory)).second) {
      throw std::logic_error("template \"" + name + "\" is registered twice");
    }
  }
  bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  const Factory* find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
