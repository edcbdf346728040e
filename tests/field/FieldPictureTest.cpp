// The field drawn headless in the middle of a move: the first level's fruit halfway along
// its slide, among its floor tiles and decorations. The frame is kept as a PNG in the
// temporary folder (field-mid-move.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/LevelDocument.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Frame.h"
#include "tests/field/FieldStage.h"

namespace {

using namespace FieldTest;
using FieldPictureTest = FieldFixture;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;

int DifferingPixels(const Engine::Texture& a, const Engine::Texture& b) {
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      differing += a.PixelAt(x, y) != b.PixelAt(x, y) ? 1 : 0;
    }
  }
  return differing;
}

TEST_F(FieldPictureTest, APieceIsDrawnInTheMiddleOfItsSlide) {
  const std::optional<std::string> text = Engine::Resources::Text("levels/levels.json");
  const LevelDocument levels = LevelDocument::Parse(text.value_or(""));
  ASSERT_NE(levels.Level(0), nullptr);
  const LevelRecord& level = *levels.Level(0);
  Engine::SceneObject::Create("Main Camera").AddComponent<Engine::Camera>();
  Load(level);

  std::string error;
  auto target = Engine::OffscreenTarget::Open(WIDTH, HEIGHT, error);
  ASSERT_TRUE(target) << error;
  Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
  const auto atRest = target->Snapshot();

  Field().SetInput(static_cast<eMove>(level.solution.at(0)));
  host.StepFrames(8, FRAME);
  ASSERT_EQ(Field().State(), eFieldState::MOVING);
  Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
  const auto midMove = target->Snapshot();
  const std::filesystem::path kept = std::filesystem::temp_directory_path() / "field-mid-move.png";
  EXPECT_TRUE(midMove->SavePng(kept.string(), error)) << error;

  // The moving fruit left its place and stands elsewhere: a piece-sized share of the frame
  // changed, not the whole of it.
  const int changed = DifferingPixels(*atRest, *midMove);
  EXPECT_GT(changed, 2000);
  EXPECT_LT(changed, WIDTH * HEIGHT / 4);
}

}  // namespace
