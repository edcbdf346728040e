// The run's one music track: made from its template, kept across scenes, going on when
// the same track is asked for again, and silent while the music setting is off.
#include "progress/MusicPlayer.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/resources/Resources.h"
#include "progress/Globals.h"
#include "progress/ProgressComponents.h"
#include "tests/progress/DataDirectory.h"

namespace {

class MusicPlayerTest : public ::testing::Test {
 protected:
  // The components are registered before the templates that may use them, and the music setting is
  // switched on so that only a test that turns it off expects silence. The asserts stop a test
  // early when the content or a clip is missing.
  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    RegisterProgressComponents();
    Engine::Prefabs::RegisterAll();
    host_.BuildScene("One", [] {});
    host_.GetRuntime().RegisterScene("Two", [] {});
    Globals::Instance().SetMusicOn(true);
    world_ = Engine::Audio::Clip("music/Music0");
    menu_ = Engine::Audio::Clip("music/MusicMenu");
    ASSERT_NE(world_, nullptr);
    ASSERT_NE(menu_, nullptr);
  }
  ~MusicPlayerTest() override { Globals::SaveLoaded().Clear(); }

  // Declared before the host and so destroyed after it: the data folder is still there while the
  // run shuts down.
  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
  std::shared_ptr<const Engine::AudioClip> world_;
  std::shared_ptr<const Engine::AudioClip> menu_;
};

TEST_F(MusicPlayerTest, TheSameTrackGoesOnAcrossASceneAndAnotherOneTakesOver) {
  MusicPlayer& player = MusicPlayer::Instance();
  player.PlayMusic(world_, true, false);
  EXPECT_TRUE(player.IsPlaying());
  ASSERT_TRUE(host_.GetRuntime().LoadSceneNow("Two"));
  host_.Step();
  ASSERT_TRUE(MusicPlayer::IsAlive()) << "the player did not survive the scene change";
  EXPECT_EQ(&MusicPlayer::Instance(), &player);
  // Asks for the same track from the new scene, as a scene does when it starts; the player must
  // keep both its clip and its playing state.
  player.PlayMusic(world_, true, false);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.Clip(), world_);
  player.PlayMusic(menu_, true, false);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.Clip(), menu_);
  // The same clip once more, now with the last argument true: it must not leave the player silent.
  player.PlayMusic(menu_, true, true);
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MusicPlayerTest, WithMusicSwitchedOffNothingStartsAndWhatPlaysGoesOn) {
  MusicPlayer& player = MusicPlayer::Instance();
  player.PlayMusic(world_, true, false);
  Globals::Instance().SetMusicOn(false);
  // With the setting off the request is ignored as a whole: the clip stays the old one and is not
  // merely swapped without sound.
  player.PlayMusic(menu_, true, true);
  EXPECT_EQ(player.Clip(), world_);
  player.StopMusic();
  EXPECT_FALSE(player.IsPlaying());
  // Stopping a player that is already stopped must do no harm.
  player.StopMusic();
  EXPECT_FALSE(player.IsPlaying());
  // The clip is the one the player already holds, but the setting is still off, so it must not
  // start again.
  player.PlayMusic(world_, true, false);
  EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
