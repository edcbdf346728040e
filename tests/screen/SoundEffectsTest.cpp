// The game screen's twelve sound effects come from the content's list, in sound id order.
#include "screen/SoundEffects.h"

#include <gtest/gtest.h>

#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "field/GameScreenServices.h"
#include "tests/engine/ContentFolder.h"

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

// A list that names no sound leaves every id silent, which the log says, naming the list.
TEST(SoundEffects, AListThatNamesNoSoundIsWarnedOf) {
  for (const char* list : {"", "\n\n", "\r\n\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(list)));
    EngineTest::ContentFolder content;
    content.WriteText(SoundEffects::IDS_RESOURCE, list);
    Engine::HeadlessHost host;
    EXPECT_EQ(SoundEffects::Load().Count(), 0);
    const std::vector<std::string> warnings = host.LogTexts(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(SoundEffects::IDS_RESOURCE), std::string::npos) << warnings[0];
  }
}

}  // namespace
