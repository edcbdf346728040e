// The level selection: the three world icons and, for the world shown, 21 signs in 3 rows of
// 7. The signs fly out from the centre to their places when the screen opens, and into the
// centre and out again when the player picks another world; the shown world's icon turns
// from grey to full colour as its signs fly out and wobbles while the screen rests. An open
// sign starts its level in the game screen; back returns to the main menu. Both leave
// through the black overlay, and from the first press that leaves, no other press counts.
//
// With reduced motion the shown world's icon rests at its place.
// Each world's icon shows the stars won in it. A world not open yet still takes a press: it
// clicks, shakes (not with reduced motion) and a note under it says which win opens it.
//
// The progress shown is the save record in memory, never the file: after a save that
// failed, the file is older than the game's own record.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/tween/TweenHandle.h"

class LevelButton;
class WorldIcon;

namespace Engine {
class AudioSource;
class Button;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace Engine

class LevelsController : public Engine::Component {
 public:
  static constexpr int SFX_MENU_CLICK = 0;
  static constexpr float TRANSITION_TIME = 0.35f;
  static constexpr float ROW_STEP = 120.0f;
  static constexpr float COLUMN_STEP = 130.0f;
  static constexpr int WORLDS_COUNT = 3;
  static constexpr int ROWS = 3;
  static constexpr int COLUMNS = 7;
  static constexpr int LEVELS_PER_WORLD = ROWS * COLUMNS;
  // An upright screen shows the signs in 7 rows of 3.
  static constexpr int UPRIGHT_COLUMNS = 3;
  static constexpr float UPRIGHT_ROW_STEP = 110.0f;
  // The signs' scale when gathered in the centre.
  static constexpr float GATHERED_SCALE = 0.4f;
  // Reference pixels the resting world icon wobbles by, at most, on each axis.
  static constexpr float WOBBLE = 15.0f;
  // Seconds of the black overlay's fade in or out.
  static constexpr float FADE_TIME = 0.3f;
  static constexpr const char* MENU_MUSIC = "music/MusicMenu";
  // The text key of world w's name is WORLD_NAME_KEY followed by w.
  static constexpr const char* WORLD_NAME_KEY = "world.";
  // The text key of what opens world w is LOCKED_KEY followed by w.
  static constexpr const char* LOCKED_KEY = "levels.locked.";
  static constexpr int STARS_PER_LEVEL = 3;
  // Seconds the note on a shut world stays, and then takes to fade.
  static constexpr float NOTE_TIME = 3.0f;
  static constexpr float NOTE_FADE_TIME = 0.3f;
  // A shut world's icon: the resting grey, faded as a control that cannot be pressed.
  static constexpr Engine::Color SHUT_TINT{0.49f, 0.49f, 0.49f, 0.5f};

  enum class eLevelsState { IDLE = 0, IN = 1, OUT = 2 };

  // What the scene sets up.
  struct Setup {
    std::array<WorldIcon*, WORLDS_COUNT> worlds{};
    std::string signPrefab;
    Engine::RectTransform* signsGroup = nullptr;
    std::vector<std::shared_ptr<const Engine::AudioClip>> sfx;
    Engine::Button* backButton = nullptr;
    Engine::CanvasGroup* blackBg = nullptr;
    Engine::Label* worldName = nullptr;
    // The note on a shut world, with its text; placed under the icon pressed.
    Engine::CanvasGroup* lockedNote = nullptr;
    Engine::Label* lockedNoteText = nullptr;
    std::shared_ptr<const Engine::AudioClip> music;
  };

  void Configure(Setup setup);

  void OnLevelSelected(int aLevel);
  void OnWorldSelected(int aWorld);
  void OnBack();
  void PlaySound(int id);

  // The world icon's grey at p = 0 up to its full colour at p = 1.
  static Engine::Color WorldTint(float aPercent);

  eLevelsState State() const { return _state; }
  int GameWorld() const { return _gameWorld; }
  // Once a press has chosen where to go, nothing else is taken.
  bool Leaving() const { return _leaving; }
  const std::vector<LevelButton*>& Signs() const { return _signs; }
  // The stars won in the world's levels.
  static int WorldStars(int world);
  bool NoteShown() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  // World icons to their worlds (only open worlds pressable), back to the menu.
  void BindControls();
  // The world of the level played last, or the nearest open one before it.
  static int OpeningWorld();
  // Entered only when its first level is open.
  static bool WorldOpen(int world);
  float Tick();
  void CreateSigns();
  // Rows of 7 around the group's centre, the first on top.
  // Gives each sign its home in the grid of the screen's shape.
  void LayOutSigns();
  void LinkRowEnds(int columns);
  void SetupSigns();
  void PlaceSigns(float p);
  void ShowWorldIcon(float p, Engine::Vec2 wobble);
  void ShowWorldName();
  void ShowWorldStars();
  void ExplainLocked(int world);
  void HideNote();
  void FadeNote();
  void FadeIn();
  void Leave(const char* scene);

  Setup _setup;
  std::vector<LevelButton*> _signs;
  int _gameWorld = 0;
  int _nextWorld = 0;
  eLevelsState _state = eLevelsState::OUT;
  float _time = 0.0f;
  bool _signsUpright = false;  // the signs' homes are those of the upright grid
  Engine::Ref<Engine::AudioSource> _audioSource;
  bool _leaving = false;
  Engine::TweenHandle _fade;
  float _noteTime = 0.0f;
  Engine::TweenHandle _noteFade;
};
