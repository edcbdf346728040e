/*
 * Checks Animator and the AnimationController files it plays, inside a headless host whose frames
 * the tests step by hand. The fixture writes a controller and sprites to temporary content, builds
 * a small object tree and leaves the default state running. Tests then start states, step an exact
 * number of frames and compare poses, normalized time and the events the Listener received.
 * Separate tests cover the hash, the reading of faulty controller files and user interface
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/TempContent.h"

namespace {

using Engine::Animator;
using Engine::LogLevel;
using Engine::SceneObject;
using Engine::Vec3;

// At this step the key times fall on whole frames: 0.2 s is frame 12, 0.25 s frame 15 and 0.4 s
// frame 24, so a test can name the very frame on which something changes.
constexpr float kFrame = 1.0f / 60.0f;

// Idle is the looping default. Start has a track for each kind of property, including an empty
// path for the object itself. Blink has events but no tracks, and Lost points at a part the
// fixture does not build. Paths are relative to the animator's object, so "Body/Eyes" is a child
// of its child.
constexpr const char* kFruitController = R"({
  "default": "Idle",
  "states": {
    "Idle": {"length": 1.0, "loop": true,
      "tracks": [{"path": "Body", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 1]], [1, [0, 0]]]}],
      "events": [{"time": 0, "method": "OnLoop"}]},
    "Start": {"length": 0.4, "loop": false,
      "tracks": [
        {"path": "Body", "property": "scale", "keys": [[0.0, [0.2, 0.2]], [0.25, [1.2, 0.8]], [0.4, [1, 1]]]},
        {"path": "Body", "property": "rotation", "interpolation": "step", "keys": [[0, 0], [0.2, 90]]},
        {"path": "Body/Eyes", "property": "sprite", "keys": [[0.0, "{skin}/eyes_closed"], [0.2, "{skin}/eyes"]]},
        {"path": "Body/Eyes", "property": "opacity", "keys": [[0, 0], [0.4, 1]]},
        {"path": "Hat", "property": "active", "keys": [[0, false], [0.2, true]]},
        {"path": "", "property": "position", "keys": [[0, [3, 4]]]}],
      "events": [{"time": 0.4, "method": "OnStartEnd"}]},
    "Blink": {"length": 0.2,
      "events": [{"time": 0.1, "method": "OnBlink"}, {"time": 0.2, "method": "OnAnimationFinished"}]},
    "Lost": {"length": 0.5, "tracks": [{"path": "Tail", "property": "rotation", "keys": [[0, 10]]}]}
  }})";

// Writes down the animation events its object receives, and may act on one.
class Listener : public Engine::Component {
 public:
  std::vector<std::string> events;
  std::function<void(std::string_view)> onEvent;

 protected:
  // The event is recorded before the handler runs, and nothing follows the handler, because it may
  // destroy this object; one test does just that.
  void OnAnimationEvent(std::string_view method) override {
    events.emplace_back(method);
    if (onEvent) {
      onEvent(method);
    }
  }
};

// Saves a one-pixel white image under art. The name may hold a slash, as in "fruit3/body", so the
// folder has to be made before the file. ASSERT_TRUE needs a void function and leaves only this
// helper on failure; the caller goes on.
void WriteSprite(const EngineTest::TempContent& content, const std::string& name) {
  const std::uint32_t pixel = 0xffffffff;
  auto texture = Engine::Texture::FromPixels(1, 1, std::span<const std::uint32_t>(&pixel, 1));
  const auto path = content.Dir() / "art" / (name + ".png");
  std::filesystem::create_directories(path.parent_path());
  std::string error;
  ASSERT_TRUE(texture->SavePng(path.string(), error)) << error;
}

// Builds Fruit3 with the children Body and Hat, and Eyes below Body. The controller and sprite
// files must be written before the scene is built, since the scene refers to them by name. The raw
// pointers are borrowed from the scene and dangle once a test destroys the fruit. The body's
// sprite "fruit3/body" is what makes {skin} stand for fruit3.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    content.Write("anim/fruit.json", kFruitController);
    for (const char* sprite : {"fruit3/body", "fruit3/eyes", "fruit3/eyes_closed"}) {
      WriteSprite(content, sprite);
    }
    host.BuildScene("Animated", [this] {
      fruit = &SceneObject::Create("Fruit3");
      body = &SceneObject::Create("Body", fruit);
      body->AddComponent<Engine::SpriteRenderer>().SetSpriteByName("fruit3/body");
      eyes = &SceneObject::Create("Eyes", body);
      eyesRenderer = &eyes->AddComponent<Engine::SpriteRenderer>();
      hat = &SceneObject::Create("Hat", fruit);
      listener = &fruit->AddComponent<Listener>();
      animator = &fruit->AddComponent<Animator>();
      animator->SetController("fruit");
    });
  }

  float BodyY() const { return body->LocalPosition().y; }
  std::string EyesSprite() const {
    return eyesRenderer->GetSprite() ? eyesRenderer->GetSprite()->Name() : std::string("none");
  }

  Engine::HeadlessHost host;
  EngineTest::TempContent content;
  SceneObject* fruit = nullptr;
  SceneObject* body = nullptr;
  SceneObject* eyes = nullptr;
  SceneObject* hat = nullptr;
  Engine::SpriteRenderer* eyesRenderer = nullptr;
  Listener* listener = nullptr;
  Animator* animator = nullptr;
};

// The hash is a 32-bit unsigned value read as an int, so large ones turn negative: 0xe40c292c has
// its top bit set. FullPathHash hashes the state name with "Base Layer." in front, as later tests
// expect.
TEST(AnimatorHash, IsFnv1aOfTheTextReadAsASignedInt) {
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
  EXPECT_NE(Animator::StringToHash("Base Layer.Idle"), Animator::StringToHash("Base Layer.Idle0"));
}

TEST_F(AnimatorTest, PlaysTheDefaultStateWhenItWakesAndReportsIt) {
  EXPECT_EQ(animator->StateName(), "Idle");
  EXPECT_EQ(animator->FullPathHash(), Animator::StringToHash("Base Layer.Idle"));
  EXPECT_TRUE(animator->IsLooping());
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);

  host.StepFrames(15, kFrame);
  EXPECT_NEAR(BodyY(), 0.5f, 1e-4f) << "linear keys: a quarter second into a rise of 1 over 0.5 s";
  EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, LoopingStatesWrapAndRaiseTheirEventsEveryPass) {
  host.StepFrames(10, 0.25f);  // 2.5 s: passes start at 0, 1 and 2
  EXPECT_EQ(listener->events, (std::vector<std::string>{"OnLoop", "OnLoop", "OnLoop"}));
  // Normalized time keeps counting passes instead of wrapping: 2.5 means two full passes and half
  // of the third. The pose uses the fraction, so the body stands at its peak of 1, and at 2.75 it
  // is half way down.
  EXPECT_NEAR(animator->NormalizedTime(), 2.5f, 1e-4f);
  EXPECT_NEAR(BodyY(), 1.0f, 1e-4f);
  host.Step(0.25f);
  EXPECT_NEAR(BodyY(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, AOneShotStateKeysAndEndsOnTime) {
  animator->Play("Start");
  // Play alone only chooses the state; Evaluate applies the pose of time 0 without a frame
  // passing. Keys with two numbers leave z alone, so the scale keeps z at 1.
  animator->Evaluate();
  EXPECT_EQ(body->LocalScale(), (Vec3{0.2f, 0.2f, 1}));
  EXPECT_EQ(fruit->LocalPosition(), (Vec3{3, 4, 0})) << "an empty path animates the object itself";
  EXPECT_EQ(EyesSprite(), "fruit3/eyes_closed") << "{skin} is the group of the object's sprites";
  EXPECT_FALSE(hat->ActiveSelf());
  EXPECT_FLOAT_EQ(eyesRenderer->Opacity(), 0.0f);
  EXPECT_FALSE(animator->IsLooping());
  EXPECT_EQ(animator->FullPathHash(), Animator::StringToHash("Base Layer.Start"));

  host.StepFrames(11, kFrame);  // 0.183 s
  EXPECT_FLOAT_EQ(body->LocalRotation(), 0.0f);
  EXPECT_EQ(EyesSprite(), "fruit3/eyes_closed");
  // This is frame 12. Step rotation, sprite and active keys hold their old value until the next
  // key is reached, whereas scale and opacity glide between keys.
  host.StepFrames(1, kFrame);  // 0.2 s: step keys change now
  EXPECT_FLOAT_EQ(body->LocalRotation(), 90.0f);
  EXPECT_EQ(EyesSprite(), "fruit3/eyes");
  EXPECT_TRUE(hat->ActiveSelf());
  host.StepFrames(3, kFrame);  // 0.25 s
  EXPECT_NEAR(body->LocalScale().x, 1.2f, 1e-4f);
  EXPECT_NEAR(body->LocalScale().y, 0.8f, 1e-4f);

  host.StepFrames(8, kFrame);  // 23 frames
  EXPECT_TRUE(listener->events.empty());
  host.Step(kFrame);  // the 24th frame reaches 0.4 s
  EXPECT_EQ(listener->events, (std::vector<std::string>{"OnStartEnd"}));
  EXPECT_EQ(body->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_NEAR(eyesRenderer->Opacity(), 1.0f, 1e-5f);
  EXPECT_GE(animator->NormalizedTime(), 1.0f);

  host.StepFrames(30, kFrame);
  EXPECT_EQ(listener->events.size(), 1u) << "a one-shot raises its events once";
  EXPECT_EQ(body->LocalScale(), (Vec3{1, 1, 1})) << "and holds its last pose";
  EXPECT_TRUE(host.LogTexts(LogLevel::Warning).empty());
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());
}

// After 20 frames the end event is 4 frames away. The restart puts time back to 0, so it takes the
// full 24 frames again; without the restart the event would come within the next 23.
TEST_F(AnimatorTest, PlayingRestartsEvenTheStateThatPlays) {
  animator->Play("Start");
  host.StepFrames(20, kFrame);
  animator->Play("Start");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
  host.StepFrames(23, kFrame);
  EXPECT_TRUE(listener->events.empty());
  host.Step(kFrame);
  EXPECT_EQ(listener->events.size(), 1u);
}

TEST_F(AnimatorTest, AnEventMayStartTheRestStateAtOnce) {
  listener->onEvent = [this](std::string_view method) {
    if (method == "OnAnimationFinished") {
      animator->Play("Idle");
    }
  };
  animator->Play("Blink");
  host.StepFrames(4, 0.05f);  // 0.2 s: both events, then Idle
  EXPECT_EQ(listener->events, (std::vector<std::string>{"OnBlink", "OnAnimationFinished"}));
  EXPECT_EQ(animator->StateName(), "Idle");
  host.StepFrames(2, 0.05f);
  EXPECT_EQ(listener->events.back(), "OnLoop") << "the new state's own start event comes with its first frame";
  EXPECT_NEAR(BodyY(), 0.2f, 1e-4f);
}

// Both evaluations stand at time 0, where OnLoop lies, yet it is raised once. Looking at a pose
// again, or leaving time 0 with the next frame, must not repeat it.
TEST_F(AnimatorTest, EvaluateAtZeroShowsTheFirstFrameAndRaisesItsStartEventOnce) {
  animator->Play("Idle");
  animator->Evaluate();
  animator->Evaluate();
  EXPECT_EQ(listener->events.size(), 1u);
  host.Step(kFrame);
  EXPECT_EQ(listener->events.size(), 1u);
}

// Speed multiplies the frame time: 0.25 s at speed 2 moves the one-second Idle by 0.5. Disabling
// freezes time but not the state, so enabling again carries on with Start from 0 rather than going
// back to the default.
TEST_F(AnimatorTest, SpeedScalesTimeAndADisabledAnimatorStandsStill) {
  animator->SetSpeed(0.0f);
  host.StepFrames(10, kFrame);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);

  animator->SetSpeed(2.0f);
  host.StepFrames(15, kFrame);  // 0.25 s at double speed
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);

  animator->SetEnabled(false);
  host.StepFrames(15, kFrame);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
  animator->Play("Start");
  animator->Evaluate();
  EXPECT_EQ(body->LocalScale(), (Vec3{0.2f, 0.2f, 1})) << "evaluating works while disabled";

  animator->SetEnabled(true);
  animator->SetSpeed(1.0f);
  host.StepFrames(15, kFrame);
  EXPECT_NEAR(body->LocalScale().x, 1.2f, 1e-4f);
}

// A pooled particle or a dialog that is still switched off: its animator has not woken yet.
TEST_F(AnimatorTest, AStateStartedWhileSwitchedOffShowsAtOnceAndPlaysOnceSwitchedOn) {
  SceneObject& pool = SceneObject::Create("Pool");
  pool.SetActive(false);
  SceneObject& particle = SceneObject::Create("Particle", &pool);
  SceneObject& part = SceneObject::Create("Body", &particle);
  auto& sleeping = particle.AddComponent<Animator>();
  sleeping.SetController("fruit");
  // The state is chosen before the animator has woken, and Evaluate has to find the part "Body"
  // and pose it even then. Waking starts the default only when no state was chosen, and time runs
  // from 0 once the pool is on, so 15 frames reach the key at 0.25 s.
  sleeping.Play("Start");
  sleeping.Evaluate();
  EXPECT_EQ(part.LocalScale(), (Vec3{0.2f, 0.2f, 1}));
  host.StepFrames(10, kFrame);
  EXPECT_FLOAT_EQ(sleeping.NormalizedTime(), 0.0f) << "a switched-off animator stands still";

  pool.SetActive(true);
  EXPECT_EQ(sleeping.StateName(), "Start") << "waking does not replace the state with the default";
  host.StepFrames(15, kFrame);
  EXPECT_NEAR(part.LocalScale().x, 1.2f, 1e-4f);
}

TEST_F(AnimatorTest, TimeScaleStopsAnimations) {
  Engine::Time::SetTimeScale(0.0f);
  host.StepFrames(10, kFrame);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, AnUnscaledAnimatorPlaysThroughAPauseAtItsSpeed) {
  // With unscaled time the animator follows real frame time, so a time scale of 0 does not stop
  // it, while its own speed still counts: 0.25 s x 2 = 0.5. Switching back to scaled time freezes
  // it at once.
  animator->Configure(nlohmann::json::parse(R"({"unscaledTime": true, "speed": 2})"));
  EXPECT_TRUE(animator->UnscaledTime());
  Engine::Time::SetTimeScale(0.0f);
  host.StepFrames(15, kFrame);  // a quarter of a second of real time
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(BodyY(), 1.0f, 1e-4f);
  EXPECT_EQ(listener->events, (std::vector<std::string>{"OnLoop"}));
  animator->SetUnscaledTime(false);
  host.StepFrames(15, kFrame);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
}

// An unknown state leaves the current one playing. The missing "Tail" is met on each frame of
// Lost, and "Nope" is asked for twice, but each gives a single warning, so the log is not flooded.
TEST_F(AnimatorTest, UnknownStatesAndMissingPartsAreWarnedOnce) {
  animator->Play("Nope");
  animator->Play("Nope");
  EXPECT_EQ(animator->StateName(), "Idle");
  animator->Play("Lost");
  host.StepFrames(3, kFrame);
  const auto warnings = host.LogTexts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"Nope\""), std::string::npos);
  EXPECT_NE(warnings[1].find("\"Tail\""), std::string::npos);
}

TEST_F(AnimatorTest, AnEventThatDestroysTheObjectEndsThePass) {
  // OnBlink arrives first, at 0.1 s, and removes the object together with its animator and
  // listener while the animator is still in its update. It must then stop without touching them or
  // raising the second event. Afterwards only the host may be asked, as the fixture's pointers are
  // dead.
  listener->onEvent = [this](std::string_view) { Engine::DestroyImmediate(*fruit); };
  animator->Play("Blink");
  host.StepFrames(10, 0.05f);
  EXPECT_TRUE(host.GetRuntime().Roots().empty());
}

TEST(AnimationControllerParse, BadPartsAreLoggedAndSkipped) {
  Engine::HeadlessHost host;
  // The eight errors are the absent default state, the unknown member "extra", the unknown
  // property, the scale key with one number, the key at 0.2 after 0.6, the empty key list, the
  // event without a method and state B. Good neighbours survive: the scale track keeps its keys at
  // 0, 0.6 and 0.7.
  const auto json = nlohmann::json::parse(R"({
    "default": "Missing", "extra": 1,
    "states": {
      "A": {"length": 1, "tracks": [
        {"path": "P", "property": "colour", "keys": [[0, 1]]},
        {"path": "P", "property": "scale", "keys": [[0, [1, 1]], [0.5, 2], [0.6, [1, 1]], [0.2, [1, 1]], [0.7, [2, 2]]]},
        {"path": "P", "property": "rotation", "keys": []}],
        "events": [{"time": 0.5}, {"time": 0.2, "method": "Two"}, {"time": 0.1, "method": "One"}]},
      "B": 5,
      "C": {"tracks": [{"property": "opacity", "keys": [[0.3, 1]]}], "events": [{"time": 0.6, "method": "E"}]}
    }})");
  const Engine::AnimationController controller = Engine::AnimationController::Parse(json, "test");

  EXPECT_EQ(controller.StateNames(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(controller.DefaultState(), "");
  const Engine::AnimationState* a = controller.Find("A");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->tracks.size(), 1u);
  EXPECT_EQ(a->tracks[0].keys.size(), 3u);
  ASSERT_EQ(a->events.size(), 2u);
  EXPECT_EQ(a->events[0].method, "One") << "events are kept in time order";
  EXPECT_FLOAT_EQ(controller.Find("C")->length, 0.6f) << "without a length, a state lasts to its last key or event";
  EXPECT_EQ(host.LogTexts(LogLevel::Error).size(), 8u);
}

// "property": 5 used to raise out of the JSON library and abort the game.
TEST(AnimationControllerParse, MembersOfTheWrongTypeAreNamedWithTheFileAndTheReaderGoesOn) {
  EngineTest::TempContent content;
  Engine::HeadlessHost host;
  // The value 1e300 is valid JSON and fits a double but not a float, so the keys holding it are
  // dropped. With "length" unusable, the state's length comes from the last good key, at 0.5; the
  // event at 0.25 is dropped for its method.
  content.Write("anim/typo.json", R"({"default": "A", "states": {
    "A": {"length": "long", "loop": 1, "tracks": [
      {"property": 5, "keys": [[0, 1]]},
      {"property": "rotation", "interpolation": 5, "keys": [[0, 1], [1e300, 2]]},
      {"property": "opacity", "keys": [[0, 1e300], [0.5, 1]]}],
      "events": [{"time": "soon", "method": "E"}, {"time": 0.25, "method": 7}]}}})");
  const auto controller = Engine::AnimationController::Get("typo");
  ASSERT_NE(controller, nullptr);
  const Engine::AnimationState* a = controller->Find("A");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->tracks.size(), 2u);
  EXPECT_FALSE(a->tracks[0].step) << "a wrong interpolation falls back to linear";
  EXPECT_EQ(a->tracks[0].keys.size(), 1u) << "a time beyond a float is a bad key";
  EXPECT_EQ(a->tracks[1].keys.size(), 1u) << "a value beyond a float is a bad key";
  EXPECT_FALSE(a->loop);
  EXPECT_FLOAT_EQ(a->length, 0.5f);
  EXPECT_TRUE(a->events.empty());
  const std::vector<std::string> errors = host.LogTexts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 8u);
  // The text and the file name must stand in the same message, or an author could not tell which
  // file to mend.
  const auto logged = [&](const std::string& text) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& error) {
      return error.find(text) != std::string::npos && error.find("anim/typo.json") != std::string::npos;
    });
  };
  EXPECT_TRUE(logged("State \"A\", track 0: \"property\" must be a string, not 5."));
  // Tracks are numbered by their place in the file: this is track 1 there, although it became
  // tracks[0] once the first was dropped.
  EXPECT_TRUE(logged("State \"A\", track 1: \"interpolation\" must be a string, not 5."));
  EXPECT_TRUE(logged("State \"A\": \"length\" must be a number, not \"long\"."));
  EXPECT_TRUE(logged("State \"A\": \"loop\" must be true or false, not 1."));
}

}  // namespace

namespace {

// The same track properties act on other targets here: with a RectTransform, position sets the
// anchored position and leaves the local one alone, and opacity sets the alpha of the Image's
// colour.
TEST(AnimatorUi, UserInterfacePartsMoveByAnchoredPositionAndFadeTheirGraphic) {
  Engine::HeadlessHost host;
  EngineTest::TempContent content;
  content.Write("anim/title.json", R"({"default": "Intro", "states": {"Intro": {"length": 1, "tracks": [
      {"path": "Logo", "property": "position", "keys": [[0, [0, -100]], [1, [0, 100]]]},
      {"path": "Logo", "property": "opacity", "keys": [[0, 0], [1, 1]]},
      {"path": "Logo", "property": "sprite", "keys": [[0, "title/logo"]]}]}}})");
  WriteSprite(content, "title/logo");
  Engine::RectTransform* rect = nullptr;
  Engine::Image* image = nullptr;
  host.BuildScene("Title", [&] {
    SceneObject& title = SceneObject::Create("Title");
    title.AddComponent<Engine::RectTransform>();
    SceneObject& logo = SceneObject::Create("Logo", &title);
    rect = &logo.AddComponent<Engine::RectTransform>();
    image = &logo.AddComponent<Engine::Image>();
    title.AddComponent<Animator>().SetController("title");
  });
  // Two steps of 0.25 s reach the middle of the one-second state: y is midway between -100 and
  // 100, which is 0, and alpha is 0.5.
  host.StepFrames(2, 0.25f);
  EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vec2{0, 0}));
  EXPECT_EQ(rect->Object().LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-5f);
  ASSERT_TRUE(image->GetSprite());
  EXPECT_EQ(image->GetSprite()->Name(), "title/logo");
  EXPECT_TRUE(host.LogTexts(LogLevel::Warning).empty());
}

}  // namespace
