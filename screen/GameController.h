// The game screen's controller: it builds the level's statistics and field from the level
// to load, hands the field one move per frame while it is idle (an arrow key or a swipe),
// counts the moves into the move labels, plays the sound effects, reacts to the field's win
// and loss, and runs the dialog sequences on top of play (GameControllerFlow.cpp). It is
// the field's game screen (GameScreenServices); everything it references is set by the scene.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelStats.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "field/GameScreenServices.h"
#include "field/StaticItemArray.h"
#include "progress/LevelSource.h"
#include "screen/SoundEffects.h"
#include "screen/SwipeHandler.h"

class ControlsPage;
class DialogAchievement;
class DialogCongrats;
class DialogPause;
class DialogTutorial;
class DialogWin;
class GameField;
class Sky;
class ResumeKeeper;
class UndoAndHint;

namespace Engine {
class AudioClip;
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
  // The overlay's opacity under a dialog.
  static constexpr float DIM = 0.5f;
  static constexpr int TUTORIAL_PAGES = 5;

  // What the screen is doing, as the player sees it.
  enum class eMode { OPENING, TUTORIAL, PLAYING, PAUSED, WON, WIN_CHOICE, CONGRATULATION, ACHIEVEMENT, LEAVING };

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
    // The level in play: in the bar, and over the pause and win dialogs.
    Engine::Label* levelName = nullptr;
    Engine::Label* pauseLevelName = nullptr;
    Engine::Label* winLevelName = nullptr;
    Engine::CanvasGroup* blackBg = nullptr;
    Sky* sky = nullptr;
    DialogCongrats* dialogCongrats = nullptr;
    DialogPause* dialogPause = nullptr;
    ControlsPage* controlsPage = nullptr;  // opened from the pause dialog
    DialogWin* dialogWin = nullptr;
    DialogAchievement* dialogAchievement = nullptr;
    DialogTutorial* dialogTutorial = nullptr;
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
  // The achievements count the shipped levels' play alone.
  bool CountsForAchievements() const override { return !_source.Generated(); }
  const LevelSource& Source() const { return _source; }

  // The in-game controls' buttons.
  void OnGuiPause();
  void OnGuiRestart();
  // The pause dialog's "Continue", "Replay", "Levels" and the win dialog's "Levels",
  // "Replay", "Next".
  void OnPauseButton(const std::string& buttonName);
  void OnWinButton(const std::string& buttonName);

  void PlayMusic();
  void StopMusic();

  GameField& Field() { return *_gameField; }
  bool InputBlocked() const { return _blockInput; }
  eMode Mode() const;
  const std::vector<int>& LevelSolution() const { return _levelSolution; }
  const Setup& Scene() const { return _setup; }
  ResumeKeeper& Resume() { return *_resume; }
  // The swipe recogniser's callback: the swipe waits for the next frame's move.
  void OnSwipe(eMove direction) { _swipe = direction; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  void LoadLevel(const LevelRecord& record);
  void ShowMoves(int moves);
  void ShowMinMoves(int minMoves);
  void ShowLevelName();
  int LevelIndex() const { return _world * LEVELS_PER_WORLD + _level; }
  void ShowGameGui(bool shown);
  void BindGuiButton(const char* name, std::function<void()> press);
  bool DialogVisible() const;

  // Input (GameControllerInput.cpp).
  void UpdateInput();
  eMove GetInput();
  void HandleKeys();
  static bool BackPressed();
  void HandleFocus();

  // The dialog sequences (GameControllerFlow.cpp).
  bool ShowTutorial();
  void OnCloseTutorial();
  void OnAchievementClose();
  void OnCongratsClose();
  void CheckAchievements(bool firstTime);
  void DoOnGuiRestart();
  void StartWinSequence(int stars);
  // The level the win dialog's "Next" plays; nothing after the last shipped level.
  std::optional<LevelSource> NextLevelSource() const;
  // Fades to black beneath anchor (or where the overlay is) and loads sceneName; from then
  // on nothing gives the player input back on this screen.
  void Leave(const char* sceneName, Engine::Component* anchor, std::function<void()> beforeLoad = {});
  static void LoadScene(const char* sceneName);
  // Gives input back, unless the screen is already leaving.
  void ReleaseInput();
  // Writes the save record with the achievements' progress in it; a failure is logged by
  // the save service and never stops the sequence that saves.
  static void SaveProgress();
  // Remembers that the Escape of this frame was taken by a dialog.
  void EscapeTakenByDialog();

  void Fade(float from, float to, float time, std::function<void()> completion = {},
            Engine::Component* anchor = nullptr);
  void Fade(float to, float time, std::function<void()> completion = {}, Engine::Component* anchor = nullptr);
  Engine::Routine FadeCo(float to, float time, std::function<void()> completion);

  Setup _setup;
  LevelSource _source;
  int _world = 0;
  int _level = 0;
  LevelStats _levelStats;
  std::unique_ptr<GameField> _gameField;
  UndoAndHint* _undoAndHint = nullptr;
  ResumeKeeper* _resume = nullptr;
  std::vector<int> _levelSolution;
  SoundEffects _sfx;
  Layers* _layers = nullptr;
  Engine::AudioSource* _audioSource = nullptr;
  Lib::SpriteParticles::SpriteParticlesEmitter* _itemParticlesEmitter = nullptr;
  // Blocked from creation: until Start has loaded the level and its opening fade has let go,
  // the screen is opening, not in play.
  bool _blockInput = true;
  bool _leaving = false;
  bool _paused = false;
  bool _won = false;
  bool _tutorial = false;
  bool _pauseWhenPlayable = false;
  std::uint64_t _escapeTakenFrame = ~std::uint64_t{0};
  eMove _swipe = eMove::NO_MOVE;
  eMove _stickMove = eMove::NO_MOVE;  // where the stick pointed last frame
  std::unique_ptr<SwipeHandler> _swipeHandler;
  std::shared_ptr<const Engine::AudioClip> _musicClip;
};
