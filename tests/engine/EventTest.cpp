#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
  event.Add(Engine::HandlerKey(&owner), [&] {
    ++calls;
    event.Remove(Engine::HandlerKey(&owner));
    event.Add(Engine::HandlerKey(&calls), [&] { calls += 10; });
  });
  event.Invoke();
  EXPECT_EQ(calls, 1);
  event.Invoke();
  EXPECT_EQ(calls, 11);
}

}  // namespace
