/*
 * Lets callers read and change an entity's attributes without knowing its concrete type. The const
 * getters report experience, level, stat points, HP and mana, while the non-const calls at the end
 * change them. Every member except the destructor is pure virtual, so an implementing class must
 * supply them all before it can be created.
 */
#pragma once
// Attribute access of an entity: levels, points, HP and mana. Skills damage an
// entity through this interface.

#include "Human/EntityEnums.h"
#include "engine/math/Vector3.h"

#include <map>
#include <string>

namespace game {

class EntityBase;
class HealthBar;
class ManaBar;

class IAttributeBase {
 public:
  // Virtual, so deleting an implementer through this interface runs its own destructor.
  virtual ~IAttributeBase() = default;
  virtual int ExpCurrent() const = 0;
  virtual int LevelCurrent() const = 0;
  virtual int ExpNextLevel() const = 0;
  virtual int MaxLevel() const = 0;
  virtual int StatPointPerLevel() const = 0;
  // Returns a reference, so the implementer must keep the map alive after the call; a temporary
  // would dangle.
  virtual const std::map<std::string, int>& MasteryWeaponDict() const = 0;
  virtual int StatPointAvailable() const = 0;
  virtual int SP_Melee() const = 0;
  virtual int SP_Defense() const = 0;
  virtual int SP_Sword() const = 0;
  virtual int SP_Gun() const = 0;
  virtual int SP_Fruit() const = 0;
  virtual HealthBar* GetHealthBar() const = 0;
  virtual ManaBar* GetManaBar() const = 0;
  virtual int MaxHP() const = 0;
  virtual int CurrentHP() const = 0;
  virtual int MaxMana() const = 0;
  virtual int CurrentMana() const = 0;
  virtual int GetStatPointByAttributeName(AttributeName name, bool isForStatScreen) const = 0;
  virtual bool ChangeCurrentHP(EntityBase* source, int hp, bool IsDefaultDamageKnockback, DamageSide damageSide,
                               const engine::Vector3& damageDirection, float default_force) = 0;
  virtual void ChangeCurrentMana(int mana) = 0;
  virtual void AddExp(int exp) = 0;
  virtual void AddStatPointToAttribute(AttributeName attributeName) = 0;
  virtual bool RestoreHealthPerSecond(int health_restore) = 0;
  virtual bool RestoreManaPerSecond(int mana_restore) = 0;
};

}  // namespace game
