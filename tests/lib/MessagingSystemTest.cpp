/*
 * Tests a message service that keeps a list of handlers for each message class and delivers either
 * at once, through TriggerMessage(), or from a queue emptied during later frames. A handler
 * answers whether it has dealt with the message, and a yes stops the walk down the list. Handlers
 * are told apart by a key, not by the function they run, which decides what counts as attached
 * twice and what a detach removes. The last tests run the sample sender and listener components
 * through a whole scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "lib/messages/CustomMessage.h"
#include "lib/messages/CustomMessageListener.h"
#include "lib/messages/CustomMessageSender.h"
#include "lib/messages/MessagingSystem.h"

namespace LibTest {

using Engine::HeadlessHost;
using Engine::LogLevel;
using Engine::SceneObject;
using Lib::Messages::BaseMessage;
using Lib::Messages::CustomMessage;
using Lib::Messages::MessageHandlerDelegate;
using Lib::Messages::MessagingSystem;

class NeverHeardOf : public BaseMessage {};

// Notes the IntValue of every message it gets; answers `handled`.
struct Ear {
  std::vector<int> heard;
  bool handled = false;
  bool Hear(const BaseMessage& message) {
    // The cast is unchecked, so an Ear may be attached for CustomMessage alone.
    heard.push_back(static_cast<const CustomMessage&>(message).IntValue);
    return handled;
  }
  // Made afresh on each call, yet two delegates from the same Ear count as equal, so one can be
  // used to detach the other.
  MessageHandlerDelegate Handler() { return {this, &Ear::Hear}; }
};

class MessagingSystemTest : public testing::Test {
 protected:
  MessagingSystem& Messaging() { return MessagingSystem::Instance(); }
  void Queue(int value, float delay = 0.0f) {
    // Queueing succeeds just when the class has a handler list, so a test must attach something
    // before it calls this.
    EXPECT_TRUE(Messaging().QueueMessage(std::make_unique<CustomMessage>(value, 0.0f, delay)));
  }
  HeadlessHost host;
};

TEST_F(MessagingSystemTest, AMessageIsKnownByItsShortClassName) {
  EXPECT_EQ(CustomMessage(1, 2.0f).Name(), "CustomMessage");
  // The class sits in the namespace LibTest, which the name leaves out.
  EXPECT_EQ(NeverHeardOf().Name(), "NeverHeardOf");
  EXPECT_EQ(Messaging().Object().Name(), "Lib.Messages.MessagingSystem");
}

TEST_F(MessagingSystemTest, AHandledMessageGoesNoFurther) {
  Ear first;
  Ear second;
  first.handled = true;
  Messaging().AttachListener<CustomMessage>(first.Handler());
  Messaging().AttachListener<CustomMessage>(second.Handler());
  EXPECT_TRUE(Messaging().TriggerMessage(CustomMessage(7, 0.0f)));
  EXPECT_EQ(first.heard, std::vector<int>{7});
  EXPECT_TRUE(second.heard.empty());
}

TEST_F(MessagingSystemTest, UnhandledMessagesReachEveryHandlerInOrder) {
  std::vector<std::string> order;
  // The addresses serve purely as two different keys. With the same key, the second handler would
  // be refused.
  Messaging().AttachListener<CustomMessage>({Engine::HandlerKey(&order), [&](const BaseMessage&) {
                                               order.push_back("a");
                                               return false;
                                             }});
  Messaging().AttachListener<CustomMessage>({Engine::HandlerKey(&host), [&](const BaseMessage&) {
                                               order.push_back("b");
                                               return false;
                                             }});
  // True although neither handler dealt with the message: the result says that the class has a
  // list, not that anyone handled it.
  EXPECT_TRUE(Messaging().TriggerMessage(CustomMessage(1, 0.0f)));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MessagingSystemTest, AHandlerIsAttachedOnce) {
  Ear ear;
  EXPECT_TRUE(Messaging().AttachListener<CustomMessage>(ear.Handler()));
  EXPECT_FALSE(Messaging().AttachListener<CustomMessage>(ear.Handler()));
  Messaging().TriggerMessage(CustomMessage(3, 0.0f));
  EXPECT_EQ(ear.heard, std::vector<int>{3});
  EXPECT_TRUE(Messaging().DetachListener<CustomMessage>(ear.Handler()));
  EXPECT_FALSE(Messaging().DetachListener<CustomMessage>(ear.Handler()));
}

TEST_F(MessagingSystemTest, ANullTypeIsRefusedWithALogLine) {
  Ear ear;
  // Each refusal logs its own error and names the call that failed.
  EXPECT_FALSE(Messaging().AttachListener(nullptr, ear.Handler()));
  EXPECT_FALSE(Messaging().DetachListener(nullptr, ear.Handler()));
  EXPECT_EQ(host.LogTexts(LogLevel::Error),
            (std::vector<std::string>{"MessagingSystem: AttachListener failed due to no message type specified",
                                      "MessagingSystem: DetachListener failed due to no message type specified"}));
}

TEST_F(MessagingSystemTest, AClassWithoutHandlersIsDroppedOrReported) {
  // Queueing for an unknown class is dropped without a word, whereas triggering it logs a warning.
  EXPECT_FALSE(Messaging().QueueMessage(std::make_unique<NeverHeardOf>()));
  EXPECT_TRUE(host.LogLines().empty());
  EXPECT_FALSE(Messaging().TriggerMessage(NeverHeardOf()));
  EXPECT_EQ(host.LogTexts(LogLevel::Warning),
            std::vector<std::string>{"MessagingSystem: Message \"NeverHeardOf\" has no listeners!"});
}

TEST_F(MessagingSystemTest, ANameKeepsItsEmptyListAfterADetach) {
  Ear ear;
  Messaging().AttachListener<CustomMessage>(ear.Handler());
  // The list is now empty but still there, so the class counts as known: queueing is accepted, the
  // queue drains, and triggering returns true without a warning.
  Messaging().DetachListener<CustomMessage>(ear.Handler());
  Queue(5);
  host.StepFrames(2);
  EXPECT_EQ(Messaging().QueuedCount(), 0u);
  EXPECT_TRUE(Messaging().TriggerMessage(CustomMessage(6, 0.0f)));
  EXPECT_TRUE(ear.heard.empty());
  EXPECT_TRUE(host.LogLines().empty());
}

TEST_F(MessagingSystemTest, ADelayedMessageWaitsForItsTime) {
  Ear ear;
  Messaging().AttachListener<CustomMessage>(ear.Handler());
  host.Step(0.25f);
  Queue(1, 3.0f);  // fires after 0.25 + 3 s
  Queue(2);
  // Game time is now 0.5. The message without a delay overtakes the one queued before it.
  host.Step(0.25f);
  EXPECT_EQ(ear.heard, std::vector<int>{2});
  for (int frame = 0; frame < 11; ++frame) {
    host.Step(0.25f);  // game time 0.75 .. 3.25: not beyond 3.25 yet
  }
  EXPECT_EQ(ear.heard, std::vector<int>{2});
  // Time reaches 3.5, the first frame past the due time of 3.25; being equal to it was not enough.
  host.Step(0.25f);
  EXPECT_EQ(ear.heard, (std::vector<int>{2, 1}));
}

TEST_F(MessagingSystemTest, TheBudgetCapsDeliveriesPerFrame) {
  Ear ear;
  Messaging().AttachListener<CustomMessage>(ear.Handler());
  host.Step();
  for (int i = 0; i < 20; ++i) {
    Queue(i);
  }
  host.Step(1.0f / 60.0f);
  // The budget lets eleven through in this frame. The other nine wait for the next one and keep
  // their order, so 19 comes last.
  EXPECT_EQ(ear.heard.size(), 11u);
  host.Step(1.0f / 60.0f);
  EXPECT_EQ(ear.heard.size(), 20u);
  EXPECT_EQ(ear.heard.back(), 19);
}

TEST_F(MessagingSystemTest, NoBudgetDeliversEverything) {
  Ear ear;
  Messaging().AttachListener<CustomMessage>(ear.Handler());
  // Zero means no limit, not no time: all 50 go out in a single frame.
  Messaging().maxQueueProcessingTime = 0.0f;
  host.Step();
  for (int i = 0; i < 50; ++i) {
    Queue(i);
  }
  host.Step(1.0f / 60.0f);
  EXPECT_EQ(ear.heard.size(), 50u);
}

TEST_F(MessagingSystemTest, AHandlerMayDetachItselfWhileBeingCalled) {
  Ear later;
  bool detached = false;
  // The lambda cannot name the delegate it belongs to, so it detaches through a second one with
  // the same key. The different function inside does not matter.
  MessageHandlerDelegate self(Engine::HandlerKey(&detached), [&](const BaseMessage&) {
    detached = Messaging().DetachListener<CustomMessage>(
        MessageHandlerDelegate(Engine::HandlerKey(&detached), [](const BaseMessage&) { return false; }));
    return false;
  });
  Messaging().AttachListener<CustomMessage>(self);
  Messaging().AttachListener<CustomMessage>(later.Handler());
  Messaging().TriggerMessage(CustomMessage(4, 0.0f));
  EXPECT_TRUE(detached);
  // The list shrank under the walk; the next handler's turn is skipped, as the length is
  // read afresh, but nothing breaks and the next message reaches it.
  Messaging().TriggerMessage(CustomMessage(8, 0.0f));
  EXPECT_EQ(later.heard.back(), 8);
}

TEST(MessagingSampleComponents, SpaceSendsOneMessageNowAndOneThreeSecondsLater) {
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("Samples");
  object.AddComponent<Lib::Messages::CustomMessageListener>();
  object.AddComponent<Lib::Messages::CustomMessageSender>();
  host.Step(0.25f);
  host.PressKey(Engine::Key::Space);
  // The service, made by the listener's Start, updates after the sender: the message sent
  // at 0.5 s goes out in the same frame, the delayed one in the first frame after 3.5 s.
  host.Step(0.25f);
  host.ReleaseKey(Engine::Key::Space);
  EXPECT_EQ(host.LogTexts(LogLevel::Info), std::vector<std::string>{"Got the message! 10, 3.14 at time 0.5"});
  // Twelve frames bring the time from 0.5 to 3.5, exactly when the delayed message is due, so it
  // still waits. The next frame, at 3.75, delivers it.
  host.StepFrames(12, 0.25f);
  EXPECT_EQ(host.LogTexts(LogLevel::Info).size(), 1u);
  host.Step(0.25f);
  EXPECT_EQ(host.LogTexts(LogLevel::Info),
            (std::vector<std::string>{"Got the message! 10, 3.14 at time 0.5", "Got the message! 1, 2 at time 3.75"}));
}

TEST(MessagingSampleComponents, TearingTheSceneDownMakesNoFreshService) {
  HeadlessHost host;
  host.BuildScene("Only", [] { SceneObject::Create("Listener").AddComponent<Lib::Messages::CustomMessageListener>(); });
  host.GetRuntime().RegisterScene("Next", [] {});
  host.Step();
  EXPECT_TRUE(MessagingSystem::IsAlive());
  Engine::Scenes::Load("Next");
  host.Step();
  EXPECT_FALSE(MessagingSystem::IsAlive());
  // The listener goes away together with the service. Had it asked for the instance while leaving,
  // a new service object would remain as a root.
  EXPECT_TRUE(host.GetRuntime().Roots().empty());
}

}  // namespace LibTest
