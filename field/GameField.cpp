/*
 * Drives a level as a state machine: while it is in play, an update advances the pieces, then
 * decides whether the current state is over, then sorts what is drawn. An input reaches the board
 * only in IDLE; the pieces then travel, and UpdateItems runs the board's checks once they rest.
 * Reactions such as HitHedgehog can change the state in the middle of that walk, so it is tested
 * again afterwards. The timed states share _delay, so entering one sets it afresh.
 */
#include "field/GameField.h"

#include <exception>
#include <string>

#include "achievements/AchievementManager.h"
#include "core/LevelStats.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "field/DynamicItem.h"
#include "field/GameScreenServices.h"
#include "field/Layers.h"
#include "field/MoveHistory.h"
#include "field/StaticItem.h"
#include "field/TopParticles.h"
#include "progress/SaveGame.h"

// Members are set in the header's order: _gameController is ready when the board receives its
// listener, but _state and the piece lists are not, so the board's constructor must not call back
// into them.
GameField::GameField(GameScreenServices& gameController) : _gameController(&gameController), _board(*this) {}

// A delay already at zero or below counts as over. From 1.0 with steps of 0.4 it goes 0.6, 0.2,
// -0.2, so the third call returns true.
bool GameField::UpdateDelay(float delta) {
  if (_delay > 0.0f) {
    _delay -= delta;
  }
  return _delay <= 0.0f;
}

void GameField::UpdateField() {
  const float dt = Engine::Time::DeltaTime();
  switch (_state) {
    case eFieldState::IDLE:
      UpdateItems();
      if (_input != eMove::NO_MOVE) {
        // The pieces' update may just have started a fight.
        if (_state == eFieldState::IDLE) {
          // Taken before Move, which changes the tiles the snapshot reads, and dropped again if
          // nothing came of the input.
          const FieldSnapshot before = _history != nullptr ? Snapshot() : FieldSnapshot{};
          const bool moved = _board.Move(_input);
          if (_history != nullptr && (moved || _board.FruitMeetsHedgehog())) {
            _history->Push(before);
          }
          if (moved) {
            _state = eFieldState::MOVING;
            _gameController->OnBoardMove();
          }
        }
        // Cleared even when the input was not played, so it cannot fire later, after a fight has
        // begun.
        _input = eMove::NO_MOVE;
      }
      break;
    case eFieldState::MOVING:
      // A false result alone is not enough to go idle: Match or a piece's reaction may have put
      // the field into another state during this call, which must stand.
      if (!UpdateItems() && _state == eFieldState::MOVING) {
        _state = eFieldState::IDLE;
        _input = eMove::NO_MOVE;
      }
      break;
    case eFieldState::DYING:
      UpdateItems();
      if (UpdateDelay(dt)) {
        _state = eFieldState::LOST;
        _gameController->OnLost();
      }
      break;
    case eFieldState::MATCHING:
      UpdateItems();
      if (UpdateDelay(dt)) {
        _input = eMove::NO_MOVE;
        // _win was stored when the pieces came to rest; the result is held back until the delay
        // has run out.
        if (_win) {
          _state = eFieldState::WIN;
          _gameController->OnWin();
        } else {
          _state = eFieldState::IDLE;
        }
      }
      break;
    // No timer here: the catch plays out in the pieces' own updates, and AnteaterEnd moves the
    // field on to DYING.
    case eFieldState::ANTEATED:
      UpdateItems();
      break;
    case eFieldState::WIN:
    case eFieldState::LOST:
      break;
    case eFieldState::START_DELAY:
      UpdateItems();
      if (UpdateDelay(dt)) {
        _state = eFieldState::IDLE;
      }
      break;
  }
  SortDrawableItems();
}

// True while the field must keep waiting for its pieces.
bool GameField::UpdateItems() {
  const float dt = Engine::Time::DeltaTime();
  const bool wasMoving = _board.Moving();
  bool anyMoving = false;
  // Backwards, so that finished pieces can leave the list during the walk.
  for (std::size_t i = _dynamicItems.size(); i-- > 0;) {
    DynamicItem& piece = *_dynamicItems[i];
    const bool alive = piece.UpdateItem(dt);
    anyMoving = anyMoving || piece.Moving();
    if (!alive) {
      ClearItem(piece);
    }
  }
  for (StaticItem* decoration : _staticWithParticles) {
    decoration->ParticleEffects(_gameController->World(), _gameController->ItemParticlesEmitter(), dt);
  }
  // Also skips the board's checks when a piece's reaction during the walk above has just ended the
  // move. Outside MOVING the callers ignore the result.
  if (_state != eFieldState::MOVING) {
    return true;
  }
  // The end-of-move checks run once, on the first update with every piece at rest.
  if (!anyMoving && wasMoving) {
    if (_board.PostCheck()) {
      // Unless the catch could not even start (a fruit without a piece), and ended the level.
      if (_state == eFieldState::MOVING) {
        _state = eFieldState::ANTEATED;
      }
      return true;
    }
    _win = _board.Match();
  }
  _board.SetMoving(anyMoving);
  return anyMoving;
}

void GameField::InsideMud(DynamicItem& aItem) {
  (void)aItem;
  _delay = DynamicItem::MUD_DURATION;
  _state = eFieldState::DYING;
  // Halts the other pieces where they are, so none of them arrives and reacts while the field is
  // dying.
  StopMoving();
  SetAchievement(ACHIEVEMENT_MUD);
}

// The field is dying before the achievements are reported, so nothing that goes wrong in
// the report can leave a faded fruit on the board in a field still at play.
void GameField::HitHedgehog(DynamicItem& aItem, DynamicItem* aHedgehog) {
  PlayFightAnim(aItem, aHedgehog);
  _gameController->PlaySound(GameScreenServices::SFX_FIGHT);
  // The fade and the delay both last 1 second. DYING updates the pieces before it counts the
  // delay, so the faded piece is removed before OnLost is raised.
  aItem.SetFadeOut();
  _delay = DynamicItem::HEDGEHOG_FIGHT_DURATION;
  _state = eFieldState::DYING;
  SetAchievement(ACHIEVEMENT_HEDGEHOG_ATTRACTION);
  SetAchievement(ACHIEVEMENT_HEDGEHOG_DISTURBED);
}

void GameField::AnteaterEnd(DynamicItem& aItem, DynamicItem* aAnteater) {
  PlayFightAnim(aItem, aAnteater);
  _gameController->PlaySound(GameScreenServices::SFX_FIGHT);
  aItem.SetFadeOut();
  _delay = DynamicItem::HEDGEHOG_FIGHT_DURATION;
  _state = eFieldState::DYING;
  SetAchievement(ACHIEVEMENT_ANTEATER);
}

void GameField::PlayFightAnim(const DynamicItem& aItem, const DynamicItem* aAnimal) {
  TopParticles* topParticles = _gameController->GetLayers().GetTopParticles();
  if (!topParticles) {
    return;
  }
  const Engine::Vec3 item = aItem.Object().LocalPosition();
  // Without an animal the effect plays on the piece itself; otherwise halfway between them, so x
  // values of 2 and 4 give 3.
  const Engine::Vec3 animal = aAnimal ? aAnimal->Object().LocalPosition() : item;
  topParticles->PlayFightAnim((item.x + animal.x) / 2.0f, (item.y + animal.y) / 2.0f);
}

void GameField::StopMoving() {
  for (DynamicItem* piece : _dynamicItems) {
    piece->SetMoving(false, 0.0f);
  }
}

void GameField::SetMatching() {
  _delay = MATCHING_DELAY;
  _state = eFieldState::MATCHING;
}

void GameField::SetAchievement(int aAchievement) {
  if (!_gameController->CountsForAchievements()) {
    return;
  }
  // An achievement is a reward on the side: whatever goes wrong with it is logged, and the
  // level goes on.
  try {
    ChangeAchievementProperties(aAchievement);
    AchievementManager& achievements = AchievementManager::Instance();
    // Both saves depend on this check, so an event that completes nothing writes nothing here.
    if (achievements.CheckBatchAchievement(255)) {
      achievements.Save();
      SaveGame::Instance().Save();
      _gameController->ShowAchievement();
    }
  } catch (const std::exception& error) {
    Engine::Log::Error("The in-play achievement event " + std::to_string(aAchievement) +
                       " could not be recorded: " + error.what());
  }
}

void GameField::ChangeAchievementProperties(int aAchievement) {
  AchievementManager& achievements = AchievementManager::Instance();
  switch (aAchievement) {
    case ACHIEVEMENT_HEDGEHOG_ATTRACTION:
      // HitHedgehog reports two events for one fight: this one passes the level's move count, the
      // next a single occurrence.
      achievements.SetPropertyValue(AchievementManager::PROPERTY_HEDGEHOG_ATTRACTION,
                                    static_cast<float>(_gameController->GetLevelStats().Moves()));
      break;
    case ACHIEVEMENT_HEDGEHOG_DISTURBED:
      achievements.AddPropertyValue(AchievementManager::PROPERTY_HEDGEHOG_DISTURBER, 1.0f);
      break;
    case ACHIEVEMENT_MATCHES:
      achievements.SetPropertyValue(AchievementManager::PROPERTY_DOUBLE_DATE, 2.0f);
      break;
    case ACHIEVEMENT_MUD:
      achievements.AddPropertyValue(AchievementManager::PROPERTY_DIRTY, 1.0f);
      achievements.AddPropertyValue(AchievementManager::PROPERTY_SWAMPTHING, 1.0f);
      break;
    case ACHIEVEMENT_ANTEATER:
      achievements.AddPropertyValue(AchievementManager::PROPERTY_ANTEATER_FAVOURITES, 1.0f);
      break;
    default:
      break;
  }
}
