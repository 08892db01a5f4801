/*
 * Checks the transform tree and what is built on it: world poses, parenting, sibling and root
 * order, searches by type, name and tag, layer masks, and change tracking. Poses are set on one
 * transform and read on another below it, which shows whether a cached world pose is refreshed
 * when an ancestor moves. The watcher and version tests depend on the order of reads and writes,
 * since reading a pose is what makes the next change reported.
 */
#include "support/WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::WorldFixture;

namespace {
// Not a Component itself, so finding it through GetComponent means matching on a base that the
// engine's own component type knows nothing of.
struct IInteractable {
  virtual ~IInteractable() = default;
  virtual int Use() = 0;
};
struct Lever : Component, IInteractable {
  int Use() override { return 7; }
};
struct Marker : Component {};

// Compares with a tolerance because turns go through floating point: after a 90 degree rotation a
// coordinate meant to be 0 is often only close to it.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(WorldFixture, WorldPoseComposesThroughParents) {
  GameObject* parent = Make("Parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent->GetTransform().SetLocalScale({2, 2, 2});
  GameObject* child = Make("Child", parent);
  child->GetTransform().SetLocalPosition({0, 0, 1});
  // Parent's forward is +X after the turn; scale doubles the offset.
  ExpectNear(child->GetTransform().GetPosition(), {12, 0, 0});
  ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
  // The point is the child's own world position, so in the child's space it is the origin,
  // whatever the turn and scale above it.
  ExpectNear(child->GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});

  // The parent keeps its turn and scale, so the child's offset is still 2 along X: (0, 5, 0) plus
  // (2, 0, 0). The poses were read just before, so a cache that was not refreshed would show the
  // old place.
  parent->GetTransform().SetPosition({0, 5, 0});
  ExpectNear(child->GetTransform().GetPosition(), {2, 5, 0});  // children follow a moved parent
}

TEST_F(WorldFixture, SetParentKeepsWorldPoseOrLocalValues) {
  GameObject* a = Make("A");
  a->GetTransform().SetPosition({5, 0, 0});
  GameObject* b = Make("B");
  b->GetTransform().SetPosition({1, 1, 1});

  // With true the world pose stays and the local values are worked out anew: (1, 1, 1) less the
  // parent's (5, 0, 0) gives (-4, 1, 1).
  b->GetTransform().SetParent(&a->GetTransform(), true);
  ExpectNear(b->GetTransform().GetPosition(), {1, 1, 1});
  ExpectNear(b->GetTransform().GetLocalPosition(), {-4, 1, 1});

  // With false the local values stay. Without a parent they are the world values, so the object
  // jumps from (1, 1, 1) to (-4, 1, 1).
  b->GetTransform().SetParent(nullptr, false);
  ExpectNear(b->GetTransform().GetPosition(), {-4, 1, 1});
}

TEST_F(WorldFixture, ParentCyclesAreRefused) {
  GameObject* a = Make("A");
  GameObject* b = Make("B", a);
  // B is already below A, so accepting this would close a loop and a walk up the parents would
  // never end. The refusal leaves the old parent, here none, in place.
  EXPECT_FALSE(a->GetTransform().SetParent(&b->GetTransform()));
  EXPECT_EQ(a->GetTransform().GetParent(), nullptr);
}

TEST_F(WorldFixture, ReparentingUnderInactiveParentDeactivates) {
  GameObject* off = Make("Off");
  off->SetActive(false);
  GameObject* item = Make("Item");
  item->GetTransform().SetParent(&off->GetTransform());
  EXPECT_FALSE(item->ActiveInHierarchy());
  // The item's own active flag was not touched by the inactive parent, so leaving that parent is
  // enough to make it active again.
  item->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(item->ActiveInHierarchy());
}

TEST_F(WorldFixture, ComponentSearchByInterfaceChildrenAndParents) {
  GameObject* root = Make("Root");
  GameObject* a = Make("A", root);
  GameObject* a1 = Make("A1", a);
  GameObject* b = Make("B", root);
  // Markers are added in the order A1, B, Root, which differs from the expected result Root, A1,
  // B. The search order therefore has to come from the tree and not from creation.
  a1->AddComponent<Marker>();
  b->AddComponent<Marker>();
  root->AddComponent<Marker>();
  Lever* lever = a->AddComponent<Lever>();

  EXPECT_EQ(a->GetComponent<IInteractable>()->Use(), 7);
  std::vector<Marker*> markers = root->GetComponentsInChildren<Marker>();
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(&markers[0]->GetGameObject(), root);
  EXPECT_EQ(&markers[1]->GetGameObject(), a1) << "depth first, in child order";
  EXPECT_EQ(&markers[2]->GetGameObject(), b);

  EXPECT_EQ(a1->GetComponentInParent<Lever>(), lever);
  // Switching A off hides the marker on A1 below it, which leaves those on Root and B. Passing
  // true counts all three again.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u) << "inactive children are skipped";
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
}

TEST_F(WorldFixture, FindByNameAndTagSkipsInactiveAndHeldObjects) {
  GameObject* player = Make("Player");
  player->SetTag("Player");
  GameObject* held = world->CreateHeldGameObject("Template");
  // The held object carries the same tag as the player, so a search that did not skip held objects
  // would return two matches.
  held->SetTag("Player");
  EXPECT_EQ(GameObject::Find("Player"), player);
  EXPECT_EQ(GameObject::Find("Template"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), player);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  player->SetActive(false);
  EXPECT_EQ(GameObject::Find("Player"), nullptr);
}

TEST_F(WorldFixture, SiblingOrderAndPathFind) {
  GameObject* root = Make("Root");
  GameObject* a = Make("A", root);
  GameObject* b = Make("B", root);
  Make("Deep", b);
  EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 1);
  b->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(root->GetTransform().GetChild(0), &b->GetTransform());
  EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
  // The path is relative to Root and takes one child name per level. Deep sits under B only, so
  // the same name under A finds nothing.
  ASSERT_NE(root->GetTransform().Find("B/Deep"), nullptr);
  EXPECT_EQ(root->GetTransform().Find("A/Deep"), nullptr);
}

TEST_F(WorldFixture, SceneRootsKeepTheirOrderThroughMovesRemovalsAndReparenting) {
  // A scene of its own keeps the root list down to the objects made here, so the joined names can
  // be compared whole.
  Scene& scene = world->CreateScene("Level");
  world->SetActiveScene(&scene);
  std::vector<GameObject*> roots;
  for (const char* name : {"A", "B", "C", "D"}) roots.push_back(Make(name));
  auto names = [&] {
    std::string out;
    for (GameObject* root : scene.GetRootGameObjects()) out += root->GetName();
    return out;
  };
  // D moves from index 3 to 1 and pushes B and C back by one: ABCD becomes ADBC, and B now reads
  // index 2.
  roots[3]->GetTransform().SetSiblingIndex(1);
  EXPECT_EQ(names(), "ADBC");
  EXPECT_EQ(roots[1]->GetTransform().GetSiblingIndex(), 2);
  roots[0]->GetTransform().SetAsLastSibling();
  EXPECT_EQ(names(), "DBCA");
  roots[1]->GetTransform().SetParent(&roots[2]->GetTransform());  // B leaves the roots
  EXPECT_EQ(names(), "DCA");
  EXPECT_EQ(roots[0]->GetTransform().GetSiblingIndex(), 2);
  DestroyImmediate(roots[3]);
  EXPECT_EQ(names(), "CA");
  roots[1]->GetTransform().SetParent(nullptr);  // B comes back, last
  EXPECT_EQ(names(), "CAB");
  // A leaves this scene's roots for the end of the other scene's, so B closes up from index 2 to
  // 1.
  DontDestroyOnLoad(roots[0]);
  EXPECT_EQ(names(), "CB");
  EXPECT_EQ(roots[1]->GetTransform().GetSiblingIndex(), 1);
  EXPECT_EQ(world->GetDontDestroyOnLoadScene().GetRootGameObjects().back(), roots[0]);
  EXPECT_EQ(roots[0]->GetTransform().GetSiblingIndex(),
            static_cast<int>(world->GetDontDestroyOnLoadScene().RootCount()) - 1);
}

TEST(LayerMaskTest, NamesMasksAndOutOfRangeLayers) {
  ProjectSettings& settings = ProjectSettings::Get();
  // The settings are one shared instance, so they are cleared before and after; otherwise these
  // layers and tags would leak into other tests.
  settings.Reset();
  std::string error;
  ASSERT_TRUE(
      settings.LoadFromJsonText(R"({"layers": {"6": "Player", "13": "Ground"}, "tags": ["Enemy"]})", "inline", error))
      << error;
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), 13);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  // Bits 6 and 13 give 64 + 8192 = 8256. The unknown name adds no bit, although its layer number
  // reads -1.
  EXPECT_EQ(LayerMask::GetMask({"Player", "Ground", "Nope"}).value, (1 << 6) | (1 << 13));
  EXPECT_TRUE(LayerMask(1 << 13).Contains(13));
  // A shift of a 32-bit value by 32 or by -1 is undefined in C++, so a layer outside the range
  // must be answered before any shift.
  EXPECT_FALSE(LayerMask::Everything().Contains(32));
  EXPECT_FALSE(LayerMask::Everything().Contains(-1));
  EXPECT_EQ(LayerMask::FromLayer(40).value, 0);
  EXPECT_TRUE(settings.IsTagDefined("Enemy"));

  EXPECT_FALSE(settings.LoadFromJsonText(R"({"layers": {"40": "Bad"}})", "project.json", error));
  EXPECT_NE(error.find("project.json"), std::string::npos);
  EXPECT_NE(error.find("40"), std::string::npos);
  settings.Reset();
}

TEST_F(WorldFixture, ChangeVersionRisesWithOwnOrAncestorChangesOnly) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  GameObject* other = Make("Other");
  // Versions are compared only with earlier readings of the same transform; their absolute values
  // mean nothing here.
  const uint64_t start = child->GetTransform().WorldChangeVersion();
  const uint64_t otherStart = other->GetTransform().WorldChangeVersion();
  parent->GetTransform().SetPosition({1, 0, 0});
  const uint64_t afterParent = child->GetTransform().WorldChangeVersion();
  EXPECT_GT(afterParent, start) << "a moved parent moves the child";
  child->GetTransform().hasChanged = false;  // game code may clear the flag: the version is unaffected
  EXPECT_EQ(child->GetTransform().WorldChangeVersion(), afterParent);
  child->GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_GT(child->GetTransform().WorldChangeVersion(), afterParent);
  EXPECT_EQ(other->GetTransform().WorldChangeVersion(), otherStart);
  other->GetTransform().SetParent(&parent->GetTransform());
  EXPECT_GT(other->GetTransform().WorldChangeVersion(), otherStart) << "re-parenting is a change";
}

TEST_F(WorldFixture, ChildrenFollowAParentMovedRightAfterItWasReparented) {
  GameObject* holder = Make("Holder");
  holder->GetTransform().SetPosition({10, 0, 0});
  GameObject* item = Make("Item");
  GameObject* grip = Make("Grip", item);
  grip->GetTransform().SetLocalPosition({0, 1, 0});
  ExpectNear(grip->GetTransform().GetPosition(), {0, 1, 0});  // every cache read: nothing stale left over
  // The first pass attaches the item to the holder and keeps its world pose, the second detaches
  // it and keeps its local values.
  for (const bool worldPositionStays : {true, false}) {
    SCOPED_TRACE(worldPositionStays);
    // Nobody reads a pose between this and the next move. If the move stopped at an item already
    // marked stale, the grip would keep its old cached pose instead of reading (3, 0, 3) plus (0,
    // 1, 0).
    item->GetTransform().SetParent(worldPositionStays ? &holder->GetTransform() : nullptr, worldPositionStays);
    // Moved before anyone read it: the child's world pose must follow.
    item->GetTransform().SetPosition({3, 0, 3});
    ExpectNear(grip->GetTransform().GetPosition(), {3, 1, 3});
    item->GetTransform().SetPosition({-3, 0, 0});
    ExpectNear(grip->GetTransform().GetPosition(), {-3, 1, 0});
  }
}

namespace {
// Keeps the ids in the order they arrive, so a test sees both how often it was told and for which
// watch.
struct CountingWatcher : TransformWatcher {
  std::vector<uint32_t> told;
  void WorldPoseChanged(uint32_t watchId) override { told.push_back(watchId); }
};
}  // namespace

TEST_F(WorldFixture, AWatcherHearsOfEveryWorldPoseChangeOnceUntilThePoseIsRead) {
  GameObject* root = Make("Root");
  GameObject* arm = Make("Arm", root);
  GameObject* hand = Make("Hand", arm);
  GameObject* other = Make("Other");
  CountingWatcher watcher;
  Transform& watched = hand->GetTransform();
  watched.SetWatcher(&watcher, 7);
  (void)watched.GetPosition();  // a watcher reads what it copies
  root->GetTransform().SetPosition({1, 0, 0});
  EXPECT_EQ(watcher.told, std::vector<uint32_t>{7}) << "a grandparent's move is the hand's";
  root->GetTransform().SetPosition({2, 0, 0});
  arm->GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(watcher.told.size(), 1u) << "unread: one call covers every later change";
  ExpectNear(watched.GetPosition(), {2, 0, 0});
  watched.hasChanged = false;
  other->GetTransform().SetPosition({5, 5, 5});
  EXPECT_EQ(watcher.told.size(), 1u) << "an unrelated move";
  arm->GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(watcher.told.size(), 2u) << "read again: the next change is heard";
  (void)watched.GetRotation();
  // Taken after a read of the rotation alone, which is enough to have the next move reported: it
  // brings the third call, and the re-parenting after another read brings the fourth.
  const uint64_t hierarchy = watched.HierarchyChangeVersion();
  root->GetTransform().SetPosition({3, 0, 0});
  EXPECT_EQ(watched.HierarchyChangeVersion(), hierarchy) << "moves leave the hierarchy version alone";
  (void)watched.GetPosition();
  arm->GetTransform().SetParent(&other->GetTransform(), true);
  EXPECT_GT(watched.HierarchyChangeVersion(), hierarchy) << "an ancestor re-parented";
  EXPECT_EQ(watcher.told.size(), 4u);
  // The watcher is a local that ends with the test body, while the world lives on in the fixture.
  // Without this the transform would keep a pointer to a dead object.
  watched.SetWatcher(nullptr, 0);
  (void)watched.GetPosition();
  other->GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(watcher.told.size(), 4u) << "no longer watched";
}
