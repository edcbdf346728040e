// Everything drawn on the board's stage: an identity and a draw order by depth on screen.
// What stands lower on the screen is drawn in front within its sorting layer.
#pragma once

#include "engine/core/Component.h"

enum class eItemType { UNDEFINED = 0, STATIC = 1, DYNAMIC = 2, PARTICLE = 3 };

class DrawableItem : public Engine::Component {
 public:
  // The template index for decorations placed from the level data, the item type for pieces.
  int Id() const { return _id; }
  void SetId(int id) { _id = id; }

  // The depth as a sorting order: minus the ground offset plus 100 times the world height,
  // truncated toward zero. Higher is further in front.
  int Ground() const;
  // Writing an order stores it as the ground offset itself.
  void SetGround(int ground) { _ground = static_cast<float>(ground); }
  float GroundOffset() const { return _ground; }
  void SetGroundOffset(float offset) { _ground = offset; }

  virtual eItemType itemType() const { return eItemType::UNDEFINED; }

 private:
  int _id = 0;
  float _ground = 0.0f;
};
