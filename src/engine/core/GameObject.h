#pragma once
// A named object in a scene: tag, layer, active flag, a Transform (always its
// first component) and further components. Components are found by concrete
// type or by interface (dynamic_cast), on the object, its children or parents.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class TagIndex;

class GameObject final : public Object {
 public:
  // Use GameObject::Create (or World::CreateGameObject) rather than these.
  explicit GameObject(std::string name);
  ~GameObject() override;

  // Creates an active object at the root of `scene` (the active scene when null).
  static GameObject* Create(const std::string& name, Scene* scene = nullptr);

  Transform& GetTransform() const { return *transform_; }
  Scene* GetScene() const { return scene_; }

  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer);

  // Destroy() was asked for this object or one of its parents.
  bool IsDestroyPending() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Deactivation calls OnDisable children first and stops every routine hosted
  // on the object and its descendants; activation wakes and enables parents first.
  void SetActive(bool active);

  // Adds a component; on an active object Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), PhaseMaskOf<T>(), ExecutionOrderOf<T>());
    return raw;
  }
  // For the type registry: attach an already constructed component.
  Component* AttachComponent(std::unique_ptr<Component> component, uint32_t phaseMask, int executionOrder);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroyRequested()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->IsDestroyRequested()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Depth first, this object first; inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children()) {
      if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->Children()) {
      child->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->GetParent()) {
      const GameObject& go = t->GetGameObject();
      if (!includeInactive && !go.activeInHierarchy_) continue;
      if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Searches every loaded scene (active objects only).
  static GameObject* Find(const std::string& name);
  // Tag searches look in the world's tag index, not at every object, and
  // return what a walk would: objects active in hierarchy, loaded scenes in
  // load order with the persistent scene last, roots in order, depth first.
  // Held objects are never found. The first such object, or null.
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  // The same into `out` (cleared first): no allocation once `out` holds enough.
  static void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out);

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  friend class TagIndex;
  void UpdateActiveInHierarchy(bool parentActive);
  void SetSceneRecursive(Scene* scene);
  void RemoveDestroyedComponent(Component& component);
  void CollectComponentHandles(std::vector<Ref<Component>>& out) const;
  // Held objects (being loaded, or templates) belong to no scene and get no lifecycle calls.
  bool IsHeld() const { return scene_ == nullptr; }

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once placed in a scene with active parents
  Scene* scene_ = nullptr;
  size_t worldIndex_ = 0;     // slot in the world's object list
  size_t rootIndex_ = 0;      // place in its scene's root list, when it is a root (Scene checks)
  bool tearingDown_ = false;  // inside World::DestroyObjectTree: OnDestroy calls running, freed next
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  TagIndex* tagIndex_ = nullptr;  // the index of the world that made it; null once freed
  uint32_t tagId_ = 0;            // the tag's number in that index
  uint32_t tagSlot_ = 0;          // place among that tag's objects
};

// Destroy at the end of the frame (GameObjects with their children, or one component).
void Destroy(Object* object);
void Destroy(Object* object, float delaySeconds);
// Destroy now, calling OnDisable and OnDestroy children first.
void DestroyImmediate(Object* object);
// Moves the root of `object` into the scene that survives scene changes.
void DontDestroyOnLoad(GameObject* object);

// Every loaded component of T in open scenes (active objects and enabled-or-not
// components; inactive objects only when asked), in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/FindObjects.inl"
