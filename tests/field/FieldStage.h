// A game screen for the field's tests: the real templates from the built content, the
// scene layers, an item particle emitter, and a record of the sounds and notifications the
// field raises. A driver component advances the field once a frame, as the game screen's
// controller does, so tests step the headless host with a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "achievements/AchievementManager.h"
#include "core/LevelRecord.h"
#include "core/LevelStats.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/resources/Resources.h"
#include "field/DynamicItem.h"
#include "field/FieldComponents.h"
#include "field/GameField.h"
#include "field/GameScreenServices.h"
#include "field/Layers.h"
#include "field/StaticItemArray.h"
#include "field/TopParticles.h"
#include "lib/particles/ParticleComponents.h"
#include "lib/particles/SpriteParticlesEmitter.h"
#include "progress/Globals.h"
#include "progress/SaveGame.h"
#include "tests/progress/DataDirectory.h"

namespace FieldTest {

inline constexpr float FRAME = 1.0f / 60.0f;
inline constexpr int WORLD_TEMPLATES = 26;
inline constexpr int ITEM_PARTICLES = 64;

class FieldDriver : public Engine::Component {
 public:
  GameField* field = nullptr;

 protected:
  void Update() override {
    if (field) {
      field->UpdateField();
    }
  }
};

class FieldStage final : public GameScreenServices {
 public:
  explicit FieldStage(int world = 0) : _world(world) {
    for (int w = 0; w < 3; ++w) {
      for (int i = 0; i < WORLD_TEMPLATES; ++i) {
        _worldItems[w].staticItems.push_back("World" + std::to_string(w) + " Item " + std::to_string(i));
      }
    }
    for (int fruit = 0; fruit < DynamicItem::FRUIT_KINDS; ++fruit) {
      _characters.push_back("Fruit" + std::to_string(fruit));
    }
    _characters.push_back("Hedgehog");
    _characters.push_back("Anteater");

    Engine::SceneObject& root = Engine::SceneObject::Create("Game");
    _root = &root;
    Engine::SceneObject& background = Engine::SceneObject::Create("Background", &root);
    floorTiles = &Engine::SceneObject::Create("Floor Tiles", &root);
    items = &Engine::SceneObject::Create("Items", &root);
    Engine::SceneObject& top = Engine::SceneObject::Create("Top Particles", &root);
    topParticles = &top.AddComponent<TopParticles>();
    Engine::SceneObject& sky = Engine::SceneObject::Create("Sky", &root);
    Engine::SceneObject& gui = Engine::SceneObject::Create("GUI", &root);
    Engine::SceneObject& dialogs = Engine::SceneObject::Create("Dialogs", &root);
    _layers = &root.AddComponent<Layers>();
    _layers->Set({&background, floorTiles, items, topParticles, &sky, &gui, &dialogs});

    Engine::SceneObject& emitterObject = Engine::SceneObject::Create("Item Particles", items);
    emitter = &emitterObject.AddComponent<Lib::SpriteParticles::SpriteParticlesEmitter>();
    emitter->SetParticlePrefab("Sprite Particle", ITEM_PARTICLES);

    field = std::make_unique<GameField>(*this);
    root.AddComponent<FieldDriver>().field = field.get();
  }

  ~FieldStage() {
    field.reset();
    if (Engine::SceneObject* root = _root.Get()) {
      Engine::DestroyImmediate(*root);
    }
  }
  FieldStage(const FieldStage&) = delete;
  FieldStage& operator=(const FieldStage&) = delete;

  int World() const override { return _world; }
  int Level() const override { return 0; }
  LevelStats& GetLevelStats() override { return levelStats; }
  Layers& GetLayers() override { return *_layers; }
  Lib::SpriteParticles::SpriteParticlesEmitter& ItemParticlesEmitter() override { return *emitter; }
  const StaticItemArray& WorldItems(int world) const override { return _worldItems.at(static_cast<std::size_t>(world)); }
  const std::vector<std::string>& Characters() const override { return _characters; }

  void PlaySound(int id) override { sounds.push_back(id); }
  void OnBoardMove() override {
    ++boardMoves;
    levelStats.IncrementMoves();
  }
  void OnWin() override { ++wins; }
  void OnLost() override { ++losses; }
  void ShowAchievement() override {
    ++achievementShows;
    if (onShowAchievement) {
      onShowAchievement();
    }
  }

  // Puts another template at a world's index, for a test's own decorations.
  void SetWorldTemplate(int world, int index, std::string name) {
    _worldItems.at(static_cast<std::size_t>(world)).staticItems.at(static_cast<std::size_t>(index)) = std::move(name);
  }

  void SetCharacter(int type, std::string name) { _characters.at(static_cast<std::size_t>(type)) = std::move(name); }

  int SoundCount(int id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }

  // The pieces of one item type, in creation order.
  std::vector<DynamicItem*> Pieces(int type) const {
    std::vector<DynamicItem*> found;
    for (DynamicItem* piece : field->DynamicItems()) {
      if (piece->Id() == type) {
        found.push_back(piece);
      }
    }
    return found;
  }

  Engine::SceneObject* floorTiles = nullptr;
  Engine::SceneObject* items = nullptr;
  TopParticles* topParticles = nullptr;
  Lib::SpriteParticles::SpriteParticlesEmitter* emitter = nullptr;
  LevelStats levelStats;
  std::unique_ptr<GameField> field;
  std::vector<int> sounds;
  int boardMoves = 0;
  int wins = 0;
  int losses = 0;
  int achievementShows = 0;
  std::function<void()> onShowAchievement;

 private:
  int _world;
  std::array<StaticItemArray, 3> _worldItems;
  std::vector<std::string> _characters;
  Layers* _layers = nullptr;
  Engine::Ref<Engine::SceneObject> _root;
};

// A headless game with the built content, the field's and the particles' components, the
// save in a temporary folder and the achievement manager.
class FieldFixture : public ::testing::Test {
 protected:
  FieldFixture() {
    Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR);
    RegisterFieldComponents();
    Lib::SpriteParticles::RegisterComponents();
    Engine::Prefabs::RegisterAll();
    AchievementManager::Install();
    SaveGame::Instance().Load();
    Engine::Random::Seed(7);
  }
  ~FieldFixture() override { Globals::SaveLoaded().Clear(); }

  FieldStage& Stage(int world = 0) {
    stage.reset();
    stage = std::make_unique<FieldStage>(world);
    return *stage;
  }
  GameField& Field() { return *stage->field; }

  // Loads the level and steps past the start delay.
  void Load(const LevelRecord& level, int world = 0) {
    Stage(world);
    ASSERT_TRUE(Field().LoadLevel(level));
    while (Field().State() == eFieldState::START_DELAY) {
      host.Step(FRAME);
    }
  }

  // Steps until the field is in state, at most seconds of game time; the frames taken.
  int StepUntil(eFieldState state, float seconds = 10.0f) {
    int frames = 0;
    while (Field().State() != state && frames * FRAME < seconds) {
      host.Step(FRAME);
      ++frames;
    }
    return frames;
  }

  // Gives a move and steps until the field rests again (idle or final).
  void Play(eMove move) {
    Field().SetInput(move);
    host.Step(FRAME);
    for (int frame = 0; frame < 600 && !AtRest(); ++frame) {
      host.Step(FRAME);
    }
  }

  bool AtRest() {
    const eFieldState state = Field().State();
    return state == eFieldState::IDLE || state == eFieldState::WIN || state == eFieldState::LOST;
  }

  SaveTest::TemporaryDataDirectory dir;
  Engine::HeadlessHost host;
  std::unique_ptr<FieldStage> stage;
};

}  // namespace FieldTest
