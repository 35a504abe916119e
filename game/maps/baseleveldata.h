#pragma once
#include <cstdint>
#include <string>

namespace game {

// The fixed scenery of a map as short texts: paths "P,X,Y|...", shooters "X,Y,R,K|...",
// coin places "X,Y|X,Y" and the background picture with the part of it that is shown.
// Each map is a class derived from this one whose constructor fills every field.
class baseleveldata {
 public:
  baseleveldata();
  virtual ~baseleveldata() = default;

  std::string paths;
  std::string cannons;
  std::string coins;
  std::string name;
  std::string bgPos;  // "X,Y": where the centre of the shown picture part stands
  int32_t bgIndex;
  int32_t Width;  // pixels of the shown part, cut at the picture's lower-left corner
  int32_t Heigh;
  bool isResources;    // packaged with the application rather than fetched
  std::string bgName;  // file name without ".png"
};

}  // namespace game
