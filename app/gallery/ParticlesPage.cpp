/*
 * Builds a page of up to six cells and fills five of them, each with a stage object that holds
 * sample pieces and a particle emitter. Four stages carry a Replay component, whose action fires
 * the effect again and again; the smoke is started once and flows on by itself. Everything hangs
 * below the page's root, so the emitters and the actions that refer to them belong to the same
 * stage. The captions are added last, matched to the cells by index.
 */
#include "app/gallery/ParticlesPage.h"

#include <functional>
#include <string>
#include <utility>

#include "app/gallery/GalleryCaptions.h"
#include "app/gallery/GalleryLayout.h"
#include "app/gallery/StateCycler.h"
#include "core/BoardConstants.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "field/ItemParticleBudget.h"
#include "field/TopParticles.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Lib::SpriteParticles::eParameterChangeType;
using Lib::SpriteParticles::eSpriteParticleEmitterShape;
using Lib::SpriteParticles::SpriteParticle;
using Lib::SpriteParticles::SpriteParticlesEmitter;

constexpr const char* PARTICLE_TEMPLATE = "Sprite Particle";
constexpr float TILE = BoardConstants::TILE_WIDTH;
constexpr float SCALE = 1.5f;
constexpr float REPLAY_SECONDS = 2.5f;
// The first play starts a little after the page opens, so a screenshot taken 40 frames in
// catches every effect in full swing.
constexpr float FIRST_PLAY_SECONDS = 0.27f;

// Calls its action after a first wait and then every REPLAY_SECONDS.
class Replay : public Engine::Component {
 public:
  void Setup(std::function<void()> action) { action_ = std::move(action); }

 protected:
  void Update() override {
    remaining_ -= Engine::Time::DeltaTime();
    // The wait is added to what is left, not assigned, so a late frame does not delay the later
    // plays: at -0.01 the next wait is 2.49 seconds. At most one play happens per frame.
    if (remaining_ <= 0.0f && action_) {
      remaining_ += REPLAY_SECONDS;
      action_();
    }
  }

 private:
  std::function<void()> action_;
  float remaining_ = FIRST_PLAY_SECONDS;
};

SceneObject& Stage(SceneObject& root, const std::string& name, Vec2 center) {
  SceneObject& stage = SceneObject::Create(name, &root);
  stage.SetLocalPosition({center.x, center.y, 0.0f});
  stage.SetLocalScale({SCALE, SCALE, 1.0f});
  return stage;
}

SpriteParticlesEmitter& Emitter(SceneObject& stage, int capacity) {
  SceneObject& object = SceneObject::Create("Emitter", &stage);
  auto& emitter = object.AddComponent<SpriteParticlesEmitter>();
  emitter.SetParticlePrefab(PARTICLE_TEMPLATE, capacity);
  return emitter;
}

// A template that is not found leaves the stage without that piece, and the effect still plays.
// With a single state to cycle through, StateCycler starts that same state over each time.
void Piece(SceneObject& stage, const std::string& templateName, Vec2 at, const std::string& state) {
  SceneObject* piece = Engine::Templates::Instantiate(templateName, &stage);
  if (piece == nullptr) {
    return;
  }
  // The template's own position and scale are replaced, so the piece sits where the stage wants it
  // and only the stage enlarges it.
  piece->SetLocalPosition({at.x, at.y, 0.0f});
  piece->SetLocalScale({1.0f, 1.0f, 1.0f});
  piece->AddComponent<StateCycler>().Setup({state});
}

void Hearts(SceneObject& root, const GalleryCell& cell) {
  SceneObject& stage = Stage(root, "Hearts", cell.center);
  // Half a tile to each side puts the two pieces exactly one tile apart, like neighbours on a
  // board.
  Piece(stage, "Fruit4", {-TILE * 0.5f, 0.0f}, "Idle");
  Piece(stage, "Fruit4", {TILE * 0.5f, 0.0f}, "Idle");
  auto& top = Emitter(stage, SpriteParticlesEmitter::DEFAULT_MAX_PARTICLES).Object().AddComponent<TopParticles>();
  // The action keeps a reference to a component on the stage's child. It stays valid as long as
  // the emitter is not destroyed before the stage.
  stage.AddComponent<Replay>().Setup([&top] { top.PlayMatchAnim(0.0f, 0.1f); });
}

void Fight(SceneObject& root, const GalleryCell& cell) {
  SceneObject& stage = Stage(root, "Fight", cell.center);
  Piece(stage, "Fruit1", {-TILE * 0.5f, 0.0f}, "Idle");
  Piece(stage, "Hedgehog", {TILE * 0.5f, 0.0f}, "HitRight");
  auto& top = Emitter(stage, SpriteParticlesEmitter::DEFAULT_MAX_PARTICLES).Object().AddComponent<TopParticles>();
  stage.AddComponent<Replay>().Setup([&top] { top.PlayFightAnim(0.0f, 0.1f); });
}

// The splash as a fruit in mud makes it: the overlay, then the droplets from the fruit's feet,
// on an emitter of the item capacity.
void MudSplash(SceneObject& root, const GalleryCell& cell) {
  SceneObject& stage = Stage(root, "Mud Splash", cell.center + Vec2{0.0f, -0.4f});
  Piece(stage, "Fruit2", {0.0f, 0.1f}, "FadeOut");
  SpriteParticlesEmitter& emitter = Emitter(stage, ITEM_PARTICLES_CAPACITY);
  stage.AddComponent<Replay>().Setup([&emitter] {
    // The emission point stays where it was last set, so each replay must move it back from the
    // droplets' -0.2 before the overlay is emitted.
    emitter.EmitAt(0.0f, 0.0f);
    emitter.EmitParticle(true, true)->SetAnimation("MudOverlay");
    emitter.EmitAt(0.0f, -0.2f);
    for (int droplet = 0; droplet < MUD_DROPLET_PARTICLES; ++droplet) {
      SpriteParticle* particle = emitter.EmitParticle(true, true);
      particle->SetScale(1.0f + Engine::Random::Range(0.0f, 1.0f));
      particle->SetAnimation("MudParticle" + std::to_string(Engine::Random::Range(0, 3)));
      particle->SpriteRenderer()->SetSortingOrder(1);
      // The divisor runs from 2 to 3, so the speed lies between about 2.33 and 3.5. The lifetime
      // below is 0.28125 times that speed, about 0.66 to 0.98 seconds, so a faster droplet also
      // lives longer.
      const float vy = 7.0f / (2.0f + Engine::Random::Range(0.0f, 1.0f));
      particle->SetPhysics(Engine::Random::Range(-0.64f, 0.64f), vy, 0.0f, 0.0f, 0.0f, -8.0f);
      particle->Lifetime(vy * 2.25f * 0.125f);
    }
  });
}

// Smoke from the big house's chimney as a flow drawn from the emitter's parameters.
void Smoke(SceneObject& root, const GalleryCell& cell) {
  SceneObject& stage = Stage(root, "Smoke", cell.center + Vec2{0.0f, -0.9f});
  // Undoes the stage's enlargement, so the house and its smoke appear at their plain size.
  stage.SetLocalScale({1.0f, 1.0f, 1.0f});
  Vec2 chimney{};
  if (SceneObject* house = Engine::Templates::Instantiate("World1 Item 14", &stage)) {
    house->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The house's first child marks the chimney. Its local position serves as a stage position
    // because the house stands at the stage's origin; without a house or a child the smoke rises
    // from the origin.
    if (house->ChildCount() > 0) {
      chimney = house->Child(0).LocalPosition().XY();
    }
  }
  SpriteParticlesEmitter& emitter = Emitter(stage, 8);
  emitter.EmitAt(chimney.x, chimney.y);
  auto& params = *emitter.Params();
  params.lifetime = {5.0f, 5.0f};
  params.SetXSpeed(-0.08f, 0.08f);
  params.SetYSpeed(0.1f, 0.1f);
  params.animated = true;
  params.animationNames = {"Smoke"};
  params.area = {eSpriteParticleEmitterShape::Rectangle, {-0.05f, 0.0f}, {0.1f, 0.05f}};
  emitter.Flow(0.6f, 1, -1, true);
}

// A burst over a circle, drawn from the parameters: hearts flung out, spinning and fading.
void CircleBurst(SceneObject& root, const GalleryCell& cell) {
  SceneObject& stage = Stage(root, "Circle Burst", cell.center);
  SpriteParticlesEmitter& emitter = Emitter(stage, 12);
  emitter.ForceEmit(true);
  auto& params = *emitter.Params();
  params.area = {eSpriteParticleEmitterShape::Circle, {0.0f, 0.0f}, {0.6f, 0.0f}};
  params.lifetime = {1.5f, 2.0f};
  params.SetXSpeed(-0.6f, 0.6f);
  params.SetYSpeed(0.2f, 1.0f);
  params.gravity = -0.8f;
  params.SetAngularSpeed(-90.0f, 90.0f);
  params.SetScale(0.25f, 0.45f);
  params.SetAlphaChange(eParameterChangeType::IN_TIME, -1.0f, 2.0f);
  params.SetAlpha(1.0f, 1.0f);
  // Without the heart picture the emitter's sprite list is left as it was, and the burst is still
  // set up.
  if (auto heart = Engine::Sprites::Get("effects/heart")) {
    params.sprites = {heart};
  }
  // The burst asks for as many particles as the emitter's capacity. They live 2 seconds at most
  // and the next burst comes after 2.5, so one burst is over before the next needs its particles.
  stage.AddComponent<Replay>().Setup([&emitter] { emitter.Explode(12); });
}

}  // namespace

void BuildParticlesPage(SceneObject& root) {
  const auto cells = GalleryGrid({0.0f, -0.3f}, {12.6f, 7.2f}, 3, 2);
  Hearts(root, cells[0]);
  Fight(root, cells[1]);
  MudSplash(root, cells[2]);
  Smoke(root, cells[3]);
  CircleBurst(root, cells[4]);
  // The order must match the build calls above, since caption i goes to cell i. A new effect needs
  // both an entry here and a cell in the grid.
  const char* captions[] = {"Heart", "Fight", "Mud splash", "Smoke flow", "Circle burst"};
  for (std::size_t i = 0; i < std::size(captions); ++i) {
    const GalleryCell& cell = cells[i];
    Caption(root, captions[i], {cell.center.x, cell.center.y - cell.size.y * 0.5f + 0.1f}, CAPTION_SIZE,
            cell.size.x * 100.0f);
  }
}
