// Every engine component whose values have limits checks designer data
// through its field table: out-of-range values are clamped (or refused) with
// a warning naming the file, object, component and field.

#include "RegisterAllTypes.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "support/FieldChecks.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Reads a float member through the type's own writer, so the check needs no header of the type.
float WrittenNumber(const TypeRegistry& registry, Object& object, const std::string& type, const std::string& field) {
  // The result of Find is used without a null check, so the type must already be registered when
  // this is called.
  const TypeInfo* info = registry.Find(type);
  WriteContext ctx(registry);
  Json out = Json::object();
  // SelfOf turns the object into what this type's writer works on. The writer then puts the fields
  // into a JSON object, from which one number is picked by the same name that the designer data
  // uses.
  info->WriteFields(info->SelfOf(object), out, ctx);
  return out.at(field).get<float>();
}

// Each case gives a type, its field data, the warnings expected from reading it and, where the
// resulting value matters too, a check on the object. Cases with nullptr look at the warnings
// alone.
TEST(DesignerChecksTest, OutOfRangeValuesOfEveryCheckedEngineComponentAreClampedWithWarnings) {
  World world;
  world.MakeCurrent();
  // The test fills a registry of its own instead of TypeRegistry::Instance(), which the scene
  // tests add their test types to.
  TypeRegistry registry;
  RegisterAllTypes(registry);
  // Builds the value check for a case: number("Camera", "fieldOfView", 1) returns a function that
  // reads the field back from the object and expects 1. The registry is captured by reference and
  // must outlive the checks. The two names are kept as bare pointers, which is fine for string
  // literals.
  auto number = [&registry](const char* type, const char* field, float expected) {
    return [&registry, type, field, expected](Object& o) {
      // The float comparison allows for rounding, which a limit such as 0.01 needs after its trip
      // through JSON. The streamed text tells which of the many cases failed.
      EXPECT_FLOAT_EQ(WrittenNumber(registry, o, type, field), expected) << type << "." << field;
    };
  };
  // The wording of a warning shows how the value was handled. "Clamped to" means the nearest limit
  // was stored, as with volume 3 becoming 1. "Kept" means the new value was refused: mass -3
  // leaves the mass at 1 and does not become the limit 1e-07. "Was changed to ... by its setter"
  // means the setter corrected it, as with slopeLimit 400 becoming 180. Several expected texts
  // stop before the outcome and so pin down only the field, the value and the range.
  enginetest::RunFieldChecks(
      registry,
      {
          {"AudioSource",
           R"({"volume": 3})",
           {"field 'volume': 3 is out of range (0..1); clamped to 1"},
           number("AudioSource", "volume", 1)},
          {"AudioSource",
           R"({"pitch": -9})",
           {"field 'pitch': -9 is out of range (-3..3); clamped to -3"},
           number("AudioSource", "pitch", -3)},
          {"AudioSource",
           R"({"spatialBlend": 2})",
           {"field 'spatialBlend': 2 is out of range (0..1); clamped to 1"},
           nullptr},
          {"AudioSource",
           R"({"maxDistance": -1})",
           {"field 'maxDistance': -1 is out of range (at least 0); clamped to 0"},
           nullptr},
          {"Camera",
           R"({"fieldOfView": 0, "nearClipPlane": -1})",
           {"field 'fieldOfView': 0 is out of range (1..179); clamped to 1",
            "field 'nearClipPlane': -1 is out of range (at least 0.01); clamped to 0.01"},
           number("Camera", "fieldOfView", 1)},
          {"VirtualCamera",
           R"({"Lens": {"fieldOfView": 500}})",
           {"field 'Lens.fieldOfView': 500 is out of range (1..179)"},
           nullptr},
          {"ParticleSystem",
           R"({"maxParticles": -5, "emissionRate": -1})",
           {"field 'maxParticles': -5 is out of range (at least 0)",
            "field 'emissionRate': -1 is out of range (at least 0)"},
           nullptr},
          {"TrailRenderer",
           R"({"time": -1})",
           {"field 'time': -1 is out of range (at least 0); clamped to 0"},
           nullptr},
          {"NavMeshAgent",
           R"({"radius": -1, "speed": -2})",
           {"field 'radius': -1 is out of range (at least 0.01); clamped to 0.01",
            "field 'speed': -2 is out of range (at least 0); clamped to 0"},
           number("NavMeshAgent", "radius", 0.01f)},
          {"NavMeshSurface",
           R"({"maxAgents": 0})",
           {"field 'maxAgents': 0 is out of range (at least 1); clamped to 1"},
           nullptr},
          {"CanvasGroup",
           R"({"alpha": 4})",
           {"field 'alpha': 4 was changed to 1 by its setter"},
           number("CanvasGroup", "alpha", 1)},
          {"Image", R"({"fillAmount": -1})", {"field 'fillAmount': -1 was changed to 0 by its setter"}, nullptr},
          {"Text",
           R"({"fontSize": 0, "fontSizeMin": 0})",
           {"field 'fontSize': 0 is out of range (at least 0.001); kept",
            "field 'fontSizeMin': 0 is out of range (at least 1)"},
           nullptr},
          {"CanvasScaler",
           R"({"matchWidthOrHeight": 2})",
           {"field 'matchWidthOrHeight': 2 is out of range (0..1); clamped to 1"},
           nullptr},
          {"ScrollRect",
           R"({"decelerationRate": 5})",
           {"field 'decelerationRate': 5 is out of range (0..1); clamped to 1"},
           nullptr},
          {"GridLayoutGroup",
           R"({"constraintCount": 0})",
           {"field 'constraintCount': 0 is out of range (at least 1); clamped to 1"},
           nullptr},
          {"InputField",
           R"({"characterLimit": -4})",
           {"field 'characterLimit': -4 is out of range (at least 0); clamped to 0"},
           nullptr},
          {"CharacterController",
           R"({"slopeLimit": 400})",
           {"field 'slopeLimit': 400 was changed to 180 by its setter"},
           number("CharacterController", "slopeLimit", 180)},
          {"Rigidbody",
           R"({"mass": -3})",
           {"field 'mass': -3 is out of range (at least 1e-07); kept 1"},
           number("Rigidbody", "mass", 1)},
          // A slider's value is checked against its own bounds once all are
          // read: a file may list the value before the range it lies in.
          {"Slider",
           R"({"value": 5})",
           {"field 'value': 5 is out of range (0..1); clamped to 1"},
           number("Slider", "value", 1)},
          {"Slider", R"({"value": 50, "minValue": 10, "maxValue": 100})", {}, number("Slider", "value", 50)},
          {"Slider",
           R"({"value": -4, "minValue": -2})",
           {"field 'value': -4 is out of range (-2..1); clamped to -2"},
           number("Slider", "value", -2)},
          {"Slider",
           R"({"minValue": 5, "maxValue": 2})",
           {"field 'maxValue': 2 is out of range (at least 5); clamped to 5",
            "field 'value': 0 is out of range (5..5); clamped to 5"},
           [&](Object& o) {
             // This case needs two values checked, so it has its own function. The order of
             // correction matters: maxValue 2 lies below minValue 5 and is raised to 5 first,
             // which leaves the range 5..5. The slider's value, not given in the data and still 0,
             // is then moved to 5 with a second warning.
             EXPECT_FLOAT_EQ(WrittenNumber(registry, o, "Slider", "maxValue"), 5);
             EXPECT_FLOAT_EQ(WrittenNumber(registry, o, "Slider", "value"), 5);
           }},
      });
}

}  // namespace
