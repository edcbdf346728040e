// A listener that shows nothing, for running the rules with no scene: the solver, the
// level tool and the tests.
#pragma once

#include "core/IBoardListener.h"

class SilentBoardListener final : public IBoardListener {
 public:
  void CreateFloorTile(int, float, float) override {}
  DynamicItem* CreateDynamicItem(int, float, float) override { return nullptr; }
  void SetDestination(DynamicItem*, float, float) override {}
  void SetMoving(DynamicItem*, bool, float) override {}
  void SetMud(DynamicItem*, bool) override {}
  void SetHedgehog(DynamicItem*, bool, DynamicItem*) override {}
  void SetAnteater(DynamicItem*, bool, DynamicItem*) override {}
  void SetFadeOut(DynamicItem*) override {}
  void PlayMatchAnim(float, float) override {}
  void PlayPairSound() override {}
  void SetMatching() override {}
  void SetAchievement(int) override {}

  static SilentBoardListener& Shared() {
    static SilentBoardListener listener;
    return listener;
  }
};
