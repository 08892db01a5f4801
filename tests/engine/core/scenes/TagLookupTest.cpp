// Tag searches through the world's tag index: they must give exactly what a
// walk of every loaded scene gives (which objects, which are left out, in what
// order) while objects are made, re-tagged, switched, re-parented, destroyed,
// loaded, kept across loads and instantiated from prefabs.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/math/RandomSource.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The search as a plain walk: loaded scenes with the persistent one last,
// roots in order, depth first, inactive subtrees skipped.
std::vector<GameObject*> Walk(World& world, const std::string& tag) {
  // The reference answer for the index. It uses the hierarchy alone and not the tag index, so the
  // two can be compared.
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack;
  world.ForEachRootObject([&](GameObject& root) {
    stack.push_back(&root);
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      // The children of an inactive object are never pushed, so its whole subtree drops out here.
      if (!go->ActiveInHierarchy()) continue;
      if (go->CompareTag(tag)) out.push_back(go);
      const auto& children = go->GetTransform().Children();
      // Children are pushed in reverse because the stack hands back the last one first. With
      // children X and Y, Y is pushed and then X, so X and everything below it come out before Y.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
    }
  });
  return out;
}

// Keeps order and duplicates, so two clones of the same name show up as two entries.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (const GameObject* go : objects) names.push_back(go->GetName());
  return names;
}

std::vector<std::string> Tagged(const std::string& tag) { return Names(GameObject::FindGameObjectsWithTag(tag)); }

// Searches the scenes for the player from its OnDestroy, as a manager that
// lets go of it might.
struct SearchOnDestroy : Component {
  // Where the result of the search goes. It belongs to the test and must live until the component
  // is destroyed. When null, no search is made.
  std::vector<std::string>* seen = nullptr;
  void OnDestroy() override {
    if (seen) *seen = Tagged("Player");
  }
};

class TagLookupTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    enginetest::RegisterTestTypes(TypeRegistry::Instance());
  }
  // The tag is set after the object has been created and parented, so each call also exercises a
  // tag change on an object that is already in the world.
  GameObject* MakeTagged(const std::string& name, const std::string& tag, GameObject* parent = nullptr) {
    GameObject* go = Make(name, parent);
    go->SetTag(tag);
    return go;
  }
  // Compares object pointers, not names, so equal names cannot hide a mix-up. The single search
  // must return the first object of the walk, or null when the walk finds none.
  void ExpectSameAsWalk(const std::string& tag) {
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(tag), Walk(*world, tag)) << "tag " << tag;
    const std::vector<GameObject*> walked = Walk(*world, tag);
    EXPECT_EQ(GameObject::FindWithTag(tag), walked.empty() ? nullptr : walked.front()) << "tag " << tag;
  }
};

TEST_F(TagLookupTest, CreationAndTagChangesKeepHierarchyOrder) {
  GameObject* a = MakeTagged("A", "Player");
  GameObject* b = Make("B");
  GameObject* b1 = MakeTagged("B1", "Player", b);
  GameObject* a1 = MakeTagged("A1", "Player", a);
  GameObject* c = MakeTagged("C", "Respawn");
  // B1 was tagged before A1, yet A1 comes first: the roots are A, B and C, and A's subtree is
  // finished before B's begins.
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"A", "A1", "B1"})) << "a parent before its children";
  EXPECT_EQ(Tagged("Respawn"), (std::vector<std::string>{"C"}));
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_TRUE(Tagged("NeverUsed").empty());
  EXPECT_EQ(GameObject::FindWithTag("NeverUsed"), nullptr);

  // A tag change moves the object; setting the same tag again changes nothing.
  a->SetTag("Respawn");
  // A has left the Player results but its child A1 stays, since a tag belongs to one object and
  // not to its subtree.
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"A1", "B1"}));
  EXPECT_EQ(Tagged("Respawn"), (std::vector<std::string>{"A", "C"})) << "in hierarchy order, not in tagging order";
  c->SetTag("Respawn");
  EXPECT_EQ(Tagged("Respawn"), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(GameObject::FindWithTag("Respawn"), a);

  // Moving among siblings and re-parenting reorder the results.
  b->GetTransform().SetAsFirstSibling();
  // The roots now run B, A, C, so B1 under B comes before A1 under A.
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"B1", "A1"}));
  a1->GetTransform().SetParent(&b1->GetTransform());
  // A1 now sits below B1, and the parent still comes first, so the result reads the same although
  // the hierarchy differs.
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"B1", "A1"}));
  a1->GetTransform().SetAsFirstSibling();
  // B1 becomes a root behind B, A and C and takes A1 along. Moving A1 to the front just before
  // changed nothing, as it is B1's sole child.
  b1->GetTransform().SetParent(nullptr);
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"B1", "A1"})) << "B1's subtree moved to the last root";
  a1->GetTransform().SetParent(&b->GetTransform());
  // A1 hangs under B, the first root, while B1 is the last root, so the two swap places.
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"A1", "B1"}));
  ExpectSameAsWalk("Player");
  ExpectSameAsWalk("Respawn");
  ExpectSameAsWalk("Untagged");
}

TEST_F(TagLookupTest, InactiveSelfOrParentIsLeftOutUntilSwitchedBackOn) {
  GameObject* parent = MakeTagged("Parent", "Player");
  MakeTagged("Child", "Player", parent);
  GameObject* other = MakeTagged("Other", "Player");
  other->SetActive(false);
  // Other is switched off itself, while Parent and Child are still active.
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"Parent", "Child"}));
  parent->SetActive(false);
  EXPECT_TRUE(Tagged("Player").empty()) << "the child is inactive in hierarchy with its parent";
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  // Parent is still off, so Other is the sole match until Parent is switched on again.
  other->SetActive(true);
  EXPECT_EQ(GameObject::FindWithTag("Player"), other);
  parent->SetActive(true);
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"Parent", "Child", "Other"}));
  // Moved under an inactive parent, and back out.
  parent->SetActive(false);
  // Other stays active itself. Being under an inactive parent is enough to hide it, and moving it
  // out again brings it back without a call to SetActive.
  other->GetTransform().SetParent(&parent->GetTransform());
  EXPECT_TRUE(Tagged("Player").empty());
  other->GetTransform().SetParent(nullptr);
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"Other"}));
}

TEST_F(TagLookupTest, DestroyedObjectsLeaveAtOnceOrAtTheEndOfTheFrame) {
  GameObject* first = MakeTagged("First", "Player");
  GameObject* second = MakeTagged("Second", "Player");
  MakeTagged("SecondChild", "Player", second);
  GameObject* third = MakeTagged("Third", "Player");

  // Destroying Second also takes SecondChild, but both remain searchable until Step has ended the
  // frame.
  Destroy(second);
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"First", "Second", "SecondChild", "Third"}))
      << "a deferred destroy keeps the objects until the frame ends";
  Step();
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"First", "Third"}));

  // The immediate form needs no Step: the next search already misses First.
  DestroyImmediate(first);
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"Third"}));

  // A search made while the tree is torn down no longer sees it.
  std::vector<std::string> seenFromOnDestroy{"unset"};
  third->AddComponent<SearchOnDestroy>()->seen = &seenFromOnDestroy;
  // Gives the search from OnDestroy something to find, so that a correct result differs from an
  // empty one. Third itself must be missing from it.
  MakeTagged("Late", "Player");
  DestroyImmediate(third);
  EXPECT_EQ(seenFromOnDestroy, (std::vector<std::string>{"Late"}));
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"Late"}));

  // A new object in a freed slot is indexed afresh.
  GameObject* reused = MakeTagged("Reused", "Respawn");
  EXPECT_EQ(GameObject::FindWithTag("Respawn"), reused);
  // Asks the index for its own count and not for search results. Late is the one Player object
  // left.
  EXPECT_EQ(world->Tags().Count("Player"), 1u) << "the freed objects left the index";
}

TEST_F(TagLookupTest, ScenesLoadUnloadAndKeptObjectsComeLast) {
  enginetest::TempContent content;
  content.WriteBuildList({"First", "Second"});
  // F2 is inactive from the start, so it does not appear in the results although it carries the
  // tag.
  content.Write("scenes/First.json", R"({"objects": [
      {"name": "F1", "tag": "Player", "children": [{"name": "F1a", "tag": "Player"}]},
      {"name": "F2", "tag": "Player", "active": false}]})");
  content.Write("scenes/Second.json", R"({"objects": [{"name": "S1", "tag": "Player"}]})");
  SceneManager& scenes = world->GetSceneManager();

  // Made before either scene is loaded, so its place at the end of the results cannot come from
  // the order of creation.
  GameObject* kept = MakeTagged("Kept", "Player");
  DontDestroyOnLoad(kept);
  auto held = scenes.LoadSceneAsync("First", LoadSceneMode::Additive);
  held->SetAllowSceneActivation(false);
  // Enough frames for the load to reach its hold. The check after it confirms that it has not
  // completed.
  Steps(12);
  ASSERT_FALSE(held->IsDone());
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"Kept"})) << "objects held at 0.9 are not found";
  held->SetAllowSceneActivation(true);
  Step();
  ASSERT_TRUE(held->IsDone());
  auto second = scenes.LoadScene("Second", LoadSceneMode::Additive);
  Step();
  ASSERT_TRUE(second->IsDone() && !second->Failed()) << second->Error();
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"F1", "F1a", "S1", "Kept"}))
      << "scenes in load order, the persistent scene last";
  ExpectSameAsWalk("Player");

  scenes.UnloadSceneAsync("First");
  Steps(2);
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"S1", "Kept"}));
  auto again = scenes.LoadScene("First", LoadSceneMode::Additive);
  Step();
  // The reloaded First now stands behind Second, because its place follows the latest load and not
  // the build list.
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"S1", "F1", "F1a", "Kept"}));
  // A single load unloads the others; the kept object stays.
  scenes.LoadScene("Second", LoadSceneMode::Single);
  // Gives the single-mode load frames to finish and to unload both earlier scenes. S1 in the
  // result comes from the newly loaded Second.
  Steps(3);
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"S1", "Kept"}));
  ExpectSameAsWalk("Player");
  ExpectSameAsWalk("Untagged");
}

TEST_F(TagLookupTest, PrefabTemplatesStayOutAndTheirClonesComeIn) {
  enginetest::TempContent content;
  content.WriteBuildList({"Test"});
  content.Write("prefabs/Guard.json", R"({"name": "Guard", "tag": "Player", "children": [
      {"name": "Helmet", "tag": "Respawn"}]})");
  // The Probe's field refers to the prefab, so loading this scene brings in the template without
  // placing a copy of it.
  content.Write("scenes/Test.json", R"({"objects": [
      {"name": "Camp", "children": [{"name": "Post", "tag": "Player"}]},
      {"name": "User", "components": [{"type": "Probe", "fields": {"object": {"prefab": "prefabs/Guard"}}}]}]})");
  auto op = world->GetSceneManager().LoadScene("Test", LoadSceneMode::Additive);
  Step();
  ASSERT_FALSE(op->Failed()) << op->Error();
  // The library is asked for "Guard", while the scene file refers to the prefab as
  // "prefabs/Guard".
  GameObject* prefab = PrefabLibrary::Current().Get("Guard");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"Post"})) << "the template is held";
  EXPECT_TRUE(Tagged("Respawn").empty());

  // Made without a parent, so it becomes a root behind Camp and User.
  GameObject* loose = Instantiate(*prefab);
  ASSERT_NE(loose, nullptr);
  GameObject* camp = GameObject::Find("Camp");
  // Created second but found before the loose clone: it follows Post among Camp's children, and
  // Camp is an earlier root.
  GameObject* placed = Instantiate(*prefab, &camp->GetTransform());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(Tagged("Player"), (std::vector<std::string>{"Post", "Guard(Clone)", "Guard(Clone)"}));
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player")[1], placed) << "the clone under Camp comes before the root";
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player")[2], loose);
  // One Helmet for each clone. The template has a Helmet too, which would make three if held
  // objects were counted.
  EXPECT_EQ(Tagged("Respawn"), (std::vector<std::string>{"Helmet", "Helmet"}));
  ExpectSameAsWalk("Player");
  ExpectSameAsWalk("Respawn");
  // The template itself never shows, also after it is re-tagged.
  prefab->SetTag("Respawn");
  // The re-tagged template would be a third entry here. The clones keep their own tags, so the two
  // Helmets remain.
  EXPECT_EQ(Tagged("Respawn"), (std::vector<std::string>{"Helmet", "Helmet"}));
}

TEST_F(TagLookupTest, ACallerBufferIsFilledWithoutGrowingAgain) {
  for (int i = 0; i < 20; ++i) MakeTagged(std::to_string(i), "Player");
  // Starts with one entry that is no result, so a search that merely appended would give 21
  // entries and not 20.
  std::vector<GameObject*> buffer{nullptr};
  GameObject::FindGameObjectsWithTag("Player", buffer);
  ASSERT_EQ(buffer.size(), 20u) << "the buffer is cleared first";
  // Address and capacity are noted after the first fill. If both are unchanged at the end, the
  // later searches reused this storage.
  const GameObject* const* storage = buffer.data();
  const size_t capacity = buffer.capacity();
  GameObject::FindGameObjectsWithTag("Player", buffer);
  // No object has this tag, so the buffer ends up empty. Its storage must survive that for the
  // next fill to do without a new allocation.
  GameObject::FindGameObjectsWithTag("Respawn", buffer);
  EXPECT_TRUE(buffer.empty());
  GameObject::FindGameObjectsWithTag("Player", buffer);
  EXPECT_EQ(buffer.size(), 20u);
  EXPECT_EQ(buffer.data(), storage);
  EXPECT_EQ(buffer.capacity(), capacity);
}

// Random edits of a world of two scenes, the persistent one and held objects: after every
// edit the index answers as the walk does, for each tag.
TEST_F(TagLookupTest, RandomEditsAlwaysMatchTheWalk) {
  // Four tags, chosen below with Range(0, 4). The upper bound is left out, so the index runs from
  // 0 to 3.
  const std::vector<std::string> tags{"Untagged", "Player", "Respawn", "Finish"};
  Scene& second = world->CreateScene("Second");
  // A fixed seed repeats the same edits on each run, so the step number in a failure message leads
  // back to the same state.
  RandomSource random(20261228);
  // Destroyed objects stay in this list. Their Refs then give null, which is how pick passes over
  // them.
  std::vector<Ref<GameObject>> objects;
  // Returns a random living object, or null when the list is empty or eight tries in a row hit
  // destroyed ones. Callers therefore check the result before using it.
  auto pick = [&]() -> GameObject* {
    for (int tries = 0; tries < 8 && !objects.empty(); ++tries) {
      GameObject* go = objects[static_cast<size_t>(random.Range(0, static_cast<int>(objects.size())))].Get();
      if (go) return go;
    }
    return nullptr;
  };
  for (int step = 0; step < 3000; ++step) {
    // Gives 0 to 11. Two of the twelve values create ordinary objects and 11 falls to the default
    // branch, so creation is common and ending a frame is rare.
    const int op = random.Range(0, 12);
    GameObject* go = pick();
    switch (op) {
      case 0:
      case 1: {
        // Range(0, 2) is 0 or 1, so about half of the objects go to the second scene and the rest
        // are created with no scene named.
        GameObject* made = world->CreateGameObject(std::to_string(step), random.Range(0, 2) ? &second : nullptr);
        made->SetTag(tags[static_cast<size_t>(random.Range(0, 4))]);
        if (go && random.Range(0, 2)) made->GetTransform().SetParent(&go->GetTransform());
        objects.emplace_back(made);
        break;
      }
      case 2:
        if (go) go->SetTag(tags[static_cast<size_t>(random.Range(0, 4))]);
        break;
      case 3:
        if (go) go->SetActive(!go->ActiveSelf());
        break;
      case 4:
        // The new parent must not lie inside go's own subtree, because that would close a loop in
        // the hierarchy.
        if (GameObject* parent = pick(); go && parent && !parent->GetTransform().IsChildOf(go->GetTransform())) {
          go->GetTransform().SetParent(&parent->GetTransform());
        }
        break;
      case 5:
        // The index from 0 to 3 is drawn without looking at how many siblings there are.
        if (go) go->GetTransform().SetSiblingIndex(random.Range(0, 4));
        break;
      case 6:
        if (go && random.Range(0, 3) == 0) DestroyImmediate(go);
        break;
      case 7:
        // The object stays in the world until a later Step, so further edits may still hit it
        // while it waits to be destroyed.
        if (go) Destroy(go);
        break;
      case 8:
        // The root is passed and not go itself, so the whole tree moves to the persistent scene.
        // The next line rolls again and may then detach go from that tree.
        if (go && random.Range(0, 4) == 0) DontDestroyOnLoad(&go->GetTransform().GetRoot()->GetGameObject());
        if (go && random.Range(0, 4) == 0) go->GetTransform().SetParent(nullptr);
        break;
      case 9: {
        // Held: found only once released; what is parented under it leaves the searches.
        GameObject* made = world->CreateHeldGameObject(std::to_string(step));
        made->SetTag(tags[static_cast<size_t>(random.Range(0, 4))]);
        // About half of the held objects, when one was picked, go under an existing object, so
        // held and ordinary objects mix within one tree.
        if (go && random.Range(0, 2)) made->GetTransform().SetParent(&go->GetTransform());
        objects.emplace_back(made);
        break;
      }
      case 10:
        // Releases a held object: it is a root and belongs to no scene yet. Moving it to the
        // second scene should make it and its subtree searchable.
        if (go && !go->GetScene() && !go->GetTransform().GetParent()) world->MoveToScene(*go, second);
        break;
      default:
        // Reached for one value in twelve and then taken one time in ten, so a frame ends about
        // once in 120 edits, some 25 times in the run. Deferred destroys pile up in between.
        if (random.Range(0, 10) == 0) Step();
        break;
    }
    for (const std::string& tag : tags) {
      // The assertion stops the test at the first difference, so the reported step is the edit
      // that caused it and not a later consequence.
      ASSERT_EQ(GameObject::FindGameObjectsWithTag(tag), Walk(*world, tag)) << "tag " << tag << " after step " << step;
    }
  }
}

}  // namespace
