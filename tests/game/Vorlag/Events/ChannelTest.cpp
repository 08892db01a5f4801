/*
 * Fixes the order in which a channel calls its listeners and what happens when its lists change
 * during a raise, hold duplicates or contain dead entries. Listener objects run before callbacks,
 * each group newest first, and within each group a typed channel serves typed entries before
 * untyped ones. Most checks compare a whole journal of calls, so a skipped, repeated or misplaced
 * call shows up. The last tests drive listener components, which are registered only while
 * enabled.
 */
#include "support/WorldFixture.h"

#include "Vorlag/Events/SharedValueTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace game;

namespace {

// Appends its name on each raise. The journal is borrowed, so it must outlive the recorder.
struct Recording : IGameEventListener {
  std::vector<std::string>* journal;
  std::string name;
  Recording(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
  void OnEventRaised() override { journal->push_back(name); }
};

// Writes the received value too, so the journal shows that the argument arrived.
struct TypedRecording : IGameEventListenerOf<int> {
  std::vector<std::string>* journal;
  explicit TypedRecording(std::vector<std::string>* j) : journal(j) {}
  void OnEventRaised(const int& v) override { journal->push_back("typed " + std::to_string(v)); }
};

}  // namespace

TEST(ChannelTest, ListenersRunNewestFirstAndBeforeCallbacks) {
  GameEvent channel;
  std::vector<std::string> journal;
  Recording a(&journal, "A"), b(&journal, "B");
  // Callbacks and listeners are added in mixed order, so the expected result cannot come from
  // plain registration order: B and A run first, then callback 2 and callback 1.
  channel.AddListener(Callback<>([&] { journal.push_back("callback 1"); }));
  channel.AddListener(&a);
  channel.AddListener(&b);
  channel.AddListener(Callback<>([&] { journal.push_back("callback 2"); }));
  channel.Raise();
  EXPECT_EQ(journal, (std::vector<std::string>{"B", "A", "callback 2", "callback 1"}));
}

TEST(ChannelTest, TypedRaiseOrderAndUntypedRaiseOfTypedChannel) {
  IntGameEvent channel;
  std::vector<std::string> journal;
  TypedRecording typed(&journal);
  Recording untyped(&journal, "untyped");
  channel.AddListener(Callback<int>([&](int v) { journal.push_back("typed callback " + std::to_string(v)); }));
  channel.AddListener(Callback<>([&] { journal.push_back("callback"); }));
  channel.AddListener(&untyped);
  // The cast names the typed overload outright.
  channel.AddListener(static_cast<IGameEventListenerOf<int>*>(&typed));
  channel.Raise(7);
  EXPECT_EQ(journal, (std::vector<std::string>{"typed 7", "untyped", "typed callback 7", "callback"}));
  journal.clear();
  // A raise without a value has nothing to hand to typed entries, so only the untyped ones are
  // called.
  channel.Raise();
  EXPECT_EQ(journal, (std::vector<std::string>{"untyped", "callback"}));
}

TEST(ChannelTest, SameCallbackTwiceIsHeardOnce) {
  GameEvent channel;
  int calls = 0;
  // Kept in a variable so that both additions and both removals hand over the same callback.
  Callback<> cb([&] { ++calls; });
  channel.AddListener(cb);
  channel.AddListener(cb);
  channel.Raise();
  EXPECT_EQ(calls, 1);
  channel.RemoveListener(cb);
  channel.RemoveListener(cb);  // absent: nothing happens
  channel.Raise();
  EXPECT_EQ(calls, 1);
}

// A callback that removes others, adds more or removes itself mid-raise: no
// skip, no double call, no crash; additions wait for the next raise.
TEST(ChannelTest, RaiseStaysSafeWhenCallbacksChangeTheLists) {
  GameEvent channel;
  std::vector<std::string> journal;
  Callback<> first([&] { journal.push_back("first"); });
  Callback<> second([&] { journal.push_back("second"); });
  Callback<> late([&] { journal.push_back("late"); });
  // Declared empty and filled afterwards, because its lambda captures the variable itself in order
  // to remove it.
  Callback<> remover;
  remover = Callback<>([&] {
    journal.push_back("remover");
    channel.RemoveListener(second);
    channel.RemoveListener(remover);
    channel.AddListener(late);
  });
  channel.AddListener(first);
  channel.AddListener(second);
  channel.AddListener(remover);
  channel.Raise();
  // The remover is newest and runs first. It takes out second before its turn, first is still
  // reached, and late has to wait; the next raise then gives late, first.
  EXPECT_EQ(journal, (std::vector<std::string>{"remover", "first"}));
  journal.clear();
  channel.Raise();
  EXPECT_EQ(journal, (std::vector<std::string>{"late", "first"}));
}

TEST(ChannelTest, ListenerRemovingItselfDoesNotSkipTheOneBefore) {
  GameEvent channel;
  std::vector<std::string> journal;
  struct SelfRemoving : IGameEventListener {
    GameEvent* channel;
    std::vector<std::string>* journal;
    void OnEventRaised() override {
      journal->push_back("self");
      channel->RemoveListener(this);
    }
  } self;
  self.channel = &channel;
  self.journal = &journal;
  Recording before(&journal, "before");
  channel.AddListener(&before);
  channel.AddListener(&self);
  channel.Raise();
  // The newest entry runs first and removes itself while the older one is still to come; that one
  // must be called exactly once.
  EXPECT_EQ(journal, (std::vector<std::string>{"self", "before"}));
}

TEST(ChannelTest, RemoveAllEmptiesUntypedListsOnly) {
  IntGameEvent channel;
  int untyped = 0, typed = 0;
  channel.AddListener(Callback<>([&] { ++untyped; }));
  channel.AddListener(Callback<int>([&](int) { ++typed; }));
  // The typed callback outlives this call, so the raise of 1 still reaches it while the untyped
  // counter stays 0.
  channel.RemoveAll();
  channel.Raise(1);
  EXPECT_EQ(untyped, 0);
  EXPECT_EQ(typed, 1);
}

// A listener object that died while still registered (its channel was swapped
// while it was enabled, so its disable step unregistered it elsewhere) must not
// keep a newcomer at the same address from registering.
TEST(ChannelTest, DeadListenerEntryDoesNotBlockANewListenerAtTheSameAddress) {
  // Also an engine::Object, unlike the recorders above, so the test covers a listener whose death
  // the channel can notice.
  struct ObjectListener : engine::Object, IGameEventListener {
    int* calls = nullptr;
    void OnEventRaised() override { ++*calls; }
  };
  GameEvent channel;
  int calls = 0;
  // The optional keeps its storage in place, so destroying and re-creating the listener puts the
  // second one at the first one's address.
  std::optional<ObjectListener> storage;
  storage.emplace().calls = &calls;
  channel.AddListener(&*storage);
  storage.reset();
  channel.Raise();
  EXPECT_EQ(calls, 0) << "the dead listener is skipped";
  storage.emplace().calls = &calls;  // same storage, same address
  channel.AddListener(&*storage);
  channel.Raise();
  EXPECT_EQ(calls, 1);
  // The dead entry is not counted beside the new one, so a single registration remains.
  EXPECT_EQ(channel.ListenerCount(), 1u);
}

// Adds nothing to the world fixture; it only gives the component tests a suite name of their own.
class ListenerTest : public enginetest::WorldFixture {};

TEST_F(ListenerTest, ListenerRegistersWhileEnabledAndRunsItsResponse) {
  auto channel = std::make_unique<IntGameEvent>();
  engine::GameObject* go = Make("Listener");
  // Deactivated first, so the channel and the response can be set before enabling registers the
  // listener.
  go->SetActive(false);
  auto* listener = go->AddComponent<IntGameEventListener>();
  listener->_event = channel.get();
  std::vector<int> heard;
  listener->_response.AddListener([&](int v) { heard.push_back(v); });

  channel->Raise(1);
  go->SetActive(true);
  channel->Raise(2);
  go->SetActive(false);
  channel->Raise(3);
  // Only 2 is heard: 1 came before enabling and 3 after disabling.
  EXPECT_EQ(heard, (std::vector<int>{2}));

  // A new channel set between enables moves the registration.
  auto other = std::make_unique<IntGameEvent>();
  // Changed while disabled, when the old registration is already gone. Enabling then registers
  // with the new channel alone, so 4 is missed and 5 is heard.
  listener->_event = other.get();
  go->SetActive(true);
  channel->Raise(4);
  other->Raise(5);
  EXPECT_EQ(heard, (std::vector<int>{2, 5}));
  // Destroying the object must also end its registration, so the raise of 6 adds nothing.
  engine::DestroyImmediate(go);
  other->Raise(6);
  EXPECT_EQ(heard, (std::vector<int>{2, 5}));
}

TEST_F(ListenerTest, ListenerWithoutChannelIsNeverCalled) {
  // The object is enabled with no channel set, which the component has to tolerate; a full frame
  // passes and the response stays unused.
  auto* listener = Make("Lonely")->AddComponent<GameEventListener>();
  int calls = 0;
  listener->_response.AddListener([&] { ++calls; });
  Step();
  EXPECT_EQ(calls, 0);
}
