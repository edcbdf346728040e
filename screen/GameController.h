// The game screen's controller: it builds the level's statistics and field from the level
// to load, hands the field one move per frame while it is idle, counts the moves into the
// move labels, plays the sound effects, and reacts to the field's win and loss. It is the
// field's game screen (GameScreenServices); everything it references is set by the scene.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/LevelStats.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "field/GameScreenServices.h"
#include "field/StaticItemArray.h"
#include "screen/SoundEffects.h"

class GameField;
class Sky;
class UndoAndHint;

namespace Engine {
class AudioSource;
class CanvasGroup;
class Label;
}  // namespace Engine

class GameController : public Engine::Component, public GameScreenServices {
 public:
  static constexpr int WORLDS_COUNT = 3;
  static constexpr int LEVELS_PER_WORLD = 21;
  // Seconds of every fade of the black overlay from clear to opaque or back.
  static constexpr float FADE_TIME = 0.3f;
  // Seconds the won board stays on screen before the next level fades in.
  static constexpr float WIN_PAUSE = 1.5f;

  // What the scene sets up: the world's templates, the pieces' templates by item type, the
  // templates placed under the background layer per world (its picture and any moving
  // scenery drawn on it), the in-game controls with their move labels, the black overlay
  // and the sky.
  struct Setup {
    std::array<StaticItemArray, WORLDS_COUNT> worldItems;
    std::vector<std::string> characters;
    std::array<std::vector<std::string>, WORLDS_COUNT> backgrounds;
    Engine::SceneObject* gameGUI = nullptr;
    Engine::Label* moves = nullptr;
    Engine::Label* movesMin = nullptr;
    Engine::CanvasGroup* blackBg = nullptr;
    Sky* sky = nullptr;
  };

  GameController();
  ~GameController() override;

  void Configure(Setup setup);


  int World() const override { return _world; }
  int Level() const override { return _level; }
  LevelStats& GetLevelStats() override { return _levelStats; }
  Layers& GetLayers() override { return *_layers; }
  Lib::SpriteParticles::SpriteParticlesEmitter& ItemParticlesEmitter() override { return *_itemParticlesEmitter; }
  const StaticItemArray& WorldItems(int world) const override;
  const std::vector<std::string>& Characters() const override { return _setup.characters; }
  void PlaySound(int id) override;

  void OnBoardMove() override;
  void OnWin() override;
  void OnLost() override;
  void ShowAchievement() override;

  GameField& Field() { return *_gameField; }
  bool InputBlocked() const { return _blockInput; }
  const std::vector<int>& LevelSolution() const { return _levelSolution; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LoadLevel(int levelIndex);
  // Until the win dialog exists: a short look at the won board, then the next level (or
  // this one again after the last level).
  void ContinueAfterWin();
  void ShowMoves(int moves);
  void ShowMinMoves(int minMoves);
  int LevelIndex() const { return _world * LEVELS_PER_WORLD + _level; }

  void Fade(float from, float to, float time, std::function<void()> completion = {});
  void Fade(float to, float time, std::function<void()> completion = {});
  Engine::Routine FadeCo(float to, float time, std::function<void()> completion);

  Setup _setup;
  int _world = 0;
  int _level = 0;
  LevelStats _levelStats;
  std::unique_ptr<GameField> _gameField;
  UndoAndHint* _undoAndHint = nullptr;
  std::vector<int> _levelSolution;
  SoundEffects _sfx;
  Layers* _layers = nullptr;
  Engine::AudioSource* _audioSource = nullptr;
  Lib::SpriteParticles::SpriteParticlesEmitter* _itemParticlesEmitter = nullptr;
  bool _blockInput = false;
};
