/*
 * Fills the type registry with the names under which content can refer to the game's classes. One
 * public entry point runs the register functions of the other subsystems and, between them, the
 * local helpers for event payloads, core managers and neighbouring classes. Types go into the
 * registry that is passed in, while the behaviour tree tasks go into the global task registry.
 * Nothing is kept here between calls, and the string beside each type is the name that data has to
 * spell.
 */
#include "GameTypes.h"

#include "Camera/OrbitCameraTypes.h"
#include "Camera/CameraTypes.h"
#include "Boat/BoatTypes.h"
#include "DataSaving/PlayerDataManager.h"
#include "Environment/AllLocations.h"
#include "Environment/EnvironmentTypes.h"
#include "Environment/WaterController.h"
#include "HUD/BlackImageClick.h"
#include "Human/HumanTypes.h"
#include "Human/Player/PlayerCharacter.h"
#include "Quest/QuestTracker.h"
#include "Inventory/PlayerInventoryScreen.h"
#include "Items/ItemWeapon.h"
#include "Loading/LoadingTypes.h"
#include "NPC_Behaviour_Tree/NPCBehaviourTreeTypes.h"
#include "Particle/ParticleTypes.h"
#include "Skills/SkillTypes.h"
#include "Weapons/WeaponTypes.h"
#include "Sound/MusicToggle.h"
#include "Sound/SoundToggle.h"
#include "Sound/SoundTypes.h"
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
#include "engine/ai/TaskRegistry.h"

namespace game {
namespace {

// Registers the four event types built around one payload, naming each by adding a suffix to the
// stem. The stem EventDataLevelUp gives EventDataLevelUpVariable, EventDataLevelUpReference,
// EventDataLevelUpGameEvent and EventDataLevelUpGameEventListener. The payload record itself is
// registered separately.
template <class T>
void PayloadFamily(engine::TypeRegistry& r, const std::string& stem) {
  using Variable = BaseVariableWithEvent<T, engine::Event<T>>;
  RegisterVariableType<Variable>(r, stem + "Variable");
  // The reference is built on the same Variable alias that was just registered, so the two have to
  // change together.
  RegisterReferenceType<BaseReferenceOf<T, Variable>>(r, stem + "Reference");
  RegisterChannelType<GameEventBaseOf<T>>(r, stem + "GameEvent");
  // The listener takes the GameEventBaseOf<T> registered as the channel, and its response is the
  // same engine::Event<T> that the variable uses.
  RegisterListenerType<TypedGameEventListener<T, GameEventBaseOf<T>, engine::Event<T>>>(r, stem + "GameEventListener");
}

// The payload records themselves, field by field, so payload values can be written in data.
void RegisterPayloadRecords(engine::TypeRegistry& r) {
  r.Register<EventDataLevelUp>("EventDataLevelUp");
  r.Register<EventDataQuestCompleted>("EventDataQuestCompleted");
  r.Register<EventDataCurrencyGain>("EventDataCurrencyGain");
  r.Register<EventDataCurrencyLose>("EventDataCurrencyLose");
  r.Register<EventDataButtonClick>("EventDataButtonClick");
  r.Register<EventDataScreenShow>("EventDataScreenShow");
  r.Register<EventDataPopupShow>("EventDataPopupShow");
  r.Register<EventDataCombatStart>("EventDataCombatStart");
  r.Register<EventDataCombatSkill>("EventDataCombatSkill");
  r.Register<EventDataCharacterPosition>("EventDataCharacterPosition");
  r.Register<EventDataAccessoriesEquipped>("EventDataAccessoriesEquipped");
  r.Register<EventDataSkinChoice>("EventDataSkinChoice");
  r.Register<EventDataStatsReset>("EventDataStatsReset");
  r.Register<EventDataStatsBuild>("EventDataStatsBuild");
}

// A new payload needs an entry in both halves, its record in RegisterPayloadRecords and its family
// below. The fourteen payloads give 14 records and 14 x 4 = 56 family names. The template argument
// and the string are not checked against each other, so a mismatched pair would compile and put
// one payload's types under another's name.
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

// The registered name is plain text and does not follow the C++ name. Renaming a class leaves its
// string as it was, and changing the string breaks data that still uses the old one, so unusual
// spellings have to be kept on both sides.
void RegisterCoreSubsystem(engine::TypeRegistry& r) {
  r.Register<UpdateTimedeltatime>("UpdateTimedeltatime");
  r.Register<LastestUpdate>("LastestUpdate");
  r.Register<VersionShow>("VersionShow");
  r.Register<PlayerDataManager>("PlayerDataManager");
  r.Register<CreativeBuild>("CreativeBuild");
  r.Register<DontDestroyGameManager>("DontDestroyGameManager");
}

// Classes of later subsystems, as far as the game manager and its save step read them.
void RegisterNeighbours(engine::TypeRegistry& r) {
  r.Register<EntityBase>("EntityBase");
  r.Register<PlayerCharacter>("PlayerCharacter");
  r.Register<DontDestroyPlayerWeaponBag>("DontDestroyPlayerWeaponBag");
  r.Register<IslandDetector>("IslandDetector");
  r.Register<AllLocations>("AllLocations");
  r.Register<WaterController>("WaterController");
  r.Register<PlayerGoldManager>("PlayerGoldManager");
  r.Register<QuestTracker>("QuestTracker");
  r.Register<ItemBase_SO>("ItemBase_SO");
  r.Register<ItemWeapon>("ItemWeapon");
  // Pairs each enumerator with its text form. "Accesory" is spelled this way in the text as well
  // as in the enumerator, so data has to spell it the same.
  r.RegisterEnum<ItemType>("ItemType", {{"Common", ItemType::Common},
                                        {"Weapon", ItemType::Weapon},
                                        {"Accesory", ItemType::Accesory},
                                        {"Cosmetic", ItemType::Cosmetic},
                                        {"Empty", ItemType::Empty}});
  r.Register<ItemUIElement>("ItemUIElement");
  r.Register<UIItemSlots>("UIItemSlots");
  r.Register<PlayerItemBagManager>("PlayerItemBagManager");
  r.Register<PlayerInventoryScreen>("PlayerInventoryScreen");
  r.Register<TutorialManager>("TutorialManager");
  r.Register<BlackImageClick>("BlackImageClick");
}

}  // namespace

// Has to run before content that names these types is loaded, because a name is known only once it
// has been registered.
void RegisterGameTypes(engine::TypeRegistry& registry) {
  RegisterEventsTypes(registry);
  RegisterPayloads(registry);
  RegisterAdsTypes(registry);
  RegisterVorlagUITypes(registry);
  RegisterLoadingTypes(registry);
  RegisterCoreSubsystem(registry);
  RegisterNeighbours(registry);
  RegisterHumanTypes(registry);
  RegisterParticleTypes(registry);
  RegisterSkillTypes(registry);
  RegisterWeaponTypes(registry);
  RegisterDeveloperToolTypes(registry);
  RegisterSoundTypes(registry);
  RegisterOrbitCameraTypes(registry);
  RegisterCameraTypes(registry);
  // Tree tasks live in the runtime's own registry; trees load after this.
  RegisterNPCBehaviourTreeTasks(engine::TaskRegistry::Global());
  RegisterEnvironmentTypes(registry);
  RegisterBoatTypes(registry);
}

}  // namespace game
