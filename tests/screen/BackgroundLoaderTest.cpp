// A background picture loaded from bytes: cut at the built art's pixels per unit and
// centred, kept when the picture cannot be read, and released once the next one is shown, so that a
// level restarted again and again never piles up pictures.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "scenery/CoverView.h"
#include "scenery/SceneryComponents.h"
#include "screen/BackgroundLoader.h"
#include "screen/ScreenFrameComponents.h"
#include "tests/engine/TempContent.h"

namespace {

using Engine::SceneObject;

// Builds small scenes around a background object and checks which picture its loader hands to the
// sprite renderer, at what size, and how long that picture stays in memory. The fixture writes one
// readable and one unreadable file into a temporary content folder; Open, or a scene closure, then
// runs Make, which points the shared renderer and loader at the newest object. Tests read those
// two pointers after the build, so a pointer kept from an earlier scene must not be used. The last
// test leaves the fixture aside and instantiates the shipped background templates instead.
constexpr float FRAME = 1.0f / 60.0f;

class BackgroundLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One flat colour fills the picture, so a single pixel read back later tells which file was
    // loaded.
    std::vector<std::uint32_t> pixels(400 * 200, 0xff3366ccu);
    std::string error;
    ASSERT_TRUE(Engine::Texture::FromPixels(400, 200, pixels)->SavePng((content.Dir() / "meadow.png").string(), error))
        << error;
    // The file exists but does not decode, which takes the loader past the missing-file case into
    // the decoding one.
    content.Write("broken.png", "not a picture");
  }

  // A scene with one background object showing a placeholder sprite.
  BackgroundLoader& Open(const std::string& picture) {
    // The closure copies the name, and loader is dereferenced right after, so Make has to have run
    // by the time BuildScene returns.
    host.BuildScene("Game", [this, picture] { Make(picture); });
    return *loader;
  }
  // Kept apart from Open so that a registered scene, or one with a camera, can create the same
  // object. The placeholder goes on the renderer before the loader is added, so there is a sprite
  // to keep when loading fails.
  void Make(const std::string& picture) {
    SceneObject& object = SceneObject::Create("Background");
    // Off the origin on purpose: a picture centred on the world instead of on its object would
    // miss the expected centre of (1, -2).
    object.SetLocalPosition({1.0f, -2.0f, 0.0f});
    renderer = &object.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(placeholder);
    loader = &object.AddComponent<BackgroundLoader>();
    loader->SetBackgroundName(picture);
  }

  // Declared before the host, and so destroyed after it: the scene is gone before the content
  // folder's object is.
  EngineTest::TempContent content;
  Engine::HeadlessHost host;
  std::shared_ptr<const Engine::Sprite> placeholder = Engine::Sprite::Create(
      Engine::Texture::FromPixels(1, 1, std::vector<std::uint32_t>{0xffffffffu}), {0, 0, 1, 1}, {0.5f, 0.5f}, 100.0f);
  Engine::SpriteRenderer* renderer = nullptr;
  BackgroundLoader* loader = nullptr;
};

TEST_F(BackgroundLoaderTest, ThePictureCoversItsSizeAtTheBuiltArtsScaleCentredOnItsObject) {
  Open("meadow.png");
  ASSERT_NE(loader->LoadedSprite(), nullptr);
  EXPECT_EQ(renderer->GetSprite(), loader->LoadedSprite());
  // World bounds take in both the pixels per unit and the pivot. The centre equals the object's
  // position only if the sprite is cut with its pivot in the middle.
  const Engine::Bounds bounds = renderer->WorldBounds();
  EXPECT_NEAR(bounds.size.x, 400.0f / Engine::Sprites::DEFAULT_PIXELS_PER_UNIT, 1e-5f);
  EXPECT_NEAR(bounds.size.y, 200.0f / Engine::Sprites::DEFAULT_PIXELS_PER_UNIT, 1e-5f);
  EXPECT_NEAR(bounds.center.x, 1.0f, 1e-5f);
  EXPECT_NEAR(bounds.center.y, -2.0f, 1e-5f);
  EXPECT_EQ(renderer->GetSprite()->GetTexture()->PixelAt(10, 10), 0xff3366ccu);
}

TEST_F(BackgroundLoaderTest, APictureThatCannotBeReadIsReportedAndThePlaceholderStays) {
  for (const char* name : {"missing.png", "broken.png", ""}) {
    SCOPED_TRACE(name);
    // Without clearing, an error left from the previous name could satisfy the check for this one.
    host.ClearLog();
    Open(name);
    host.Step(FRAME);
    EXPECT_EQ(loader->LoadedSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite(), placeholder);
    const auto errors = host.LogTexts(Engine::LogLevel::Error);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("keeps its sprite"), std::string::npos) << errors.back();
  }
}

// The picture outlives its scene only as the one kept for a restart: the next picture
// shown takes its place.
TEST_F(BackgroundLoaderTest, DestroyingTheBackgroundReleasesItsPictureOnceAnotherIsShown) {
  std::string error;
  ASSERT_TRUE(Engine::Texture::FromPixels(40, 20, std::vector<std::uint32_t>(40 * 20, 0xff00ff00u))
                  ->SavePng((content.Dir() / "lake.png").string(), error))
      << error;
  Open("meadow.png");
  // Weak pointers watch the sprite and its texture without keeping them alive; a shared pointer
  // held here would make the test fail by itself.
  std::weak_ptr<const Engine::Sprite> sprite = loader->LoadedSprite();
  std::weak_ptr<Engine::Texture> texture = loader->LoadedSprite()->GetTexture();
  Engine::DestroyImmediate(loader->Object());
  host.Step(FRAME);
  // The sprite goes with its object. The texture is not checked yet, since it may still be the one
  // kept for a restart.
  EXPECT_TRUE(sprite.expired());
  // Showing the second picture is what pushes the first texture out, so the check on it waits
  // until after this scene.
  Open("lake.png");
  host.Step(FRAME);
  Engine::DestroyImmediate(loader->Object());
  host.Step(FRAME);
  EXPECT_TRUE(texture.expired());
}

TEST_F(BackgroundLoaderTest, RestartingALevelAHundredTimesKeepsOnlyTheLatestPicture) {
  // Registered once, while the closure runs at every load, so loader points at the newest scene's
  // component after each restart.
  host.GetRuntime().RegisterScene("Level", [this] { Make("meadow.png"); });
  std::vector<std::weak_ptr<Engine::Texture>> pictures;
  for (int restart = 0; restart < 100; ++restart) {
    ASSERT_TRUE(Engine::Scenes::Load("Level"));
    host.Step(FRAME);
    host.Step(FRAME);
    ASSERT_NE(loader->LoadedSprite(), nullptr);
    pictures.push_back(loader->LoadedSprite()->GetTexture());
  }
  // Collects distinct living textures. A hundred weak pointers to one reused texture give a set of
  // one, as do ninety-nine expired pointers and a living one; a texture left behind by each
  // restart would give a hundred.
  std::set<const Engine::Texture*> alive;
  for (const auto& picture : pictures) {
    if (const auto texture = picture.lock()) {
      alive.insert(texture.get());
    }
  }
  EXPECT_EQ(alive.size(), 1u);
}

// A screen that shows the picture at 100 pixels per unit gets the copy built at that size,
// covering the same area; one that shows more of its pixels gets the picture itself, and a
// screen that grows past the copy (a window made fullscreen) gets the finer picture.
TEST_F(BackgroundLoaderTest, AScreenThatShowsFewerPixelsGetsTheSmallerCopy) {
  // Half the width and height of the full picture and a different colour, so both the size and a
  // pixel show which of the two files was read.
  std::vector<std::uint32_t> pixels(200 * 100, 0xff112233u);
  std::string error;
  ASSERT_TRUE(Engine::Texture::FromPixels(200, 100, pixels)->SavePng((content.Dir() / "meadow@100.png").string(), error))
      << error;
  struct Case {
    Engine::ScreenSize screen;
    int width;
  };
  // The last screen has as many pixels as the first, 1280 x 800 turned upright, yet expects the
  // full picture: the choice depends on how large the art appears, not on the pixel count.
  for (const Case& c : {Case{{1280, 800}, 200}, Case{{1088, 680}, 200}, Case{{1920, 1200}, 400}, Case{{800, 1280}, 400}}) {
    SCOPED_TRACE(std::to_string(c.screen.width) + " x " + std::to_string(c.screen.height));
    host.GetRuntime().SetScreenSize(c.screen);
    host.BuildScene("Game", [this] {
      SceneObject::Create("Camera").AddComponent<Engine::Camera>();
      Make("meadow.png");
      loader->Object().AddComponent<CoverView>();
    });
    ASSERT_NE(loader->LoadedSprite(), nullptr);
    EXPECT_EQ(loader->LoadedSprite()->GetTexture()->Width(), c.width);
    EXPECT_EQ(loader->LoadedSprite()->GetTexture()->PixelAt(1, 1), c.width == 200 ? 0xff112233u : 0xff3366ccu);
    // Both files cover the same two units: 200 pixels at 100 per unit, or 400 at 200 per unit.
    EXPECT_NEAR(loader->LoadedSprite()->LocalBounds().size.x, 2.0f, 1e-5f);
  }

  // This scene is built once and then kept while the screen doubles in each direction, so the
  // finer picture has to be fetched by a frame step and not by a rebuild.
  host.GetRuntime().SetScreenSize({1280, 800});
  host.BuildScene("Game", [this] {
    SceneObject::Create("Camera").AddComponent<Engine::Camera>();
    Make("meadow.png");
  });
  ASSERT_EQ(loader->LoadedSprite()->GetTexture()->Width(), 200);
  host.GetRuntime().SetScreenSize({2560, 1600});
  host.Step(FRAME);
  EXPECT_EQ(loader->LoadedSprite()->GetTexture()->Width(), 400);
  // Loading the finer picture is not enough; the renderer has to have been given it as well.
  EXPECT_EQ(renderer->GetSprite(), loader->LoadedSprite());
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty());
}

TEST(BackgroundTemplatesTest, EachScreensBackgroundFillsTheFrame) {
  ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
  Engine::HeadlessHost host;
  Engine::Prefabs::RegisterAll();
  RegisterScreenFrameComponents();
  RegisterSceneryComponents();
  for (const char* name : {"World0 Background", "World1 Background", "World2 Background", "Menu Background"}) {
    SCOPED_TRACE(name);
    // Reset for each template, so a failed instantiation cannot pass on the object of the previous
    // turn.
    SceneObject* background = nullptr;
    host.BuildScene("Game", [&background, name] { background = Engine::Templates::Instantiate(name); });
    ASSERT_NE(background, nullptr);
    const auto* loader = background->GetComponent<BackgroundLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->LoadedSprite(), nullptr);
    const Engine::Bounds bounds = background->GetComponent<Engine::SpriteRenderer>()->WorldBounds();
    EXPECT_NEAR(bounds.size.x, 12.8f, 1e-3f);
    EXPECT_NEAR(bounds.size.y, 8.0f, 1e-3f);
  }
  // Read once after the loop, so an error from any of the templates fails the test. The message is
  // evaluated only on failure, when front() has an entry to return.
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty()) << host.LogTexts(Engine::LogLevel::Error).front();
}

}  // namespace
