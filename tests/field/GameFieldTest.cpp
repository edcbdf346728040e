#include <gtest/gtest.h>

#include "tests/core/BoardPicture.h"
#include "tests/field/FieldStage.h"

namespace {

using namespace FieldTest;
using GameFieldTest = FieldFixture;

TEST_F(GameFieldTest, StartsWithADelayBeforeTheFirstMove) {
  Stage();
  ASSERT_TRUE(Field().LoadLevel(BoardPicture::Level({"a. .. a."})));
  EXPECT_EQ(Field().State(), eFieldState::START_DELAY);
  const int frames = StepUntil(eFieldState::IDLE);
  EXPECT_EQ(frames, 60);
}

}  // namespace
