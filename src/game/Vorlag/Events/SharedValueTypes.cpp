// Compiles each family of SharedValueTypes.h once, with its save code.

#include "Vorlag/Events/SharedValueSaving.inl"
#include "engine/persistence/CoreJson.h"
#include "engine/persistence/JsonCodec.h"
#include "engine/persistence/MathJson.h"

namespace game {
namespace {
// True only when each T and also its vector has a codec, since a shared value is saved as T and a
// collection as a whole list; a codec for int32_t alone would not be enough for an Int collection.
// The curve, LayerMask, GameObject and Object element types are instantiated below but not covered
// by the check.
template <class... T>
constexpr bool kAllSavable = ((engine::JsonCodable<T> && engine::JsonCodable<std::vector<T>>)&&...);
}  // namespace

// The element types the save file keeps. Without this check a codec missing
// here would compile, and saving would turn into a warning at run time.
static_assert(kAllSavable<engine::Ref<engine::AudioClip>, bool, uint8_t, char16_t, engine::Color, engine::Color32,
                          double, float, int32_t, int64_t, engine::Quaternion, int8_t, int16_t, std::string, uint32_t,
                          uint64_t, uint16_t, engine::Vector2, engine::Vector3, engine::Vector4, SceneInfo>);

// These lines go by element type, not by stem, and must match the extern template declarations in
// the header: those stop other files from instantiating the classes, so a family left out here
// typically ends in unresolved symbols at link time. Pick the macros by the parts declared there,
// as with LayerMask, which has values only.
GAME_INSTANTIATE_VALUE_TYPES(engine::AnimationCurve)
GAME_INSTANTIATE_COLLECTION_TYPE(engine::AnimationCurve)
GAME_INSTANTIATE_FULL_FAMILY(engine::Ref<engine::AudioClip>)
GAME_INSTANTIATE_FULL_FAMILY(bool)
GAME_INSTANTIATE_FULL_FAMILY(uint8_t)
GAME_INSTANTIATE_FULL_FAMILY(char16_t)
GAME_INSTANTIATE_VALUE_TYPES(engine::Color)
GAME_INSTANTIATE_COLLECTION_TYPE(engine::Color)
GAME_INSTANTIATE_VALUE_TYPES(engine::Color32)
GAME_INSTANTIATE_COLLECTION_TYPE(engine::Color32)
GAME_INSTANTIATE_FULL_FAMILY(double)
GAME_INSTANTIATE_FULL_FAMILY(float)
GAME_INSTANTIATE_FULL_FAMILY(engine::Ref<engine::GameObject>)
GAME_INSTANTIATE_FULL_FAMILY(int32_t)
GAME_INSTANTIATE_VALUE_TYPES(engine::LayerMask)
GAME_INSTANTIATE_FULL_FAMILY(int64_t)
GAME_INSTANTIATE_FULL_FAMILY(engine::Ref<engine::Object>)
GAME_INSTANTIATE_FULL_FAMILY(engine::Quaternion)
GAME_INSTANTIATE_FULL_FAMILY(int8_t)
GAME_INSTANTIATE_FULL_FAMILY(int16_t)
GAME_INSTANTIATE_FULL_FAMILY(std::string)
GAME_INSTANTIATE_FULL_FAMILY(uint32_t)
GAME_INSTANTIATE_FULL_FAMILY(uint64_t)
GAME_INSTANTIATE_FULL_FAMILY(uint16_t)
GAME_INSTANTIATE_FULL_FAMILY(engine::Vector2)
GAME_INSTANTIATE_FULL_FAMILY(engine::Vector3)
GAME_INSTANTIATE_FULL_FAMILY(engine::Vector4)

GAME_INSTANTIATE_VALUE_TYPES(SceneInfo)
GAME_INSTANTIATE_COLLECTION_TYPE(SceneInfo)

}  // namespace game
