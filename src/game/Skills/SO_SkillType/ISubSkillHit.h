#pragma once
// The receiver of a pooled hit object's contacts.

namespace engine {
class Collider;
}

namespace game {

class SubSkillObject;

class ISubSkillHit {
 public:
  virtual ~ISubSkillHit() = default;
  virtual void SubSkillHitCallback(SubSkillObject& subSkillObject, engine::Collider& other) = 0;
};

}  // namespace game
