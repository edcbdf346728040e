/*
 * Checks how a scaled-down copy of a picture is named and which copy is picked for the density at
 * which it is drawn. The choice is made against PNG files in a content folder, so they have to be
 * written before the first lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/host/HeadlessHost.h"
#include "engine/render/PictureLevels.h"
#include "tests/engine/ContentFolder.h"

namespace {

TEST(PictureLevels, ACopyIsNamedByItsPixelsPerUnitBeforeTheExtension) {
  EXPECT_EQ(Engine::PictureLevelName("art/backgrounds/menu.png", 100), "art/backgrounds/menu@100.png");
  // The dot in the folder name does not count as an extension, so the suffix goes at the very end.
  EXPECT_EQ(Engine::PictureLevelName("art/old.set/menu", 50), "art/old.set/menu@50");
}

// The smallest copy that still has every pixel the screen shows; the picture itself when no
// copy is fine enough or none was built.
TEST(PictureLevels, TheSmallestCopyFineEnoughForTheScreenIsChosen) {
  Engine::HeadlessHost host;
  EngineTest::ContentFolder content;
  content.WritePng("art/a.png", 8, 8, 0xffffffffu);
  content.WritePng("art/a@100.png", 4, 4, 0xffffffffu);
  content.WritePng("art/a@50.png", 2, 2, 0xffffffffu);
  content.WritePng("art/b.png", 8, 8, 0xffffffffu);
  struct Case {
    const char* picture;
    float drawn;
    const char* chosen;
    float pixelsPerUnit;
  };
  // The full picture has 200 pixels per unit. 85 is too much for the 50 copy and takes the 100
  // one; 101 falls through to the picture. An exact match counts as fine enough.
  const Case cases[] = {
      {"art/a.png", 40.0f, "art/a@50.png", 50.0f},   {"art/a.png", 50.0f, "art/a@50.png", 50.0f},
      {"art/a.png", 85.0f, "art/a@100.png", 100.0f}, {"art/a.png", 100.0f, "art/a@100.png", 100.0f},
      {"art/a.png", 101.0f, "art/a.png", 200.0f},    {"art/a.png", 400.0f, "art/a.png", 200.0f},
      {"art/b.png", 40.0f, "art/b.png", 200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " at " + std::to_string(c.drawn));
    const Engine::PictureLevel level = Engine::ChoosePictureLevel(c.picture, 200.0f, c.drawn);
    EXPECT_EQ(level.name, c.chosen);
    EXPECT_FLOAT_EQ(level.pixelsPerUnit, c.pixelsPerUnit);
  }
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty());
}

}  // namespace
