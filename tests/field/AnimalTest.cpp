// The animals: the anteater's catch from the lick to the end of the pull, the mud splash,
// and the idle effects of resting pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "lib/particles/SpriteParticle.h"
#include "tests/core/BoardPicture.h"
#include "tests/field/FieldStage.h"

namespace {

using namespace FieldTest;
using AnimalTest = FieldFixture;

struct Catch {
  DynamicItem* fruit;
  DynamicItem* anteater;
  Engine::SceneObject* tongue;
};

// An anteater looking right at the left end of a row; the fruit slides right to the wall
// and is seen there.
class AnteaterCatch : public FieldFixture {
 protected:
  Catch Start() {
    Load(BoardPicture::Level({"R. .. a. .. #."}));
    Catch caught{stage->Pieces(0).at(0), stage->Pieces(DynamicItem::ANTEATER_RIGHT).at(0), nullptr};
    caught.tongue = caught.anteater->Object().FindChild("TongueRight");
    Field().SetInput(eMove::RIGHT);
    StepUntil(eFieldState::ANTEATED);
    return caught;
  }

  static float TongueWidth(const Catch& caught) {
    return caught.tongue->GetComponent<Engine::SpriteRenderer>()->GetSprite()->LocalBounds().size.x;
  }
};

TEST_F(AnteaterCatch, LicksHitsAndPullsTheFruitInThenFights) {
  const Catch caught = Start();
  ASSERT_EQ(Field().State(), eFieldState::ANTEATED);
  ASSERT_TRUE(caught.fruit->Anteater());
  ASSERT_TRUE(caught.tongue->ActiveSelf());
  EXPECT_EQ(caught.tongue->LocalScale().x, 0.0f);
  // The anteater comes to the front of what stands in its row.
  EXPECT_EQ(caught.anteater->GroundOffset(), DynamicItem::GROUND_OFFSET - 1.0f);

  const Engine::Vec3 mouth = caught.tongue->WorldPosition();
  const Engine::Vec3 fruitAt = caught.fruit->Object().WorldPosition();
  const float reach = std::hypot(fruitAt.x - mouth.x, fruitAt.y - mouth.y);
  const float lick = reach * 0.1f / 0.94f;
  const float width = TongueWidth(caught);

  // The lick: the tongue grows linearly to the fruit.
  int frames = 0;
  float lastScale = 0.0f;
  while (caught.fruit->AnteaterState() == eAnteaterState::LICK) {
    host.Step(FRAME);
    ++frames;
    const float scale = caught.tongue->LocalScale().x;
    ASSERT_GT(scale, lastScale);
    lastScale = scale;
  }
  EXPECT_NEAR(frames * FRAME, lick, FRAME);
  EXPECT_FLOAT_EQ(lastScale, reach / width);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_ANTEATER_WHIP), 1);
  ASSERT_GE(stage->emitter->Count(), 1);
  EXPECT_EQ(stage->emitter->ParticleAt(stage->emitter->Count() - 1)->SpriteRenderer()->SortingOrder(),
            caught.fruit->Ground() + 2);

  // The hit: half a second with the tongue on the fruit.
  frames = 0;
  while (caught.fruit->AnteaterState() == eAnteaterState::HIT) {
    host.Step(FRAME);
    ++frames;
    ASSERT_EQ(caught.fruit->Object().WorldPosition().x, fruitAt.x);
  }
  EXPECT_NEAR(frames * FRAME, DynamicItem::ANTEATER_HIT_TIME, FRAME);

  // The pull: a third as long as the lick, dragging the fruit along until the tongue is a
  // third of a tile long; the fight starts when it ends.
  frames = 0;
  float lastX = fruitAt.x;
  while (Field().State() == eFieldState::ANTEATED) {
    host.Step(FRAME);
    ++frames;
    const float x = caught.fruit->Object().WorldPosition().x;
    ASSERT_LE(x, lastX);
    lastX = x;
  }
  EXPECT_NEAR(frames * FRAME, lick / 1.5f, FRAME);
  EXPECT_EQ(Field().State(), eFieldState::DYING);
  EXPECT_FALSE(caught.fruit->Anteater());
  EXPECT_TRUE(caught.fruit->FadingOut());
  EXPECT_EQ(caught.tongue->LocalScale().x, 0.0f);
  EXPECT_GT(lastX - mouth.x, 0.94f / 3.0f - 0.05f);
  EXPECT_LT(lastX, fruitAt.x);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_FIGHT), 1);

  // The fruit is removed with its fade, the level is lost a second after the fight.
  StepUntil(eFieldState::LOST);
  host.Step(FRAME);
  EXPECT_TRUE(stage->Pieces(0).empty());
  EXPECT_EQ(stage->losses, 1);
}

TEST_F(AnimalTest, ACatchWithinAThirdOfATileNeverMovesTheFruit) {
  Load(BoardPicture::Level({"R. .. .."}));
  DynamicItem* fruit = Field().CreateDynamicItem(0, 0.0f, 0.0f);
  DynamicItem* anteater = stage->Pieces(DynamicItem::ANTEATER_RIGHT).at(0);
  Engine::SceneObject* tongue = anteater->Object().FindChild("TongueRight");
  const Engine::Vec3 mouth = tongue->WorldPosition();
  fruit->Object().SetWorldPosition({mouth.x + 0.3f, mouth.y, 0.0f});
  const Engine::Vec3 start = fruit->Object().LocalPosition();
  fruit->SetAnteater(true, anteater);
  for (int frame = 0; frame < 120 && fruit->Anteater(); ++frame) {
    fruit->UpdateItem(FRAME);
    ASSERT_EQ(fruit->Object().LocalPosition().x, start.x);
  }
  EXPECT_FALSE(fruit->Anteater());
  EXPECT_EQ(Field().State(), eFieldState::DYING);
}

// A fruit right at the tongue's origin has no reach to divide by, and a tongue picture
// without width none to scale by: the catch runs its course without a broken scale.
TEST_F(AnimalTest, ACatchWithoutReachOrTongueWidthKeepsTheTongueScaleFinite) {
  Load(BoardPicture::Level({"R. .. .."}));
  DynamicItem* anteater = stage->Pieces(DynamicItem::ANTEATER_RIGHT).at(0);
  Engine::SceneObject* tongue = anteater->Object().FindChild("TongueRight");
  for (const bool zeroWidth : {false, true}) {
    if (zeroWidth) {
      const std::vector<std::uint32_t> pixel{0xffffffffu};
      tongue->GetComponent<Engine::SpriteRenderer>()->SetSprite(
          Engine::Sprite::Create(Engine::Texture::FromPixels(1, 1, pixel), {0, 0, 0, 1}, {0.0f, 0.5f}, 100.0f));
    }
    DynamicItem* fruit = Field().CreateDynamicItem(0, 0.0f, 0.0f);
    fruit->Object().SetWorldPosition(zeroWidth ? tongue->WorldPosition() + Engine::Vec3{1.0f, 0.0f, 0.0f}
                                               : tongue->WorldPosition());
    fruit->SetAnteater(true, anteater);
    for (int frame = 0; frame < 120 && fruit->Anteater(); ++frame) {
      fruit->UpdateItem(FRAME);
      const Engine::Vec3 scale = tongue->LocalScale();
      ASSERT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y)) << (zeroWidth ? "no width" : "no reach");
      ASSERT_TRUE(std::isfinite(fruit->Object().LocalPosition().x));
    }
    EXPECT_FALSE(fruit->Anteater());
  }
}

TEST_F(AnimalTest, AFruitInMudSplashesOneOverlayAndSixteenDropletsFromItsFeet) {
  Load(BoardPicture::Level({"a. .. .."}));
  DynamicItem* fruit = stage->Pieces(0).at(0);
  const int ground = fruit->Ground();
  const Engine::Vec3 at = fruit->Object().LocalPosition();
  // The feet lie at no whole height, so a droplet at a rounded one would show.
  ASSERT_NE(ground % 100, 0);
  fruit->ProcessMud();
  ASSERT_EQ(stage->emitter->Count(), 17);
  auto* overlay = stage->emitter->ParticleAt(0);
  EXPECT_EQ(overlay->Object().LocalPosition().x, at.x);
  EXPECT_EQ(overlay->Object().LocalPosition().y, at.y);
  EXPECT_EQ(overlay->SpriteRenderer()->SortingOrder(), ground + 1);
  for (int i = 1; i < 17; ++i) {
    auto* droplet = stage->emitter->ParticleAt(i);
    EXPECT_EQ(droplet->Object().LocalPosition().x, at.x) << i;
    EXPECT_FLOAT_EQ(droplet->Object().LocalPosition().y, -static_cast<float>(ground) / 100.0f) << i;
    EXPECT_EQ(droplet->SpriteRenderer()->SortingOrder(), ground + 2) << i;
    const float vy = droplet->Velocity().y;
    EXPECT_GE(vy, 7.0f / 3.0f) << i;
    EXPECT_LE(vy, 3.5f) << i;
    EXPECT_LE(std::abs(droplet->Velocity().x), 0.64f) << i;
    EXPECT_FLOAT_EQ(droplet->RemainingLifetime(), vy * 2.25f * 0.125f) << i;
    EXPECT_GE(droplet->Object().LocalScale().x, 1.0f) << i;
    EXPECT_LE(droplet->Object().LocalScale().x, 2.0f) << i;
  }
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_SPLASH_MUD), 2);
  EXPECT_EQ(Field().State(), eFieldState::DYING);
  EXPECT_EQ(Field().Delay(), DynamicItem::MUD_DURATION);
}

struct IdleCase {
  const char* name;
  std::vector<std::string> board;
  int type;
  std::vector<std::string> effects;
};

void PrintTo(const IdleCase& idle, std::ostream* out) { *out << idle.name; }

class IdleEffects : public FieldFixture, public ::testing::WithParamInterface<IdleCase> {};

// Resting long enough, every piece shows each of its idle effects, and nothing else.
TEST_P(IdleEffects, PlayOnlyTheirOwnAnimationsWhileTheFieldIsIdle) {
  const IdleCase& idle = GetParam();
  Load(BoardPicture::Level(idle.board));
  DynamicItem* piece = stage->Pieces(idle.type).at(0);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60 * 240; ++frame) {
    host.Step(FRAME);
    const std::string& state = piece->Animator()->StateName();
    if (state.rfind("Idle", 0) != 0 && std::find(seen.begin(), seen.end(), state) == seen.end()) {
      seen.push_back(state);
    }
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, idle.effects);
}

INSTANTIATE_TEST_SUITE_P(
    AnimalTest, IdleEffects,
    ::testing::Values(IdleCase{"Fruit", {"a. .."}, 0, {"Blink", "Crazy", "Jump", "Spy"}},
                      IdleCase{"Hedgehog", {"H. .."}, DynamicItem::HEDGEHOG, {"Sleep"}},
                      IdleCase{"AnteaterRight", {"R. #."}, DynamicItem::ANTEATER_RIGHT, {"Blink0"}},
                      IdleCase{"AnteaterUp", {"U. #."}, DynamicItem::ANTEATER_UP, {}},
                      IdleCase{"AnteaterLeft", {"L. #."}, DynamicItem::ANTEATER_LEFT, {"Blink2"}},
                      IdleCase{"AnteaterDown", {"D. #."}, DynamicItem::ANTEATER_DOWN, {"Blink3"}}),
    [](const ::testing::TestParamInfo<IdleCase>& param) { return std::string(param.param.name); });

TEST_F(AnimalTest, NoIdleEffectStartsWhileTheFieldIsNotIdle) {
  Load(BoardPicture::Level({"a. .. .. .. .. .. .. ..", "b. .~ .. .. .. .. .. .."}));
  Field().SetInput(eMove::RIGHT);
  StepUntil(eFieldState::DYING);
  DynamicItem* fruit = stage->Pieces(0).at(0);
  for (int frame = 0; frame < 100; ++frame) {
    const float before = fruit->Probability();
    fruit->IdleEffect(FRAME);
    ASSERT_EQ(fruit->Probability(), before);
  }
}

}  // namespace
