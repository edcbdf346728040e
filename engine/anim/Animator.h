// Plays the states of an animation controller (AnimationController.h) on its object and
// the object's parts. One state plays at a time; Play starts a state from its beginning,
// and the pose follows game time (or real time, when asked) once per frame, after the
// updates (the Animators frame slot), while the animator is active and enabled. Events of a state call OnAnimationEvent(method)
// on every component of the animated object when playback passes their time.
//
// State hashes: StringToHash is the 32-bit FNV-1a hash of the text's bytes (offset basis
// 2166136261, prime 16777619), read as a signed int. A state's full-path hash is
// StringToHash("Base Layer." + name), e.g. FullPathHash() == StringToHash("Base Layer.Idle").
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class Graphic;
class Image;
class RectTransform;
class Sprite;
class SpriteRenderer;

class Animator : public Component {
 public:
  static int StringToHash(std::string_view text);

  // Members: "controller" (a name in content/anim), "state" (played when the animator wakes;
  // the controller's default otherwise), "skin" (what "{skin}" stands for in sprite names),
  // "speed", "unscaledTime".
  void Configure(const nlohmann::json& json);

  // An unknown name is logged once and leaves the controller as it was.
  void SetController(std::string_view name);
  void SetController(std::shared_ptr<const AnimationController> controller);
  const std::shared_ptr<const AnimationController>& Controller() const { return controller_; }

  // Plays the state from its beginning, even if it is playing already. The pose changes at
  // the next frame or Evaluate(). An unknown state is logged once and changes nothing.
  void Play(std::string_view state);
  bool HasState(std::string_view state) const;
  // Moves on by seconds times the speed and applies the pose now, even while disabled; with
  // seconds = 0 (an update by 0 seconds) it shows the pose at the current time. Events on the
  // way are raised, each once.
  void Evaluate(float seconds = 0.0f);

  const std::string& StateName() const;
  // 0 when no state plays.
  int FullPathHash() const;
  // Seconds played over the state's length: 0 at the start, 1 at the end of its first pass;
  // a looping state goes on counting (2.5 = halfway through its third pass).
  float NormalizedTime() const;
  bool IsLooping() const;

  float Speed() const { return speed_; }
  // 0 stands still; negative speeds count as 0.
  void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

  // Real time instead of game time: it moves while the game is paused (a time scale of 0),
  // as a pause dialog must.
  bool UnscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled = true) { unscaledTime_ = unscaled; }

  // What "{skin}" stands for in the controller's sprite names. Unset, it is the group of the
  // first sprite found on the animated object or its parts ("fruit3" for "fruit3/body").
  void SetSkin(std::string skin) { skin_ = std::move(skin); }
  const std::string& Skin() const;

  // Called by the runtime's animator runner, once per frame.
  void AdvanceFrame(float seconds);
  // What the state playing needs of the frames to come (core/Activity.h), on a clock that
  // stands at unscaledNow with game time running timeScale times as fast.
  Activity NextActivity(double unscaledNow, float timeScale) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct TrackTarget {
    Ref<SceneObject> object;
    Ref<SpriteRenderer> renderer;
    Ref<Graphic> graphic;      // opacity of a user-interface part
    Ref<Image> image;          // sprite of a user-interface part
    Ref<RectTransform> rect;   // position of a user-interface part
    bool resolved = false;
    std::size_t lastKey = 0;
    std::vector<std::shared_ptr<const Sprite>> sprites;  // by key, once looked up
    std::vector<bool> spriteLooked;
  };

  void Advance(double seconds);
  // Raises the events up to reached; false when one destroyed the object.
  bool RaiseEvents(double reached, const WeakLifeToken& life);
  void ApplyPose(double localTime);
  TrackTarget& Target(std::size_t track);
  void Warn(const std::string& text);

  std::shared_ptr<const AnimationController> controller_;
  const AnimationState* state_ = nullptr;
  std::string startState_;
  double time_ = 0.0;  // seconds since the state started, not wrapped
  double eventCursor_ = -1.0;  // events up to this time (not wrapped) have been raised
  std::uint64_t playCount_ = 0;
  float speed_ = 1.0f;
  bool unscaledTime_ = false;
  mutable std::string skin_;
  std::vector<TrackTarget> targets_;
  std::vector<std::string> warned_;
};

}  // namespace Engine
