#include "Vorlag/SaveLoad/SaveLoadManager.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SaveLoadManager::Start() {
  // A copy brought by a later scene has already asked for its own removal; it
  // must not load again over live values nor announce a second time.
  if (_initialized || TryGetInstance() != this) return;
  _initialized = true;
  LoadAllData();
  if (GameEvent* loaded = eventDataLoaded.Get()) loaded->Raise();
}

void SaveLoadManager::LoadAllData() {
  // Loading stores values without change events or raises: listeners learn of
  // the loaded values from the data-loaded event, after both passes.
  if (VariablesSettings* settings = variablesSettings.Get()) {
    for (const auto& ref : settings->Variables) {
      BaseVariable* variable = ref.Get();
      if (variable && variable->SaveLoadAllow()) variable->Load();
    }
  }
  if (CollectionsSettings* settings = collectionsSettings.Get()) {
    for (const auto& ref : settings->Collections) {
      BaseCollection* collection = ref.Get();
      if (collection && collection->SaveLoadAllow()) collection->Load();
    }
  }
}

void VariablesSettings::Describe(engine::TypeBuilder<VariablesSettings>& type) {
  type.Field("Variables", &VariablesSettings::Variables);
}

void CollectionsSettings::Describe(engine::TypeBuilder<CollectionsSettings>& type) {
  type.Field("Collections", &CollectionsSettings::Collections);
}

void SaveLoadManager::Describe(engine::TypeBuilder<SaveLoadManager>& type) {
  type.Field("AutoUnparentOnCreate", &SaveLoadManager::AutoUnparentOnCreate)
      .Field("eventDataLoaded", &SaveLoadManager::eventDataLoaded)
      .Field("variablesSettings", &SaveLoadManager::variablesSettings)
      .Field("collectionsSettings", &SaveLoadManager::collectionsSettings);
}

}  // namespace game
