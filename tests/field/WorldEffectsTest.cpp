// The town's decorations come alive at random: lights, chimney smoke and the skyscraper's
// flash, as particles of the item emitter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "lib/particles/SpriteParticle.h"
#include "tests/field/FieldStage.h"

namespace {

using namespace FieldTest;
using WorldEffectsTest = FieldFixture;

// Places a decoration in the scene, which owns it. If there is no template for the id, a bare
// object with the component takes its place, without children such as a chimney.
StaticItem& Decoration(FieldStage& stage, int id, Engine::Vec3 at = {}) {
  Engine::SceneObject* object = Engine::Templates::Instantiate("World1 Item " + std::to_string(id), stage.items);
  if (!object) {
    object = &Engine::SceneObject::Create("Decoration", stage.items);
    object->AddComponent<StaticItem>();
  }
  object->SetLocalPosition(at);
  StaticItem& item = *object->GetComponent<StaticItem>();
  item.SetId(id);
  item.SetHasParticles(true);
  return item;
}

// The times, in seconds, at which the decoration started an effect over a run of frames.
std::vector<float> EffectTimes(StaticItem& item, Lib::SpriteParticles::SpriteParticlesEmitter& emitter, int world,
                               float seconds) {
  std::vector<float> times;
  const int frames = static_cast<int>(seconds / FRAME);
  for (int frame = 0; frame < frames; ++frame) {
    const int before = emitter.Count();
    const float delayBefore = item.MinimalDelay();
    item.ParticleEffects(world, emitter, FRAME);
    // An effect shows in either of two ways: the particle count changes, or the minimal delay goes
    // up, which it does not do while it is running down.
    if (emitter.Count() != before || item.MinimalDelay() > delayBefore) {
      times.push_back(static_cast<float>(frame) * FRAME);
    }
    // Cleared every frame, so that the emitter does not fill up. In a full one the count would
    // stay the same and effects could be missed.
    emitter.KillAllParticles(true);
  }
  return times;
}

TEST_F(WorldEffectsTest, OutsideTheTownNothingHappensAndTheCountdownStandsStill) {
  FieldStage& town = Stage(0);
  for (const int world : {0, 2}) {
    // The skyscraper does make effects in the town, so the lack of them here is due to the world
    // and not to the decoration.
    StaticItem& house = Decoration(town, StaticItem::SKYSCRAPER);
    EXPECT_TRUE(EffectTimes(house, *town.emitter, world, 60.0f).empty());
    EXPECT_EQ(house.Probability(), StaticItem::INITIAL_PROBABILITY);
  }
}

TEST_F(WorldEffectsTest, TheSkyscraperFlashesNoMoreThanOnceInTwoSeconds) {
  FieldStage& town = Stage(1);
  StaticItem& skyscraper = Decoration(town, StaticItem::SKYSCRAPER, {1.0f, 2.0f, 0.0f});
  // Called directly, this makes the effect at once, without waiting for the random countdown that
  // ParticleEffects runs.
  skyscraper.W1ParticleEffects(*town.emitter);
  ASSERT_EQ(town.emitter->Count(), 1);
  auto* flash = town.emitter->ParticleAt(0);
  EXPECT_EQ(flash->Object().GetComponent<Engine::Animator>()->StateName(), "Skyscraper");
  EXPECT_EQ(flash->RemainingLifetime(), 1.0f);
  // One above the building's own order and in the layer checked next, so that the flash is drawn
  // over it.
  EXPECT_EQ(flash->SpriteRenderer()->SortingOrder(), skyscraper.Ground() + 1);
  EXPECT_EQ(flash->SpriteRenderer()->SortingLayerName(), "Items");
  EXPECT_EQ(flash->Object().LocalPosition().x, 1.0f);
  town.emitter->KillAllParticles(true);

  const std::vector<float> times = EffectTimes(skyscraper, *town.emitter, 1, 600.0f);
  // With fewer than two flashes the loop below would compare nothing. Five make the check of the
  // gaps mean something.
  ASSERT_GE(times.size(), 5u);
  for (std::size_t i = 1; i < times.size(); ++i) {
    // The times are whole frames, so a gap of two seconds may come out one frame short.
    EXPECT_GE(times[i] - times[i - 1], 2.0f - FRAME) << i;
  }
}

TEST_F(WorldEffectsTest, AHouseSmokesInThreePuffsOrLightsAWindow) {
  FieldStage& town = Stage(1);
  for (const int id : {StaticItem::BIG_HOUSE, StaticItem::SMALL_HOUSE}) {
    StaticItem& house = Decoration(town, id, {-2.0f, 1.0f, 0.0f});
    // The smoke rises from the house's first child, whose place is relative to the house: the
    // puffs are expected at -2 + chimney.x and 1 + chimney.y.
    const Engine::Vec3 chimney = house.Object().Child(0).LocalPosition();
    bool smoked = false;
    std::vector<std::string> lights;
    // Enough random draws for each kind to turn up: the big house has smoke and four different
    // lights.
    for (int effect = 0; effect < 200; ++effect) {
      house.W1ParticleEffects(*town.emitter);
      const int count = town.emitter->Count();
      // The number of particles tells the kind of effect, as a smoke has three and a light has
      // one.
      if (count == 3) {
        smoked = true;
        // A smoke sets no minimal delay before the next effect, while a light sets one of a
        // second.
        EXPECT_EQ(house.MinimalDelay(), 0.0f);
        for (int puff = 0; puff < 3; ++puff) {
          auto* smoke = town.emitter->ParticleAt(puff);
          EXPECT_EQ(smoke->Object().GetComponent<Engine::Animator>()->StateName(), "Smoke");
          EXPECT_EQ(smoke->RemainingDelay(), 1.5f * static_cast<float>(puff));
          EXPECT_EQ(smoke->RemainingLifetime(), 5.0f);
          EXPECT_EQ(smoke->Velocity().y, 0.1f);
          // The sideways drift may go either way and differs from puff to puff, so only its limit
          // is checked. The rise is fixed.
          EXPECT_LE(std::abs(smoke->Velocity().x), 0.08f);
          EXPECT_FLOAT_EQ(smoke->Object().LocalPosition().x, -2.0f + chimney.x);
          EXPECT_FLOAT_EQ(smoke->Object().LocalPosition().y, 1.0f + chimney.y);
        }
      } else {
        ASSERT_EQ(count, 1);
        auto* light = town.emitter->ParticleAt(0);
        const std::string name = light->Object().GetComponent<Engine::Animator>()->StateName();
        if (std::find(lights.begin(), lights.end(), name) == lights.end()) {
          lights.push_back(name);
        }
        EXPECT_GE(light->RemainingLifetime(), 1.5f);
        EXPECT_LE(light->RemainingLifetime(), 4.5f);
        EXPECT_EQ(house.MinimalDelay(), 1.0f);
      }
      town.emitter->KillAllParticles(true);
    }
    // The lights were noted in the random order of their appearance, so they are sorted before the
    // comparison.
    std::sort(lights.begin(), lights.end());
    EXPECT_TRUE(smoked) << id;
    // Each house must have shown all of its own lights and none of the other's.
    EXPECT_EQ(lights, id == StaticItem::BIG_HOUSE ? (std::vector<std::string>{"Light0", "Light1", "Light2", "Light3"})
                                                  : (std::vector<std::string>{"Light4", "Light5"}));
  }
}

TEST_F(WorldEffectsTest, OtherDecorationsMakeNoEffectButRunTheirCountdown) {
  FieldStage& town = Stage(1);
  StaticItem& tree = Decoration(town, 7);
  int emitted = 0;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    tree.ParticleEffects(1, *town.emitter, FRAME);
    // Adds up what is live after each of the 7200 frames, two minutes in all, so a particle
    // showing at the end of even one frame makes the sum differ from zero.
    emitted += town.emitter->Count();
  }
  EXPECT_EQ(emitted, 0);
  // The changed probability proves that the countdown ran, so the missing effects are not those of
  // a decoration that was skipped altogether.
  EXPECT_NE(tree.Probability(), StaticItem::INITIAL_PROBABILITY);
}

}  // namespace
