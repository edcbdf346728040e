/*
 * Plays sounds and music through the engine's audio on short-lived content and checks what the
 * sources report. The fixture writes silent clips into a temporary content folder and builds a
 * scene with one effects source and two music sources. Tests fetch clips by name, hand them to a
 * source and ask at once whether it plays. The audio state is shared by the whole process, so the
 * fixture shuts it down before and after each test. The device is opened on demand after that,
 * which lets a test choose another driver first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "tests/engine/TempContent.h"

namespace {

using Engine::LogLevel;
namespace Audio = Engine::Audio;

// A mono 16-bit WAV of silence lasting seconds.
std::string SilentWav(float seconds) {
  const std::uint32_t rate = 22050;
  // For 20 seconds this is 441000 samples, or 882000 bytes of data at two bytes each.
  const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
  const std::uint32_t dataSize = samples * 2;
  std::string wav;
  // WAV numbers are stored lowest byte first. Shifting the bytes out gives that order on any
  // machine: 22050, or 0x5622, becomes 22 56 00 00.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto put16 = [&](std::uint16_t v) {
    wav.push_back(static_cast<char>(v & 0xff));
    wav.push_back(static_cast<char>(v >> 8));
  };
  wav += "RIFF";
  // The size leaves out the eight bytes up to its own end: 4 for WAVE, 24 for the format chunk and
  // 8 for the data header make 36, plus the samples.
  put32(36 + dataSize);
  wav += "WAVEfmt ";
  put32(16);
  // The format fields in order: 1 for plain PCM, 1 channel, the sample rate, bytes per second,
  // bytes per sample frame and bits per sample. They must agree with the two bytes per sample used
  // for dataSize.
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(dataSize);
  wav.append(dataSize, '\0');
  return wav;
}

constexpr float CLIP_SECONDS = 20.0f;

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    Audio::Shutdown();
    // The dummy device plays in real time on its own thread, so the clips outlast any stall of
    // a loaded machine between starting a sound and asking whether it plays.
    content.Write("sound/pair.wav", SilentWav(CLIP_SECONDS));
    content.Write("sound/click.wav", SilentWav(CLIP_SECONDS));
    content.Write("music/Music0.wav", SilentWav(CLIP_SECONDS));
    content.Write("music/Music1.wav", SilentWav(CLIP_SECONDS));
    host.BuildScene("Audio", [this] {
      Engine::SceneObject& object = Engine::SceneObject::Create("Sound");
      effects = &object.AddComponent<Engine::AudioSource>();
      music = &object.AddComponent<Engine::MusicSource>();
      other = &Engine::SceneObject::Create("Other").AddComponent<Engine::MusicSource>();
    });
  }
  // The body runs before the members are destroyed, so audio stops while the scene's sources and
  // the clip files still exist.
  ~AudioTest() override { Audio::Shutdown(); }

  Engine::HeadlessHost host;
  EngineTest::TempContent content;
  // The scene owns the components; these pointers are filled in while it is built and last as long
  // as the host keeps it.
  Engine::AudioSource* effects = nullptr;
  Engine::MusicSource* music = nullptr;
  Engine::MusicSource* other = nullptr;
};

TEST_F(AudioTest, ClipsAreSharedByNameAndAMissingOneIsReportedOnce) {
  const auto pair = Audio::Clip("sound/pair");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->Name(), "sound/pair");
  EXPECT_EQ(Audio::Clip("sound/pair"), pair);

  EXPECT_FALSE(Audio::Clip("sound/none"));
  EXPECT_FALSE(Audio::Clip("sound/none"));
  EXPECT_EQ(host.LogTexts(LogLevel::Error).size(), 1u);
  // Comes after the count, so an error logged for this name cannot disturb the check above.
  EXPECT_FALSE(Audio::Clip("../sound/pair"));
}

TEST_F(AudioTest, OneShotsOverlap) {
  ASSERT_TRUE(Audio::Available()) << "the tests run with SDL_AUDIODRIVER=dummy";
  effects->PlayOneShot(Audio::Clip("sound/pair"));
  effects->PlayOneShot(Audio::Clip("sound/pair"));
  effects->PlayOneShot(Audio::Clip("sound/click"), 0.5f);
  EXPECT_EQ(Audio::PlayingSoundCount(), 3);
  // A clip that failed to load is null, so playing null must do nothing and leave the count at
  // three.
  effects->PlayOneShot(nullptr);
  EXPECT_EQ(Audio::PlayingSoundCount(), 3);
}

TEST_F(AudioTest, MusicPlaysStopsAndTellsItsClip) {
  const auto track = Audio::Clip("music/Music0");
  EXPECT_FALSE(music->IsPlaying());
  music->Play();
  EXPECT_FALSE(music->IsPlaying()) << "no clip, nothing to play";

  music->SetClip(track);
  music->SetLoop(true);
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Clip(), track);
  EXPECT_TRUE(music->Loop());

  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  // Stopping twice is allowed, and stopping does not take the clip away from the source.
  music->Stop();
  EXPECT_EQ(music->Clip(), track);
}

// A web page holds the place of music still on its way with an empty file: music asked for
// meanwhile plays once the file is in, music stopped meanwhile stays quiet, and neither is
// an error.
TEST_F(AudioTest, MusicStillArrivingPlaysOnceItIsIn) {
  ASSERT_TRUE(Audio::Available()) << "the tests run with SDL_AUDIODRIVER=dummy";
  struct Case {
    const char* clip;
    bool stoppedMeanwhile;
    bool playsOnceIn;
  };
  // Clips are shared by name, so each case uses its own; a repeated name would find the clip
  // already loaded by the case before.
  for (const Case& c : {Case{"music/Arriving0", false, true}, Case{"music/Arriving1", true, false}}) {
    SCOPED_TRACE(c.clip);
    const std::string file = std::string(c.clip) + ".wav";
    content.Write(file, "");
    music->SetClip(Audio::Clip(c.clip));
    music->Play();
    EXPECT_TRUE(music->IsPlaying()) << "as if it played, until it is in";
    if (c.stoppedMeanwhile) {
      music->Stop();
    }
    content.Write(file, SilentWav(CLIP_SECONDS));
    // The full file must be in place before this call, which makes the audio look again at music
    // it found empty.
    Audio::ContentArrived();
    EXPECT_EQ(music->IsPlaying(), c.playsOnceIn);
    music->Stop();
  }
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());
}

TEST_F(AudioTest, AnotherSourceTakesTheMusicOver) {
  music->SetClip(Audio::Clip("music/Music0"));
  other->SetClip(Audio::Clip("music/Music1"));
  music->Play();
  other->Play();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_TRUE(other->IsPlaying());
  // The first source no longer holds the music, so its Stop must not reach the track of the other.
  music->Stop();
  EXPECT_TRUE(other->IsPlaying()) << "stopping a source that lost the music leaves the new music alone";
}

TEST_F(AudioTest, ChangingTheClipOrDisablingTheSourceStopsTheMusic) {
  music->SetClip(Audio::Clip("music/Music0"));
  music->Play();
  music->SetClip(Audio::Clip("music/Music0"));
  EXPECT_TRUE(music->IsPlaying()) << "the same clip again changes nothing";
  music->SetClip(Audio::Clip("music/Music1"));
  EXPECT_FALSE(music->IsPlaying());

  // Starts the second clip, so that the check below sees the disabling stop it and not the change
  // of clip.
  music->Play();
  music->SetEnabled(false);
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioTest, PausingAllKeepsMusicPlaying) {
  music->SetClip(Audio::Clip("music/Music0"));
  music->Play();
  Audio::SetPaused(true);
  EXPECT_TRUE(Audio::Paused());
  EXPECT_TRUE(music->IsPlaying());
  effects->PlayOneShot(Audio::Clip("sound/pair"));
  // Paused sounds still count as playing, including one started during the pause.
  EXPECT_EQ(Audio::PlayingSoundCount(), 1);
  Audio::SetPaused(false);
  EXPECT_FALSE(Audio::Paused());
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioTest, WithoutADeviceTheGameRunsSilentlyAfterOneWarning) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because the text getenv points to may change when the variable is set below.
  const std::string previous = driver ? driver : "";
  // Must come before this test's first use of audio, since the driver is chosen when the device is
  // opened.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

  EXPECT_FALSE(Audio::Available());
  effects->PlayOneShot(Audio::Clip("sound/pair"));
  music->SetClip(Audio::Clip("music/Music0"));
  music->Play();
  EXPECT_TRUE(music->IsPlaying()) << "the game's logic sees the music it asked for";
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FALSE(Audio::Available());
  // Two questions about the device, a sound and a piece of music all met the missing device, yet
  // only one warning may appear.
  EXPECT_EQ(host.LogTexts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());

  // Drops the failed device before the variable is put back, so the next use of audio opens one
  // with the usual driver.
  Audio::Shutdown();
  if (previous.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  }
}

}  // namespace
