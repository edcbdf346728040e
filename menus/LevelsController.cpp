/*
 * Runs the level selection: one world's signs fly out to their places, rest, and gather again when
 * another world is chosen. Start builds the signs once and later worlds reuse them; Update drives
 * the states OUT, IDLE and IN, with _time as the clock of the current flight. A world change first
 * sets _nextWorld, and _gameWorld follows only when the signs have gathered. Choosing a level or
 * going back sets _leaving, which shuts out further choices while the overlay darkens and the next
 * scene loads.
 */
#include "menus/LevelsController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/tween/FadeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeLayout.h"
#include "engine/ui/UiTree.h"
#include "lib/easing/EasingFunctions.h"
#include "menus/LevelButton.h"
#include "menus/MenuScene.h"
#include "menus/WorldIcon.h"
#include "progress/Globals.h"
#include "progress/MusicPlayer.h"
#include "progress/Settings.h"
#include "screen/GameScene.h"

namespace {

using Lib::Easing::EasingFunctions;

// The wobble's two slow beats, seconds and periods per beat, one per axis.
constexpr float WOBBLE_X_SECONDS = 35.0f;
constexpr float WOBBLE_Y_SECONDS = 45.0f;

// Each axis restarts with its own beat: at 80 seconds x stands 10 seconds into its beat and y 35.
// The two first start together again after 315 seconds.
Engine::Vec2 Wobble() {
  const auto t = static_cast<float>(Engine::Time::GameTime());
  return {LevelsController::WOBBLE * EasingFunctions::Wiggle(std::fmod(t, WOBBLE_X_SECONDS), WOBBLE_X_SECONDS, 3, 7),
          LevelsController::WOBBLE * EasingFunctions::Wiggle(std::fmod(t, WOBBLE_Y_SECONDS), WOBBLE_Y_SECONDS, 5, 2)};
}

}  // namespace

void LevelsController::Configure(Setup setup) { _setup = std::move(setup); }

void LevelsController::Awake() { _audioSource = Object().GetComponent<Engine::AudioSource>(); }

void LevelsController::Start() {
  BindControls();
  // Null slots mark signs that could not be made; CreateSigns erases them at its end.
  _signs.assign(LEVELS_PER_WORLD, nullptr);
  // Set before the calls below, which read _gameWorld for the locks, the focus and the name.
  _gameWorld = OpeningWorld();
  _nextWorld = _gameWorld;
  CreateSigns();
  SetupSigns();
  PlaceSigns(0.0f);
  ShowWorldName();
  ShowWorldStars();
  HideNote();
  _state = eLevelsState::OUT;
  _time = 0.0f;
  MusicPlayer::Instance().PlayMusic(_setup.music, true, false);
  FadeIn();
}

void LevelsController::BindControls() {
  for (int w = 0; w < WORLDS_COUNT; ++w) {
    WorldIcon* icon = _setup.worlds[static_cast<std::size_t>(w)];
    Engine::Button* button = icon != nullptr ? icon->GetButton() : nullptr;
    if (button == nullptr) {
      continue;
    }
    button->OnClick.Add(*this, [this, w] { OnWorldSelected(w); });
  }
  if (Engine::Button* back = _setup.backButton) {
    back->SetBackControl(true);
    back->OnClick.Add(*this, [this] { OnBack(); });
  }
  // Escape, the back key and the gamepad's B reach the back button through the focus; this
  // serves a screen laid out without one.
  Engine::FocusNavigator::Current().OnBack.Add(*this, [this] { OnBack(); });
  Engine::Localization::LanguageChanged().Add(*this, [this] { ShowWorldName(); });
}

// Steps down from the chosen level's world past shut ones. World 0 is taken even when shut, which
// ends the loop. With 21 levels to a world, level 30 starts the search at world 1.
int LevelsController::OpeningWorld() {
  const int level = std::clamp(Globals::Instance().LevelIndexToLoad(), 0, Globals::LEVELS_COUNT - 1);
  int world = level / LEVELS_PER_WORLD;
  while (world > 0 && !WorldOpen(world)) {
    --world;
  }
  return world;
}

// A world is as open as its first level: negative stars mark a locked level, zero an open one
// without stars. A level without a record counts as locked.
bool LevelsController::WorldOpen(int world) {
  const LevelSave* first = Globals::Instance().GetLevelStats(world * LEVELS_PER_WORLD);
  return first != nullptr && first->stars >= 0;
}

int LevelsController::WorldStars(int world) {
  int stars = 0;
  for (int level = 0; level < LEVELS_PER_WORLD; ++level) {
    if (const LevelSave* save = Globals::Instance().GetLevelStats(world * LEVELS_PER_WORLD + level)) {
      // The clamp keeps a locked level's negative mark from lowering the sum.
      stars += std::clamp(save->stars, 0, STARS_PER_LEVEL);
    }
  }
  return stars;
}

void LevelsController::ShowWorldStars() {
  for (int w = 0; w < WORLDS_COUNT; ++w) {
    WorldIcon* icon = _setup.worlds[static_cast<std::size_t>(w)];
    if (icon == nullptr) {
      continue;
    }
    icon->ShowStars(WorldStars(w), LEVELS_PER_WORLD * STARS_PER_LEVEL, WorldOpen(w));
    if (Engine::Image* image = icon->Image(); image != nullptr && !WorldOpen(w)) {
      image->SetColor(SHUT_TINT);
    }
  }
}

void LevelsController::CreateSigns() {
  Engine::SceneObject* group = _setup.signsGroup != nullptr ? &_setup.signsGroup->Object() : nullptr;
  for (int i = 0; i < LEVELS_PER_WORLD; ++i) {
    Engine::SceneObject* object = Engine::Templates::Instantiate(_setup.signPrefab, group);
    LevelButton* sign = object != nullptr ? object->GetComponent<LevelButton>() : nullptr;
    if (sign == nullptr) {
      Engine::Log::Error("The level sign \"" + _setup.signPrefab + "\" has no LevelButton.");
      if (object != nullptr) {
        // The copy already hangs in the group, so it would stay there as a sign that nothing
        // drives.
        Engine::DestroyImmediate(*object);
      }
      continue;
    }
    sign->SetId(i);
    sign->OnClick.Add(this, &LevelsController::OnLevelSelected);
    _signs[static_cast<std::size_t>(i)] = sign;
  }
  // From here on a sign's index in _signs need not be its id, so later code asks Id().
  std::erase(_signs, nullptr);
  // Only which sign is drawn over which while they overlap in flight.
  for (auto it = _signs.rbegin(); it != _signs.rend(); ++it) {
    (*it)->Object().SetSiblingIndex(Engine::Random::Range(0, LEVELS_PER_WORLD));
  }
  LayOutSigns();
}

// Centres the grid on the anchor: column columns / 2 gets x = 0, and row 0 the largest y. With 21
// signs in 7 columns, id 9 is in row 1, column 2: one step left of the middle, at y = 0. The
// integer halves centre exactly only for odd counts.
void LevelsController::LayOutSigns() {
  _signsUpright = (Engine::ShapeLayout::CurrentShape() == Engine::ScreenShape::Upright);
  const int columns = _signsUpright ? UPRIGHT_COLUMNS : COLUMNS;
  const int rows = LEVELS_PER_WORLD / columns;
  const float rowStep = _signsUpright ? UPRIGHT_ROW_STEP : ROW_STEP;
  for (LevelButton* sign : _signs) {
    const int row = sign->Id() / columns;
    const int column = sign->Id() % columns;
    const Engine::Vec2 home{static_cast<float>(column - columns / 2) * COLUMN_STEP,
                            static_cast<float>(rows / 2 - row) * rowStep};
    if (auto* rect = sign->Object().GetComponent<Engine::RectTransform>()) {
      rect->SetAnchoredPosition(home);
    }
    sign->SetSavedPosition(home);
  }
  LinkRowEnds(columns);
}

// Reading order for the keys: the end of a row goes on to the next one.
void LevelsController::LinkRowEnds(int columns) {
  auto button = [this](int id) -> Engine::Button* {
    const auto sign = std::find_if(_signs.begin(), _signs.end(), [id](LevelButton* s) { return s->Id() == id; });
    return sign != _signs.end() ? (*sign)->GetButton() : nullptr;
  };
  // Old links go first: after a change of column count a former row end may stand in mid-row and
  // would still jump.
  for (LevelButton* sign : _signs) {
    if (Engine::Button* signButton = sign->GetButton()) {
      signButton->SetNavigation(Engine::FocusDirection::Right, nullptr);
      signButton->SetNavigation(Engine::FocusDirection::Left, nullptr);
    }
  }
  // The last row has no next one to link to. With 7 columns, id 6 leads right to 7, and 7 leads
  // left to 6.
  for (int row = 0; row + 1 < LEVELS_PER_WORLD / columns; ++row) {
    Engine::Button* rowEnd = button(row * columns + columns - 1);
    Engine::Button* nextStart = button((row + 1) * columns);
    if (rowEnd != nullptr && nextStart != nullptr) {
      rowEnd->SetNavigation(Engine::FocusDirection::Right, nextStart);
      nextStart->SetNavigation(Engine::FocusDirection::Left, rowEnd);
    }
  }
}

void LevelsController::SetupSigns() {
  const Globals& globals = Globals::Instance();
  const int lastPlayed = globals.LevelIndexToLoad();
  const bool lastPlayedHere = lastPlayed / LEVELS_PER_WORLD == _gameWorld;
  for (LevelButton* sign : _signs) {
    const LevelSave* save = globals.GetLevelStats(_gameWorld * LEVELS_PER_WORLD + sign->Id());
    if (save == nullptr || save->stars < 0) {
      sign->SetLocked();
    } else {
      sign->SetUnlocked(save->stars);
    }
  }
  // The keyboard starts on the level played last, or on the world's first.
  const int focusId = lastPlayedHere ? lastPlayed % LEVELS_PER_WORLD : 0;
  // A second pass, so that Interactable answers for the new world's locks. Each button is written,
  // which also clears the default of the world shown before.
  for (LevelButton* sign : _signs) {
    if (Engine::Button* button = sign->GetButton()) {
      button->SetDefaultFocus(sign->Id() == focusId && button->Interactable());
    }
  }
}

// At p = 0 the signs are gathered at the anchor, shrunk and tilted; at p = 1 they are upright at
// home. The scale runs straight from GATHERED_SCALE to 1: from 0.2, say, p = 0.5 gives 0.6.
void LevelsController::PlaceSigns(float p) {
  const float scale = (1.0f - p) * GATHERED_SCALE + p;
  for (LevelButton* sign : _signs) {
    if (auto* rect = sign->Object().GetComponent<Engine::RectTransform>()) {
      rect->SetAnchoredPosition(sign->SavedPosition() * p);
    }
    // Depth stays 1: a flat sign is still a sign, and its transform can be inverted for a
    // press at any moment of its flight.
    sign->Object().SetLocalScale({scale, scale, 1.0f});
    sign->Object().SetLocalRotation((1.0f - p) * sign->Angle());
  }
}

// Advances the clock as well as reading it, so call it once a frame at most. The clamp keeps a
// long frame from carrying the signs past home.
float LevelsController::Tick() {
  _time += Engine::Time::DeltaTime();
  return std::clamp(_time / TRANSITION_TIME, 0.0f, 1.0f);
}

// Grey from 0.625 at 0 to 1 at 1, as 0.0625 * 6 is 0.375; half way gives 0.8125.
Engine::Color LevelsController::WorldTint(float aPercent) {
  const float v = aPercent * 0.0625f * 6.0f + 0.625f;
  return {v, v, v, 1.0f};
}

void LevelsController::ShowWorldIcon(float p, Engine::Vec2 wobble) {
  WorldIcon* icon = _setup.worlds[static_cast<std::size_t>(_gameWorld)];
  if (icon == nullptr) {
    return;
  }
  if (Engine::Image* image = icon->Image()) {
    image->SetColor(WorldTint(p));
  }
  if (Engine::RectTransform* rect = icon->Rect()) {
    // Scaled by p, the wobble has died out when _gameWorld moves on, so the icon left behind rests
    // exactly at its saved position.
    rect->SetAnchoredPosition(icon->SavedPosition() + wobble * p);
  }
}

void LevelsController::ShowWorldName() {
  if (Engine::Label* label = _setup.worldName) {
    label->SetText(Engine::Localization::Text(WORLD_NAME_KEY + std::to_string(_gameWorld)));
  }
}

void LevelsController::Update() {
  if (_signsUpright != (Engine::ShapeLayout::CurrentShape() == Engine::ScreenShape::Upright)) {
    LayOutSigns();
    // In flight, the PlaceSigns call further down moves the signs off the homes that LayOutSigns
    // has just put them on.
    if (_state == eLevelsState::IDLE) {
      PlaceSigns(1.0f);
    }
  }
  // A running fade hides the note itself; without the second test each frame would start the fade
  // anew.
  if (NoteShown() && !_noteFade) {
    _noteTime += Engine::Time::DeltaTime();
    if (_noteTime >= NOTE_TIME) {
      FadeNote();
    }
  }
  const Engine::Vec2 wobble = Settings::Instance().ReducedMotion() ? Engine::Vec2{} : Wobble();
  switch (_state) {
    case eLevelsState::OUT: {
      const float p = Tick();
      ShowWorldIcon(p, wobble);
      PlaceSigns(p);
      if (p >= 1.0f) {
        _state = eLevelsState::IDLE;
      }
      break;
    }
    case eLevelsState::IN: {
      // The same clock read backwards: p falls from 1 to 0.
      const float p = 1.0f - Tick();
      ShowWorldIcon(p, wobble);
      PlaceSigns(p);
      if (p <= 0.0f) {
        // The switch waits until the signs are gathered, so their faces do not change while spread
        // out. SetupSigns and ShowWorldName need the new _gameWorld.
        _gameWorld = _nextWorld;
        SetupSigns();
        ShowWorldName();
        _state = eLevelsState::OUT;
        _time = 0.0f;
      }
      break;
    }
    case eLevelsState::IDLE:
      ShowWorldIcon(1.0f, wobble);
      break;
  }
}

// At rest the world's icon only wobbles: at most 2 pi (3 + 7) / 35 s of its amplitude a
// second across, a frame per pixel of that.
Engine::Activity LevelsController::UpdateActivity() const {
  constexpr double TWO_PI = 6.283185307179586;
  // The x axis sets the rate: up to 10 periods in 35 seconds, against 7 in 45 for y.
  constexpr double FASTEST = WOBBLE * TWO_PI * (3.0 + 7.0) / WOBBLE_X_SECONDS;
  return _state == eLevelsState::IDLE ? Engine::Activity::DriftingAt(FASTEST) : Engine::Activity::Moving();
}

void LevelsController::OnLevelSelected(int aLevel) {
  // During IN, _gameWorld is still the world being left, and the level's index below is counted
  // from it.
  if (_state != eLevelsState::IDLE || _leaving) {
    return;
  }
  Globals& globals = Globals::Instance();
  globals.SetLevelIndexToLoad(aLevel + _gameWorld * LEVELS_PER_WORLD);
  // The level chosen is kept in the save, so the next run opens on its world.
  globals.Save();
  PlaySound(SFX_MENU_CLICK);
  Leave(GAME_SCENE);
}

void LevelsController::OnWorldSelected(int aWorld) {
  if (_leaving) {
    return;
  }
  PlaySound(SFX_MENU_CLICK);
  // Tested before the state, so a shut world explains itself even during a flight, and it never
  // becomes _nextWorld.
  if (aWorld >= 0 && aWorld < WORLDS_COUNT && !WorldOpen(aWorld)) {
    ExplainLocked(aWorld);
    return;
  }
  if (_state != eLevelsState::IDLE || aWorld == _gameWorld) {
    return;
  }
  HideNote();
  _nextWorld = aWorld;
  _state = eLevelsState::IN;
  // Left at the end of the last flight, the clock would finish this one in its first frame.
  _time = 0.0f;
}

// The note hangs under the icon, kept inside the screen's width.
void LevelsController::ExplainLocked(int world) {
  WorldIcon* icon = _setup.worlds[static_cast<std::size_t>(world)];
  if (icon != nullptr && !Settings::Instance().ReducedMotion()) {
    icon->Shake();
  }
  Engine::CanvasGroup* note = _setup.lockedNote;
  if (note == nullptr) {
    return;
  }
  if (_setup.lockedNoteText != nullptr) {
    _setup.lockedNoteText->SetText(Engine::Localization::Text(LOCKED_KEY + std::to_string(world)));
  }
  auto* rect = note->Object().GetComponent<Engine::RectTransform>();
  if (rect != nullptr && icon != nullptr) {
    const Engine::SceneObject* panel = note->Object().Parent();
    const std::optional<Engine::UiPlace> place = panel != nullptr ? Engine::PlaceOf(*panel) : std::nullopt;
    // How far the note may sit from the middle: a panel 1000 wide and a note 400 wide leave 300
    // each way, so an icon at 450 puts the note at 300. With no panel size or no room the note is
    // centred.
    const float room = place ? (place->rect.size.x - rect->SizeDelta().x) * 0.5f : 0.0f;
    const float x = room > 0.0f ? std::clamp(icon->SavedPosition().x, -room, room) : 0.0f;
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  }
  // An earlier note's fade would go on dimming this one and then hide it, so it ends before the
  // alpha is restored.
  _noteFade.Kill();
  _noteTime = 0.0f;
  note->SetAlpha(1.0f);
  note->Object().SetActive(true);
  // The note hangs where the world's name is written.
  if (_setup.worldName != nullptr) {
    _setup.worldName->Object().SetActive(false);
  }
}

bool LevelsController::NoteShown() const {
  return _setup.lockedNote != nullptr && _setup.lockedNote->Object().ActiveSelf();
}

// Undoes both switches of ExplainLocked, and stops a fade so that it cannot complete later and
// hide a newer note.
void LevelsController::HideNote() {
  _noteFade.Kill();
  if (_setup.lockedNote != nullptr) {
    _setup.lockedNote->Object().SetActive(false);
  }
  if (_setup.worldName != nullptr) {
    _setup.worldName->Object().SetActive(true);
  }
}

// Uses the note without a null test, so call it only while NoteShown() holds, as Update does.
void LevelsController::FadeNote() {
  Engine::CanvasGroup* note = _setup.lockedNote;
  _noteFade = Engine::Tweens::Alpha(*note, 0.0f, NOTE_FADE_TIME).OnComplete([this] { HideNote(); });
}

void LevelsController::OnBack() {
  if (_leaving) {
    return;
  }
  PlaySound(SFX_MENU_CLICK);
  Leave(MENU_SCENE);
}

void LevelsController::PlaySound(int id) {
  // An id outside the list is silent, as is an empty slot below.
  if (!Globals::Instance().SoundOn() || id < 0 || id >= static_cast<int>(_setup.sfx.size())) {
    return;
  }
  if (Engine::AudioSource* source = _audioSource.Get(); source != nullptr && _setup.sfx[static_cast<std::size_t>(id)]) {
    source->PlayOneShot(_setup.sfx[static_cast<std::size_t>(id)]);
  }
}

void LevelsController::FadeIn() {
  Engine::CanvasGroup* overlay = _setup.blackBg;
  if (overlay == nullptr) {
    return;
  }
  overlay->Object().SetActive(true);
  overlay->SetAlpha(1.0f);
  // Leave reads this switch: an inactive overlay means the opening fade is over.
  _fade = Engine::Tweens::Alpha(*overlay, 0.0f, FADE_TIME).OnComplete([overlay] { overlay->Object().SetActive(false); });
}

// Only the pointer is kept until the fade completes, so the scene's name must live that long.
void LevelsController::Leave(const char* scene) {
  _leaving = true;
  // Left running, the opening fade would switch the overlay off on completing, in the middle of
  // the darkening.
  _fade.Kill();
  Engine::CanvasGroup* overlay = _setup.blackBg;
  if (overlay == nullptr) {
    Engine::Scenes::Load(scene);
    return;
  }
  // From wherever the opening fade had got to, at the same pace.
  const float from = overlay->Object().ActiveSelf() ? overlay->Alpha() : 0.0f;
  overlay->Object().SetActive(true);
  overlay->SetAlpha(from);
  // Caught at alpha 0.25, the rest takes 0.75 of FADE_TIME; from a finished opening it takes the
  // whole.
  _fade = Engine::Tweens::Alpha(*overlay, 1.0f, FADE_TIME * (1.0f - from)).OnComplete([scene] {
    Engine::Scenes::Load(scene);
  });
}
