#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Picture;

// A rectangle of a picture, in pixels, with the point the object's position stands for.
struct SpriteFrame {
  std::string texture;     // resource name of the picture (an atlas or a single image)
  int x = 0, y = 0, w = 0, h = 0;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the left and from the top
  bool valid() const { return !texture.empty() && w > 0 && h > 0; }
};

struct Material {
  Color color;
  std::string mainTexture;   // for mesh renderers: the picture the quad shows
  Vec2 textureOffset{0, 0};  // in texture units, origin at the bottom left
  Vec2 textureScale{1, 1};
};

// Draws a sprite frame (sprite renderer) or a textured quad of a given world size with texture
// offset and scale (mesh renderer, used for frame sheets).
class Renderer : public Component {
 public:
  enum class Kind { Sprite, Mesh };
  std::string_view className() const override { return kind == Kind::Sprite ? "SpriteRenderer" : "MeshRenderer"; }

  Kind kind = Kind::Sprite;
  SpriteFrame sprite;                 // Sprite kind
  Vec2 meshSize{1, 1};                // Mesh kind: quad size in world units
  std::vector<Material> materials{Material{}};
  std::string sortingLayer = "Default";
  int orderInLayer = 0;
  bool flipX = false;
  // Scaled with filtering rather than by nearest pixel: for soft pictures drawn much enlarged.
  bool smooth = false;
  // Keeps a picture made at run time drawable while this renderer shows it.
  std::shared_ptr<const Picture> picture;

  Material& material() { return materials.front(); }
};

// Press area; a box (size in world units, centred on the object plus offset) or a circle.
class Collider2D : public Component {
 public:
  enum class Shape { Box, Circle };
  std::string_view className() const override { return shape == Shape::Box ? "BoxCollider2D" : "CircleCollider2D"; }

  Shape shape = Shape::Box;
  Vec2 size{1, 1};
  float radius = 0.5f;
  Vec2 offset{0, 0};
  // Where the object has no renderer, the collider's own place in the drawing order.
  std::string sortingLayer = "Default";
  int orderInLayer = 0;

  // Tests a world point against the area, honouring the object's world scale and rotation.
  bool contains(Vec3 world) const;
};

// Named boolean states; each rule pairs a state with the frame shown while it is true. The
// first true rule wins, else the default frame.
class Animator : public Component {
 public:
  std::string_view className() const override { return "Animator"; }
  void setBool(const std::string& state, bool value);
  bool getBool(const std::string& state) const;

  SpriteFrame defaultFrame;
  std::vector<std::pair<std::string, SpriteFrame>> rules;

 private:
  void apply();
  std::map<std::string, bool> states_;
};

// Orthographic camera looking into the screen from its object's position.
class Camera : public Component {
 public:
  std::string_view className() const override { return "Camera"; }
  float orthographicSize = 4;  // half-height in world units
  float aspect = 0.6f;         // width / height of the projected area
  Color background{0.05f, 0.08f, 0.12f, 1};

  // The part of a w x h pixel screen the camera draws into: the largest rectangle of its aspect,
  // centred, so a screen of another shape gets bars instead of an uneven stretch.
  struct Viewport {
    float x, y, w, h;
  };
  Viewport viewport(int w, int h) const;

  // Window pixels to world and back, for a window of the scene's screen size.
  Vec3 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec3 world) const;
  // The scene's first active camera, or none.
  static Camera* main(Scene& scene);
};

}  // namespace engine
