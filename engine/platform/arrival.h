#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Packaged resources that are still on their way. A page in a browser starts with the few the
// title menu needs and streams the rest behind it; on the desktop everything comes with the
// program. A name ending in "/" stands for every resource in that folder.
struct Arrival {
  bool arrived = true;  // every named resource can be read now
  double fraction = 1;  // of the bytes that bring them, the part that has come (0 to 1)
};

class ResourceStream {
 public:
  virtual ~ResourceStream() = default;
  // How far the named resources are; asking also puts them first of what is still to come.
  virtual Arrival arrival(const std::vector<std::string>& names) = 0;
  // The order in which the game will want what is still to come; what it leaves out follows last.
  virtual void expect(const std::vector<std::string>& names) = 0;
};

// None by default: every resource is there.
void setResourceStream(std::unique_ptr<ResourceStream> stream);
Arrival resourceArrival(const std::vector<std::string>& names);
void expectResources(const std::vector<std::string>& names);

}  // namespace engine
