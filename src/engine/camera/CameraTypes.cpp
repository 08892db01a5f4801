/*
 * Gives the rig's enums, records, stages and components the names they are registered under.
 * Components and plain records go to the type registry alone, while stages pass through
 * RegisterStage, which also enters them in the CameraStage table. RegisterCameraTypes has to run
 * before camera data is read or written, because both tables are searched by what it adds.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Composer.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/HardLockToTarget.h"
#include "engine/camera/HardLookAt.h"
#include "engine/camera/PerlinNoise.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

namespace {

// A stage type is a record (its designer fields) that virtual cameras can build by name.
template <class T>
void RegisterStage(TypeRegistry& registry, const char* name) {
  // Both registrations are needed. The stage table lets ReadField create the object from its
  // "type" name, and the record lets it read "fields" into that object. The same name in both
  // keeps them in step.
  registry.Register<T>(name);
  CameraStage::RegisterType<T>(name);
}

}  // namespace

void RegisterCameraTypes(TypeRegistry& registry) {
  // The strings are the names used for the values in data, so changing one breaks data that
  // already holds it, while the C++ enumerator can be renamed freely.
  registry.RegisterEnum<TransposerBindingMode>(
      "TransposerBindingMode", {{"WorldSpace", TransposerBindingMode::WorldSpace},
                                {"LockToTarget", TransposerBindingMode::LockToTarget},
                                {"LockToTargetWithWorldUp", TransposerBindingMode::LockToTargetWithWorldUp}});
  registry.RegisterEnum<GroupFramingMode>("GroupFramingMode",
                                          {{"Horizontal", GroupFramingMode::Horizontal},
                                           {"Vertical", GroupFramingMode::Vertical},
                                           {"HorizontalAndVertical", GroupFramingMode::HorizontalAndVertical}});
  registry.RegisterEnum<GroupAdjustmentMode>("GroupAdjustmentMode",
                                             {{"ZoomOnly", GroupAdjustmentMode::ZoomOnly},
                                              {"DollyOnly", GroupAdjustmentMode::DollyOnly},
                                              {"DollyThenZoom", GroupAdjustmentMode::DollyThenZoom}});
  // A plain record and not a stage, so a virtual camera's "Noise" field can't name it as its type.
  registry.Register<NoiseProfile>("NoiseProfile");
  // A new stage class needs a line here, or ReadField reports its name as unknown and WriteField
  // writes null for it. The slot it fits comes from its Kind, not from its place in this list.
  RegisterStage<ThirdPersonFollow>(registry, "ThirdPersonFollow");
  RegisterStage<Transposer>(registry, "Transposer");
  RegisterStage<HardLockToTarget>(registry, "HardLockToTarget");
  RegisterStage<HardLookAt>(registry, "HardLookAt");
  RegisterStage<Composer>(registry, "Composer");
  RegisterStage<GroupComposer>(registry, "GroupComposer");
  RegisterStage<PerlinNoise>(registry, "PerlinNoise");
  registry.Register<Camera>("Camera");
  registry.Register<LensSettings>("LensSettings");
  registry.Register<VirtualCamera>("VirtualCamera");
  registry.RegisterEnum<TargetGroupPositionMode>(
      "TargetGroupPositionMode",
      {{"GroupCenter", TargetGroupPositionMode::GroupCenter}, {"GroupAverage", TargetGroupPositionMode::GroupAverage}});
  registry.RegisterEnum<TargetGroupRotationMode>(
      "TargetGroupRotationMode",
      {{"Manual", TargetGroupRotationMode::Manual}, {"GroupAverage", TargetGroupRotationMode::GroupAverage}});
  registry.Register<TargetGroupMember>("TargetGroupMember");
  registry.Register<TargetGroup>("TargetGroup");
  // From here the order runs from the inside out: the style is a field of the definition, the
  // definition a field of the pair, and the brain holds both a default definition and a list of
  // pairs.
  registry.RegisterEnum<CameraBlendStyle>("CameraBlendStyle", {{"Cut", CameraBlendStyle::Cut},
                                                               {"EaseInOut", CameraBlendStyle::EaseInOut},
                                                               {"Linear", CameraBlendStyle::Linear},
                                                               {"Custom", CameraBlendStyle::Custom}});
  registry.Register<CameraBlendDefinition>("CameraBlendDefinition");
  registry.Register<CameraBlendPair>("CameraBlendPair");
  registry.Register<CameraBrain>("CameraBrain");
}

}  // namespace engine
