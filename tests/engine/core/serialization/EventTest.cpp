// Callback lists: code listeners and data-wired calls kept apart, changes
// while invoking, and data-wired calls whose target or operation is gone.

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TestContent.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Calls;
using enginetest::Probe;

namespace {

// Checks how an Event runs its two kinds of callback: persistent calls, which name a target and an
// operation as data, and listeners added from code. The fixture makes one Probe as the target,
// whose operations append to the shared call log, and the code listeners append to the same log.
// Comparing that log with an expected list therefore proves what ran, with which argument and in
// what order. Later tests change the event, its target or its owner around or during Invoke.
class EventTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Calls().clear();
    enginetest::RegisterTestTypes(TypeRegistry::Instance());
    target = Make("Target")->AddComponent<Probe>();
    // Cleared a second time so that anything logged while the Probe was created is not counted by
    // the tests.
    Calls().clear();
  }
  // Builds a call on the fixture's target. The name is stored beside the reference because
  // warnings still need it once the target is gone.
  PersistentCall Call(const std::string& op, PersistentArgumentMode mode = PersistentArgumentMode::None) {
    PersistentCall call;
    call.target = target;
    call.targetName = "Target";
    call.operation = op;
    call.mode = mode;
    return call;
  }
  Probe* target = nullptr;
};

TEST_F(EventTest, PersistentCallsRunFirstThenCodeListenersInOrder) {
  Event<> event;
  event.AddListener([] { Calls().push_back("code 1"); });
  event.AddPersistentCall(Call("Ping"));
  event.AddListener([] { Calls().push_back("code 2"); });
  event.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping Target", "code 1", "code 2"}));
}

TEST_F(EventTest, RemoveAllListenersKeepsDataWiring) {
  Event<int> event;
  event.AddListener([](int) { Calls().push_back("code"); });
  // Dynamic mode hands on the value given to Invoke, so the log shows 12 and no stored argument.
  auto call = Call("SetValue", PersistentArgumentMode::Dynamic);
  event.AddPersistentCall(call);
  event.RemoveAllListeners();
  EXPECT_EQ(event.ListenerCount(), 0u);
  EXPECT_EQ(event.PersistentCallCount(), 1u);
  event.Invoke(12);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetValue 12"}));
}

TEST_F(EventTest, FixedArgumentsOfEveryKindReachTheOperation) {
  Event<> event;
  auto b = Call("SetFlag", PersistentArgumentMode::Bool);
  b.boolArgument = true;
  auto i = Call("SetValue", PersistentArgumentMode::Int);
  i.intArgument = -4;
  auto f = Call("SetScale", PersistentArgumentMode::Float);
  f.floatArgument = 0.5f;
  auto s = Call("SetLabel", PersistentArgumentMode::String);
  s.stringArgument = "hi";
  auto o = Call("Take", PersistentArgumentMode::Object);
  o.objectArgument = &target->GetGameObject();
  // An int argument is converted for an operation that takes a float: 2 arrives as 2.000000.
  auto intAsFloat = Call("SetScale", PersistentArgumentMode::Int);
  intAsFloat.intArgument = 2;
  for (auto* c : {&b, &i, &f, &s, &o, &intAsFloat}) event.AddPersistentCall(*c);
  event.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetFlag true", "SetValue -4", "SetScale 0.500000", "SetLabel hi",
                                               "Take Target", "SetScale 2.000000"}));
}

TEST_F(EventTest, ListenersChangedDuringInvokeFollowTheRules) {
  Event<> event;
  ListenerId second = 0;
  ListenerId self = 0;
  // The ids are captured by reference because they are assigned after the listener has been
  // created; by value, it would hold zeros.
  self = event.AddListener([&] {
    Calls().push_back("first");
    event.RemoveListener(second);                           // removed: must not run this time
    event.AddListener([] { Calls().push_back("added"); });  // added: runs from the next Invoke
    event.RemoveListener(self);                             // removing itself is safe
  });
  second = event.AddListener([] { Calls().push_back("second"); });
  event.AddListener([] { Calls().push_back("third"); });
  event.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"first", "third"}));
  Calls().clear();
  // The first two listeners are gone, so "third" now runs ahead of "added", which was appended
  // last.
  event.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"third", "added"}));
  EXPECT_EQ(event.ListenerCount(), 2u);
  EXPECT_FALSE(event.RemoveListener(second));
}

TEST_F(EventTest, NestedInvokeOfTheSameEventIsSafe) {
  Event<int> event;
  // The depth check ends the recursion: 0 invokes 1, 1 invokes 2, and 2 stops.
  event.AddListener([&](int depth) {
    Calls().push_back("depth " + std::to_string(depth));
    if (depth < 2) event.Invoke(depth + 1);
  });
  event.Invoke(0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"depth 0", "depth 1", "depth 2"}));
}

TEST_F(EventTest, GoneTargetOrUnknownOperationWarnsAndSkips) {
  Event<> event;
  event.AddPersistentCall(Call("Ping"));
  event.AddPersistentCall(Call("NoSuchOperation"));
  auto wrong = Call("SetValue");  // needs an int, none given
  event.AddPersistentCall(wrong);
  event.AddListener([] { Calls().push_back("code"); });
  {
    LogCapture capture;
    // Two of the three calls cannot run. Each is skipped with a warning, and the call before them
    // and the listener after them still run.
    event.Invoke();
    EXPECT_TRUE(capture.Contains("'Target' (Probe) has no operation 'NoSuchOperation'"));
    EXPECT_TRUE(capture.Contains("data-wired call 'SetValue' on 'Target' skipped"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping Target", "code"}));
  }
  // The stored calls outlive their target, so the next Invoke must notice that it is gone and not
  // use it.
  DestroyImmediate(&target->GetGameObject());
  Calls().clear();
  LogCapture capture;
  event.Invoke();
  EXPECT_TRUE(capture.Contains("data-wired call 'Ping' skipped: its target 'Target' is gone"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"code"}));
}

TEST_F(EventTest, CopyingAnEventCopiesOnlyItsDataWiring) {
  Event<> event;
  event.AddPersistentCall(Call("Ping"));
  event.AddListener([] { Calls().push_back("code"); });
  Event<> copy = event;
  copy.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping Target"}));
}

}  // namespace

namespace {
// A button-like owner: the event lives in the component a listener destroys.
struct Clickable : Component {
  // Held by value, so destroying the component also frees the event, even while its Invoke is
  // still running.
  Event<> onClick;
};
}  // namespace

TEST_F(EventTest, ListenerDestroyingTheEventsOwnerAtOnceEndsTheInvoke) {
  GameObject* panel = Make("Panel");
  auto* button = panel->AddComponent<Clickable>();
  // Unlike the raw pointer, this reference tests as false once the panel is destroyed, which is
  // what the check after Invoke reads.
  Ref<GameObject> panelRef = panel;
  int later = 0;
  button->onClick.AddPersistentCall(Call("Ping"));
  // The Ref is captured by value, giving the listener its own copy. After this call, Invoke must
  // not touch the event's members again.
  button->onClick.AddListener([panelRef] { DestroyImmediate(panelRef.Get()); });
  button->onClick.AddListener([&later] { ++later; });
  button->onClick.Invoke();
  EXPECT_FALSE(panelRef);
  EXPECT_EQ(later, 0) << "a listener of a freed event does not run";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping Target"}));
}
