/*
 * Registers each screen on construction; the destructor spares the pointer when a newer screen has
 * taken it.
 */
#include "field/GameScreenServices.h"

namespace {
GameScreenServices* current = nullptr;
}

GameScreenServices* GameScreenServices::Instance() { return current; }

GameScreenServices::GameScreenServices() { current = this; }

GameScreenServices::~GameScreenServices() {
  if (current == this) {
    current = nullptr;
  }
}
