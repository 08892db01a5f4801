// Scene data through the registry: two-phase loading with forward
// references, load errors that name file, object and field, and Instantiate.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/TestContent.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Calls;
using enginetest::DerivedProbe;
using enginetest::Probe;

namespace {

// Each test writes a scene as text, loads it through the world's scene manager and inspects the
// live objects and the Calls journal.
class SceneDataTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The journal is static and keeps the entries of earlier tests in the same process, so it must
    // be emptied before a test compares it whole.
    Calls().clear();
    enginetest::RegisterTestTypes(TypeRegistry::Instance());
    content.WriteBuildList({"Test"});
  }

  // Takes only the JSON array of objects and wraps it as the scene's "objects". Each call
  // overwrites scenes/Test.json, so the text must be written before LoadScene is asked for "Test".
  AsyncOperationPtr LoadText(const std::string& objects) {
    content.Write("scenes/Test.json", "{\"objects\": " + objects + "}");
    return world->GetSceneManager().LoadScene("Test", LoadSceneMode::Additive);
  }

  // Gives null both when no object of that name is found and when it has no Probe. A DerivedProbe
  // is found too, since it is a Probe.
  Probe* ProbeOn(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<Probe>() : nullptr;
  }

  // Built with the fixture object, before SetUp runs, so the content root already points at the
  // temp folder when the build list is written.
  enginetest::TempContent content;
};

// A names probeB, b and c, which all stand later in the text, and B points back at probeA. No
// reading order could resolve both directions in one pass, so objects must exist before their
// references are filled in.
TEST_F(SceneDataTest, ForwardReferencesResolveBeforeAnyAwake) {
  auto op = LoadText(R"([
    {"id": "a", "name": "A", "components": [
      {"type": "Probe", "id": "probeA", "fields": {
        "other": {"ref": "probeB"},
        "object": {"ref": "c"},
        "transform": {"ref": "b"},
        "list": [{"ref": "b"}, {"ref": "probeA"}, null]}}]},
    {"id": "b", "name": "B", "position": [1, 2, 3], "components": [
      {"type": "Probe", "id": "probeB", "fields": {"other": {"ref": "probeA"}, "value": 42}}],
      "children": [{"id": "c", "name": "C", "layer": "Water", "tag": "Player"}]}
  ])");
  // No Step has run yet: the load must be finished by the time LoadScene returns.
  ASSERT_TRUE(op->IsDone());
  ASSERT_FALSE(op->Failed()) << op->Error();
  Probe* a = ProbeOn("A");
  Probe* b = ProbeOn("B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->other.Get(), b);
  EXPECT_EQ(b->other.Get(), a);
  EXPECT_EQ(b->value, 42);
  EXPECT_EQ(a->object->GetName(), "C");
  EXPECT_EQ(a->object->GetLayer(), 4);
  EXPECT_EQ(a->object->GetTag(), "Player");
  EXPECT_EQ(a->transform.Get(), &b->GetTransform()) << "an object id gives its Transform";
  // The null entry keeps its place as an empty reference; dropping it would shift the indexes of
  // what follows.
  ASSERT_EQ(a->list.size(), 3u);
  EXPECT_EQ(a->list[0].Get(), b) << "an object id gives the first component of the asked type";
  EXPECT_EQ(a->list[1].Get(), a);
  EXPECT_FALSE(a->list[2]);
  EXPECT_EQ(b->GetTransform().GetLocalPosition().y, 2.0f);
  // Awake of both came before any Start, and both ran Awake at activation.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake A", "OnEnable A", "Awake B", "OnEnable B"}));
  // The first step adds one Start for each of the two probes to the four entries above, giving 6,
  // so index 4 is the first Start.
  Step();
  EXPECT_EQ(Calls().size(), 6u);
  EXPECT_EQ(Calls()[4], "Start A");
}

// "value" and "label" are registered on Probe only and reach DerivedProbe through its registered
// base. The order of -50 is not in the JSON; it comes from the class constant kExecutionOrder.
TEST_F(SceneDataTest, InheritedFieldsAndExecutionOrderComeFromTheRegistry) {
  auto op = LoadText(R"([{"name": "D", "components": [
      {"type": "DerivedProbe", "fields": {"value": 3, "extra": 9.5, "label": "x"}}]}])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  auto* d = dynamic_cast<DerivedProbe*>(ProbeOn("D"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->value, 3);
  // 9.5 has an exact float form, so plain equality holds here.
  EXPECT_EQ(d->extra, 9.5f);
  EXPECT_EQ(d->ExecutionOrder(), -50);
  EXPECT_EQ(d->GetTypeInfo(), TypeRegistry::Instance().Find("DerivedProbe"));
}

// The two ways of being off differ. A component on an inactive object gets no callback at all,
// while a disabled component on an active object gets Awake but no OnEnable.
TEST_F(SceneDataTest, DisabledComponentsAndInactiveObjectsLoadQuiet) {
  auto op = LoadText(R"([
    {"name": "Off", "active": false, "components": [{"type": "Probe"}]},
    {"name": "On", "components": [{"type": "Probe", "enabled": false}]}])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake On"}));
  // Find skips inactive objects, so null here does not mean that the object failed to load.
  EXPECT_EQ(GameObject::Find("Off"), nullptr);
}

// One broken "objects" array and a piece of the message it must log. Some fragments leave out the
// file and object, so the loop checks the file name separately.
struct ErrorCase {
  const char* objects;
  const char* fragment;
};

// Covers failures found at different points: an unknown type, a value of the wrong kind, a
// reference to nothing or to the wrong type, a repeated id, an unknown layer, a missing asset and
// an incomplete event call. A repeated id is reported at the second object using it, B, and a
// child is named by its path, as in 'Root/Kid'.
TEST_F(SceneDataTest, LoadErrorsNameFileObjectAndFieldAndNothingGoesLive) {
  const ErrorCase cases[] = {
      {R"([{"name": "Root", "children": [{"name": "Kid", "components": [{"type": "NoSuchType"}]}]}])",
       "scenes/Test.json: object 'Root/Kid', component 'NoSuchType': unknown type 'NoSuchType'"},
      {R"([{"name": "Root", "components": [{"type": "Probe", "fields": {"value": "seven"}}]}])",
       "scenes/Test.json: object 'Root', component 'Probe', field 'value': expected an integer, got a string"},
      {R"([{"name": "Root", "components": [{"type": "Probe", "fields": {"other": {"ref": "ghost"}}}]}])",
       "scenes/Test.json: object 'Root', component 'Probe', field 'other': dangling reference: 'ghost'"},
      {R"([{"id": "x", "name": "Root", "components": [{"type": "Probe", "fields": {"asset": {"ref": "x"}}}]}])",
       "field 'asset': reference 'x' is a GameObject, not a TestAsset"},
      {R"([{"id": "x", "name": "A"}, {"id": "x", "name": "B"}])", "object 'B', field 'id': id 'x' is used twice"},
      {R"([{"name": "Root", "layer": "Nope"}])", "object 'Root', field 'layer': unknown layer 'Nope'"},
      {R"([{"name": "Root", "components": [{"type": "Probe", "fields": {"asset": {"asset": "missing/Thing"}}}]}])",
       "field 'asset': data asset 'missing/Thing' does not exist"},
      {R"([{"name": "Root", "components": [{"type": "Probe", "fields": {"onPing": [{"operation": "Ping"}]}}]}])",
       "field 'onPing[0]': a call needs a \"target\" and an \"operation\""},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.objects);
    // The journal and the log capture start afresh for each case, so a message or callback from
    // one case cannot decide the next.
    Calls().clear();
    LogCapture capture;
    auto op = LoadText(c.objects);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(capture.Contains(c.fragment, LogLevel::Error))
        << (capture.Records().empty() ? "no log" : capture.Records()[0].text);
    EXPECT_NE(op->Error().find("scenes/Test.json"), std::string::npos) << op->Error();
    // A failed load must leave no scene registered under its name, which also lets the next case
    // load "Test" again.
    EXPECT_EQ(world->GetSceneManager().GetSceneByName("Test"), nullptr);
    EXPECT_TRUE(Calls().empty()) << "no component of a failed load may wake";
  }
  // Checked once after the loop, so objects left behind by any of the cases would show up here.
  EXPECT_EQ(world->ObjectCount(), 0u) << "held objects of failed loads are destroyed";
}

// A misspelled key is a warning, not an error, at both levels: "colour" on the object entry and
// "valeu" among the component's fields. The load goes on and the error count stays at 0.
TEST_F(SceneDataTest, UnknownFieldWarnsButLoads) {
  LogCapture capture;
  auto op = LoadText(R"([{"name": "Root", "colour": 3, "components": [{"type": "Probe", "fields": {"valeu": 1}}]}])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  EXPECT_TRUE(
      capture.Contains("scenes/Test.json: object 'Root', component 'Probe', field 'valeu': unknown field of Probe"));
  EXPECT_TRUE(capture.Contains("object 'Root', field 'colour': unknown key of an object entry"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// Root and Child refer to each other, and Root also refers to Outside, which is not part of the
// cloned tree. Cloning Root must redirect the first kind of reference to the copies and leave the
// second as it is, both in plain fields and in the targets of onPing.
TEST_F(SceneDataTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
  auto op = LoadText(R"([
    {"id": "outside", "name": "Outside", "components": [{"type": "Probe", "id": "outsideProbe"}]},
    {"id": "root", "name": "Root", "position": [5, 0, 0], "components": [
      {"type": "Probe", "id": "rootProbe", "fields": {
        "other": {"ref": "childProbe"}, "object": {"ref": "outside"}, "value": 11,
        "onPing": [{"target": {"ref": "childProbe"}, "operation": "SetValue", "int": 3},
                   {"target": {"ref": "outsideProbe"}, "operation": "SetValue", "int": 5}]}}],
      "children": [{"id": "child", "name": "Child", "components": [
        {"type": "Probe", "id": "childProbe", "fields": {"other": {"ref": "rootProbe"}, "transform": {"ref": "root"}}}]}]}
  ])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  GameObject* root = GameObject::Find("Root");
  Probe* rootProbe = root->GetComponent<Probe>();
  Probe* childProbe = GameObject::Find("Child")->GetComponent<Probe>();
  Probe* outsideProbe = ProbeOn("Outside");

  // Returns the Probe on the cloned root. The pose passed in replaces the original's, so z becomes
  // 9.
  Probe* clone = InstantiateAs<Probe>(*root, Vector3(0, 0, 9), Quaternion::identity);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, rootProbe);
  EXPECT_EQ(clone->GetGameObject().GetName(), "Root(Clone)");
  EXPECT_EQ(clone->value, 11);
  EXPECT_EQ(clone->GetTransform().GetPosition().z, 9.0f);
  Probe* cloneChild = clone->other.Get();
  ASSERT_NE(cloneChild, nullptr);
  EXPECT_NE(cloneChild, childProbe) << "an internal reference points at the clone";
  // Following the reference and walking the hierarchy must reach the same object, which proves
  // that the reference points into this clone.
  EXPECT_EQ(&cloneChild->GetGameObject().GetTransform(), clone->GetTransform().GetChild(0));
  EXPECT_EQ(cloneChild->other.Get(), clone);
  EXPECT_EQ(cloneChild->transform.Get(), &clone->GetTransform());
  EXPECT_EQ(clone->object.Get(), &outsideProbe->GetGameObject()) << "an external reference is kept";
  EXPECT_EQ(rootProbe->other.Get(), childProbe) << "the original is untouched";

  // Drops the callbacks logged by loading and cloning, so only the two calls made by Invoke
  // remain, in the order they are listed in the JSON.
  Calls().clear();
  clone->onPing.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetValue 3", "SetValue 5"}));
  EXPECT_EQ(cloneChild->value, 3) << "the clone's wiring targets the clone's child";
  // 7 is Probe's default, so the original child was not called through the clone's event.
  EXPECT_EQ(childProbe->value, 7);
  EXPECT_EQ(outsideProbe->value, 5) << "and keeps targets outside the clone";
}

// Without the flag the clone keeps its local position under the new parent: 10 + 1 = 11 in world
// x. With true it keeps its world position of 1, which makes its local x -9.
TEST_F(SceneDataTest, InstantiateUnderAParentKeepsLocalPoseOrWorldPose) {
  auto op = LoadText(R"([
    {"name": "Parent", "position": [10, 0, 0]},
    {"name": "Thing", "position": [1, 2, 3], "components": [{"type": "Probe"}]}])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  GameObject* parent = GameObject::Find("Parent");
  GameObject* thing = GameObject::Find("Thing");
  GameObject* local = Instantiate(*thing, &parent->GetTransform());
  GameObject* kept = Instantiate(*thing, &parent->GetTransform(), true);
  ASSERT_TRUE(local && kept);
  EXPECT_EQ(local->GetTransform().GetPosition().x, 11.0f);
  // Keeping the world pose takes a conversion into the parent's space, so a small rounding error
  // is allowed.
  EXPECT_NEAR(kept->GetTransform().GetPosition().x, 1.0f, 1e-5f);
  EXPECT_EQ(local->GetTransform().GetParent(), &parent->GetTransform());
  EXPECT_TRUE(local->ActiveInHierarchy());
  // The original and its two clones.
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 3u);
}

// The scene uses one prefab in two ways: an object entry places a clone of it, while a field value
// of {"prefab": ...} points at the shared template itself. The template must stay outside the
// scene and asleep in both cases.
TEST_F(SceneDataTest, PrefabsStayHeldAndPlaceAsClones) {
  content.Write("prefabs/Crate.json", R"({"name": "Crate", "tag": "Player", "components": [
      {"type": "Probe", "id": "p", "fields": {"value": 77, "other": {"ref": "p"}}}],
      "children": [{"name": "Lid"}]})");
  auto op = LoadText(R"([
    {"prefab": "prefabs/Crate", "id": "crate1", "name": "Crate A", "position": [3, 0, 0]},
    {"name": "User", "components": [{"type": "Probe", "fields": {"object": {"prefab": "prefabs/Crate"}, "other": {"ref": "crate1"}}}]}
  ])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  GameObject* placed = GameObject::Find("Crate A");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetComponent<Probe>()->value, 77);
  // Inside the prefab "p" refers to its own Probe; in the placed copy it must mean the copy's
  // Probe, not the template's.
  EXPECT_EQ(placed->GetComponent<Probe>()->other.Get(), placed->GetComponent<Probe>());
  EXPECT_EQ(placed->GetTransform().GetPosition().x, 3.0f);
  Probe* user = ProbeOn("User");
  // The id given to the placing entry, "crate1", belongs to the placed root, so asking it for a
  // Probe gives the clone's component.
  EXPECT_EQ(user->other.Get(), placed->GetComponent<Probe>());
  GameObject* prefab = user->object.Get();
  ASSERT_NE(prefab, nullptr);
  // The library finds the same template by "Crate" as the scene did by "prefabs/Crate".
  EXPECT_EQ(prefab, PrefabLibrary::Current().Get("Crate"));
  EXPECT_FALSE(prefab->ActiveInHierarchy());
  EXPECT_EQ(prefab->GetScene(), nullptr);
  // The template never shows up in searches and never wakes.
  EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  // The whole entry is compared, so "Awake Crate A" from the placed copy would not match.
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Awake Crate"), 0);
  GameObject* spawned = Instantiate(*prefab);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->GetName(), "Crate(Clone)");
  // A clone of the inactive template comes out active.
  EXPECT_TRUE(spawned->ActiveInHierarchy());
  EXPECT_EQ(spawned->GetTransform().GetChildCount(), 1u);
}

}  // namespace
