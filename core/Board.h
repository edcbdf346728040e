// The game's board: the rules of BasicBoard talking to the scene through IBoardListener.
#pragma once

#include "core/BasicBoard.h"

class Board final : public BasicBoard<IBoardListener> {
 public:
  using BasicBoard::BasicBoard;
};

extern template class BasicBoard<IBoardListener>;
