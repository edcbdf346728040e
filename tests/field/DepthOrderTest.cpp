// The draw order of the stage: what stands lower on the screen is drawn in front, pieces
// by their feet, decorations by where their picture's foot is, floor things on their own
// layers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefab/Prefabs.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/core/BoardPicture.h"
#include "tests/field/FieldStage.h"

namespace {

using namespace FieldTest;
using DepthOrderTest = FieldFixture;

// The rectangle may be larger than the one-pixel texture because nothing is drawn here: the
// callers need only its height, the pivot and the pixels per unit. pivotY is a share of the
// height, from 0 at the bottom to 1 at the top.
std::shared_ptr<const Engine::Sprite> Picture(float height, float pivotY, float pixelsPerUnit) {
  const std::vector<std::uint32_t> pixel{0xffffffffu};
  return Engine::Sprite::Create(Engine::Texture::FromPixels(1, 1, pixel), {0, 0, 10, height}, {0.5f, pivotY},
                                pixelsPerUnit);
}

// The order is the height in hundredths of a unit with its sign turned, so 0.19 up gives -19, and
// the piece one row lower gets 74 and covers it.
TEST_F(DepthOrderTest, APieceSortsByItsFeetLowerInFront) {
  Load(BoardPicture::Level({"a. .. .. ..", ".. .. .. b."}));
  DynamicItem* back = stage->Pieces(0).at(0);
  DynamicItem* front = stage->Pieces(1).at(0);
  EXPECT_FLOAT_EQ(back->Object().WorldPosition().y, 0.19f);
  EXPECT_EQ(back->Ground(), -19);
  EXPECT_EQ(front->Ground(), 74);
  EXPECT_EQ(back->SortingGroup()->SortingOrder(), -19);
  EXPECT_EQ(front->SortingGroup()->SortingOrder(), 74);
  EXPECT_EQ(back->SortingGroup()->SortingLayerName(), "Items");
  EXPECT_EQ(back->itemType(), eItemType::DYNAMIC);
}

TEST_F(DepthOrderTest, APieceMovingDownComesForwardFrameByFrame) {
  Load(BoardPicture::Level({"a.", "..", ".."}));
  DynamicItem* fruit = stage->Pieces(0).at(0);
  Field().SetInput(eMove::DOWN);
  // The move is taken up by the field's next update, so one step has to pass before the state can
  // be MOVING; without it the loop below would end before checking a frame.
  host.Step(FRAME);
  int last = fruit->SortingGroup()->SortingOrder();
  while (Field().State() == eFieldState::MOVING) {
    host.Step(FRAME);
    const int order = fruit->SortingGroup()->SortingOrder();
    // Orders are whole numbers, so a frame that moves the fruit by less than a hundredth of a unit
    // may leave the order as it was.
    EXPECT_GE(order, last);
    EXPECT_EQ(order, fruit->Ground());
    last = order;
  }
  EXPECT_EQ(last, fruit->Ground());
  // One row down reached only 74 in the test above, so an order past 100 shows that the slide went
  // on beyond the middle row.
  EXPECT_GT(last, 100);
}

// The item stands at the origin, so its height adds nothing and the order read back is the stored
// offset with its sign turned: 5 becomes -5.
TEST_F(DepthOrderTest, WritingAnOrderStoresItAsTheGroundOffset) {
  StaticItem& item = Engine::SceneObject::Create("Item").AddComponent<StaticItem>();
  item.SetGround(5);
  EXPECT_EQ(item.Ground(), -5);
}

struct FootCase {
  float height;
  float pivotY;
  float pixelsPerUnit;
  float groundOffset;
};

// GoogleTest finds this overload by the parameter's type and shows its text for a failing case
// instead of the raw bytes.
void PrintTo(const FootCase& c, std::ostream* os) {
  *os << c.height << " px high, pivot " << c.pivotY << ", " << c.pixelsPerUnit << " px a unit";
}

class AFoot : public FieldFixture, public ::testing::WithParamInterface<FootCase> {};

// Pixels are the scene's own, 100 a unit, whatever the resolution the art was built at.
TEST_P(AFoot, SetsTheGroundOffsetFromThePicturesHeightAndPivot) {
  const FootCase foot = GetParam();
  StaticItem& item = Engine::SceneObject::Create("Item").AddComponent<StaticItem>();
  item.calcGround(*Picture(foot.height, foot.pivotY, foot.pixelsPerUnit));
  EXPECT_FLOAT_EQ(item.GroundOffset(), foot.groundOffset);
}

// The offset is height times pivot, both in scene pixels, over -100. A picture 120 high with its
// pivot at 60 gives 120 * 60 / -100 = -72; the one 240 high at 200 a unit halves to the same 120
// and 60, so it must give the same result.
INSTANTIATE_TEST_SUITE_P(DepthOrderTest, AFoot,
                         ::testing::Values(FootCase{120, 0.5f, 100, -72}, FootCase{240, 0.5f, 200, -72},
                                           FootCase{300, 0.0f, 200, 0}, FootCase{100, 1.0f, 100, -100}));

TEST_F(DepthOrderTest, DecorationsLieOnTheFloorOrStandAmongThePiecesWithTheirChildren) {
  // The template asks for the floor tiles' layer and order 3 so that the checks below can tell
  // that loading replaces both. The child "Mark" has no renderer, so passing the order on to the
  // children has to cope with that too.
  Engine::Prefabs::Register("Test Tree", nlohmann::json::parse(R"({"components":[{"type":"StaticItem"},
      {"type":"SpriteRenderer","sprite":"world0/tree_big","layer":"Floor Tiles","order":3}],
      "children":[{"name":"Apple","components":[{"type":"SpriteRenderer","sprite":"world0/tree_apple"}]},
                  {"name":"Mark"}]})"),
                            "test");
  // The template must be in place before the level loads. The fixture's Load would build a new
  // stage and lose it, so the level is loaded directly.
  Stage().SetWorldTemplate(0, 7, "Test Tree");
  LevelRecord level = BoardPicture::Level({"a. .."});
  // Each decoration is x, y and template index. The point 640, 432 is the origin, y counts
  // downwards and 100 pixels make a unit, so 740, 332 lands at (1, 1).
  level.bottomitems = {640, 432, 21};
  level.freeitems = {740, 332, 7, 540, 532, 8};
  ASSERT_TRUE(Field().LoadLevel(level));

  Engine::SceneObject* items = stage->items;
  std::vector<StaticItem*> decorations;
  // The fruit and the particle emitter hang under the same object and are passed over. The indexes
  // below rely on the bottom items being created before the free ones, each in the level's order.
  for (std::size_t i = 0; i < items->ChildCount(); ++i) {
    auto* decoration = items->Child(i).GetComponent<StaticItem>();
    if (decoration && !items->Child(i).GetComponent<DynamicItem>()) {
      decorations.push_back(decoration);
    }
  }
  ASSERT_EQ(decorations.size(), 3u);
  StaticItem& mud = *decorations[0];
  StaticItem& tree = *decorations[1];
  StaticItem& bush = *decorations[2];

  EXPECT_EQ(tree.itemType(), eItemType::STATIC);
  EXPECT_TRUE(mud.IsFloor());
  EXPECT_FALSE(tree.IsFloor());
  EXPECT_EQ(mud.Id(), 21);
  EXPECT_EQ(tree.Id(), 7);
  EXPECT_FLOAT_EQ(mud.Object().LocalPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(mud.Object().LocalPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(tree.Object().LocalPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(tree.Object().LocalPosition().y, 1.0f);

  const auto* mudRenderer = mud.Object().GetComponent<Engine::SpriteRenderer>();
  const auto* treeRenderer = tree.Object().GetComponent<Engine::SpriteRenderer>();
  const auto* bushRenderer = bush.Object().GetComponent<Engine::SpriteRenderer>();
  EXPECT_EQ(mudRenderer->SortingLayerName(), "Floor Items");
  EXPECT_EQ(treeRenderer->SortingLayerName(), "Items");
  EXPECT_EQ(treeRenderer->SortingOrder(), tree.Ground());
  EXPECT_EQ(bushRenderer->SortingOrder(), bush.Ground());
  // The tree stands higher on the screen than the bush, so the bush is in front of it.
  EXPECT_LT(treeRenderer->SortingOrder(), bushRenderer->SortingOrder());
  const auto* apple = tree.Object().FindChild("Apple")->GetComponent<Engine::SpriteRenderer>();
  EXPECT_EQ(apple->SortingLayerId(), treeRenderer->SortingLayerId());
  EXPECT_EQ(apple->SortingOrder(), treeRenderer->SortingOrder());

  const Engine::Sprite& treePicture = *treeRenderer->GetSprite();
  // Pivot() is in the picture's pixels, as is the height, so the scale to scene pixels is applied
  // twice, once for each factor.
  EXPECT_FLOAT_EQ(tree.GroundOffset(), treePicture.Rect().height * treePicture.Pivot().y / -100.0f *
                                           (100.0f / treePicture.PixelsPerUnit()) * (100.0f / treePicture.PixelsPerUnit()));

  // The floor tiles lie under their own layer, one per tile.
  ASSERT_EQ(stage->floorTiles->ChildCount(), 2u);
  EXPECT_EQ(stage->floorTiles->Child(0).GetComponent<Engine::SpriteRenderer>()->SortingLayerName(), "Floor Tiles");
}

TEST_F(DepthOrderTest, OnlyTheTownsHousesAndSkyscraperMakeWorldEffects) {
  Stage(1);
  LevelRecord level = BoardPicture::Level({"a. .."});
  // Index 7 is the counterexample: it is loaded like the other three but must not appear in the
  // list.
  level.freeitems = {100, 300, 14, 400, 300, 15, 700, 300, 16, 1000, 300, 7};
  ASSERT_TRUE(Field().LoadLevel(level));
  std::vector<int> ids;
  for (const StaticItem* decoration : Field().StaticWithParticles()) {
    ids.push_back(decoration->Id());
  }
  EXPECT_EQ(ids, (std::vector<int>{14, 15, 16}));
}

}  // namespace
