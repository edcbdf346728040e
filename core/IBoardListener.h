// Everything the board does outside its tile codes goes through this interface: the game's
// field turns each call into scene objects, animations and sounds, while the level tool
// and the tests pass a listener that does nothing. Pieces are opaque to the board; it only
// hands back what CreateDynamicItem returned.
#pragma once

class DynamicItem;

class IBoardListener {
 public:
  // In-play achievement events the field reports to the achievement manager.
  static constexpr int ACHIEVEMENT_HEDGEHOG_ATTRACTION = 1;
  static constexpr int ACHIEVEMENT_HEDGEHOG_DISTURBED = 2;
  static constexpr int ACHIEVEMENT_MATCHES = 3;
  static constexpr int ACHIEVEMENT_MUD = 4;
  static constexpr int ACHIEVEMENT_ANTEATER = 5;

  virtual ~IBoardListener() = default;

  // A floor tile: the world's template number templateIndex, its top-left corner at (x, y).
  virtual void CreateFloorTile(int templateIndex, float x, float y) = 0;
  // A piece of an item type at a tile's centre; may return nullptr when nothing is drawn.
  virtual DynamicItem* CreateDynamicItem(int type, float x, float y) = 0;

  virtual void SetDestination(DynamicItem* piece, float x, float y) = 0;
  virtual void SetMoving(DynamicItem* piece, bool moving, float delay) = 0;
  virtual void SetMud(DynamicItem* piece, bool mud) = 0;
  virtual void SetHedgehog(DynamicItem* piece, bool hedgehog, DynamicItem* hedgehogRef) = 0;
  virtual void SetAnteater(DynamicItem* piece, bool anteater, DynamicItem* anteaterRef) = 0;
  virtual void SetFadeOut(DynamicItem* piece) = 0;

  // The heart of one pair, at the midpoint of the two tiles' centres.
  virtual void PlayMatchAnim(float x, float y) = 0;
  virtual void PlayPairSound() = 0;
  // Puts the field into its matching state with its 1-second delay.
  virtual void SetMatching() = 0;
  virtual void SetAchievement(int achievement) = 0;

 protected:
  IBoardListener() = default;
  IBoardListener(const IBoardListener&) = default;
  IBoardListener& operator=(const IBoardListener&) = default;
};
