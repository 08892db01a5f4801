#pragma once
// The world's objects by tag, so that a tag search costs what the tag holds
// rather than a walk of every object. Each tag keeps its objects in hierarchy
// order (loaded scenes in load order, the persistent scene last; roots in
// order, then depth first), and of those the ones active in hierarchy, which
// is what a search returns: the same objects in the same order as a walk of
// the scenes. Both lists are rebuilt on the next search after something that
// could change them: the hierarchy order only when an object of the tag
// joins, leaves or moves (with its subtree), the active list also when one of
// them is switched on or off. Held objects (being loaded, templates) are kept
// but never returned. Main thread only, like the objects.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class World;

class TagIndex {
 public:
  explicit TagIndex(World& world) : world_(&world) {}
  TagIndex(const TagIndex&) = delete;
  TagIndex& operator=(const TagIndex&) = delete;

  // Kept in step by World, GameObject and Transform.
  void Add(GameObject& object);
  void Remove(GameObject& object);
  // Call after the object's tag text changed.
  void Retag(GameObject& object);
  // The object became active or inactive in hierarchy.
  void ActivityChanged(const GameObject& object);
  // The object and its descendants took another place in the hierarchy order
  // (re-parented, moved among siblings, moved to or released into a scene).
  void SubtreeMoved(const GameObject& root);
  // Scenes came or went: every order is built again.
  void ScenesChanged();

  // The active objects carrying `tag`, in hierarchy order; valid until the
  // next change of the world's objects. Empty for a tag no object ever had.
  const std::vector<GameObject*>& Active(const std::string& tag);

  // Objects indexed, held ones included (for tests and diagnostics).
  size_t Count(const std::string& tag) const;

 private:
  struct Entry {
    std::vector<GameObject*> members;  // any order; each object knows its place
    std::vector<GameObject*> ordered;  // members in a scene, in hierarchy order
    std::vector<GameObject*> active;   // of those, the ones active in hierarchy
    bool orderDirty = false;
    bool activeDirty = false;
  };
  uint32_t IdOf(const std::string& tag);
  void MarkOrderDirty(Entry& entry);
  void BuildOrder(Entry& entry);
  void BuildActive(Entry& entry);
  // Sibling indices from the scene's rank down to the object, appended to keys_.
  void AppendPath(const GameObject& object);

  World* world_;
  std::unordered_map<std::string, uint32_t> ids_;
  std::vector<Entry> entries_;
  size_t cleanOrders_ = 0;  // entries whose order is built: a move walks its subtree only then
  // Scratch of BuildOrder, kept between builds.
  struct Keyed {
    GameObject* object;
    uint32_t begin;
    uint32_t end;
  };
  std::vector<uint32_t> keys_;
  std::vector<uint32_t> path_;
  std::vector<Keyed> keyed_;
  std::vector<const GameObject*> walk_;
  static const std::vector<GameObject*> kNone;
};

}  // namespace engine
