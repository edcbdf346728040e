// The sandbox scene drawn headless against its reference picture, and its controls.
// To refresh the reference after a deliberate change of the sandbox or its art, run
//   SDL_AUDIODRIVER=dummy build/dev/app/pairadise --lang en --scene Sandbox
//     --screenshot tests/fixtures/sandbox/reference.png --frames 30
// on one line (tests/fixtures/sandbox/README.md says the same).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Scenes.h"
#include "app/sandbox/SandboxCharacter.h"
#include "app/sandbox/SandboxController.h"
#include "app/sandbox/SandboxScene.h"
#include "engine/anim/Animator.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Frame.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace {

// Both tests get a fixture whose constructor has already loaded the sandbox scene, so a test only
// steps the host and looks at the outcome. One draws thirty frames offscreen and compares the
// last, pixel by pixel, with a stored picture, allowing a small share of pixels to be off. The
// other presses at fixed screen points and reads the answers from components found in the scene.
// Googletest builds a new fixture for each test, so neither depends on the other having run.
constexpr int FRAMES = 30;  // as in the refresh command above
// A difference of exactly 40 still passes; 41 in one channel makes the pixel count as differing.
constexpr int CHANNEL_TOLERANCE = 40;
// Of 1280 x 800 = 1,024,000 pixels, 5,120 may differ; one more fails the test.
constexpr double MAX_DIFFERING_SHARE = 0.005;

class SandboxTest : public ::testing::Test {
 protected:
  // The scene has to be registered before it is loaded by name. English is set each time because
  // one test leaves the language at German.
  SandboxTest() : host({1280, 800}) {
    Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR);
    Engine::Localization::SetLanguage("en");
    RegisterScenes(host.GetRuntime());
    host.GetRuntime().LoadSceneNow(SANDBOX_SCENE);
  }

  Engine::HeadlessHost host;
};

// The largest difference of the four bytes, not their sum: 0xff102030 against 0xff104060 gives 48.
// The order of the channels does not matter.
int ChannelDifference(std::uint32_t x, std::uint32_t y) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Signed before the subtraction, which would wrap round in unsigned arithmetic.
    const int a = static_cast<int>((x >> shift) & 0xffu);
    const int b = static_cast<int>((y >> shift) & 0xffu);
    largest = std::max(largest, std::abs(a - b));
  }
  return largest;
}

TEST_F(SandboxTest, LooksLikeItsReferencePicture) {
  std::string error;
  auto target = Engine::OffscreenTarget::Open(1280, 800, error);
  ASSERT_TRUE(target) << error;
  for (int frame = 0; frame < FRAMES; ++frame) {
    host.Step(1.0f / 60.0f);
    Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
  }
  const auto picture = target->Snapshot();
  const std::string referencePath = std::string(PAIRADISE_FIXTURES_DIR) + "/sandbox/reference.png";
  const auto reference = Engine::Texture::LoadFile(referencePath, error);
  ASSERT_TRUE(reference) << referencePath << ": " << error;
  // The loop below takes its bounds from the picture alone, so the sizes must match before the
  // reference is read.
  ASSERT_EQ(picture->Width(), reference->Width());
  ASSERT_EQ(picture->Height(), reference->Height());

  long differing = 0;
  for (int y = 0; y < picture->Height(); ++y) {
    for (int x = 0; x < picture->Width(); ++x) {
      differing += ChannelDifference(picture->PixelAt(x, y), reference->PixelAt(x, y)) > CHANNEL_TOLERANCE ? 1 : 0;
    }
  }
  const double share = static_cast<double>(differing) / (picture->Width() * picture->Height());
  if (share > MAX_DIFFERING_SHARE) {
    const std::filesystem::path actual = std::filesystem::temp_directory_path() / "sandbox-actual.png";
    picture->SavePng(actual.string(), error);
    ADD_FAILURE() << differing << " pixels (" << share * 100.0 << "%) differ from " << referencePath
                  << "; this frame is in " << actual << ". If the change is meant, refresh the reference "
                  << "as the top of this file says.";
  }
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty());
}

TEST_F(SandboxTest, ThePlayButtonClicksAndTheSwitchChangesTheLanguage) {
  host.Step();
  auto* controller = host.GetRuntime().Roots().back()->GetComponent<SandboxController>();
  ASSERT_NE(controller, nullptr);
  // The index hangs on the order in which labels are found; the name check catches a shift.
  auto* caption = Engine::FindAll<Engine::Label>().at(3);
  ASSERT_EQ(caption->Object().Name(), "Caption");
  EXPECT_EQ(caption->Text(), "Play");

  // Heights count from the bottom: 85 is near the lower edge, 600 up in the sky.
  host.PointerPress({1120, 85});  // the button in the bottom-right corner
  host.PointerRelease({1120, 85});
  host.Step();
  EXPECT_EQ(controller->Clicks(), 1);
  EXPECT_TRUE(Engine::Input::IsPointerOverControl());
  // Both characters hop and land (the hop's end event) half a second later.
  auto* animator = Engine::FindAll<Engine::Animator>().front();
  EXPECT_EQ(animator->FullPathHash(), Engine::Animator::StringToHash("Base Layer.Hop"));
  host.StepSeconds(0.55f);
  for (SandboxCharacter* character : Engine::FindAll<SandboxCharacter>()) {
    EXPECT_EQ(character->Hops(), 1);
  }
  EXPECT_EQ(animator->StateName(), "Idle");

  // The switch starts on for English, so one click turns it off and selects German.
  host.PointerPress({900, 85});  // the language switch
  host.PointerRelease({900, 85});
  host.Step();
  EXPECT_FALSE(Engine::FindAll<Engine::Toggle>().front()->IsOn());
  EXPECT_EQ(Engine::Localization::Language(), "de");
  EXPECT_EQ(caption->Text(), "Spielen");

  host.PointerMove({640, 600});  // the sky is no control
  host.Step();
  EXPECT_FALSE(Engine::Input::IsPointerOverControl());
}

}  // namespace
