#include "GameTypes.h"

#include "DataSaving/PlayerDataManager.h"
#include "Environment/AllLocations.h"
#include "HUD/BlackImageClick.h"
#include "Human/HumanTypes.h"
#include "Human/Player/PlayerCharacter.h"
#include "Inventory/PlayerInventoryScreen.h"
#include "Loading/LoadingTypes.h"
#include "Particle/CameraDepthCapture.h"
#include "Particle/HitParticlePool.h"
#include "Particle/UncommonParticlePool.h"
#include "Sound/MusicToggle.h"
#include "Sound/SoundToggle.h"
#include "Tutorial/TutorialManager.h"
#include "Vorlag/Ads/AdsTypes.h"
#include "Vorlag/Events/EventsTypes.h"
#include "Vorlag/UI/VorlagUITypes.h"
#include "EventData/EventDataTypes.h"
#include "_GameManagers/CreativeBuild.h"
#include "_GameManagers/DeveloperToolTypes.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "_Global/LastestUpdate.h"
#include "_Global/UpdateTimedeltatime.h"
#include "_Global/VersionShow.h"

namespace game {
namespace {

template <class T>
void PayloadFamily(engine::TypeRegistry& r, const std::string& stem) {
  using Variable = BaseVariableWithEvent<T, engine::Event<T>>;
  RegisterVariableType<Variable>(r, stem + "Variable");
  RegisterReferenceType<BaseReferenceOf<T, Variable>>(r, stem + "Reference");
  RegisterChannelType<GameEventBaseOf<T>>(r, stem + "GameEvent");
  RegisterListenerType<TypedGameEventListener<T, GameEventBaseOf<T>, engine::Event<T>>>(r, stem + "GameEventListener");
}

// The payload records themselves, field by field, so payload values can be written in data.
void RegisterPayloadRecords(engine::TypeRegistry& r) {
  r.RegisterRecord<EventDataLevelUp>("EventDataLevelUp").Field("level", &EventDataLevelUp::level);
  r.RegisterRecord<EventDataQuestCompleted>("EventDataQuestCompleted")
      .Field("order", &EventDataQuestCompleted::order)
      .Field("name", &EventDataQuestCompleted::name)
      .Field("reason", &EventDataQuestCompleted::reason);
  r.RegisterRecord<EventDataCurrencyGain>("EventDataCurrencyGain")
      .Field("amount", &EventDataCurrencyGain::amount)
      .Field("name", &EventDataCurrencyGain::name)
      .Field("reason", &EventDataCurrencyGain::reason);
  r.RegisterRecord<EventDataCurrencyLose>("EventDataCurrencyLose")
      .Field("amount", &EventDataCurrencyLose::amount)
      .Field("name", &EventDataCurrencyLose::name)
      .Field("reason", &EventDataCurrencyLose::reason);
  r.RegisterRecord<EventDataButtonClick>("EventDataButtonClick")
      .Field("name", &EventDataButtonClick::name)
      .Field("screen", &EventDataButtonClick::screen)
      .Field("source", &EventDataButtonClick::source);
  r.RegisterRecord<EventDataScreenShow>("EventDataScreenShow")
      .Field("name", &EventDataScreenShow::name)
      .Field("source", &EventDataScreenShow::source);
  r.RegisterRecord<EventDataPopupShow>("EventDataPopupShow")
      .Field("name", &EventDataPopupShow::name)
      .Field("source", &EventDataPopupShow::source);
  r.RegisterRecord<EventDataCombatStart>("EventDataCombatStart")
      .Field("level", &EventDataCombatStart::level)
      .Field("combat_id", &EventDataCombatStart::combat_id);
  r.RegisterRecord<EventDataCombatSkill>("EventDataCombatSkill")
      .Field("level", &EventDataCombatSkill::level)
      .Field("combat_id", &EventDataCombatSkill::combat_id)
      .Field("source", &EventDataCombatSkill::source)
      .Field("destination", &EventDataCombatSkill::destination)
      .Field("type", &EventDataCombatSkill::type)
      .Field("damage_amount", &EventDataCombatSkill::damage_amount)
      .Field("elapsed_time", &EventDataCombatSkill::elapsed_time);
  r.RegisterRecord<EventDataCharacterPosition>("EventDataCharacterPosition")
      .Field("x", &EventDataCharacterPosition::x)
      .Field("y", &EventDataCharacterPosition::y)
      .Field("z", &EventDataCharacterPosition::z);
  r.RegisterRecord<EventDataAccessoriesEquipped>("EventDataAccessoriesEquipped")
      .Field("accessories", &EventDataAccessoriesEquipped::accessories);
  r.RegisterRecord<EventDataSkinChoice>("EventDataSkinChoice").Field("skins", &EventDataSkinChoice::skins);
  r.RegisterRecord<EventDataStatsReset>("EventDataStatsReset").Field("level", &EventDataStatsReset::level);
  r.RegisterRecord<EventDataStatsBuild>("EventDataStatsBuild")
      .Field("level", &EventDataStatsBuild::level)
      .Field("melee", &EventDataStatsBuild::melee)
      .Field("defense", &EventDataStatsBuild::defense)
      .Field("sword", &EventDataStatsBuild::sword)
      .Field("zept_fruit", &EventDataStatsBuild::zept_fruit);
}

void RegisterPayloads(engine::TypeRegistry& r) {
  RegisterPayloadRecords(r);
  PayloadFamily<EventDataAccessoriesEquipped>(r, "EventDataAccessoriesEquipped");
  PayloadFamily<EventDataButtonClick>(r, "EventDataButtonClick");
  PayloadFamily<EventDataCharacterPosition>(r, "EventDataCharacterPosition");
  PayloadFamily<EventDataCombatSkill>(r, "EventDataCombatSkill");
  PayloadFamily<EventDataCombatStart>(r, "EventDataCombatStart");
  PayloadFamily<EventDataCurrencyGain>(r, "EventDataCurrencyGain");
  PayloadFamily<EventDataCurrencyLose>(r, "EventDataCurrencyLose");
  PayloadFamily<EventDataLevelUp>(r, "EventDataLevelUp");
  PayloadFamily<EventDataPopupShow>(r, "EventDataPopupShow");
  PayloadFamily<EventDataQuestCompleted>(r, "EventDataQuestCompleted");
  PayloadFamily<EventDataScreenShow>(r, "EventDataScreenShow");
  PayloadFamily<EventDataSkinChoice>(r, "EventDataSkinChoice");
  PayloadFamily<EventDataStatsBuild>(r, "EventDataStatsBuild");
  PayloadFamily<EventDataStatsReset>(r, "EventDataStatsReset");
}

void RegisterCoreSubsystem(engine::TypeRegistry& r) {
  r.RegisterComponent<UpdateTimedeltatime>("UpdateTimedeltatime");
  r.RegisterComponent<LastestUpdate>("LastestUpdate");
  r.RegisterComponent<VersionShow>("VersionShow").Field("text", &VersionShow::text);
  r.RegisterComponent<PlayerDataManager>("PlayerDataManager").Field("level_up_event", &PlayerDataManager::level_up_event);
  r.RegisterComponent<CreativeBuild>("CreativeBuild")
      .Field("isHideUIOutside", &CreativeBuild::isHideUIOutside)
      .Field("isNoCooldown", &CreativeBuild::isNoCooldown)
      .Field("isNoMana", &CreativeBuild::isNoMana)
      .Field("isNoadsReward", &CreativeBuild::isNoadsReward)
      .Field("isVisualSearchRange", &CreativeBuild::isVisualSearchRange)
      .Field("ad_disable", &CreativeBuild::ad_disable)
      .Field("moveableHalf", &CreativeBuild::moveableHalf)
      .Field("moveableFull", &CreativeBuild::moveableFull);
  using M = DontDestroyGameManager;
  r.RegisterComponent<M>("DontDestroyGameManager")
      .Field("playerData", &M::playerData)
      .Field("player", &M::player)
      .Field("hit_particle_pool", &M::hit_particle_pool)
      .Field("uncommonParticlePool", &M::uncommonParticlePool)
      .Field("commonPreset", &M::commonPreset)
      .Field("uncommonPreset", &M::uncommonPreset)
      .Field("rarePreset", &M::rarePreset)
      .Field("legendaryPreset", &M::legendaryPreset)
      .Field("zeptat_commonPreset", &M::zeptat_commonPreset)
      .Field("zeptat_uncommonPreset", &M::zeptat_uncommonPreset)
      .Field("zeptat_rarePreset", &M::zeptat_rarePreset)
      .Field("zeptat_legendaryPreset", &M::zeptat_legendaryPreset)
      .Field("i_common", &M::i_common)
      .Field("i_uncommon", &M::i_uncommon)
      .Field("i_rare", &M::i_rare)
      .Field("i_legendary", &M::i_legendary)
      .Field("cameraDepthCapture", &M::cameraDepthCapture)
      .Field("playerInventory", &M::playerInventory)
      .Field("m_toggle", &M::m_toggle)
      .Field("s_toggle", &M::s_toggle)
      .Field("tutorialManager", &M::tutorialManager)
      .Field("adDisabled", &M::adDisabled)
      .Field("adRemoved", &M::adRemoved)
      .Field("max_time_delay_inter", &M::max_time_delay_inter)
      .Field("blackImage", &M::blackImage)
      .Field("popup_inter", &M::popup_inter)
      .Operation("ShowInter", &M::ShowInter)
      .Operation("RecountInterTime", &M::RecountInterTime)
      .Operation("SaveAllData", &M::SaveAllData)
      .Operation("PlusPlayerCombatID", &M::PlusPlayerCombatID)
      .OperationWith<engine::Vector3>("SpawnRespawnEffect",
                                      [](M& m, const engine::Vector3& p) { m.SpawnRespawnEffect(p); });
}

// Classes of later subsystems, as far as the game manager and its save step read them.
void RegisterNeighbours(engine::TypeRegistry& r) {
  r.RegisterComponent<EntityBase>("EntityBase")
      .Field("Entity_Name", &EntityBase::Entity_Name)
      .Field("Entity_Unique_ID", &EntityBase::Entity_Unique_ID)
      .Field("_expCurrent", &EntityBase::_expCurrent)
      .Field("_levelCurrent", &EntityBase::_levelCurrent)
      .Field("_statPointAvailable", &EntityBase::_statPointAvailable)
      .Field("_sp_Melee", &EntityBase::_sp_Melee)
      .Field("_sp_Defense", &EntityBase::_sp_Defense)
      .Field("_sp_Sword", &EntityBase::_sp_Sword)
      .Field("_sp_Gun", &EntityBase::_sp_Gun)
      .Field("_sp_Fruit", &EntityBase::_sp_Fruit)
      .Field("mass", &EntityBase::mass)
      .Field("_healthBar", &EntityBase::_healthBar)
      .Field("_manaBar", &EntityBase::_manaBar)
      .Field("characterController", &EntityBase::characterController)
      .Field("animator", &EntityBase::animator)
      .Field("combat_skill_event", &EntityBase::combat_skill_event)
      .Field("isDungeonEnemy", &EntityBase::isDungeonEnemy)
      .Field("IsBoss", &EntityBase::IsBoss)
      .Field("Entity_modelObject", &EntityBase::Entity_modelObject);
  r.RegisterComponent<PlayerCharacter>("PlayerCharacter")
      .Base<EntityBase>()
      .Field("playerItemBagManager", &PlayerCharacter::playerItemBagManager)
      .Field("playerWeaponBag", &PlayerCharacter::playerWeaponBag)
      .Field("spawn_locats", &PlayerCharacter::spawn_locats)
      .Field("questTracker", &PlayerCharacter::questTracker)
      .Field("playerExpManager", &PlayerCharacter::playerExpManager);
  r.RegisterComponent<WeaponObjectPart>("WeaponObjectPart")
      .Field("_weaponMasteryLevelCurrent", &WeaponObjectPart::_weaponMasteryLevelCurrent)
      .Field("_weaponExpCurrent", &WeaponObjectPart::_weaponExpCurrent);
  r.RegisterComponent<DontDestroyPlayerWeaponBag>("DontDestroyPlayerWeaponBag")
      .Field("ListPlayerWeapon", &DontDestroyPlayerWeaponBag::ListPlayerWeapon);
  r.RegisterComponent<IslandDetector>("IslandDetector")
      .Field("selfGameobject", &IslandDetector::selfGameobject)
      .Field("isUnlocked", &IslandDetector::isUnlocked);
  r.RegisterComponent<AllLocations>("AllLocations")
      .Field("island_collider_detectors", &AllLocations::island_collider_detectors);
  r.RegisterComponent<PlayerGoldManager>("PlayerGoldManager")
      .Field("current_gold", &PlayerGoldManager::current_gold)
      .Field("current_ticket", &PlayerGoldManager::current_ticket);
  r.RegisterAsset<ItemBase_SO>("ItemBase_SO").Field("unique_item_id", &ItemBase_SO::unique_item_id);
  r.RegisterEnum<ItemType>("ItemType", {{"Common", ItemType::Common},
                                        {"Weapon", ItemType::Weapon},
                                        {"Accesory", ItemType::Accesory},
                                        {"Cosmetic", ItemType::Cosmetic},
                                        {"Empty", ItemType::Empty}});
  r.RegisterComponent<ItemUIElement>("ItemUIElement")
      .Field("type", &ItemUIElement::type)
      .Field("Item_SO", &ItemUIElement::Item_SO)
      .Field("isEquipped", &ItemUIElement::isEquipped);
  r.RegisterComponent<UIItemSlots>("UIItemSlots").Field("fruit_item_slot", &UIItemSlots::fruit_item_slot);
  r.RegisterComponent<PlayerItemBagManager>("PlayerItemBagManager")
      .Field("playerGoldManager", &PlayerItemBagManager::playerGoldManager)
      .Field("item_inventory", &PlayerItemBagManager::item_inventory);
  r.RegisterComponent<PlayerInventoryScreen>("PlayerInventoryScreen")
      .Field("player_bag", &PlayerInventoryScreen::player_bag);
  auto mixerSwitch = [&r](auto* type, const char* name) {
    using T = std::remove_pointer_t<decltype(type)>;
    r.RegisterComponent<T>(name)
        .Field("mixer", &MixerSwitch::mixer)
        .Field("toggle", &MixerSwitch::toggle)
        .Operation("MyValueChanged", &MixerSwitch::MyValueChanged);
  };
  mixerSwitch(static_cast<MusicToggle*>(nullptr), "MusicToggle");
  mixerSwitch(static_cast<SoundToggle*>(nullptr), "SoundToggle");
  r.RegisterComponent<TutorialManager>("TutorialManager")
      .Field("isFirstLevelUp", &TutorialManager::isFirstLevelUp)
      .Field("isFirstBuyWeapon", &TutorialManager::isFirstBuyWeapon);
  r.RegisterComponent<BlackImageClick>("BlackImageClick");
  r.RegisterComponent<CameraDepthCapture>("CameraDepthCapture");
  r.RegisterComponent<HitParticlePool>("HitParticlePool");
  r.RegisterComponent<UncommonParticlePool>("UncommonParticlePool")
      .Field("particles", &UncommonParticlePool::particles);
}

}  // namespace

void RegisterGameTypes(engine::TypeRegistry& registry) {
  RegisterEventsTypes(registry);
  RegisterPayloads(registry);
  RegisterAdsTypes(registry);
  RegisterVorlagUITypes(registry);
  RegisterLoadingTypes(registry);
  RegisterCoreSubsystem(registry);
  RegisterNeighbours(registry);
  RegisterHumanTypes(registry);
  RegisterDeveloperToolTypes(registry);
}

}  // namespace game
