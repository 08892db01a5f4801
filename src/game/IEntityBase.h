/*
 * Gives access to an entity's mass, engine components and behaviours through const getters, with
 * forward declarations in place of their headers. The components come back as non-const pointers,
 * so callers can still change them.
 */
#pragma once
// Component access of an entity.

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace game {

class BasicBehaviour;
class MoveBehaviour;
class UseSkillBehaviour;

class IEntityBase {
 public:
  virtual ~IEntityBase() = default;
  virtual float Entity_mass() const = 0;
  virtual engine::CharacterController* Entity_characterController() const = 0;
  virtual engine::Animator* Entity_animator() const = 0;
  virtual BasicBehaviour* Entity_basicBehavior() const = 0;
  virtual MoveBehaviour* Entity_moveBehaviour() const = 0;
  virtual UseSkillBehaviour* Entity_useSkillBehaviour() const = 0;
};

}  // namespace game
