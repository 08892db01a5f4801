#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Scene.h"
#include "engine/core/TagIndex.h"
#include "engine/core/World.h"

#include <algorithm>
#include <functional>

namespace engine {

GameObject::GameObject(std::string name) {
  SetName(std::move(name));
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->gameObject_ = this;
  transform_->SetName(GetName());
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children are owned by the world's object list, never through this object;
  // the world destroys them first and unlinks them.
  components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
  return World::Current().CreateGameObject(name, scene);
}

void GameObject::SetTag(std::string tag) {
  if (!ProjectSettings::Get().IsTagDefined(tag)) {
    Log::Warning("tag '{}' on '{}' is not in the project's tag list", tag, GetName());
  }
  tag_ = std::move(tag);
  if (tagIndex_) tagIndex_->Retag(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("layer {} on '{}' is out of range 0..31; kept {}", layer, GetName(), layer_);
    return;
  }
  layer_ = layer;
}

bool GameObject::IsDestroyPending() const {
  for (const Transform* t = transform_; t; t = t->GetParent()) {
    if (t->GetGameObject().IsDestroyRequested()) return true;
  }
  return false;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->GetParent();
  bool parentActive = parent ? parent->GetGameObject().activeInHierarchy_ : !IsHeld();
  UpdateActiveInHierarchy(parentActive);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->Children()) child->GetGameObject().SetSceneRecursive(scene);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = activeSelf_ && parentActive && !IsHeld();
  if (now == activeInHierarchy_) return;
  World& world = World::Current();
  // The subtree that changes, parents first (preorder, children in order).
  // Walked with a stack of its own: a deep hierarchy must not use up the call stack.
  ScratchList<Ref<GameObject>> subtree;
  ScratchList<GameObject*> stack;
  stack->push_back(this);
  while (!stack->empty()) {
    GameObject* go = stack->back();
    stack->pop_back();
    go->activeInHierarchy_ = now;
    if (go->tagIndex_) go->tagIndex_->ActivityChanged(*go);
    subtree->emplace_back(go);
    const std::vector<Transform*>& children = go->transform_->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      GameObject& child = (*it)->GetGameObject();
      // Switching on reaches the children that are active themselves; switching
      // off reaches those that were active in hierarchy.
      if (now ? child.activeSelf_ : child.activeInHierarchy_) stack->push_back(&child);
    }
  }
  // The callbacks below may add or destroy (at once) components, children or
  // these objects, re-parent them and switch them back: walk handles and look
  // again after each call.
  ScratchList<Ref<Component>> components;
  if (now) {
    // Every object of the subtree reads active before any Awake or OnEnable of
    // it runs (a root's Awake finds its children's parts); then parents wake first.
    for (const Ref<GameObject>& ref : *subtree) {
      GameObject* go = ref.Get();
      // Switched off or destroyed by an earlier callback: it is not woken.
      if (!go || !go->activeInHierarchy_) continue;
      go->CollectComponentHandles(*components);
      for (const Ref<Component>& handle : *components) {
        Component* c = handle.Get();
        if (c && !c->IsDestroyRequested()) world.ActivateComponent(*c);
        if (!ref || !go->activeInHierarchy_) break;  // a component's Awake or OnEnable switched it off again
      }
    }
  } else {
    // Every object of the subtree reads inactive before any OnDisable runs; then children first.
    for (auto it = subtree->rbegin(); it != subtree->rend(); ++it) {
      GameObject* go = it->Get();
      if (!go) continue;
      go->CollectComponentHandles(*components);
      for (auto c = components->rbegin(); c != components->rend(); ++c) {
        // An OnDisable that switched the object back on leaves the rest enabled.
        if (!it->Get() || go->activeInHierarchy_) break;
        if (Component* component = c->Get()) world.DeactivateComponent(*component);
      }
      if (it->Get() && !go->activeInHierarchy_) world.OnObjectDeactivated(*go);
    }
  }
}

void GameObject::CollectComponentHandles(std::vector<Ref<Component>>& out) const {
  out.clear();
  for (const auto& c : components_) out.emplace_back(c.get());
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, uint32_t phaseMask, int executionOrder) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->phaseMask_ = static_cast<uint8_t>(phaseMask);
  raw->executionOrder_ = executionOrder;
  raw->kind_ = World::KindOf(typeid(*raw), executionOrder);
  if (raw->GetName().empty()) raw->SetName(GetName());
  components_.push_back(std::move(component));
  if (activeInHierarchy_) World::Current().ActivateComponent(*raw);
  return raw;
}

void GameObject::RemoveDestroyedComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  if (it != components_.end()) components_.erase(it);
}

namespace {
GameObject* FindIn(GameObject& go, const std::function<bool(GameObject&)>& match) {
  if (!go.ActiveInHierarchy()) return nullptr;
  if (match(go)) return &go;
  for (Transform* child : go.GetTransform().Children()) {
    if (GameObject* found = FindIn(child->GetGameObject(), match)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  // A path "A/B/C" names a root and descendants; a plain name is searched everywhere.
  GameObject* found = nullptr;
  world->ForEachRootObject([&](GameObject& root) {
    if (!found) found = FindIn(root, [&](GameObject& go) { return go.GetName() == name; });
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  const std::vector<GameObject*>& found = world->Tags().Active(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

void GameObject::FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) {
  out.clear();
  World* world = World::CurrentOrNull();
  if (!world) return;
  const std::vector<GameObject*>& found = world->Tags().Active(tag);
  out.insert(out.end(), found.begin(), found.end());
}

void Destroy(Object* object) {
  if (object) World::Current().RequestDestroy(*object);
}

void Destroy(Object* object, float delaySeconds) {
  if (object) World::Current().RequestDestroy(*object, delaySeconds);
}

void DestroyImmediate(Object* object) {
  if (object) World::Current().DestroyNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  World& world = World::Current();
  Transform* root = object->GetTransform().GetRoot();
  if (root != &object->GetTransform()) {
    Log::Warning("DontDestroyOnLoad on '{}' keeps its whole root '{}'", object->GetName(),
                 root->GetGameObject().GetName());
  }
  world.MoveToScene(root->GetGameObject(), world.GetDontDestroyOnLoadScene());
}

}  // namespace engine
