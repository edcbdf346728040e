// The game screen's twelve sound effects come from the content's list, in sound id order.
#include "screen/SoundEffects.h"

#include <gtest/gtest.h>

#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "field/GameScreenServices.h"

namespace {

TEST(SoundEffects, EverySoundIdHasItsClipAndNoOtherIdHasOne) {
  ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
  Engine::HeadlessHost host;
  const SoundEffects effects = SoundEffects::Load();
  EXPECT_EQ(effects.Count(), GameScreenServices::SFX_COUNT);
  for (int id = 0; id < GameScreenServices::SFX_COUNT; ++id) {
    EXPECT_NE(effects.Clip(id), nullptr) << "sound id " << id;
  }
  EXPECT_EQ(effects.Clip(-1), nullptr);
  EXPECT_EQ(effects.Clip(GameScreenServices::SFX_COUNT), nullptr);
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty());
}

}  // namespace
