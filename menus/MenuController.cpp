/*
 * Runs the main menu: its entrance, its trophy and info panels, its sound and music toggles, and
 * the way out to another scene. Configure supplies the parts, Awake binds the controls to their
 * handlers, and Start shows the saved settings, looks for a level to resume and sets the tweens
 * going. Update then follows the reduced motion setting, adds achievement rows and watches for the
 * press that closes the info panel. Leaving goes through LeaveFor, whose _leaving flag makes the
 * handlers that open panels or scenes ignore later presses.
 */
#include "menus/MenuController.h"

#include <utility>

#include "achievements/AchievementDefs.h"
#include "achievements/AchievementItem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShapeLayout.h"
#include "engine/ui/Toggle.h"
#include "lib/easing/EasingFunctions.h"
#include "lib/utils/Yielders.h"
#include "menus/LevelsController.h"
#include "menus/SettingsPanel.h"
#include "progress/Globals.h"
#include "progress/MusicPlayer.h"
#include "progress/Settings.h"
#include "screen/GameScene.h"
#include "screen/dialogs/ControlsPage.h"

using Lib::Easing::EasingFunctions;

namespace {

constexpr const char* TITLE_INTRO_STATE = "Intro";
constexpr const char* CONTINUE_TEXT = "menu.continue";
constexpr const char* LEVEL_TEXT = "game.level";
constexpr Engine::Vec3 ZERO_SCALE{0.0f, 0.0f, 0.0f};

void SetScale(Engine::Button* button, Engine::Vec3 scale) {
  if (button != nullptr) {
    button->Object().SetLocalScale(scale);
  }
}

}  // namespace

// Has to run before Awake: Bind skips controls that are null, so with an empty setup the buttons
// would stay unbound without any error.
void MenuController::Configure(Setup setup) { _setup = std::move(setup); }

void MenuController::Awake() {
  _audioSource = Object().GetComponent<Engine::AudioSource>();
  Bind();
}

void MenuController::Bind() {
  const std::pair<Engine::Button*, void (MenuController::*)()> buttons[] = {
      {_setup.playButton, &MenuController::OnPlay},
      {_setup.trophyButton, &MenuController::OnTrophy},
      {_setup.continueButton, &MenuController::OnContinue},
      {_setup.infoButton, &MenuController::OnInfoButton},
      {_setup.settingsButton, &MenuController::OnSettingsButton},
      {_setup.backButton, &MenuController::OnBack},
      {_setup.infoControlsButton, &MenuController::OpenControls},
      {_setup.infoBackButton, &MenuController::CloseInfo},
  };
  // A control left out of the setup is skipped, so a menu without, say, a settings button still
  // binds the others.
  for (const auto& [button, handler] : buttons) {
    if (button != nullptr) {
      // Copied by name: the browser build's compiler cannot capture a structured binding.
      button->OnClick.Add(*this, [this, click = handler] { (this->*click)(); });
    }
  }
  if (_setup.soundToggle != nullptr) {
    _setup.soundToggle->OnValueChanged.Add(*this, [this](bool on) { OnToggleSound(on); });
  }
  if (_setup.musicToggle != nullptr) {
    _setup.musicToggle->OnValueChanged.Add(*this, [this](bool on) { OnToggleMusic(on); });
  }
  LinkBottomRow();
  // Back on the menu itself (the trophy panel's back button takes it there); on the info
  // panel, the gamepad's B.
  Engine::FocusNavigator::Current().OnBack.Add(*this, [this] { Back(); });
  if (auto* blocker = _setup.infoPanel != nullptr ? _setup.infoPanel->GetComponent<Engine::InputBlocker>() : nullptr) {
    blocker->OnBack.Add(*this, [this] { CloseInfo(); });
  }
}

// The info button and the toggles sit in the bottom corners, far apart: nearer controls
// above them would otherwise catch every sideways arrow, and the info button none.
void MenuController::LinkBottomRow() {
  using Engine::FocusDirection;
  Engine::Selectable* info = _setup.infoButton;
  Engine::Selectable* sound = _setup.soundToggle;
  // The row is linked only when both its ends exist; otherwise the navigation is left as it was.
  if (info == nullptr || sound == nullptr) {
    return;
  }
  // The settings button sits beside the info button, between it and the toggles.
  Engine::Selectable* settings = _setup.settingsButton;
  // Without a settings button the info button and the sound toggle become direct neighbours.
  Engine::Selectable* besideInfo = settings != nullptr ? settings : sound;
  info->SetNavigation(FocusDirection::Right, besideInfo);
  if (settings != nullptr) {
    settings->SetNavigation(FocusDirection::Left, info);
    settings->SetNavigation(FocusDirection::Right, sound);
    if (_setup.playButton != nullptr) {
      settings->SetNavigation(FocusDirection::Up, _setup.playButton);
    }
  }
  sound->SetNavigation(FocusDirection::Left, besideInfo);
  // Down from the play button leads to the info button, not to settings, while Up from either of
  // them returns to play.
  if (_setup.playButton != nullptr) {
    _setup.playButton->SetNavigation(FocusDirection::Down, info);
    info->SetNavigation(FocusDirection::Up, _setup.playButton);
  }
}

// The order matters: _still is read before the tweens that depend on it are made, and
// OfferContinue settles _resume before StartEntrance decides whether the continue button gets a
// pop.
void MenuController::Start() {
  _still = Settings::Instance().ReducedMotion();
  ShowSettings();
  OfferContinue();
  StartEntrance();
  PlayTitleIntro();
  StartRoutine(TitleCo());
  MusicPlayer::Instance().PlayMusic(_setup.musicClip, true, false);
  FadeIn();
}

void MenuController::ShowSettings() {
  const Globals& globals = Globals::Instance();
  // Setting a toggle from code may raise its change event. While this flag is up both toggle
  // handlers return at once, so showing the settings neither clicks nor saves nor restarts the
  // music.
  _blockToggle = true;
  if (_setup.soundToggle != nullptr) {
    _setup.soundToggle->SetIsOn(globals.SoundOn());
  }
  if (_setup.musicToggle != nullptr) {
    _setup.musicToggle->SetIsOn(globals.MusicOn());
  }
  _blockToggle = false;
}

// A level opened since by no win (a fresh save, a save kept aside) cannot be taken up.
void MenuController::OfferContinue() {
  _resume = ResumeFile::Read();
  if (_resume) {
    const LevelSave* level = Globals::Instance().GetLevelStats(_resume->levelIndex);
    // No record for the index, or a negative star count, means the level is not open. Emptying
    // _resume makes the continue button, its pop and OnContinue all behave as if nothing was left
    // to resume.
    if (level == nullptr || level->stars < 0) {
      Engine::Log::Info("The level left in the middle, " + std::to_string(_resume->levelIndex) +
                        ", is not open in this save; it is not offered.");
      ResumeFile::Clear();
      _resume.reset();
    }
  }
  if (_setup.continueButton == nullptr) {
    return;
  }
  _setup.continueButton->Object().SetActive(_resume.has_value());
  if (!_resume) {
    return;
  }
  // The player most likely wants to go on: the keys start there.
  _setup.continueButton->SetDefaultFocus(true);
  if (_setup.playButton != nullptr) {
    _setup.playButton->SetDefaultFocus(false);
  }
  if (_setup.continueCaption != nullptr) {
    // The index runs through all worlds, 21 levels each. Index 25 gives world 25 / 21 = 1 and
    // number 25 % 21 + 1 = 5, so the caption uses the text "world.1" and a level number counted
    // from 1.
    const int world = _resume->levelIndex / LevelsController::LEVELS_PER_WORLD;
    const int number = _resume->levelIndex % LevelsController::LEVELS_PER_WORLD + 1;
    _setup.continueCaption->SetText(
        Engine::Localization::Text(CONTINUE_TEXT) + "\n" +
        Engine::Localization::Format(LEVEL_TEXT, {Engine::Localization::Text(LevelsController::WORLD_NAME_KEY +
                                                                              std::to_string(world)),
                                                  std::to_string(number)}));
  }
}

// The rows are made one a frame from the menu's first frame on, so their pictures do not
// hold up the first sight of the menu; opening the panel makes the rest at once.
bool MenuController::BuildAchievementRow() {
  if (_setup.achievementDefs == nullptr || _setup.achievementsPanel == nullptr) {
    return false;
  }
  const auto& defs = _setup.achievementDefs->Achievements();
  // Returning false means there is no more to build, which ends the loop in BuildAchievementList.
  if (_achievementRowsBuilt >= defs.size()) {
    return false;
  }
  // The counter moves on before the row is made. The old value is both the place in the
  // definitions and the index of the achievement's save record.
  const std::size_t i = _achievementRowsBuilt++;
  Engine::SceneObject* row = Engine::Templates::Instantiate(_setup.achievementPrefab, &_setup.achievementsPanel->Object());
  if (row == nullptr) {
    // If the prefab cannot be made, the list counts as finished. Otherwise Update would try again
    // each frame and UpdateActivity would never come to rest.
    _achievementRowsBuilt = defs.size();
    return false;
  }
  const AchievementSave* stats = Globals::Instance().GetAchievementStats(static_cast<int>(i));
  if (auto* item = row->GetComponent<AchievementItem>()) {
    // An achievement without a save record is shown as locked.
    item->SetAchievement(defs[i], stats != nullptr && stats->unlocked, _setup.achievementDisabled);
  }
  PlaceAchievementRows();
  return true;
}

// Places all rows again, not just the newest, so it serves both a new row and a change of screen
// shape. It remembers the shape used in _rowsUpright, which Update compares with the current one.
// Every child of the panel counts as a row, so anything else put in there would take up a slot.
void MenuController::PlaceAchievementRows() {
  if (_setup.achievementsPanel == nullptr) {
    return;
  }
  _rowsUpright = (Engine::ShapeLayout::CurrentShape() == Engine::ScreenShape::Upright);
  const float pitch = _rowsUpright ? UPRIGHT_ACHIEVEMENT_ROW_PITCH : ACHIEVEMENT_ROW_PITCH;
  const Engine::SceneObject& list = _setup.achievementsPanel->Object();
  for (std::size_t i = 0; i < list.ChildCount(); ++i) {
    if (auto* rect = list.Child(i).GetComponent<Engine::RectTransform>()) {
      rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
      rect->SetPivot({0.5f, 1.0f});
      // Rows hang from the panel's top edge: row 0 at 0, row 1 one pitch lower, row 2 two pitches
      // lower.
      rect->SetAnchoredPosition({0.0f, -static_cast<float>(i) * pitch});
    }
  }
  const Engine::Vec2 size = _setup.achievementsPanel->SizeDelta();
  // The height follows the rows built so far, so with 4 rows it is 4 pitches; the width is kept.
  _setup.achievementsPanel->SetSizeDelta({size.x, static_cast<float>(list.ChildCount()) * pitch});
  // An arrow key scrolls the list by one row.
  if (const Engine::SceneObject* view = list.Parent()) {
    if (auto* scroll = view->GetComponent<Engine::ScrollView>()) {
      scroll->SetStep(pitch);
    }
  }
}

void MenuController::BuildAchievementList() {
  // The condition does the work: each call builds one row until none is left or building fails.
  while (BuildAchievementRow()) {
  }
}

// Makes the entrance tweens. They are kept after they end because OnBack restarts them when the
// trophy panel closes.
void MenuController::StartEntrance() {
  if (_setup.toggles != nullptr) {
    _setup.toggles->SetPivot({0.0f, 0.5f});
    _togglesTween = Engine::Tweens::PivotX(*_setup.toggles, 1.0f, 0.25f).SetDelay(1.5f).SetKept();
  }
  if (_setup.playButton != nullptr) {
    Engine::SceneObject& play = _setup.playButton->Object();
    // The pops start one after another: play at 1.1 seconds, continue at 1.2 and trophy at 1.25.
    // Play's pop ends at 1.45, well before its bounce at 2.5, so the two do not work on the same
    // scale at once.
    _playPopTween =
        Engine::Tweens::Scale(play, ZERO_SCALE, 0.35f).From().SetDelay(1.1f).SetEase(EasingFunctions::Pop5).SetKept();
    _playBounceTween = Engine::Tweens::Scale(play, {1.3f, 0.7f, 1.0f}, 1.0f)
                           .SetDelay(2.5f)
                           .SetEase(EasingFunctions::SinWithExpDecay)
                           .SetEaseSettings(2.0f, 3.0f)
                           .SetKept()
                           .OnComplete([this] { _playBounceTween.Restart(Engine::Random::Range(4.0f, 6.0f)); });
    // With reduced motion the tween is still made and only rewound, so that FollowReducedMotion
    // has something to restart when the setting is turned off.
    if (_still) {
      _playBounceTween.Rewind();
    }
  }
  if (_setup.trophyButton != nullptr) {
    _trophyPopTween = Engine::Tweens::Scale(_setup.trophyButton->Object(), ZERO_SCALE, 0.3f)
                          .From()
                          .SetDelay(1.25f)
                          .SetEase(EasingFunctions::Pop5)
                          .SetKept();
  }
  if (_setup.continueButton != nullptr && _resume) {
    _continuePopTween = Engine::Tweens::Scale(_setup.continueButton->Object(), ZERO_SCALE, 0.3f)
                            .From()
                            .SetDelay(1.2f)
                            .SetEase(EasingFunctions::Pop5)
                            .SetKept();
  }
}

// The intro may be replayed (back from the trophy panel) while an earlier one still plays:
// only the newest one's end switches the animator off.
void MenuController::PlayTitleIntro() {
  if (_setup.titleAnimator == nullptr) {
    return;
  }
  _setup.titleAnimator->SetEnabled(true);
  _setup.titleAnimator->Play(TITLE_INTRO_STATE);
  if (_titleIntroRoutine != 0) {
    StopRoutine(_titleIntroRoutine);
  }
  _titleIntroRoutine = StartRoutine(TitleIntroCo());
}

Engine::Routine MenuController::TitleIntroCo() {
  co_await Lib::Utils::Yielders::GetWaitForSeconds(TITLE_INTRO_TIME);
  // Zero marks that no intro is pending, so the next PlayTitleIntro does not try to stop a routine
  // that has already ended.
  _titleIntroRoutine = 0;
  if (_setup.titleAnimator != nullptr) {
    _setup.titleAnimator->SetEnabled(false);
  }
}

Engine::Routine MenuController::TitleCo() {
  co_await Lib::Utils::Yielders::GetWaitForSeconds(TITLE_INTRO_TIME);
  if (_setup.head != nullptr) {
    // The resting place is read only after the intro's time has passed. _headMade tells
    // FollowReducedMotion that _headRest now holds a real position; until then the head is left
    // alone.
    _headRest = _setup.head->AnchoredPosition();
    _headMade = true;
    // _still is read after the wait, so a change of the setting during the intro is respected
    // here.
    if (!_still) {
      StartHeadBob();
    }
  }
  if (_setup.leaf != nullptr) {
    _leafTween = Engine::Tweens::Rotation(*_setup.leaf, 10.0f, 1.5f)
                     .SetEase(EasingFunctions::SinWithExpDecay)
                     .SetEaseSettings(2.0f, 4.0f)
                     .SetKept()
                     .SetDelay(2.0f)
                     .OnComplete([this] { _leafTween.Restart(Engine::Random::Range(3.0f, 5.0f)); });
    if (_still) {
      _leafTween.Rewind();
    }
  }
}

// Five pixels in four seconds: a drift, a frame for each of its pixels.
void MenuController::StartHeadBob() {
  _headTween =
      Engine::Tweens::AnchoredPositionY(*_setup.head, 5.0f, 4.0f).SetEase(EasingFunctions::Sin).SetLoops(-1).SetDrift(0.25f);
}

// A tween rewound stands at its start value, so the button and the leaf rest as drawn; the
// head's endless bob is ended and the head put back where the bob began.
void MenuController::FollowReducedMotion() {
  // Called from each Update, but acts only when the setting differs from the one last applied.
  // Once the menu is leaving it does nothing, because LeaveFor has killed the tweens and only the
  // fade should run.
  const bool still = Settings::Instance().ReducedMotion();
  if (still == _still || _leaving) {
    return;
  }
  _still = still;
  if (still) {
    _playBounceTween.Rewind();
    _leafTween.Rewind();
    _headTween.Kill();
    if (_headMade && _setup.head != nullptr) {
      _setup.head->SetAnchoredPosition(_headRest);
    }
    return;
  }
  _playBounceTween.Restart();
  _leafTween.Restart();
  if (_headMade && _setup.head != nullptr) {
    StartHeadBob();
  }
}

// The overlay is active only while it covers something: its end callback switches it off, and
// Transitioning reads that state as a fade in progress.
void MenuController::FadeIn() {
  if (_setup.blackBg == nullptr) {
    return;
  }
  Engine::CanvasGroup& overlay = *_setup.blackBg;
  overlay.Object().SetActive(true);
  overlay.SetAlpha(1.0f);
  _fadeTween = Engine::Tweens::Alpha(overlay, 0.0f, FADE_TIME).OnComplete([&overlay] { overlay.Object().SetActive(false); });
}

// Stricter than _leaving alone: Back also waits until the opening fade is over, while OnPlay and
// OnTrophy, for instance, test only _leaving.
bool MenuController::Transitioning() const {
  return _leaving || (_setup.blackBg != nullptr && _setup.blackBg->Object().ActiveSelf());
}

// Any key or button that means "go on" or "back", or a press anywhere.
bool MenuController::ClosePressed() {
  using Engine::Input::KeyDown;
  return KeyDown(Engine::Key::Space) || KeyDown(Engine::Key::Enter) || KeyDown(Engine::Key::Escape) ||
         KeyDown(Engine::Key::AcBack) || Engine::Input::GamepadDown(Engine::GamepadButton::A) ||
         Engine::Input::GamepadDown(Engine::GamepadButton::B) || Engine::Input::PointerDown();
}

void MenuController::Update() {
  FollowReducedMotion();
  // The first Update builds no row, which leaves the menu's first frame free of that work.
  if (_started) {
    BuildAchievementRow();
  }
  _started = true;
  if (_rowsUpright != (Engine::ShapeLayout::CurrentShape() == Engine::ScreenShape::Upright)) {
    PlaceAchievementRows();
  }
  // With the controls page open, presses belong to that page. A press on the button that opens it
  // must not also close the info panel under it, which is what the last test prevents.
  if (InfoPanelShown() && !ControlsShown() && ClosePressed() && !PressOpensControls()) {
    CloseInfo();
  }
}

// The trophy list is built a row a frame; the rest answers input.
Engine::Activity MenuController::UpdateActivity() const {
  // The same conditions as in BuildAchievementRow: if they drifted apart, the menu could rest with
  // rows unbuilt or stay busy with nothing to do.
  const bool rowsLeft = _setup.achievementDefs != nullptr && _setup.achievementsPanel != nullptr &&
                        _achievementRowsBuilt < _setup.achievementDefs->Achievements().size();
  return rowsLeft || !_started ? Engine::Activity::Moving() : Engine::Activity::Resting();
}

bool MenuController::PressOpensControls() const {
  Engine::Selectable* controls = _setup.infoControlsButton;
  if (controls == nullptr) {
    return false;
  }
  // A pointer press is judged by what lies under it, a key or gamepad press by the focused
  // control. Escape and B are not counted here, so they close the panel even when the controls
  // button has the focus.
  if (Engine::Input::PointerDown()) {
    return Engine::PointerEvents::SelectableAt(Engine::Input::PointerPosition()) == controls;
  }
  using Engine::Input::KeyDown;
  const bool press = KeyDown(Engine::Key::Enter) || KeyDown(Engine::Key::Space) ||
                     Engine::Input::GamepadDown(Engine::GamepadButton::A);
  return press && Engine::FocusNavigator::Current().Focused() == controls;
}

void MenuController::OpenControls() {
  // During the closing delay the info panel is still active, so _closingInfo is needed to keep the
  // page from opening over a panel about to vanish.
  if (_setup.controlsPage == nullptr || _closingInfo || !InfoPanelShown()) {
    return;
  }
  PlaySound(SFX_MENU_CLICK);
  _setup.controlsPage->Open();
}

bool MenuController::ControlsShown() const { return _setup.controlsPage != nullptr && _setup.controlsPage->Shown(); }

// One press can arrive here by several ways, such as the back button, the blocker and Update.
// _closingInfo lets only the first of them start the routine.
void MenuController::CloseInfo() {
  if (_closingInfo || !InfoPanelShown()) {
    return;
  }
  _closingInfo = true;
  StartRoutine(CloseInfoCo());
}

Engine::Routine MenuController::CloseInfoCo() {
  // The panel stays active through the delay, and Back does nothing while it is shown. So the
  // press that closes the panel cannot also count as a back press on the menu.
  co_await Lib::Utils::Yielders::GetWaitForSeconds(INFO_CLOSE_DELAY);
  if (_setup.infoPanel != nullptr) {
    _setup.infoPanel->SetActive(false);
  }
  _closingInfo = false;
}

// Handles one layer at a time: the info panel sees to its own closing, an open trophy panel is
// closed next, and only on the bare menu does the press go to _leaveByBack.
void MenuController::Back() {
  if (Transitioning() || InfoPanelShown()) {
    return;
  }
  if (TrophyPanelShown()) {
    OnBack();
    return;
  }
  _leaveByBack.Press(Engine::Time::UnscaledTime());
}

bool MenuController::TrophyPanelShown() const {
  return _setup.trophyPanel != nullptr && _setup.trophyPanel->ActiveSelf();
}

bool MenuController::InfoPanelShown() const { return _setup.infoPanel != nullptr && _setup.infoPanel->ActiveSelf(); }

void MenuController::OnInfoButton() {
  if (_leaving || _setup.infoPanel == nullptr || InfoPanelShown()) {
    return;
  }
  _setup.infoPanel->SetActive(true);
}

void MenuController::OnSettingsButton() {
  if (_leaving || _setup.settingsPanel == nullptr || _setup.settingsPanel->Shown()) {
    return;
  }
  PlaySound(SFX_MENU_CLICK);
  _setup.settingsPanel->Open();
}

void MenuController::OnPlay() { LeaveFor(LEVELS_SCENE); }

// The level left in the middle opens in the game screen, which puts its position back.
void MenuController::OnContinue() {
  // Testing _leaving before anything is set keeps a late press from changing the level to load
  // while another scene is already on its way.
  if (_leaving || !_resume) {
    return;
  }
  Globals& globals = Globals::Instance();
  // The level and its saved position are chosen before LeaveFor, which loads the scene at once
  // when there is no overlay.
  globals.SetLevelIndexToLoad(_resume->levelIndex);
  ResumeFile::Choose(*_resume);
  LeaveFor(GAME_SCENE);
}

void MenuController::LeaveFor(const char* scene) {
  if (_leaving) {
    return;
  }
  _leaving = true;
  // Must come before the new fade is made, or it would kill that too. It also ends an opening fade
  // still running, which would otherwise pull the alpha down and switch the overlay off.
  Engine::Tweens::KillAll();
  PlaySound(SFX_MENU_CLICK);
  if (_setup.blackBg == nullptr) {
    Engine::Scenes::Load(scene);
    return;
  }
  Engine::CanvasGroup& overlay = *_setup.blackBg;
  overlay.Object().SetActive(true);
  overlay.SetAlpha(0.0f);
  // The callback keeps the bare pointer until the fade ends, so scene must be a string that lives
  // on, such as the scene name constants passed here.
  _fadeTween = Engine::Tweens::Alpha(overlay, 1.0f, FADE_TIME).OnComplete([scene] { Engine::Scenes::Load(scene); });
}

void MenuController::OnTrophy() {
  if (_leaving || TrophyPanelShown()) {
    return;
  }
  // Rows not built yet are made now, so the panel opens with its full list.
  BuildAchievementList();
  // Puts the play button back to its resting scale, so it is not hidden in the middle of a bounce.
  _playBounceTween.Rewind();
  PlaySound(SFX_MENU_CLICK);
  if (_setup.menuPanel != nullptr) {
    _setup.menuPanel->SetActive(false);
  }
  if (_setup.trophyPanel != nullptr) {
    _setup.trophyPanel->SetActive(true);
  }
}

// Replays the menu's entrance. It may come at any moment, also before the title's own
// motion began: a wobble not made yet is left to the title, which makes it in its time.
void MenuController::OnBack() {
  if (_leaving || !TrophyPanelShown()) {
    return;
  }
  PlaySound(SFX_MENU_CLICK);
  if (_setup.menuPanel != nullptr) {
    _setup.menuPanel->SetActive(true);
  }
  if (_setup.trophyPanel != nullptr) {
    _setup.trophyPanel->SetActive(false);
  }
  _playPopTween.Restart();
  // The scale is set to zero by hand so that the button stays unseen while its pop waits to start,
  // instead of standing at full size and then jumping. The trophy and continue buttons get the
  // same.
  SetScale(_setup.playButton, ZERO_SCALE);
  if (!_still) {
    _playBounceTween.Restart();
  }
  SetScale(_setup.trophyButton, ZERO_SCALE);
  _trophyPopTween.Restart();
  // This tween exists only if there was a level to resume when the menu started.
  if (_continuePopTween) {
    SetScale(_setup.continueButton, ZERO_SCALE);
    _continuePopTween.Restart();
  }
  if (_setup.toggles != nullptr) {
    // The same starting pivot as in StartEntrance, so the toggles make their whole move again.
    _setup.toggles->SetPivot({0.0f, 0.5f});
  }
  _togglesTween.Restart();
  if (!_still) {
    _leafTween.Restart();
  }
  PlayTitleIntro();
}

void MenuController::OnToggleSound(bool on) {
  if (_blockToggle) {
    return;
  }
  Globals& globals = Globals::Instance();
  // The setting changes before the click is played, and PlaySound reads it: turning sound on is
  // heard, turning it off is silent.
  globals.SetSoundOn(on);
  PlaySound(SFX_MENU_CLICK);
  globals.Save();
}

void MenuController::OnToggleMusic(bool on) {
  if (_blockToggle) {
    return;
  }
  Globals& globals = Globals::Instance();
  globals.SetMusicOn(on);
  if (on) {
    MusicPlayer::Instance().PlayMusic(_setup.musicClip, true, false);
  } else {
    MusicPlayer::Instance().StopMusic();
  }
  // The click depends on the sound setting, not on music, so it is heard for both positions of
  // this toggle while sound is on.
  PlaySound(SFX_MENU_CLICK);
  globals.Save();
}

void MenuController::PlaySound(int id) {
  // An id outside the list is ignored: with 5 clips, ids 0 to 4 can play and 5 or -1 do nothing.
  // An empty slot within the list is silent too.
  if (!Globals::Instance().SoundOn() || _audioSource == nullptr || id < 0 ||
      id >= static_cast<int>(_setup.sfx.size())) {
    return;
  }
  if (const auto& clip = _setup.sfx[static_cast<std::size_t>(id)]) {
    _audioSource->PlayOneShot(clip);
  }
}
