// What the field, the board's listener and the pieces may ask of the game screen: the level
// in play, the scene layers, the world's templates, the item particle emitter, the sound
// effects and four notifications. The game screen's controller implements it; the field
// sees only this, so tests drive a field with a small stand-in screen.
#pragma once

#include <string>
#include <vector>

class Layers;
class LevelStats;
struct StaticItemArray;

namespace Lib::SpriteParticles {
class SpriteParticlesEmitter;
}

class GameScreenServices {
 public:
  // Sound ids: the controller's twelve clips are indexed by them, in this order. Ids 1, 3
  // and 5 keep their places although no event plays them.
  static constexpr int SFX_MENU_CLICK = 0;
  static constexpr int SFX_STAR_POP = 1;
  static constexpr int SFX_LEVEL_END = 2;
  static constexpr int SFX_MOVES_TICK = 3;
  static constexpr int SFX_ACHIEVEMENT = 4;
  static constexpr int SFX_IMPROVEMENT = 5;
  static constexpr int SFX_PAIR_MATCH = 6;
  static constexpr int SFX_STONE_HIT = 7;
  static constexpr int SFX_FRUIT_HIT = 8;
  static constexpr int SFX_FIGHT = 9;
  static constexpr int SFX_ANTEATER_WHIP = 10;
  static constexpr int SFX_SPLASH_MUD = 11;
  static constexpr int SFX_COUNT = 12;

  // The screen created last. It is cleared when that screen is destroyed, so nothing can
  // reach a screen that is gone; null before the first screen.
  static GameScreenServices* Instance();

  virtual int World() const = 0;
  virtual int Level() const = 0;
  virtual LevelStats& GetLevelStats() = 0;
  virtual Layers& GetLayers() = 0;
  virtual Lib::SpriteParticles::SpriteParticlesEmitter& ItemParticlesEmitter() = 0;
  // Each world's templates (stone, floor tiles, decorations), indexed by world 0..2.
  virtual const StaticItemArray& WorldItems(int world) const = 0;
  // Template names of the movable pieces, indexed by item type: fruits 0..7, hedgehog 8,
  // anteater 9 (one template for its four directions).
  virtual const std::vector<std::string>& Characters() const = 0;

  // Plays a sound id once, overlapping, when the sound setting is on.
  virtual void PlaySound(int id) = 0;

  // Notifications the field raises, each once per event.
  virtual void OnBoardMove() = 0;
  virtual void OnWin() = 0;
  virtual void OnLost() = 0;
  // An in-play event reached an achievement waiting to be shown; nothing when none waits.
  virtual void ShowAchievement() = 0;
  // Whether play here feeds the achievements; generated levels do not.
  virtual bool CountsForAchievements() const { return true; }

 protected:
  GameScreenServices();
  ~GameScreenServices();
  GameScreenServices(const GameScreenServices&) = delete;
  GameScreenServices& operator=(const GameScreenServices&) = delete;
};
