#include "EntityBase.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void EntityBase::Describe(engine::TypeBuilder<EntityBase>& type) {
  type.Field("Entity_Name", &EntityBase::Entity_Name)
      .Field("Entity_Unique_ID", &EntityBase::Entity_Unique_ID)
      .Field("_expCurrent", &EntityBase::_expCurrent)
      .Field("_levelCurrent", &EntityBase::_levelCurrent)
      .Field("_statPointAvailable", &EntityBase::_statPointAvailable)
      .Field("_sp_Melee", &EntityBase::_sp_Melee)
      .Field("_sp_Defense", &EntityBase::_sp_Defense)
      .Field("_sp_Sword", &EntityBase::_sp_Sword)
      .Field("_sp_Gun", &EntityBase::_sp_Gun)
      .Field("_sp_Fruit", &EntityBase::_sp_Fruit);
}

}  // namespace game
