/*
 * Instantiates the board rules for IBoardListener, satisfying the header's extern declaration.
 */
#include "core/Board.h"

template class BasicBoard<IBoardListener>;
