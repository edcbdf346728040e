#include "screen/GameController.h"

#include <algorithm>
#include <utility>

#include "core/Move.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "field/GameField.h"
#include "field/Layers.h"
#include "field/MoveHistory.h"
#include "lib/particles/SpriteParticlesEmitter.h"
#include "progress/Globals.h"
#include "scenery/Sky.h"
#include "screen/GameScene.h"
#include "screen/LevelProgress.h"
#include "screen/UndoAndHint.h"

namespace {

// The arrow key that went down this frame, in the order of the move directions.
eMove ArrowKeyMove() {
  constexpr std::pair<Engine::Key, eMove> ARROWS[] = {
      {Engine::Key::Right, eMove::RIGHT},
      {Engine::Key::Up, eMove::UP},
      {Engine::Key::Left, eMove::LEFT},
      {Engine::Key::Down, eMove::DOWN},
  };
  for (const auto& [key, move] : ARROWS) {
    if (Engine::Input::KeyDown(key)) {
      return move;
    }
  }
  return eMove::NO_MOVE;
}

}  // namespace

GameController::GameController() = default;

GameController::~GameController() = default;

void GameController::Configure(Setup setup) { _setup = std::move(setup); }

void GameController::Awake() {
  _audioSource = Object().GetComponent<Engine::AudioSource>();
  _itemParticlesEmitter = Object().GetComponent<Lib::SpriteParticles::SpriteParticlesEmitter>();
  _layers = Object().GetComponent<Layers>();
}

void GameController::Start() {
  const int levelIndex = Globals::Instance().LevelIndexToLoad();
  _world = levelIndex / LEVELS_PER_WORLD;
  _level = levelIndex % LEVELS_PER_WORLD;
  _sfx = SoundEffects::Load();
  _levelStats.OnMinMovesChange.Add(this, &GameController::ShowMinMoves);
  _levelStats.OnMovesChange.Add(this, &GameController::ShowMoves);
  _gameField = std::make_unique<GameField>(*this);
  _undoAndHint = &Object().AddComponent<UndoAndHint>();
  _undoAndHint->Configure(*this, _setup.gameGUI, MoveHistory::RunWide());
  LoadLevel(levelIndex);
  Fade(1.0f, 0.0f, FADE_TIME);
}

void GameController::LoadLevel(int levelIndex) {
  const LevelRecord* record = Globals::Instance().LevelJSON(levelIndex);
  if (record == nullptr) {
    return;
  }
  _levelStats.SetMoves(0);
  _levelStats.SetMinMoves(record->moves);
  _levelSolution = record->solution;
  _gameField->LoadLevel(*record);
  _undoAndHint->BeginLevel(levelIndex);
  for (const std::string& name : _setup.backgrounds[static_cast<std::size_t>(_world)]) {
    Engine::Templates::Instantiate(name, _layers->Background());
  }
  if (_setup.sky != nullptr) {
    _setup.sky->EnableClouds(_world < 2);
    _setup.sky->EnableSunRay(_world == 0);
  }
}

void GameController::Update() {
  GameField& field = *_gameField;
  const eMove move = ArrowKeyMove();
  field.SetInput(field.State() == eFieldState::IDLE && !_blockInput ? move : eMove::NO_MOVE);
  if (_blockInput) {
    return;
  }
  field.UpdateField();
  _levelStats.AddLevelTime(Engine::Time::DeltaTime());
}

const StaticItemArray& GameController::WorldItems(int world) const {
  return _setup.worldItems.at(static_cast<std::size_t>(world));
}

void GameController::PlaySound(int id) {
  if (!Globals::Instance().SoundOn() || _audioSource == nullptr) {
    return;
  }
  if (const auto clip = _sfx.Clip(id)) {
    _audioSource->PlayOneShot(clip);
  }
}

void GameController::OnBoardMove() { _levelStats.IncrementMoves(); }

void GameController::OnWin() {
  _blockInput = true;
  if (_setup.gameGUI != nullptr) {
    _setup.gameGUI->SetActive(false);
  }
  const int stars = _levelStats.CalculateStars();
  LevelProgress::SaveStars(LevelIndex(), stars);
  LevelProgress::UnlockNextLevel(LevelProgress::GetNextLevel(LevelIndex()));
  Globals::Instance().Save();
  ContinueAfterWin();
  PlaySound(SFX_LEVEL_END);
}

void GameController::ContinueAfterWin() {
  const int next = LevelProgress::GetNextLevel(LevelIndex());
  StartRoutine([](GameController& controller, int nextLevel) -> Engine::Routine {
    co_await Engine::WaitForSeconds{WIN_PAUSE};
    controller.Fade(1.0f, FADE_TIME, [nextLevel] {
      if (nextLevel >= 0) {
        Globals::Instance().SetLevelIndexToLoad(nextLevel);
      }
      Engine::Scenes::Load(GAME_SCENE);
    });
  }(*this, next));
}

void GameController::OnLost() {
  _blockInput = true;
  _undoAndHint->KeepHistoryForReload();
  if (_setup.gameGUI != nullptr) {
    _setup.gameGUI->SetActive(false);
  }
  Fade(1.0f, FADE_TIME, [] { Engine::Scenes::Load(GAME_SCENE); });
}

void GameController::ShowAchievement() {}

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

void GameController::Fade(float from, float to, float time, std::function<void()> completion) {
  if (_setup.blackBg != nullptr) {
    _setup.blackBg->SetAlpha(from);
  }
  Fade(to, time, std::move(completion));
}

void GameController::Fade(float to, float time, std::function<void()> completion) {
  if (_setup.blackBg == nullptr) {
    if (completion) {
      completion();
    }
    return;
  }
  _setup.blackBg->Object().SetActive(true);
  StartRoutine(FadeCo(to, time, std::move(completion)));
}

Engine::Routine GameController::FadeCo(float to, float time, std::function<void()> completion) {
  _blockInput = true;
  const float rate = 1.0f / time;
  Engine::CanvasGroup& overlay = *_setup.blackBg;
  float current = overlay.Alpha();
  while (current != to) {
    const float step = Engine::Time::DeltaTime() * rate;
    current = current < to ? std::min(to, current + step) : std::max(to, current - step);
    overlay.SetAlpha(current);
    if (current != to) {
      co_await Engine::NextFrame{};
    }
  }
  if (to == 0.0f) {
    overlay.Object().SetActive(false);
    _blockInput = false;
  }
  if (completion) {
    completion();
  }
}
