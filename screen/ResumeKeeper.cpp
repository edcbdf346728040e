#include "screen/ResumeKeeper.h"

#include "core/Tile.h"
#include "engine/core/Log.h"
#include "field/GameField.h"
#include "field/MoveHistory.h"
#include "screen/GameController.h"
#include "screen/LevelResume.h"

namespace {

// Tiles whose codes never change in a level: walls and animals stay where the level has them.
bool Fixed(int top) { return top == Tile::WALL || top >= Tile::HEDGEHOG; }

}  // namespace

void ResumeKeeper::Configure(GameController& controller, MoveHistory& history) {
  _controller = &controller;
  _history = &history;
}

bool ResumeKeeper::BeginLevel(int levelIndex) {
  _levelIndex = levelIndex;
  _rest.reset();
  _forgotten = false;
  _unwritten = false;
  std::optional<LevelResume> chosen = ResumeFile::TakeChosen(levelIndex);
  if (!chosen) {
    ResumeFile::Clear();
    return false;
  }
  bool fits = Fits(chosen->position);
  for (const FieldSnapshot& before : chosen->history) {
    fits = fits && Fits(before);
  }
  if (!fits) {
    Engine::Log::Warning("The level left in the middle does not fit level " + std::to_string(levelIndex) +
                         " any more; it starts afresh.");
    ResumeFile::Clear();
    return false;
  }
  _controller->Field().Restore(chosen->position);
  for (const FieldSnapshot& before : chosen->history) {
    if (before.moves < chosen->position.moves) {
      _history->Push(before);
    }
  }
  _controller->GetLevelStats().AddLevelTime(chosen->seconds);
  return true;
}

bool ResumeKeeper::Fits(const FieldSnapshot& position) const {
  const Board& board = _controller->Field().Board();
  for (int r = 0; r < BoardConstants::BOARD_Y_MAX; ++r) {
    for (int c = 0; c < BoardConstants::BOARD_X_MAX; ++c) {
      const int index = r * BoardConstants::BOARD_X_MAX + c;
      const int top = position.tops[static_cast<std::size_t>(index)];
      if (c >= board.Width() || r >= board.Height()) {
        if (top != Tile::NOTHING) {
          return false;
        }
        continue;
      }
      const int levelTop = board.At(c, r).top;
      if ((Fixed(top) || Fixed(levelTop)) && top != levelTop) {
        return false;
      }
    }
  }
  return true;
}

void ResumeKeeper::Update() {
  if (_controller == nullptr || _forgotten) {
    return;
  }
  GameField& field = _controller->Field();
  const int moves = _controller->GetLevelStats().Moves();
  if (field.State() == eFieldState::IDLE && (!_rest || _rest->moves != moves)) {
    _rest = field.Snapshot();
    _unwritten = true;
  }
  _seconds = _controller->GetLevelStats().LevelTime();
}

// It only follows what the board and the clock do; the game controller reports those.
Engine::Activity ResumeKeeper::UpdateActivity() const { return Engine::Activity::Resting(); }

bool ResumeKeeper::InTheMiddle() const { return !_forgotten && _rest && _rest->moves > 0; }

void ResumeKeeper::Forget() {
  if (_forgotten) {
    return;
  }
  _forgotten = true;
  ResumeFile::Clear();
}

// Written from what was noted while the screen ran: at the screen's end its pieces may be
// gone already.
void ResumeKeeper::Keep() {
  if (!_unwritten || _forgotten || !_rest || _history == nullptr) {
    return;
  }
  // Every move taken back: the level is at its start, with nothing to take up.
  if (_rest->moves == 0) {
    ResumeFile::Clear();
    _unwritten = false;
    return;
  }
  LevelResume resume;
  resume.levelIndex = _levelIndex;
  resume.position = *_rest;
  resume.seconds = _seconds;
  for (const FieldSnapshot& before : _history->Positions()) {
    if (before.moves < _rest->moves) {
      resume.history.push_back(before);
    }
  }
  _unwritten = !ResumeFile::Write(resume);
}

void ResumeKeeper::OnDestroy() { Keep(); }
