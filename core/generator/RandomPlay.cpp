/*
 * Loads the level once, then plays a fresh copy per game with random swipes until a win, a loss or
 * the length runs out.
 */
#include "core/generator/RandomPlay.h"

#include "core/BasicBoard.h"
#include "core/SilentBoardListener.h"
#include "core/generator/SplitMix.h"
#include "core/solver/MoveOutcome.h"

namespace RandomPlay {

int Wins(const LevelRecord& level, int games, int length, std::uint64_t seed) {
  SplitMix random(seed);
  BasicBoard<SilentBoardListener> start(SilentBoardListener::Shared());
  if (!start.LoadLevel(level, 0)) {
    return 0;
  }
  int wins = 0;
  // One random stream feeds all games, so a game that ends early shifts the swipes of later ones.
  for (int game = 0; game < games; ++game) {
    BasicBoard<SilentBoardListener> board = start;
    for (int swipe = 0; swipe < length; ++swipe) {
      const MoveOutcome outcome = PlayMove(board, static_cast<eMove>(random.Below(4)));
      if (outcome == MoveOutcome::WON) {
        ++wins;
        break;
      }
      // A swipe that moves nothing is no loss, but still uses up one of length.
      if (IsLoss(outcome)) {
        break;
      }
    }
  }
  return wins;
}

}  // namespace RandomPlay
