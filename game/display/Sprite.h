#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"

namespace game {

// The wrapper every visible object carries: design-space position and rotation, alpha over a
// whole subtree, visibility with its press area, scale, and a per-frame callback called by name
// on frames at least `DalayTime` apart. `Sprite` and `BaseSprite` behave the same and differ
// only in their base: a Sprite can also dispatch events.
template <class Base>
class SpriteCore : public Base {
 public:
  float _alpha = 1;
  bool Runing = false;
  double LastTime = 0;
  double DalayTime = 0.018;
  std::string UpdateHandle;  // empty: none
  engine::Params UpdatePara;
  bool PauseRuning = false;
  float _x = 0;
  float _y = 0;
  float _rotation = 0;

  float x() const { return _x; }
  void x(float value) {
    _x = value;
    SetDesignPosition(value, _y);
  }
  float y() const { return _y; }
  void y(float value) {
    _y = value;
    SetDesignPosition(_x, value);
  }
  float rotation() const { return _rotation; }
  void rotation(float value) {
    _rotation = value;
    SetDesignRotation();
  }
  float alpha() const { return _alpha; }
  void alpha(float value) {
    _alpha = value;
    alphaTo(this->gameObject(), value);
  }
  bool visible() const { return _alpha > 0; }
  void visible(bool value);
  float scale() const { return this->gameObject().localScale().x; }
  void scale(float value) { this->gameObject().setLocalScale({value, value, value}); }

  // Centred units.
  void SetPostion(float x, float y) { this->gameObject().setPosition({x / 100.0f, y / 100.0f, 0}); }
  void SetLocalPostion(float x, float y) {
    this->gameObject().setLocalPosition({x / 100.0f, y / 100.0f, 0});
  }
  void SetDesignPosition(float x, float y);
  void SetDesignRotation();
  // Fades the target's subtree to alpha `a`, depth first, the target itself last.
  static void alphaTo(engine::GameObject target, float a);

  void onEnterFrame(const std::string& updateHandle, engine::Params updatePara);
  void RemoveEnterFrame() {
    Runing = false;
    UpdateHandle.clear();
    UpdatePara.reset();
  }
  bool isRunning() const { return Runing; }
  void DoEnterEvent();
  virtual void Dispose();

  void onUpdate() override {
    if (Runing && !PauseRuning) DoEnterEvent();
  }
  bool Answer(std::string_view name, const engine::Params& params) override;
};

class Sprite : public SpriteCore<engine::EventDispatcher> {
 public:
  std::string_view className() const override { return "Sprite"; }
  // Read and write the stored design position without moving the object.
  float X() const { return _x; }
  void X(float value) { _x = value; }
  float Y() const { return _y; }
  void Y(float value) { _y = value; }
};

class BaseSprite : public SpriteCore<engine::Component> {
 public:
  std::string_view className() const override { return "BaseSprite"; }
};

// A plain background picture.
class BackGround : public Sprite {
 public:
  std::string_view className() const override { return "BackGround"; }
};

extern template class SpriteCore<engine::EventDispatcher>;
extern template class SpriteCore<engine::Component>;

}  // namespace game
