// The item emitter's capacity against what the effects of one scene ask of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteRenderer.h"
#include "field/ItemParticleBudget.h"
#include "field/StaticItem.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"
#include "tests/core/BoardPicture.h"
#include "tests/field/FieldStage.h"

namespace {

using Engine::SceneObject;
using Lib::SpriteParticles::SpriteParticle;
using Lib::SpriteParticles::SpriteParticlesEmitter;

// Worlds count from 0 and their levels are stored one world after another, so the town has the
// levels 21 to 41.
constexpr int TOWN_WORLD = 1;
constexpr int LEVELS_PER_WORLD = 21;
// The decoration ids counted as making effects. One that is missing here would go uncounted and
// the budget check would pass too easily.
constexpr int TOWN_EFFECT_TEMPLATES[] = {14, 15, 16};

TEST(ItemParticleBudgetTest, NoTownLevelHasMoreEffectDecorationsThanTheBudgetCounts) {
  std::ifstream in(std::filesystem::path(PAIRADISE_SOURCE_CONTENT_DIR) / "levels" / "levels.json");
  const nlohmann::json levels = nlohmann::json::parse(in)["levels"];
  // The array is const, and reading a const json array past its end is undefined, so the 42
  // entries up to the town's last level are checked before any is read.
  ASSERT_GE(levels.size(), static_cast<std::size_t>((TOWN_WORLD + 1) * LEVELS_PER_WORLD));
  for (int level = TOWN_WORLD * LEVELS_PER_WORLD; level < (TOWN_WORLD + 1) * LEVELS_PER_WORLD; ++level) {
    int effects = 0;
    for (const char* list : {"bottomitems", "freeitems"}) {
      const nlohmann::json& items = levels[static_cast<std::size_t>(level)][list];
      // The lists are flat runs of three numbers with the template id last, so the ids stand at 2,
      // 5, 8 and so on.
      for (std::size_t k = 2; k < items.size(); k += 3) {
        for (const int effectTemplate : TOWN_EFFECT_TEMPLATES) {
          effects += items[k].get<int>() == effectTemplate ? 1 : 0;
        }
      }
    }
    // Both lists of a level count together, since their decorations share one emitter.
    EXPECT_LE(effects, TOWN_EFFECT_DECORATIONS_PER_LEVEL) << "level " << level;
  }
}

// The budget's counts are what the field's effects really emit.
using ItemEffectsTest = FieldTest::FieldFixture;

TEST_F(ItemEffectsTest, AFruitInMudEmitsTheSplashTheBudgetCounts) {
  Load(BoardPicture::Level({"a. .~ .. ..", "o. .. .. .."}));
  Field().SetInput(eMove::RIGHT);
  StepUntil(eFieldState::DYING);
  // Makes sure the wait ended in the state where the splash is due. Otherwise a wrong count would
  // hide the real cause.
  ASSERT_EQ(Field().State(), eFieldState::DYING);
  EXPECT_EQ(stage->emitter->Count(), MUD_SPLASH_PARTICLES);
}

TEST_F(ItemEffectsTest, AHousesEffectsEmitWhatTheBudgetCounts) {
  Stage(TOWN_WORLD);
  Engine::SceneObject* house = Engine::Templates::Instantiate("World1 Item 14", stage->items);
  ASSERT_NE(house, nullptr);
  auto* effects = house->GetComponent<StaticItem>();
  ASSERT_NE(effects, nullptr);
  effects->SetId(14);
  std::set<int> emitted;
  // The effect is drawn at random on each call, so it is repeated until both kinds can be
  // expected. The set fails if a third count turns up as well as if one of the two never does.
  for (int effect = 0; effect < 40; ++effect) {
    // Cleared before each draw, so that the count is that of one effect and not a running total.
    stage->emitter->KillAllParticles(true);
    effects->W1ParticleEffects(*stage->emitter);
    emitted.insert(stage->emitter->Count());
  }
  EXPECT_EQ(emitted, (std::set<int>{LIGHT_PARTICLES, SMOKE_PUFF_PARTICLES}));
}

// The busiest town level's two houses run their real effects for a long stretch of play:
// the particles they hold at once stay within the town's share of the capacity.
class TownDriver : public Engine::Component {
 public:
  std::vector<StaticItem*> houses;
  // Must be set before the first frame: Update uses it without a check. The scene owns the emitter
  // and the houses.
  SpriteParticlesEmitter* emitter = nullptr;
  int peak = 0;

 protected:
  // The count is taken after all the houses have had their turn, so the peak is what they hold
  // together and not each by itself.
  void Update() override {
    for (StaticItem* house : houses) {
      house->ParticleEffects(TOWN_WORLD, *emitter, Engine::Time::DeltaTime());
    }
    peak = std::max(peak, emitter->Count());
  }
};

TEST_F(ItemEffectsTest, TheBusiestTownStaysWithinItsShareOfTheCapacityThroughLongPlay) {
  // Effects come at random, so a high peak needs time: 20 minutes are 1200 s, or 72000 frames at
  // 60 a second.
  constexpr float MINUTES = 20.0f;
  Stage(TOWN_WORLD);
  auto& driver = Engine::SceneObject::Create("Town").AddComponent<TownDriver>();
  for (const int id : {14, 16}) {
    Engine::SceneObject* house = Engine::Templates::Instantiate("World1 Item " + std::to_string(id), stage->items);
    ASSERT_NE(house, nullptr);
    driver.houses.push_back(house->GetComponent<StaticItem>());
    driver.houses.back()->SetId(id);
  }
  driver.emitter = stage->emitter;
  host.StepSeconds(MINUTES * 60.0f, FieldTest::FRAME);
  EXPECT_LE(driver.peak, TOWN_EFFECT_DECORATIONS_PER_LEVEL * TOWN_PARTICLES_PER_DECORATION);
  // The upper bound alone would also hold for houses that do nothing. Two full smokes at the same
  // time show that the peak was really put to the test.
  EXPECT_GE(driver.peak, 2 * SMOKE_PUFF_PARTICLES) << "the houses did make their effects";
}

// An emitter of the item capacity, its particles playing a one-shot "Show" of ten seconds.
class ItemEmitterTest : public testing::Test {
 protected:
  ItemEmitterTest() {
    // Static, so that it is parsed once for all the tests and the template function below can use
    // it without capturing anything.
    static const auto controller = std::make_shared<const Engine::AnimationController>(
        Engine::AnimationController::Parse(nlohmann::json::parse(R"({"default": "Show",
          "states": {"Show": {"length": 10, "loop": false, "tracks": []}}})"),
                                           "budget"));
    Engine::Templates::Register("Budget Particle", [](SceneObject& root) {
      root.AddComponent<Engine::SpriteRenderer>();
      root.AddComponent<Engine::Animator>().SetController(controller);
      root.AddComponent<SpriteParticle>();
    });
    emitter = &SceneObject::Create("Game Controller").AddComponent<SpriteParticlesEmitter>();
    // Names the template registered above, so the registration has to come first. The pool has the
    // real item capacity, which the tests fill to its end.
    emitter->SetParticlePrefab("Budget Particle", ITEM_PARTICLES_CAPACITY);
  }

  // The particle is used without a null check, so the emitter has to hand one out even when all
  // are taken. The tests below rely on that.
  SpriteParticle* Emit() {
    SpriteParticle* particle = emitter->EmitParticle(true, true);
    particle->SetAnimation("Show");
    return particle;
  }

  // Smoke of a house: three puffs, the later ones waiting.
  std::vector<SpriteParticle*> Smoke() {
    std::vector<SpriteParticle*> puffs;
    for (int puff = 0; puff < SMOKE_PUFF_PARTICLES; ++puff) {
      SpriteParticle* particle = Emit();
      particle->Lifetime(5.0f);
      // The puffs wait 0, 1.5 and 3 s. A waiting puff already holds its particle, so a smoke costs
      // its full number from the start.
      particle->Delay(1.5f * static_cast<float>(puff));
      puffs.push_back(particle);
    }
    return puffs;
  }

  // The overlay is kept apart from the droplets because the tests ask about its survival
  // separately.
  struct Splash {
    SpriteParticle* overlay = nullptr;
    std::vector<SpriteParticle*> droplets;
  };

  Splash MudSplash() {
    Splash splash;
    // Emitted before the droplets, which makes it the splash's oldest particle. When the pool is
    // full, the droplets that follow must not take it over.
    splash.overlay = Emit();
    for (int droplet = 0; droplet < MUD_DROPLET_PARTICLES; ++droplet) {
      SpriteParticle* particle = Emit();
      particle->Lifetime(0.9f);
      splash.droplets.push_back(particle);
    }
    return splash;
  }

  // Looks for the particle's address among the live ones. A particle taken over for a new effect
  // would still be found, so a test that must exclude this also needs the count.
  bool IsLive(const SpriteParticle* particle) const {
    for (int i = 0; i < emitter->Count(); ++i) {
      if (emitter->ParticleAt(i) == particle) {
        return true;
      }
    }
    return false;
  }

  Engine::HeadlessHost host;
  SpriteParticlesEmitter* emitter = nullptr;
};

TEST_F(ItemEmitterTest, AMudSplashAmongTheBusiestTownKeepsItsOverlayAndTheTownsEffects) {
  // Every town decoration of the level at its budget: smoke after smoke, with lights between.
  std::vector<SpriteParticle*> town;
  for (int decoration = 0; decoration < TOWN_EFFECT_DECORATIONS_PER_LEVEL; ++decoration) {
    int held = 0;
    // Fills the share with whole smokes while one still fits, then the rest with single lights. A
    // share of 8, for instance, would become two smokes and two lights.
    while (held + SMOKE_PUFF_PARTICLES <= TOWN_PARTICLES_PER_DECORATION) {
      for (SpriteParticle* puff : Smoke()) {
        town.push_back(puff);
      }
      held += SMOKE_PUFF_PARTICLES;
    }
    for (; held < TOWN_PARTICLES_PER_DECORATION; ++held) {
      town.push_back(Emit());
    }
  }
  // A frame passes before the splash, so the town's particles are older than it is.
  host.Step();
  const Splash splash = MudSplash();
  host.Step();
  EXPECT_TRUE(IsLive(splash.overlay));
  for (const SpriteParticle* droplet : splash.droplets) {
    EXPECT_TRUE(IsLive(droplet));
  }
  for (const SpriteParticle* particle : town) {
    EXPECT_TRUE(IsLive(particle));
  }
  // Town and splash together fill the capacity exactly. If one particle had been reused for
  // another, fewer would be live, though each pointer would still be found.
  EXPECT_EQ(emitter->Count(), ITEM_PARTICLES_CAPACITY);
}

TEST_F(ItemEmitterTest, ATownBeyondItsBudgetGivesUpItsOldestParticlesToTheSplashNeverTheOverlay) {
  std::vector<SpriteParticle*> town;
  // Smokes come in threes, so the list can end up to two longer than the capacity. The puffs
  // beyond it have then already taken over earlier particles.
  while (static_cast<int>(town.size()) < ITEM_PARTICLES_CAPACITY) {
    for (SpriteParticle* puff : Smoke()) {
      town.push_back(puff);
    }
    // A frame after each smoke gives the smokes different ages, so that there are oldest ones to
    // give up.
    host.Step();
  }
  const Splash splash = MudSplash();
  host.Step();
  EXPECT_TRUE(IsLive(splash.overlay));
  for (const SpriteParticle* droplet : splash.droplets) {
    EXPECT_TRUE(IsLive(droplet));
  }
  // What the splash took were the town's first particles.
  const std::size_t taken = town.size() - static_cast<std::size_t>(ITEM_PARTICLES_CAPACITY - MUD_SPLASH_PARTICLES);
  // With a capacity of 20, a splash of 8 and 21 puffs, for instance, taken would be 21 - 12 = 9.
  // The first nine entries may have changed hands and are passed over, the other twelve must still
  // live.
  for (std::size_t i = taken; i < town.size(); ++i) {
    EXPECT_TRUE(IsLive(town[i])) << "town particle " << i;
  }
}

}  // namespace
