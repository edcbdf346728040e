/*
 * Runs a level from its loading to its win or loss, between the player's input, the field and the
 * dialogs. Start builds the field and its helpers and loads the level; Update then passes the
 * field a move and steps it while no dialog is open. The field reports back through OnBoardMove,
 * OnWin and OnLost. _blockInput is the gate they all share: it starts closed, a win, a loss or any
 * fade closes it, and a finished fade to clear asks ReleaseInput to open it. Configure must come
 * before Start, which reads the scene's setup.
 */
#include "screen/GameController.h"

#include <algorithm>
#include <utility>

#include "achievements/AchievementManager.h"
#include "core/Move.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/page/Page.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "field/GameField.h"
#include "field/Layers.h"
#include "field/MoveHistory.h"
#include "lib/particles/SpriteParticlesEmitter.h"
#include "progress/DailyFile.h"
#include "progress/Globals.h"
#include "progress/MusicPlayer.h"
#include "scenery/Sky.h"
#include "screen/Buzz.h"
#include "screen/GameScene.h"
#include "screen/LevelProgress.h"
#include "screen/ResumeKeeper.h"
#include "screen/UndoAndHint.h"
#include "screen/dialogs/DialogAchievement.h"
#include "screen/dialogs/DialogCongrats.h"
#include "screen/dialogs/DialogPause.h"
#include "screen/dialogs/DialogWin.h"

namespace {

using Achievements = AchievementManager;

// The world's number is appended to the first two, so world 1 plays "music/Music1" and takes its
// name from "world.1".
constexpr const char* MUSIC_PREFIX = "music/Music";
constexpr const char* WORLD_NAME_KEY = "world.";
constexpr const char* LEVEL_TEXT = "game.level";
constexpr const char* LEVEL_NUMBER_TEXT = "game.level_number";
constexpr const char* DAILY_NAME_TEXT = "game.daily_name";
constexpr const char* ENDLESS_NAME_TEXT = "game.endless_name";
constexpr const char* CODE_NAME_TEXT = "game.code_name";
constexpr const char* GENERATED_LEVEL_TEXT = "game.generated_level";

// A generated level is named by its day or its number on the road; a code's level has none.
std::string GeneratedName(const LevelSource& source) {
  // ShowLevelName asks only for generated sources, so SHIPPED is listed just to keep the switch
  // complete.
  switch (source.kind) {
    case LevelSource::eKind::DAILY: return Engine::Localization::Format(DAILY_NAME_TEXT, {source.Day().ToString()});
    case LevelSource::eKind::CODE: return Engine::Localization::Text(CODE_NAME_TEXT);
    case LevelSource::eKind::ENDLESS:
    case LevelSource::eKind::SHIPPED: break;
  }
  return Engine::Localization::Format(ENDLESS_NAME_TEXT, {std::to_string(source.number)});
}

}  // namespace

// Defined here because the unique_ptr to GameField needs the complete type, which the header only
// declares.
GameController::GameController() = default;

// The screen stays on while a level is in play, as a player thinking over a move touches
// nothing for a while.
GameController::~GameController() { Engine::Page::Current().KeepScreenOn(false); }

void GameController::Configure(Setup setup) { _setup = std::move(setup); }

// The audio source may be absent, as PlaySound checks for it; the emitter and the layers must be
// on this object, since their getters hand out references.
void GameController::Awake() {
  _audioSource = Object().GetComponent<Engine::AudioSource>();
  _itemParticlesEmitter = Object().GetComponent<Lib::SpriteParticles::SpriteParticlesEmitter>();
  _layers = Object().GetComponent<Layers>();
}

void GameController::Start() {
  Engine::Page::Current().KeepScreenOn(true);
  _swipeHandler = std::make_unique<SwipeHandler>([this](eMove direction) { OnSwipe(direction); },
                                                 [] { return Engine::Input::IsPointerOverControl(); });
  Globals& globals = Globals::Instance();
  // The flag is set back to true straight away, so clearing it spares the restart counts for one
  // start of the screen only.
  if (globals.ResetRestartAchievement()) {
    Achievements::Instance().ResetProperty(Achievements::PROPERTY_RESTART_10);
    Achievements::Instance().ResetProperty(Achievements::PROPERTY_RESTART_20);
  }
  globals.SetResetRestartAchievement(true);
  _source = globals.LevelSourceToLoad();
  // Without a playable level the screen is still set up, in world 0, but nothing is loaded into
  // the field.
  const std::optional<PlayableLevel> level = MakePlayableLevel(_source);
  _world = level ? level->world : 0;
  // The number runs through all worlds: shipped level 45 is level 45 % 21 = 3 of its world.
  // LevelIndex puts the two together again.
  _level = _source.Generated() ? 0 : _source.number % LEVELS_PER_WORLD;
  _sfx = SoundEffects::Load();
  // Bound before LoadLevel, so that the counts it sets reach the labels. The two helpers below
  // must also exist by then, as LoadLevel calls both.
  _levelStats.OnMinMovesChange.Add(this, &GameController::ShowMinMoves);
  _levelStats.OnMovesChange.Add(this, &GameController::ShowMoves);
  _gameField = std::make_unique<GameField>(*this);
  _undoAndHint = &Object().AddComponent<UndoAndHint>();
  _undoAndHint->Configure(*this, _setup.gameGUI, MoveHistory::RunWide());
  _resume = &Object().AddComponent<ResumeKeeper>();
  _resume->Configure(*this, MoveHistory::RunWide());
  if (level) {
    LoadLevel(level->record);
  }
  if (_setup.dialogPause != nullptr) {
    _setup.dialogPause->SetActions({[this] { PlaySound(SFX_MENU_CLICK); }, [this] { PlayMusic(); },
                                    [this] { StopMusic(); }});
    _setup.dialogPause->OnButton.Add(*this, [this](const std::string& name) { OnPauseButton(name); });
  }
  if (_setup.gameGUI != nullptr) {
    BindGuiButton("Pause", [this] { OnGuiPause(); });
    BindGuiButton("Restart", [this] { OnGuiRestart(); });
  }
  if (_setup.dialogWin != nullptr) {
    _setup.dialogWin->OnButton.Add(*this, [this](const std::string& name) { OnWinButton(name); });
  }
  ShowLevelName();
  _musicClip = Engine::Audio::Clip(MUSIC_PREFIX + std::to_string(_world));
  PlayMusic();
  // The opening fade hands over the input when it ends; it is started here only when no tutorial
  // is shown.
  if (!ShowTutorial()) {
    Fade(1.0f, 0.0f, FADE_TIME);
  }
}

// A missing child, or one without a button, is passed over. The caller makes sure that gameGUI is
// set.
void GameController::BindGuiButton(const char* name, std::function<void()> press) {
  Engine::SceneObject* child = _setup.gameGUI->FindChild(name);
  if (auto* button = child != nullptr ? child->GetComponent<Engine::Button>() : nullptr) {
    button->OnClick.Add(*this, std::move(press));
  }
}

void GameController::LoadLevel(const LevelRecord& record) {
  _levelStats.SetMoves(0);
  _levelStats.SetMinMoves(record.moves);
  _levelSolution = record.solution;
  _gameField->LoadLevel(record);
  _undoAndHint->BeginLevel(_source.Key());
  if (_source.Generated()) {
    // The resume file names shipped levels alone; starting another level forgets it.
    _resume->Forget();
  } else {
    _resume->BeginLevel(_source.number);
  }
  for (const std::string& name : _setup.backgrounds[static_cast<std::size_t>(_world)]) {
    Engine::Templates::Instantiate(name, _layers->Background());
  }
  // World 0 has clouds and the sun ray, world 1 clouds alone, world 2 neither.
  if (_setup.sky != nullptr) {
    _setup.sky->EnableClouds(_world < 2);
    _setup.sky->EnableSunRay(_world == 0);
  }
  // Drops a swipe left from before, so it does not become the new level's first move.
  _swipe = eMove::NO_MOVE;
}

void GameController::Update() {
  HandleFocus();
  UpdateInput();
  GameField& field = *_gameField;
  field.SetInput(GetInput());
  // A field in motion gets no move but is still stepped below, so that it can come to rest.
  // Blocked input ends the frame here, and the field stands still too.
  if (field.State() != eFieldState::IDLE || _blockInput) {
    field.SetInput(eMove::NO_MOVE);
    if (_blockInput) {
      return;
    }
  }
  if (!DialogVisible()) {
    field.UpdateField();
    const float frame = Engine::Time::DeltaTime();
    if (CountsForAchievements()) {
      Achievements& achievements = Achievements::Instance();
      achievements.AddPropertyValue(Achievements::PROPERTY_PLAY_30MIN, frame);
      achievements.AddPropertyValue(Achievements::PROPERTY_PLAY_2HOD, frame);
      // Play time grows every frame, but the files are written only in a frame where this check
      // succeeds.
      if (achievements.CheckBatchAchievement(Achievements::PROPTAG_GAME_TIME)) {
        achievements.Save();
        Globals::Instance().Save();
        ShowAchievement();
      }
    }
    _levelStats.AddLevelTime(frame);
  }
  // Asked a second time because stepping the field can end in a win or a loss, which blocks input;
  // the keys of that frame must not act any more.
  if (_blockInput) {
    return;
  }
  HandleKeys();
}

// Pieces at rest roll the chance of an idle look (a blink) every frame, and what it starts
// moves; while they move, everything does.
Engine::Activity GameController::UpdateActivity() const {
  if (_gameField == nullptr || _gameField->State() != eFieldState::IDLE) {
    return Engine::Activity::Moving();
  }
  // Update does not step the field under an open dialog, so no idle looks are rolled and no frames
  // are needed for them.
  return DialogVisible() ? Engine::Activity::Resting() : Engine::Activity::Ticking();
}

bool GameController::DialogVisible() const {
  const auto active = [](const Engine::Component* dialog) {
    return dialog != nullptr && dialog->Object().ActiveSelf();
  };
  return active(_setup.dialogCongrats) || active(_setup.dialogPause) || active(_setup.dialogWin) ||
         active(_setup.dialogAchievement);
}

// Several of these states can hold at once, so the order of the checks decides: an open
// congratulation after a win gives CONGRATULATION, not WON. Input blocked for no other reason
// counts as OPENING.
GameController::eMode GameController::Mode() const {
  if (_leaving) {
    return eMode::LEAVING;
  }
  if (_setup.dialogAchievement != nullptr && _setup.dialogAchievement->Object().ActiveSelf()) {
    return eMode::ACHIEVEMENT;
  }
  if (_setup.dialogCongrats != nullptr && _setup.dialogCongrats->Object().ActiveSelf()) {
    return eMode::CONGRATULATION;
  }
  if (_won) {
    return _blockInput ? eMode::WON : eMode::WIN_CHOICE;
  }
  if (_tutorial) {
    return eMode::TUTORIAL;
  }
  if (_paused) {
    return eMode::PAUSED;
  }
  return _blockInput ? eMode::OPENING : eMode::PLAYING;
}

const StaticItemArray& GameController::WorldItems(int world) const {
  // at() throws for a world outside 0 to 2.
  return _setup.worldItems.at(static_cast<std::size_t>(world));
}

void GameController::PlaySound(int id) {
  // Comes before the sound check, so a pair is felt with the sound switched off too.
  if (id == SFX_PAIR_MATCH) {
    Buzz::Now(Buzz::PAIR_MILLISECONDS);
  }
  if (!Globals::Instance().SoundOn() || _audioSource == nullptr) {
    return;
  }
  if (const auto clip = _sfx.Clip(id)) {
    _audioSource->PlayOneShot(clip);
  }
}

void GameController::PlayMusic() {
  if (_musicClip) {
    MusicPlayer::Instance().PlayMusic(_musicClip, true, false);
  }
}

void GameController::StopMusic() { MusicPlayer::Instance().StopMusic(); }

void GameController::ShowGameGui(bool shown) {
  if (_setup.gameGUI != nullptr) {
    _setup.gameGUI->SetActive(shown);
  }
}

void GameController::OnBoardMove() { _levelStats.IncrementMoves(); }

void GameController::OnWin() {
  // Both flags are set first, so that Mode says WON from here on and Update stops stepping the
  // field.
  _blockInput = true;
  _won = true;
  _resume->Forget();
  ShowGameGui(false);
  const int stars = _levelStats.CalculateStars();
  if (_source.Generated()) {
    // The day's or the road's own record; the shipped levels' table stays as it was.
    DailyFile::Instance().RecordWin(_source, stars, _levelStats.Moves());
  } else {
    // SaveStars tells whether this is the first win, which CheckAchievements needs. Saving comes
    // last, so that the record takes in the achievements and the unlocked level.
    const bool firstTime = LevelProgress::SaveStars(LevelIndex(), stars);
    CheckAchievements(firstTime);
    LevelProgress::UnlockNextLevel(LevelProgress::GetNextLevel(LevelIndex()));
    SaveProgress();
  }
  StartWinSequence(stars);
  PlaySound(SFX_LEVEL_END);
  Buzz::Now(Buzz::WIN_MILLISECONDS);
}

void GameController::OnLost() {
  _blockInput = true;
  Buzz::Now(Buzz::LOSS_MILLISECONDS);
  // The game scene is loaded anew after a loss, so the history has to be kept before Leave begins.
  _undoAndHint->KeepHistoryForReload();
  ShowGameGui(false);
  SaveProgress();
  Leave(GAME_SCENE, _setup.dialogCongrats);
}

void GameController::ShowMoves(int moves) {
  if (_setup.moves != nullptr) {
    _setup.moves->SetText(std::to_string(moves));
  }
}

void GameController::ShowMinMoves(int minMoves) {
  if (_setup.movesMin != nullptr) {
    _setup.movesMin->SetText(std::to_string(minMoves));
  }
}

// The bar is narrow: the world's name over the level's number there, on one line elsewhere.
void GameController::ShowLevelName() {
  const std::string world = Engine::Localization::Text(WORLD_NAME_KEY + std::to_string(_world));
  // Levels count from 0 in the code and from 1 on the screen: _level 20 is shown as 21.
  const std::string number = std::to_string(_level + 1);
  const bool generated = _source.Generated();
  const std::string name =
      generated ? GeneratedName(_source) : Engine::Localization::Format(LEVEL_NUMBER_TEXT, {number});
  if (_setup.levelName != nullptr) {
    _setup.levelName->SetText(world + "\n" + name);
  }
  for (Engine::Label* label : {_setup.pauseLevelName, _setup.winLevelName}) {
    if (label != nullptr) {
      label->SetText(generated ? Engine::Localization::Format(GENERATED_LEVEL_TEXT, {world, name})
                               : Engine::Localization::Format(LEVEL_TEXT, {world, number}));
    }
  }
}

// Sets the starting opacity at once; the overload without it goes on from whatever opacity the
// overlay has.
void GameController::Fade(float from, float to, float time, std::function<void()> completion, Engine::Component* anchor) {
  if (_setup.blackBg != nullptr) {
    _setup.blackBg->SetAlpha(from);
  }
  Fade(to, time, std::move(completion), anchor);
}

void GameController::Fade(float to, float time, std::function<void()> completion, Engine::Component* anchor) {
  _blockInput = true;
  // With no overlay to fade, the completion runs at once, so the sequence that waits for it still
  // goes on.
  if (_setup.blackBg == nullptr) {
    if (completion) {
      completion();
    }
    return;
  }
  Engine::SceneObject& overlay = _setup.blackBg->Object();
  overlay.SetActive(true);
  if (anchor != nullptr && anchor->Object().Parent() == overlay.Parent()) {
    // Just beneath the anchor: its index once the overlay is taken out of the row.
    int index = anchor->Object().SiblingIndex();
    // With the overlay at 2 and the anchor at 5, taking the overlay out moves the anchor to 4; put
    // in at 4, the overlay pushes it back to 5. An overlay at 6 simply takes 5.
    if (overlay.SiblingIndex() < index) {
      --index;
    }
    overlay.SetSiblingIndex(index);
  }
  StartRoutine(FadeCo(to, time, std::move(completion)));
}

Engine::Routine GameController::FadeCo(float to, float time, std::function<void()> completion) {
  _blockInput = true;
  // Opacity per second for a full fade, so a shorter way takes less time: with 0.3 seconds, going
  // from 0 to 0.5 takes 0.15. The time must be above 0.
  const float rate = 1.0f / time;
  Engine::CanvasGroup& overlay = *_setup.blackBg;
  float current = overlay.Alpha();
  while (current != to) {
    const float step = Engine::Time::DeltaTime() * rate;
    // Clamping lands exactly on the target, which the loop's comparison of floats relies on to
    // end.
    current = current < to ? std::min(to, current + step) : std::max(to, current - step);
    overlay.SetAlpha(current);
    // No wait after the last step, so the completion runs in the very frame the target is reached.
    if (current != to) {
      co_await Engine::NextFrame{};
    }
  }
  // Only a fade to clear gives input back; under a dimmed or black overlay it stays blocked. The
  // release comes before the completion, so a completion that starts another fade can block input
  // again.
  if (to == 0.0f) {
    overlay.Object().SetActive(false);
    ReleaseInput();
  }
  if (completion) {
    completion();
  }
}
