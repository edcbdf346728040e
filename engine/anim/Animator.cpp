/*
 * Plays the tracks and events of one state at a time on an object and its parts. Play picks the
 * state and resets the clock, the event cursor and the track targets; the pose follows when
 * Advance next runs, through AdvanceFrame or Evaluate. Advance moves the clock, lets RaiseEvents
 * call the handlers whose time has come, then passes the time within the current pass to
 * ApplyPose, which finds each track's part through Target and writes its value. Handlers may start
 * another state or destroy the object, so a play count and a life token are checked after them.
 * NextActivity reads the same clock and keys, without changing them, to tell how long the pose
 * will hold.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ConfigFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Frame times add up in float; an event at 0.4 s must come in the 24th frame at 60 Hz.
constexpr double kTimeTolerance = 1e-5;
// However long an Evaluate, a looping state raises its events for at most this many passes.
constexpr double kMaxPasses = 1000.0;

// The search goes on behind the inserted text, so a skin that itself contains "{skin}" cannot make
// the loop endless. With skin "fruit3", "{skin}/body" becomes "fruit3/body" and the search resumes
// at index 6.
std::string ReplaceSkin(const std::string& name, const std::string& skin) {
  static constexpr std::string_view kSkin = "{skin}";
  std::string result = name;
  for (std::size_t at = result.find(kSkin); at != std::string::npos; at = result.find(kSkin, at + skin.size())) {
    result.replace(at, kSkin.size(), skin);
  }
  return result;
}

// Pixels of the reference screen a change of one moves: a scene unit is 100 of them, a
// part is taken as a unit across (scale, and rotation at its edge), and an opacity step of
// 1 % as a pixel. Steps and switches are never a drift.
float PixelsPerChange(AnimatedProperty property, bool userInterface) {
  constexpr float UNIT = 100.0f;
  switch (property) {
    case AnimatedProperty::Position: return userInterface ? 1.0f : UNIT;
    case AnimatedProperty::Scale: return UNIT;
    // A point half a unit (50 pixels) from the centre moves 50 * pi / 180, about 0.87 pixels, per
    // degree, so the drift limit of 30 pixels a second is reached at about 34 degrees a second.
    case AnimatedProperty::Rotation: return UNIT * 0.5f * 3.14159265f / 180.0f;
    case AnimatedProperty::Opacity: return 100.0f;
    case AnimatedProperty::Sprite:
    case AnimatedProperty::Active: return 0.0f;
  }
  return 0.0f;
}

// Faster than this many pixels a second, a track needs every refresh.
constexpr float DRIFT_PIXELS_PER_SECOND = 30.0f;

// For vectors this is the larger of the two axis changes, not the length of the diagonal: from
// (0,0) to (3,4) it is 4. The unit is the property's own; PixelsPerChange converts it.
float Change(const AnimationTrack& track, const AnimationKey& from, const AnimationKey& to) {
  switch (track.property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale: return std::max(std::abs(to.vector.x - from.vector.x), std::abs(to.vector.y - from.vector.y));
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Opacity: return std::abs(to.number - from.number);
    case AnimatedProperty::Sprite:
    case AnimatedProperty::Active: return 0.0f;
  }
  return 0.0f;
}

}  // namespace

int Animator::StringToHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and would
    // flip the upper 24 bits too, giving another hash for non-ASCII text. The multiplication wraps
    // modulo 2^32, as unsigned arithmetic does.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "Animator", Object());
  fields.String("controller", [this](const std::string& name) { SetController(name); });
  // Only stored here; Awake plays it, once a controller is there to look it up in.
  fields.String("state", [this](const std::string& state) { startState_ = state; });
  fields.String("skin", [this](const std::string& skin) { SetSkin(skin); });
  fields.Float("speed", [this](float speed) { SetSpeed(speed); });
  fields.Bool("unscaledTime", [this](bool unscaled) { SetUnscaledTime(unscaled); });
}

void Animator::SetController(std::string_view name) {
  if (auto controller = AnimationController::Get(name)) {
    SetController(std::move(controller));
  } else {
    Warn("there is no animation controller \"" + std::string(name) + "\"");
  }
}

void Animator::SetController(std::shared_ptr<const AnimationController> controller) {
  controller_ = std::move(controller);
  // state_ points into the old controller, which may have gone with its last owner, and targets_
  // is indexed by that state's tracks, so both must be dropped together. Nothing plays until the
  // next Play or Awake.
  state_ = nullptr;
  targets_.clear();
}

void Animator::Awake() {
  // A state that was started before waking goes on; the start state and the default do not replace
  // it.
  if (!controller_ || state_ != nullptr) {
    return;
  }
  const std::string& first = startState_.empty() ? controller_->DefaultState() : startState_;
  if (!first.empty()) {
    Play(first);
  }
}

void Animator::OnEnable() { Runtime::Current().Service<AnimatorRunner>().Add(*this); }

void Animator::OnDisable() {
  // The runner may be absent at this point, and then there is nothing to leave.
  if (auto* runner = Runtime::Current().TryService<AnimatorRunner>()) {
    runner->Remove(*this);
  }
}

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->Find(state); }

void Animator::Play(std::string_view state) {
  if (!controller_) {
    Warn("cannot play \"" + std::string(state) + "\": it has no controller");
    return;
  }
  const AnimationState* found = controller_->Find(state);
  if (found == nullptr) {
    Warn("controller \"" + controller_->Name() + "\" has no state \"" + std::string(state) + "\"");
    return;
  }
  // Reached only when the state exists, so a failed Play leaves the current state, its time and
  // its targets untouched.
  state_ = found;
  time_ = 0.0;
  // Below zero, because RaiseEvents skips events at or before the cursor; starting at 0 would lose
  // an event at time 0.
  eventCursor_ = -1.0;
  // A count rather than a comparison of state_, since a handler may replay the same state, which
  // leaves the pointer equal.
  ++playCount_;
  // One unresolved target per track, so parts, components and sprites are looked up afresh for
  // each play.
  targets_.assign(found->tracks.size(), TrackTarget{});
}

void Animator::Evaluate(float seconds) { Advance(static_cast<double>(std::max(seconds, 0.0f)) * speed_); }

void Animator::AdvanceFrame(float seconds) { Advance(static_cast<double>(seconds) * speed_); }

// The pose holds still until the next key that changes something, the next event or the
// end of the pass; between keys that differ it moves, or drifts where it changes slowly.
Activity Animator::NextActivity(double unscaledNow, float timeScale) const {
  // Seconds of the state per second of real time: speed 2 at a time scale of 0.5 gives 1, or 2
  // with unscaled time.
  const double rate = static_cast<double>(speed_) * (unscaledTime_ ? 1.0 : static_cast<double>(timeScale));
  if (state_ == nullptr || rate <= 0.0 || !IsActiveAndEnabled()) {
    return Activity::Resting();
  }
  const double length = state_->length;
  const bool loops = state_->loop && length > 0.0;
  if (!loops && time_ + kTimeTolerance >= length) {
    return Activity::Resting();
  }
  const double local = loops ? std::fmod(time_, length) : time_;
  double still = length;  // a pass's end may change the pose or raise events
  double driftSpeed = -1.0;  // pixels a second of the fastest drifting track
  for (std::size_t i = 0; i < state_->tracks.size(); ++i) {
    const AnimationTrack& track = state_->tracks[i];
    const std::vector<AnimationKey>& keys = track.keys;
    std::size_t next = 0;
    // Finds the first key still to come; the one before it is in force. The tolerance matches
    // ApplyPose, so a key already shown is not waited for again.
    while (next < keys.size() && keys[next].time <= local + kTimeTolerance) {
      ++next;
    }
    if (next == keys.size()) {
      continue;  // holds the last key to the end of the pass
    }
    // Before its first key a track already shows that key's value, and a step track holds until
    // its next key, so neither moves before keys[next].
    if (next == 0 || track.step) {
      still = std::min(still, static_cast<double>(keys[next].time));
      continue;
    }
    const AnimationKey& from = keys[next - 1];
    const AnimationKey& to = keys[next];
    const float change = Change(track, from, to);
    if (change == 0.0f) {
      still = std::min(still, static_cast<double>(to.time));
      continue;
    }
    // The rect is known only after Target has resolved the track; until then a user-interface
    // part's movement is counted in scene units.
    const bool userInterface = i < targets_.size() && targets_[i].rect.Get() != nullptr;
    // Keeps the division finite when two keys all but coincide.
    const float span = std::max(to.time - from.time, 1e-6f);
    const double speed = static_cast<double>(change / span * PixelsPerChange(track.property, userInterface)) * rate;
    // One fast track settles it for the whole state. At rate 1, a fade from 1 to 0 over 4 s is 25
    // pixels a second and drifts; over 2 s it is 50 and counts as moving.
    if (speed <= 0.0 || speed > DRIFT_PIXELS_PER_SECOND) {
      return Activity::Moving();
    }
    driftSpeed = std::max(driftSpeed, speed);
    still = std::min(still, static_cast<double>(to.time));
  }
  // Events are sorted by time, so the first one still ahead is the nearest and the loop can stop
  // there.
  for (const AnimationEvent& event : state_->events) {
    if (event.time > local + kTimeTolerance) {
      still = std::min(still, static_cast<double>(event.time));
      break;
    }
  }
  // The wait is in the state's seconds and is divided by the rate to get real ones: at 0.1 s with
  // the next change at 0.4 s and rate 2, it ends 0.15 s from now.
  const Activity until = Activity::Until(unscaledNow + std::max(still - local, 0.0) / rate);
  return driftSpeed >= 0.0 ? until.With(Activity::DriftingAt(driftSpeed)) : until;
}

const std::string& Animator::StateName() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string none;
  return state_ != nullptr ? state_->name : none;
}

int Animator::FullPathHash() const { return state_ != nullptr ? state_->fullPathHash : 0; }

float Animator::NormalizedTime() const {
  if (state_ == nullptr) {
    return 0.0f;
  }
  // A state without length counts as finished from the start, which also avoids dividing by zero.
  if (state_->length <= 0.0f) {
    return 1.0f;
  }
  return static_cast<float>(time_ / state_->length);
}

bool Animator::IsLooping() const { return state_ != nullptr && state_->loop; }

const std::string& Animator::Skin() const {
  // The group is worked out once and kept, so sprites the animation sets later do not change it.
  // While no sprite with a "/" in its name is found, skin_ stays empty and the next call searches
  // again.
  if (skin_.empty()) {
    for (const SpriteRenderer* renderer : Object().GetComponentsInChildren<SpriteRenderer>(true)) {
      const auto& sprite = renderer->GetSprite();
      if (sprite && sprite->Name().find('/') != std::string::npos) {
        skin_ = sprite->Name().substr(0, sprite->Name().find('/'));
        break;
      }
    }
  }
  return skin_;
}

void Animator::Advance(double seconds) {
  if (state_ == nullptr) {
    return;
  }
  time_ += seconds;
  const double reached = time_ + kTimeTolerance;
  if (!state_->events.empty() && reached > eventCursor_) {
    // Both are taken before any handler runs, since afterwards this object may be gone or playing
    // something else.
    const WeakLifeToken life = Life();
    const std::uint64_t play = playCount_;
    if (!RaiseEvents(reached, life)) {
      return;  // an event destroyed the object
    }
    if (playCount_ != play) {
      // An event started another state; it shows its first pose now.
      ApplyPose(0.0);
      return;
    }
  }
  // Closes the interval just handled, so the next call starts behind it. The maximum keeps a
  // cursor that a handler's own Evaluate has already moved further.
  eventCursor_ = std::max(eventCursor_, reached);
  const double length = state_->length;
  double local = time_;
  // time_ itself is never wrapped: at 1.0 s a looping state of 0.4 s shows its pose at 0.2 s,
  // while one that does not loop stays at 0.4 s.
  if (state_->loop && length > 0.0) {
    local = std::fmod(time_, length);
  } else {
    local = std::min(time_, length);
  }
  ApplyPose(local);
}

bool Animator::RaiseEvents(double reached, const WeakLifeToken& life) {
  const AnimationState& state = *state_;
  const std::uint64_t play = playCount_;
  const double length = state.length;
  const bool passes = state.loop && length > 0.0;
  double firstPass = 0.0;
  double lastPass = 0.0;
  // Only passes touched since the cursor are visited. With a length of 0.4, the cursor at 0.35 and
  // reached at 1.0, these are passes 0 to 2, and an event at 0.1 is raised for 0.5 and 0.9 but not
  // again for 0.1. The cursor's starting value of -1 is raised to 0 so that no negative pass comes
  // up.
  if (passes) {
    firstPass = std::floor(std::max(eventCursor_, 0.0) / length);
    lastPass = std::min(std::floor(reached / length), firstPass + kMaxPasses);
  }
  for (double pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& event : state.events) {
      // Playback that does not loop stops at the length, so an event beyond it is never reached.
      if (!passes && event.time > length + kTimeTolerance) {
        continue;
      }
      const double at = pass * length + event.time;
      if (at <= eventCursor_ || at > reached) {
        continue;
      }
      // Moved first: a handler that evaluates this animator again must not raise it twice.
      eventCursor_ = at;
      // The list is copied because a handler may add components, which could upset a loop over the
      // object's own list.
      std::vector<Component*> listeners;
      for (const auto& component : Object().Components()) {
        listeners.push_back(component.get());
      }
      for (Component* listener : listeners) {
        if (!listener->IsDestroyed()) {
          listener->OnAnimationEvent(event.method);
        }
        // Must come before the play count is read: that is a member of this animator, which dies
        // with its object.
        if (life.expired()) {
          return false;
        }
        // The remaining listeners and events belong to the earlier play and are dropped; Advance
        // sees the changed count and shows the new state's first pose.
        if (playCount_ != play) {
          return true;
        }
      }
    }
  }
  return true;
}

Animator::TrackTarget& Animator::Target(std::size_t index) {
  TrackTarget& target = targets_[index];
  if (target.resolved) {
    return target;
  }
  // Set before the lookup, so a missing part is searched for and warned about once, not every
  // frame. A part added later is found only after the next Play.
  target.resolved = true;
  const AnimationTrack& track = state_->tracks[index];
  SceneObject* object = track.path.empty() ? &Object() : Object().FindChild(track.path);
  if (object == nullptr) {
    Warn("state \"" + state_->name + "\" animates \"" + track.path + "\", which is not a part of it");
    return target;
  }
  target.object = object;
  if (track.property == AnimatedProperty::Position) {
    target.rect = object->GetComponent<RectTransform>();
  }
  if (track.property == AnimatedProperty::Opacity || track.property == AnimatedProperty::Sprite) {
    // A SpriteRenderer takes precedence; the user-interface component is looked for only when
    // there is none.
    target.renderer = object->GetComponent<SpriteRenderer>();
    if (!target.renderer) {
      if (track.property == AnimatedProperty::Opacity) {
        target.graphic = object->GetComponent<Graphic>();
      } else {
        target.image = object->GetComponent<Image>();
      }
    }
    if (!target.renderer && !target.graphic && !target.image) {
      Warn("state \"" + state_->name + "\" animates the " +
           (track.property == AnimatedProperty::Opacity ? "opacity" : "sprite") + " of \"" + track.path +
           "\", which has no SpriteRenderer" +
           (track.property == AnimatedProperty::Opacity ? " or user-interface graphic" : " or Image"));
    }
  }
  // One slot per key, filled by ApplyPose when the key is first shown.
  if (track.property == AnimatedProperty::Sprite) {
    target.sprites.resize(track.keys.size());
    target.spriteLooked.resize(track.keys.size(), false);
  }
  return target;
}

void Animator::ApplyPose(double localTime) {
  const float time = static_cast<float>(localTime);
  // A key is reached a hair early, so a step at 0.2 s comes in the 12th frame at 60 Hz.
  const float reached = static_cast<float>(localTime + kTimeTolerance);
  for (std::size_t i = 0; i < state_->tracks.size(); ++i) {
    const AnimationTrack& track = state_->tracks[i];
    TrackTarget& target = Target(i);
    SceneObject* object = target.object.Get();
    if (object == nullptr) {
      continue;
    }
    const std::vector<AnimationKey>& keys = track.keys;
    // Playback mostly moves forward, so the scan starts at the key found last time. When a loop
    // wraps, that key lies ahead again and the scan restarts at 0: with keys at 0, 0.2 and 0.4, a
    // last key of 2 is given up at 0.1 s.
    std::size_t key = target.lastKey < keys.size() && keys[target.lastKey].time <= reached ? target.lastKey : 0;
    while (key + 1 < keys.size() && keys[key + 1].time <= reached) {
      ++key;
    }
    target.lastKey = key;
    const AnimationKey& from = keys[key];
    // The key's own value is used for step tracks, after the last key, before the first one, and
    // when the tolerance reached a key slightly before its time.
    const bool hold = track.step || key + 1 >= keys.size() || time <= from.time;
    const AnimationKey& to = hold ? from : keys[key + 1];
    const float span = to.time - from.time;
    // For scale keys 0.2 at 0 s and 1 at 0.4 s, a time of 0.1 s gives f = 0.25 and a scale of 0.2
    // + 0.8 * 0.25 = 0.4.
    const float f = hold || span <= 0.0f ? 0.0f : std::clamp((time - from.time) / span, 0.0f, 1.0f);
    switch (track.property) {
      case AnimatedProperty::Position: {
        const Vec2 position{from.vector.x + (to.vector.x - from.vector.x) * f,
                            from.vector.y + (to.vector.y - from.vector.y) * f};
        if (RectTransform* rect = target.rect.Get()) {
          rect->SetAnchoredPosition(position);
        } else {
          // Tracks carry only x and y; the part keeps its z, and with it any depth set elsewhere.
          // Scale does the same.
          object->SetLocalPosition({position.x, position.y, object->LocalPosition().z});
        }
        break;
      }
      case AnimatedProperty::Scale: {
        const Vec3 s = object->LocalScale();
        object->SetLocalScale({from.vector.x + (to.vector.x - from.vector.x) * f,
                               from.vector.y + (to.vector.y - from.vector.y) * f, s.z});
        break;
      }
      case AnimatedProperty::Rotation:
        object->SetLocalRotation(from.number + (to.number - from.number) * f);
        break;
      case AnimatedProperty::Opacity: {
        const float opacity = from.number + (to.number - from.number) * f;
        if (SpriteRenderer* renderer = target.renderer.Get()) {
          renderer->SetOpacity(opacity);
        } else if (Graphic* graphic = target.graphic.Get()) {
          // Only the alpha is replaced, so the graphic keeps its tint.
          Color color = graphic->GetColor();
          color.a = opacity;
          graphic->SetColor(color);
        }
        break;
      }
      case AnimatedProperty::Sprite:
        if (!target.renderer && !target.image) {
          break;
        }
        // A separate flag, since a null sprite could not tell "not looked up" from "not found".
        // The skin is filled in at this moment, and the key keeps the result until Play resets the
        // targets.
        if (!target.spriteLooked[key]) {
          target.spriteLooked[key] = true;
          target.sprites[key] = Sprites::Get(ReplaceSkin(from.sprite, Skin()));
        }
        if (SpriteRenderer* renderer = target.renderer.Get()) {
          renderer->SetSprite(target.sprites[key]);
        } else if (Image* image = target.image.Get()) {
          image->SetSprite(target.sprites[key]);
        }
        break;
      case AnimatedProperty::Active:
        object->SetActive(from.flag);
        break;
    }
  }
}

void Animator::Warn(const std::string& text) {
  // Each distinct text is logged once per animator, as many of these warnings could otherwise come
  // back with every Play.
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) {
    return;
  }
  warned_.push_back(text);
  Log::Warning("Animator on \"" + Object().Name() + "\": " + text + ".");
}

}  // namespace Engine
