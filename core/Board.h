// The game's board: the rules of BasicBoard talking to the scene through IBoardListener.
#pragma once

#include "core/BasicBoard.h"

class Board final : public BasicBoard<IBoardListener> {
 public:
  using BasicBoard::BasicBoard;
};

// Built once, in Board.cpp, rather than in every file that includes this header.
extern template class BasicBoard<IBoardListener>;
