// Every shipped level played through the field in game time: its stored solution wins in
// the minimum number of moves, and a move into mud, a hedgehog or an anteater's sight loses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/LevelDocument.h"
#include "core/SilentBoardListener.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/field/FieldStage.h"

namespace {

using namespace FieldTest;

constexpr int LEVELS = 63;
constexpr int LEVELS_PER_WORLD = 21;

LevelDocument ShippedLevels() {
  Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR);
  const std::optional<std::string> text = Engine::Resources::Text("levels/levels.json");
  return LevelDocument::Parse(text.value_or(""));
}

class LevelPlayTest : public FieldFixture {
 protected:
  LevelPlayTest() : levels(ShippedLevels()) {}

  // Plays the moves one after another, each once the field is idle; false when the field
  // ended before the last move.
  bool PlayMoves(const std::vector<int>& moves) {
    for (const int move : moves) {
      if (Field().State() != eFieldState::IDLE) {
        return false;
      }
      Play(static_cast<eMove>(move));
    }
    return true;
  }

  LevelDocument levels;
};

TEST_F(LevelPlayTest, EveryLevelsSolutionWinsInItsMinimumOfMoves) {
  ASSERT_TRUE(levels.Ok()) << levels.Error();
  ASSERT_EQ(levels.Count(), LEVELS);
  for (int index = 0; index < LEVELS; ++index) {
    const LevelRecord* level = levels.Level(index);
    ASSERT_NE(level, nullptr) << levels.LevelError(index);
    Load(*level, index / LEVELS_PER_WORLD);
    EXPECT_TRUE(PlayMoves(level->solution)) << "level " << index;
    StepUntil(eFieldState::WIN, 3.0f);
    EXPECT_EQ(Field().State(), eFieldState::WIN) << "level " << index;
    EXPECT_EQ(stage->wins, 1) << "level " << index;
    EXPECT_EQ(stage->losses, 0) << "level " << index;
    EXPECT_EQ(stage->boardMoves, level->moves) << "level " << index;
    EXPECT_EQ(static_cast<int>(level->solution.size()), level->moves) << "level " << index;
  }
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty());
}

enum class eDanger { MUD, HEDGEHOG, ANTEATER };

// What the board says a move meets, on a copy of the position.
std::optional<eDanger> DangerOf(const Board& position, eMove move) {
  Board board = position;
  if (!board.Move(move)) {
    return board.FruitMeetsHedgehog() ? std::optional(eDanger::HEDGEHOG) : std::nullopt;
  }
  if (board.SomeoneInMud()) {
    return eDanger::MUD;
  }
  if (board.FruitMeetsHedgehog()) {
    return eDanger::HEDGEHOG;
  }
  if (board.PostCheck()) {
    return eDanger::ANTEATER;
  }
  return std::nullopt;
}

struct LosingLine {
  std::vector<int> moves;
  eDanger danger;
};

// The shortest deviation from the solution that meets the danger: a prefix of the solution,
// then one move that loses.
std::optional<LosingLine> FindLosingLine(const LevelRecord& level, int world, eDanger wanted) {
  Board board(SilentBoardListener::Shared());
  if (!board.LoadLevel(level, world)) {
    return std::nullopt;
  }
  std::vector<int> prefix;
  for (std::size_t step = 0; step <= level.solution.size(); ++step) {
    for (int move = 0; move < MOVE_DIRECTIONS; ++move) {
      if (DangerOf(board, static_cast<eMove>(move)) == wanted) {
        prefix.push_back(move);
        return LosingLine{prefix, wanted};
      }
    }
    if (step == level.solution.size()) {
      break;
    }
    const int next = level.solution[step];
    board.Move(static_cast<eMove>(next));
    board.Match();
    prefix.push_back(next);
  }
  return std::nullopt;
}

TEST_F(LevelPlayTest, AMoveIntoMudAHedgehogOrAnAnteatersSightLosesTheLevel) {
  ASSERT_TRUE(levels.Ok()) << levels.Error();
  int played[3] = {0, 0, 0};
  for (int index = 0; index < LEVELS; ++index) {
    const LevelRecord& level = *levels.Level(index);
    const int world = index / LEVELS_PER_WORLD;
    for (const eDanger danger : {eDanger::MUD, eDanger::HEDGEHOG, eDanger::ANTEATER}) {
      const std::optional<LosingLine> line = FindLosingLine(level, world, danger);
      if (!line) {
        continue;
      }
      Load(level, world);
      EXPECT_TRUE(PlayMoves(line->moves)) << "level " << index;
      StepUntil(eFieldState::LOST, 5.0f);
      EXPECT_EQ(Field().State(), eFieldState::LOST) << "level " << index << " danger " << static_cast<int>(danger);
      EXPECT_EQ(stage->losses, 1) << "level " << index;
      EXPECT_EQ(stage->wins, 0) << "level " << index;
      const int reaction = danger == eDanger::MUD ? GameScreenServices::SFX_SPLASH_MUD : GameScreenServices::SFX_FIGHT;
      EXPECT_GE(stage->SoundCount(reaction), 1) << "level " << index;
      ++played[static_cast<int>(danger)];
    }
  }
  EXPECT_GT(played[0], 0);
  EXPECT_GT(played[1], 0);
  EXPECT_GT(played[2], 0);
}

}  // namespace
