// The main menu: the animated title, the play, trophy, info and settings buttons, the sound
// and music toggles, the trophy panel with the scrolled list of achievements, the info panel
// and the settings panel (menus/SettingsPanel.h). Play leaves for the level selection
// through the black overlay; back (Escape, the system back key, the gamepad's B) closes the
// open panel, and on the menu itself quits the game (in a browser: menus/LeaveByBack.h).
// Everything it drives is set by the scene; keys and the gamepad reach the controls through
// the engine's focus. With reduced motion the title's head and leaf and the play button rest
// after the entrance, and move again when the setting is switched off. When the game last
// went away in the middle of a level, Continue takes it up again where it was.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"
#include "menus/LeaveByBack.h"
#include "screen/LevelResume.h"

class AchievementDefs;
class ControlsPage;
class SettingsPanel;

namespace Engine {
class Animator;
class AudioSource;
class Button;
class CanvasGroup;
class Label;
class RectTransform;
class SceneObject;
class Toggle;
}  // namespace Engine

class MenuController : public Engine::Component {
 public:
  static constexpr int SFX_MENU_CLICK = 0;
  static constexpr const char* LEVELS_SCENE = "Levels";
  // Seconds of the black overlay's fade when the menu opens and when it leaves.
  static constexpr float FADE_TIME = 0.3f;
  // Seconds the title's intro plays before the title's own motion takes over.
  static constexpr float TITLE_INTRO_TIME = 1.3f;
  // Seconds between a press that closes the info panel and the panel going.
  static constexpr float INFO_CLOSE_DELAY = 0.1f;
  // Reference pixels from one trophy row's top to the next one's.
  static constexpr float ACHIEVEMENT_ROW_PITCH = 124.0f;
  // The rows of an upright screen are narrower and taller, their texts larger.
  static constexpr float UPRIGHT_ACHIEVEMENT_ROW_PITCH = 196.0f;

  // What the scene builds and hands over: the panels and their controls, the title's
  // parts, the list's parent, the achievement texts and pictures, the sounds and the
  // black overlay.
  struct Setup {
    Engine::SceneObject* menuPanel = nullptr;
    Engine::SceneObject* trophyPanel = nullptr;
    Engine::SceneObject* infoPanel = nullptr;
    Engine::Button* infoControlsButton = nullptr;  // on the info panel: opens the controls page
    Engine::Button* infoBackButton = nullptr;
    ControlsPage* controlsPage = nullptr;
    Engine::Button* playButton = nullptr;
    Engine::Button* trophyButton = nullptr;
    // Shown only with a level to take up again; its caption names the level.
    Engine::Button* continueButton = nullptr;
    Engine::Label* continueCaption = nullptr;
    Engine::Button* infoButton = nullptr;
    Engine::Button* settingsButton = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    Engine::Button* backButton = nullptr;
    Engine::RectTransform* toggles = nullptr;
    Engine::Toggle* soundToggle = nullptr;
    Engine::Toggle* musicToggle = nullptr;
    Engine::Animator* titleAnimator = nullptr;
    Engine::RectTransform* head = nullptr;
    Engine::SceneObject* leaf = nullptr;
    Engine::RectTransform* achievementsPanel = nullptr;
    const AchievementDefs* achievementDefs = nullptr;
    std::string achievementPrefab;
    std::shared_ptr<const Engine::Sprite> achievementDisabled;
    std::shared_ptr<const Engine::AudioClip> musicClip;
    std::vector<std::shared_ptr<const Engine::AudioClip>> sfx;
    Engine::CanvasGroup* blackBg = nullptr;
  };

  void Configure(Setup setup);

  void OnPlay();
  void OnContinue();
  void OnTrophy();
  void OnBack();
  void OnInfoButton();
  void OnSettingsButton();
  void OnToggleSound(bool on);
  void OnToggleMusic(bool on);
  // What back does: closes the trophy panel, or leaves from the menu (LeaveByBack); nothing while a
  // transition runs or the info panel is up (it closes on its own keys).
  void Back();
  void PlaySound(int id);

  bool TrophyPanelShown() const;
  bool InfoPanelShown() const;
  // True from the press of Play on: the menu takes no more input.
  bool Leaving() const { return _leaving; }
  const Engine::TweenHandle& LeafTween() const { return _leafTween; }
  const Engine::TweenHandle& HeadTween() const { return _headTween; }
  const Engine::TweenHandle& PlayBounceTween() const { return _playBounceTween; }
  const Setup& Parts() const { return _setup; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  void Bind();
  void LinkBottomRow();
  void ShowSettings();
  // The level left in the middle, if its file holds one that can still be played.
  void OfferContinue();
  void LeaveFor(const char* scene);
  bool BuildAchievementRow();
  // Hangs the rows made so far one under the other at the pitch of the screen's shape.
  void PlaceAchievementRows();
  void BuildAchievementList();
  void StartEntrance();
  void PlayTitleIntro();
  Engine::Routine TitleCo();
  Engine::Routine TitleIntroCo();
  Engine::Routine CloseInfoCo();
  void StartHeadBob();
  // The endless motions stand still while reduced motion is on, and go on when it is off.
  void FollowReducedMotion();
  void FadeIn();
  bool Transitioning() const;
  void CloseInfo();
  void OpenControls();
  bool ControlsShown() const;
  static bool ClosePressed();
  // The press of this frame goes to the info panel's Controls button, not to closing it.
  bool PressOpensControls() const;

  Setup _setup;
  bool _blockToggle = false;
  bool _closingInfo = false;
  bool _leaving = false;
  LeaveByBack _leaveByBack;
  bool _started = false;  // the menu's first frame is over
  bool _rowsUpright = false;  // the rows stand at the upright pitch
  std::size_t _achievementRowsBuilt = 0;
  Engine::TweenHandle _playPopTween;
  Engine::TweenHandle _playBounceTween;
  Engine::TweenHandle _trophyPopTween;
  Engine::TweenHandle _continuePopTween;
  std::optional<LevelResume> _resume;
  Engine::TweenHandle _togglesTween;
  Engine::TweenHandle _leafTween;
  Engine::TweenHandle _headTween;
  bool _still = false;
  bool _headMade = false;  // the title's motion took over from its intro
  Engine::Vec2 _headRest;
  Engine::TweenHandle _fadeTween;
  Engine::RoutineId _titleIntroRoutine = 0;
  Engine::AudioSource* _audioSource = nullptr;
};
