// A piece on the board: a fruit, a stone, a hedgehog or an anteater. The board decides in
// one step where each piece ends up; the piece then travels there with a constant
// acceleration after a short start delay, snaps onto its tile and reacts to what it met: a
// bump, a hedgehog or mud. It can fade out, be caught by an anteater's tongue, and plays
// small idle effects while it rests. The field advances it once a frame (UpdateItem).
#pragma once

#include <memory>
#include <string_view>

#include "core/BoardConstants.h"
#include "engine/core/Ref.h"
#include "field/StaticItem.h"

namespace Engine {
class Animator;
class SceneObject;
class Sprite;
class SortingGroup;
}  // namespace Engine

class GameField;

enum class eAnteaterState { LICK = 0, HIT = 1, PULL = 2 };

class DynamicItem : public StaticItem {
 public:
  // Item types, equal to a piece's Id; types from STONE up are the world's pieces.
  static constexpr int FRUIT = 0;
  static constexpr int FRUIT_KINDS = 8;
  static constexpr int HEDGEHOG = 8;
  static constexpr int ANTEATER_RIGHT = 9;
  static constexpr int ANTEATER_UP = 10;
  static constexpr int ANTEATER_LEFT = 11;
  static constexpr int ANTEATER_DOWN = 12;
  static constexpr int STONE = 13;

  static constexpr float ACCELERATION = 51.2f;
  static constexpr float MOVE_DELAY = BoardConstants::MOVE_DELAY;
  static constexpr float FADE_OUT_DURATION = 1.0f;
  static constexpr float HEDGEHOG_FIGHT_DURATION = 1.0f;
  static constexpr float MUD_DURATION = 2.0f;
  static constexpr float ANTEATER_LICK_TIME = 0.1f;
  static constexpr float ANTEATER_HIT_TIME = 0.5f;
  static constexpr float IDLE_PROBABILITY = 1500.0f;
  // Pieces stand on their tile's centre, their feet this far below it.
  static constexpr float GROUND_OFFSET = BoardConstants::PIECE_FOOT_OFFSET;

  static constexpr const char* IDLE_ANIMS[] = {"Jump", "Spy", "Crazy"};
  // The anteater looking up shows its back and has no blink.
  static constexpr const char* ANTEATER_BLINK_ANIMS[] = {"Blink0", nullptr, "Blink2", "Blink3"};
  static constexpr const char* ANTEATER_IDLE_ANIMS[] = {"Idle0", "Idle1", "Idle2", "Idle3"};
  static constexpr const char* ANTEATER_TONGUE_OBJECTS[] = {"TongueRight", "TongueUp", "TongueLeft",
                                                            "TongueDown"};
  static constexpr const char* MUD_PARTICLES[] = {"MudParticle0", "MudParticle1", "MudParticle2"};

  eItemType itemType() const override { return eItemType::DYNAMIC; }

  // The field that created the piece: its reactions end up there.
  void SetField(GameField* field) { _field = field; }

  Engine::SortingGroup* SortingGroup() const { return _sortingGroup; }
  Engine::Animator* Animator() const { return _animator; }
  bool Moving() const { return _moving; }
  void SetMud(bool mud) { _mud = mud; }
  bool Anteater() const { return _anteater; }
  bool FadingOut() const { return _fadeOutTime > 0.0f; }
  eAnteaterState AnteaterState() const { return _anteaterState; }

  // Motion: sliding to a tile and snapping onto it.
  void SetAnim(int aType);
  void SetDestination(float aX, float aY);
  void SetMoving(bool aMoving, float aDelay);
  void SetHedgehog(bool aHedgehog, DynamicItem* aHedgehogRef);
  void SetFadeOut();
  void Clear();
  // One frame; false when the piece is finished and must be removed.
  bool UpdateItem(float aDeltaTime);
  void OnAnimationFinished(Engine::Animator& animator);

  // Animals: what hedgehogs, anteaters and mud do to a fruit.
  void ProcessHedgehog();
  void ProcessMud();
  void SetAnteater(bool aAnteater, DynamicItem* aAnteaterRef);
  void CreateAnteaterTongue(DynamicItem* anteater);
  void UpdateAnteater(float aDeltaTime);
  bool UpdateAnteaterDelay(float aDeltaTime);
  void IdleEffect(float aDeltaTime);

 protected:
  void Awake() override;
  void OnAnimationEvent(std::string_view method) override;

 private:
  void AnimateHeadMove();
  void Arrive();
  void Play(std::string_view state);
  // The tongue's length as a scale of its picture; nothing when the picture has no width.
  void ScaleTongue(float length);
  void PullFruit(float reach);

  GameField* _field = nullptr;
  Engine::SortingGroup* _sortingGroup = nullptr;
  Engine::Animator* _animator = nullptr;
  bool _moving = false;
  float _moveDelay = 0.0f;
  float _prevX = 0.0f;
  float _prevY = 0.0f;
  float _destX = 0.0f;
  float _destY = 0.0f;
  float _velX = 0.0f;
  float _velY = 0.0f;
  float _accelX = 0.0f;
  float _accelY = 0.0f;
  float _tmpX = 0.0f;
  float _tmpY = 0.0f;
  bool _mud = false;
  float _fadeOutTime = 0.0f;
  bool _hedgehog = false;
  bool _anteater = false;
  eAnteaterState _anteaterState = eAnteaterState::LICK;
  float _anteaterDelayMax = 0.0f;
  float _anteaterDelay = 0.0f;
  float _anteaterTongueLength = 0.0f;
  Engine::Ref<Engine::SceneObject> _anteaterTongue;
  std::shared_ptr<const Engine::Sprite> _anteaterSprite;
  Engine::Ref<DynamicItem> _animalRef;
};
