/*
 * Checks an event that calls its subscribers in the order they were added and stays consistent
 * when handlers change it during a run. Handlers are known by a key: an object with a member
 * function, a bare address, or a component that also limits the subscription's life. The tests
 * record calls in a journal or a counter and compare it after Invoke, with the last test needing a
 * host because it destroys scene objects.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"

#include <string>
#include <vector>

namespace {

// Writes to a journal it does not own, so listeners sharing one leave a single record of who was
// called in which order.
struct Listener {
  std::vector<std::string>* journal;
  std::string name;
  void OnValue(int value) { journal->push_back(name + ":" + std::to_string(value)); }
  void OnOther(int value) { journal->push_back(name + " other:" + std::to_string(value)); }
};

TEST(Event, CallsHandlersInSubscriptionOrder) {
  std::vector<std::string> journal;
  Listener a{&journal, "a"}, b{&journal, "b"};
  Engine::Event<int> event;
  // Added before a, so the expected order can come only from subscription and not from names.
  event.Add(&b, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);
  event.Add(&a, &Listener::OnOther);
  event.Invoke(7);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "a:7", "a other:7"}));
}

TEST(Event, RemoveThenAddKeepsAHandlerSubscribedOnce) {
  std::vector<std::string> journal;
  Listener a{&journal, "a"};
  Engine::Event<int> event;
  for (int i = 0; i < 3; ++i) {
    // The first round removes a handler that is not there yet, which does nothing. Later rounds
    // replace the old one, so the count stays at 1 instead of reaching 3.
    event.Remove(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
  }
  EXPECT_EQ(event.Count(), 1u);
  event.Remove(&a, &Listener::OnOther);  // never added: nothing happens
  EXPECT_EQ(event.Count(), 1u);
  event.Remove(&a, &Listener::OnValue);
  EXPECT_TRUE(event.Empty());
}

TEST(Event, ChangesDuringAnInvocationTakeEffectNextTime) {
  Engine::Event<> event;
  int calls = 0;
  int owner = 0;
  // The key is the variable's address, used purely as an identity. The value of owner plays no
  // part.
  event.Add(Engine::HandlerKey(&owner), [&] {
    ++calls;
    event.Remove(Engine::HandlerKey(&owner));
    // Not called in the run that adds it, so the first Invoke gives 1. In the second the first
    // handler is gone and this one makes it 1 + 10 = 11.
    event.Add(Engine::HandlerKey(&calls), [&] { calls += 10; });
  });
  event.Invoke();
  EXPECT_EQ(calls, 1);
  event.Invoke();
  EXPECT_EQ(calls, 11);
}

TEST(Event, AHandlerRemovedDuringAnInvocationIsNotCalledLaterInIt) {
  Engine::Event<> event;
  std::vector<std::string> calls;
  int closer = 0;
  int dialog = 0;
  event.Add(Engine::HandlerKey(&closer), [&] {
    calls.emplace_back("closer");
    // The dialog's handler is still due in this run, yet removal cancels it at once. Additions, by
    // contrast, wait for the next run.
    event.Remove(Engine::HandlerKey(&dialog));
  });
  event.Add(Engine::HandlerKey(&dialog), [&] { calls.emplace_back("dialog"); });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"closer", "closer"}));

  event.Clear();  // a clear during a run stops the rest of it too
  event.Add(Engine::HandlerKey(&closer), [&] { event.Clear(); });
  event.Add(Engine::HandlerKey(&dialog), [&] { calls.emplace_back("after clear"); });
  event.Invoke();
  EXPECT_EQ(calls.size(), 2u);
}

class Subscriber : public Engine::Component {
 public:
  int calls = 0;
  void OnValue(int value) { calls += value; }
};

TEST(Event, ASubscriptionTiedToAComponentEndsWithIt) {
  Engine::HeadlessHost host;
  Engine::Event<int> event;
  Engine::SceneObject& first = Engine::SceneObject::Create("First");
  Engine::SceneObject& second = Engine::SceneObject::Create("Second");
  auto& byMethod = first.AddComponent<Subscriber>();
  auto& byLambda = second.AddComponent<Subscriber>();
  event.Add(&byMethod, &Subscriber::OnValue);  // a component's member function is tied by itself
  // Naming the component as owner ties the lambda to its life, which matters because the lambda
  // holds a reference to it.
  event.Add(byLambda, [&byLambda](int value) { byLambda.calls += 10 * value; });
  event.Invoke(1);
  EXPECT_EQ(byMethod.calls, 1);
  EXPECT_EQ(byLambda.calls, 10);

  Engine::DestroyImmediate(first);  // its memory lasts to the end of the frame: a call would show
  // Clears the way for the handler added below, which must come after the destroying one to be
  // still waiting when its owner goes.
  event.Remove(byLambda);
  // Destroyed by a handler before its own turn in this run.
  event.Add(Engine::HandlerKey(&event), [&](int) { Engine::DestroyImmediate(second); });
  event.Add(byLambda, [&byLambda](int value) { byLambda.calls += 100 * value; });
  event.Invoke(1);
  EXPECT_EQ(byMethod.calls, 1);
  // Still the 10 from the first run: had the later handler been called, it would read 110.
  EXPECT_EQ(byLambda.calls, 10);
  EXPECT_EQ(event.Count(), 1u) << "only the handler without an owner is left";
}

}  // namespace
