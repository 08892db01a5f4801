/*
 * Turns controller JSON, or records built in code, into checked parameters and layers whose names
 * are resolved to indices. ParseJson parses the text, ParseDocument reads it into local vectors
 * through FieldReader, ParseState and ParseTransition, and Resolve then hashes, sorts and links
 * the result. Build joins at the Resolve step with ready-made records. One error string is shared
 * down the parse: its first message is kept, and the loops stop once it is set. The members are
 * replaced and the revision raised only after Resolve succeeds, so a refused document leaves the
 * old data in place.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorHash.h"
#include "engine/animation/RootMotionCurveJson.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {

using nlohmann::json;

// Reads optional fields of one JSON object, collecting the first error with
// the path of the field it concerns.
class FieldReader {
 public:
  // Keeps references to the object and the error string, so both must outlive the reader. Nested
  // readers are given the same error string, which is how a failure deep in a layer stops the
  // outer loops.
  FieldReader(const json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {}

  bool Has(const char* key) const { return object_.contains(key); }

  // An absent key leaves out untouched, so the default already in the record stands. The contains
  // test must come first: operator[] on a const json object is undefined for a missing key.
  void Float(const char* key, float& out) {
    if (!object_.contains(key)) return;
    const json& v = object_[key];
    if (!v.is_number()) return Fail(key, "a number");
    if (!JsonToFloat(v, out)) return Fail(key, "a number within a float's range");
  }
  void Int(const char* key, int& out) {
    if (!object_.contains(key)) return;
    const json& v = object_[key];
    // A JSON number written with a fraction, such as 3.0, is not an integer here and is refused
    // rather than rounded.
    if (!v.is_number_integer()) return Fail(key, "an integer");
    if (!JsonToInteger(v, out)) return Fail(key, "an integer within 32 bits");
  }
  void Bool(const char* key, bool& out) {
    if (!object_.contains(key)) return;
    const json& v = object_[key];
    if (!v.is_boolean()) return Fail(key, "true or false");
    out = v.get<bool>();
  }
  // Required means only that the key is present: an empty string still passes, so a caller that
  // needs text tests for it, as ParseState does for an event's function.
  void String(const char* key, std::string& out, bool required = false) {
    if (!object_.contains(key)) {
      if (required) Fail(key, "a string (required)");
      return;
    }
    const json& v = object_[key];
    if (!v.is_string()) return Fail(key, "a string");
    out = v.get<std::string>();
  }
  // Null means either absent or of the wrong type; only the second sets the error. The pointer
  // leads into the parsed document and is valid only as long as that lives.
  const json* Array(const char* key) {
    if (!object_.contains(key)) return nullptr;
    const json& v = object_[key];
    if (!v.is_array()) {
      Fail(key, "an array");
      return nullptr;
    }
    return &v;
  }
  std::string Path(const char* key) const { return path_ + "." + key; }

 private:
  void Fail(const char* key, const char* expected) {
    // Later failures are dropped, so callers may read several fields in a row and check once at
    // the end. A bad weight reads "hero.json.layers[0].weight: expected a number".
    if (error_.empty()) error_ = Path(key) + ": expected " + expected;
  }
  const json& object_;
  std::string path_;
  std::string& error_;
};

// The match is case-sensitive, and out keeps its value when the text is unknown.
bool ParseParameterType(const std::string& text, AnimatorControllerParameterType& out) {
  if (text == "float")
    out = AnimatorControllerParameterType::Float;
  else if (text == "int")
    out = AnimatorControllerParameterType::Int;
  else if (text == "bool")
    out = AnimatorControllerParameterType::Bool;
  else if (text == "trigger")
    out = AnimatorControllerParameterType::Trigger;
  else
    return false;
  return true;
}

bool ParseConditionMode(const std::string& text, AnimatorConditionMode& out) {
  // Both spellings give the same mode; Resolve then allows it on bool and trigger parameters
  // alike.
  if (text == "If" || text == "Trigger")
    out = AnimatorConditionMode::If;
  else if (text == "IfNot")
    out = AnimatorConditionMode::IfNot;
  else if (text == "Greater")
    out = AnimatorConditionMode::Greater;
  else if (text == "Less")
    out = AnimatorConditionMode::Less;
  else if (text == "Equals")
    out = AnimatorConditionMode::Equals;
  else if (text == "NotEqual")
    out = AnimatorConditionMode::NotEqual;
  else
    return false;
  return true;
}

// Expects an empty error on entry, since the condition loop and the return value both depend on
// it. Indices stay at -1 here because the states and parameters they point to may not have been
// read yet; Resolve fills them in.
bool ParseTransition(const json& node, const std::string& path, AnimatorStateTransition& out, std::string& error) {
  if (!node.is_object()) {
    error = path + ": expected an object";
    return false;
  }
  FieldReader r(node, path, error);
  r.String("to", out.destination, true);
  r.Bool("hasExitTime", out.hasExitTime);
  r.Float("exitTime", out.exitTime);
  r.Bool("fixedDuration", out.hasFixedDuration);
  r.Float("duration", out.duration);
  r.Float("offset", out.offset);
  r.Bool("canTransitionToSelf", out.canTransitionToSelf);
  if (const json* conditions = r.Array("conditions")) {
    for (size_t i = 0; i < conditions->size() && error.empty(); ++i) {
      const json& c = (*conditions)[i];
      const std::string cpath = path + ".conditions[" + std::to_string(i) + "]";
      if (!c.is_object()) {
        error = cpath + ": expected an object";
        break;
      }
      FieldReader cr(c, cpath, error);
      AnimatorCondition condition;
      // A condition that gives only a parameter name tests whether that bool or trigger is set.
      std::string mode = "If";
      cr.String("parameter", condition.parameter, true);
      cr.String("mode", mode);
      cr.Float("threshold", condition.threshold);
      if (error.empty() && !ParseConditionMode(mode, condition.mode))
        error = cpath + ".mode: unknown mode '" + mode + "'";
      // Added even when a field failed; that does no harm, because the function then returns false
      // and the caller drops the whole transition.
      out.conditions.push_back(std::move(condition));
    }
  }
  // Zero is allowed. The error test keeps this message from replacing an earlier one.
  if (error.empty() && out.duration < 0.0f) error = path + ".duration: must not be negative";
  return error.empty();
}

bool ParseState(const json& node, const std::string& path, AnimatorStateDefinition& out, std::string& error) {
  if (!node.is_object()) {
    error = path + ": expected an object";
    return false;
  }
  FieldReader r(node, path, error);
  r.String("name", out.name, true);
  r.Float("length", out.length);
  r.Float("speed", out.speed);
  r.Bool("loop", out.loop);
  r.String("tag", out.tag);
  // Over divides by this length when a state loops, so zero must not get through. A state without
  // the key keeps the default of 1 and passes.
  if (error.empty() && !(out.length > 0.0f)) error = path + ".length: must be above 0";
  if (const json* transitions = r.Array("transitions")) {
    for (size_t i = 0; i < transitions->size() && error.empty(); ++i) {
      AnimatorStateTransition t;
      if (ParseTransition((*transitions)[i], path + ".transitions[" + std::to_string(i) + "]", t, error)) {
        out.transitions.push_back(std::move(t));
      }
    }
  }
  if (const json* events = r.Array("events")) {
    for (size_t i = 0; i < events->size() && error.empty(); ++i) {
      const std::string epath = path + ".events[" + std::to_string(i) + "]";
      const json& e = (*events)[i];
      if (!e.is_object()) {
        error = epath + ": expected an object";
        break;
      }
      FieldReader er(e, epath, error);
      AnimationEventDefinition event;
      er.Float("time", event.time);
      er.String("function", event.functionName, true);
      er.Float("float", event.floatParameter);
      er.Int("int", event.intParameter);
      er.String("string", event.stringParameter);
      if (error.empty() && event.functionName.empty()) error = epath + ".function: must not be empty";
      out.events.push_back(std::move(event));
    }
  }
  // Skipped after an earlier failure so that the first message survives. Without the key the curve
  // stays empty, which means no motion.
  if (error.empty() && node.contains("rootMotion")) {
    ParseRootMotionCurve(node["rootMotion"], path + ".rootMotion", out.rootMotion, error);
  }
  if (const json* behaviours = r.Array("behaviours")) {
    for (size_t i = 0; i < behaviours->size() && error.empty(); ++i) {
      if (!(*behaviours)[i].is_string()) {
        error = path + ".behaviours[" + std::to_string(i) + "]: expected a type name";
        break;
      }
      // Only the type name is stored; whether such a type exists is not checked at this point.
      out.behaviours.push_back((*behaviours)[i].get<std::string>());
    }
  }
  return error.empty();
}

// Resolves names to indices and checks what the parser cannot see locally.
bool Resolve(const std::vector<AnimatorControllerParameter>& parameters, std::vector<AnimatorLayerDefinition>& layers,
             const std::string& source, std::string& error, std::vector<std::string>* warnings) {
  auto findParameter = [&](const std::string& name) -> int {
    for (size_t i = 0; i < parameters.size(); ++i) {
      if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
  };
  // Names must be unique because findParameter returns the first match, which would leave a second
  // parameter of the same name out of reach for conditions.
  std::unordered_set<std::string> parameterNames;
  for (const auto& p : parameters) {
    if (p.name.empty()) {
      error = source + ": parameters: a parameter has an empty name";
      return false;
    }
    if (!parameterNames.insert(p.name).second) {
      error = source + ": parameters: duplicate parameter '" + p.name + "'";
      return false;
    }
  }
  auto resolveTransition = [&](AnimatorLayerDefinition& layer, AnimatorStateTransition& t,
                               const std::string& where) -> bool {
    // FindState compares hashes and also accepts a full path, so the name is compared again. A
    // destination of "Base Layer.Run" finds the state Run by its path hash but is refused, as is a
    // different name that happens to share a hash.
    t.destinationIndex = layer.FindState(AnimatorHash::StringToHash(t.destination));
    if (t.destinationIndex < 0 || layer.states[static_cast<size_t>(t.destinationIndex)].name != t.destination) {
      error = where + ".to: no state '" + t.destination + "' in layer '" + layer.name + "'";
      return false;
    }
    for (auto& c : t.conditions) {
      // The index follows the order of the parameters vector, which is later moved into the
      // controller unchanged, so it also fits Parameters().
      c.parameterIndex = findParameter(c.parameter);
      if (c.parameterIndex < 0) {
        error = where + ": condition on unknown parameter '" + c.parameter + "'";
        return false;
      }
      const auto type = parameters[static_cast<size_t>(c.parameterIndex)].type;
      const bool numeric =
          type == AnimatorControllerParameterType::Float || type == AnimatorControllerParameterType::Int;
      bool ok = true;
      // Which modes suit which types: If takes bool and trigger, IfNot only bool, Greater and Less
      // take float and int, Equals and NotEqual only int. A Less condition on a bool is therefore
      // an error at load.
      switch (c.mode) {
        case AnimatorConditionMode::If:
          ok = !numeric;
          break;
        case AnimatorConditionMode::IfNot:
          ok = type == AnimatorControllerParameterType::Bool;
          break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
          ok = numeric;
          break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
          ok = type == AnimatorControllerParameterType::Int;
          break;
      }
      if (!ok) {
        error = where + ": condition mode does not suit parameter '" + c.parameter + "'";
        return false;
      }
    }
    // Only a warning, so the controller still loads. Build passes null and gets no such message.
    if (!t.hasExitTime && t.conditions.empty() && warnings) {
      warnings->push_back(where + ": transition to '" + t.destination +
                          "' has neither exit time nor conditions and never fires");
    }
    return true;
  };
  // Also catches a document with no "layers" key, since the parser then hands over an empty
  // vector.
  if (layers.empty()) {
    error = source + ": layers: a controller needs at least one layer";
    return false;
  }
  for (size_t li = 0; li < layers.size(); ++li) {
    auto& layer = layers[li];
    const std::string lpath = source + ": layers[" + std::to_string(li) + "]";
    if (layer.states.empty()) {
      error = lpath + ".states: a layer needs at least one state";
      return false;
    }
    // Uniqueness holds per layer: two layers may each have a state named Idle, and their full path
    // hashes include the layer name.
    std::unordered_set<std::string> names;
    for (auto& s : layer.states) {
      if (!names.insert(s.name).second) {
        error = lpath + ".states: duplicate state '" + s.name + "'";
        return false;
      }
      // All hashes of the layer must be set before the transition loop below, because FindState
      // searches by them. They are computed afresh here, so values supplied through Build are
      // overwritten.
      s.nameHash = AnimatorHash::StringToHash(s.name);
      s.fullPathHash = AnimatorHash::StringToHash(layer.name + "." + s.name);
      s.tagHash = AnimatorHash::StringToHash(s.tag);
      // The sort is stable, so events that share a time keep the order they were given in.
      std::stable_sort(
          s.events.begin(), s.events.end(),
          [](const AnimationEventDefinition& a, const AnimationEventDefinition& b) { return a.time < b.time; });
    }
    // A second pass is needed because a transition may name a state further down the list, such as
    // states[0] going to states[2].
    for (size_t si = 0; si < layer.states.size(); ++si) {
      auto& s = layer.states[si];
      for (size_t ti = 0; ti < s.transitions.size(); ++ti) {
        if (!resolveTransition(layer, s.transitions[ti],
                               lpath + ".states[" + std::to_string(si) + "].transitions[" + std::to_string(ti) + "]"))
          return false;
      }
    }
    for (size_t ti = 0; ti < layer.anyStateTransitions.size(); ++ti) {
      if (!resolveTransition(layer, layer.anyStateTransitions[ti],
                             lpath + ".anyStateTransitions[" + std::to_string(ti) + "]"))
        return false;
    }
  }
  return true;
}

// The parser names a field by its JSON path after the source
// ("hero.json.layers[0].states[1].length: what", "hero.json: layers: what");
// messages read "hero.json: field 'layers[0].states[1].length': what", as
// every loader's do.
std::string AsFieldMessage(const std::string& source, const std::string& raw) {
  // A match here also proves that raw is at least as long as source, so the compare calls below
  // cannot start past its end.
  if (raw.compare(0, source.size(), source) != 0) return raw;
  size_t start = source.size();
  // Resolve writes ": " after the source and the parser writes ".", so both forms are accepted.
  if (raw.compare(start, 2, ": ") == 0) {
    start += 2;
  } else if (raw.compare(start, 1, ".") == 0) {
    start += 1;
  } else {
    return raw;
  }
  // Only the first ": " after the path splits the message; later colons stay in the detail text.
  const size_t colon = raw.find(": ", start);
  if (colon == std::string::npos) return raw;
  const std::string path = raw.substr(start, colon - start);
  // A space in front of the colon means ordinary words rather than a field path, so the message is
  // returned as it was.
  if (path.empty() || path.find(' ') != std::string::npos) return raw;
  return source + ": field '" + path + "': " + raw.substr(colon + 2);
}

}  // namespace

// Parses into a fresh controller, which is destroyed on failure. Warnings are logged only when the
// load succeeds.
AnimatorControllerLoadResult AnimatorController::LoadFromJson(const std::string& text, const std::string& sourceName) {
  auto controller = std::make_unique<AnimatorController>();
  std::string error;
  std::vector<std::string> warnings;
  if (!controller->ParseJson(text, sourceName, error, &warnings)) return AnimatorControllerLoadResult::Failure(error);
  for (const std::string& warning : warnings) Log::Warning("{}", warning);
  return AnimatorControllerLoadResult(std::move(controller));
}

bool AnimatorController::ParseJson(const std::string& text, const std::string& sourceName, std::string& error,
                                   std::vector<std::string>* warnings) {
  error.clear();
  Result<json> parsed = ParseJsonSafely<json>(text, sourceName);
  if (!parsed) {
    error = parsed.Error();
    return false;
  }
  if (!parsed->is_object()) {
    error = sourceName + ": not a JSON object";
    return false;
  }
  try {
    // The caller's list may already hold entries, and only those added by this parse are reworded.
    // With 2 earlier warnings the loop starts at index 2.
    const size_t earlierWarnings = warnings ? warnings->size() : 0;
    const bool ok = ParseDocument(*parsed, sourceName, error, warnings);
    if (!ok) error = AsFieldMessage(sourceName, error);
    // "hero.json: layers[0].states[1].transitions[0]: transition to..." becomes "hero.json: field
    // 'layers[0].states[1].transitions[0]': transition to...". This runs on failure too, since
    // Resolve may have warned before it failed.
    for (size_t i = earlierWarnings; warnings && i < warnings->size(); ++i) {
      (*warnings)[i] = AsFieldMessage(sourceName, (*warnings)[i]);
    }
    return ok;
  } catch (const std::exception& e) {
    error = sourceName + ": damaged: " + e.what();
    return false;
  }
}

// Works on locals throughout and commits at the end, which is what lets ParseJson promise an
// unchanged controller on error.
bool AnimatorController::ParseDocument(const nlohmann::json& root, const std::string& sourceName, std::string& error,
                                       std::vector<std::string>* warnings) {
  std::string fieldError;
  FieldReader r(root, sourceName, fieldError);
  // Starts from the current name, so a document without "name" does not clear it.
  std::string name = GetName();
  r.String("name", name);

  std::vector<AnimatorControllerParameter> parameters;
  if (const json* list = r.Array("parameters")) {
    for (size_t i = 0; i < list->size() && fieldError.empty(); ++i) {
      const std::string ppath = sourceName + ".parameters[" + std::to_string(i) + "]";
      const json& node = (*list)[i];
      if (!node.is_object()) {
        fieldError = ppath + ": expected an object";
        break;
      }
      FieldReader pr(node, ppath, fieldError);
      AnimatorControllerParameter p;
      std::string type = "float";
      pr.String("name", p.name, true);
      pr.String("type", type);
      // The type must be known before the default is read, as it picks the field and the check:
      // for "int", a default of 3 goes to defaultInt and 2.5 is an error.
      if (fieldError.empty() && !ParseParameterType(type, p.type)) {
        fieldError = ppath + ".type: unknown type '" + type + "' (float, int, bool, trigger)";
        break;
      }
      if (node.contains("default")) {
        switch (p.type) {
          case AnimatorControllerParameterType::Float:
            pr.Float("default", p.defaultFloat);
            break;
          case AnimatorControllerParameterType::Int:
            pr.Int("default", p.defaultInt);
            break;
          case AnimatorControllerParameterType::Bool:
          case AnimatorControllerParameterType::Trigger:
            pr.Bool("default", p.defaultBool);
            break;
        }
      }
      p.nameHash = AnimatorHash::StringToHash(p.name);
      parameters.push_back(std::move(p));
    }
  }

  std::vector<AnimatorLayerDefinition> layers;
  if (const json* list = r.Array("layers")) {
    for (size_t li = 0; li < list->size() && fieldError.empty(); ++li) {
      const std::string lpath = sourceName + ".layers[" + std::to_string(li) + "]";
      const json& node = (*list)[li];
      if (!node.is_object()) {
        fieldError = lpath + ": expected an object";
        break;
      }
      FieldReader lr(node, lpath, fieldError);
      AnimatorLayerDefinition layer;
      // Unnamed layers get "Base Layer", "Layer 1", "Layer 2" and so on. The name goes into each
      // state's full path hash, so moving an unnamed layer changes those hashes.
      layer.name = li == 0 ? "Base Layer" : "Layer " + std::to_string(li);
      lr.String("name", layer.name);
      lr.Float("weight", layer.weight);
      std::string defaultState;
      lr.String("defaultState", defaultState);
      if (const json* states = lr.Array("states")) {
        for (size_t si = 0; si < states->size() && fieldError.empty(); ++si) {
          AnimatorStateDefinition state;
          if (ParseState((*states)[si], lpath + ".states[" + std::to_string(si) + "]", state, fieldError)) {
            layer.states.push_back(std::move(state));
          }
        }
      }
      if (const json* any = lr.Array("anyStateTransitions")) {
        for (size_t ti = 0; ti < any->size() && fieldError.empty(); ++ti) {
          AnimatorStateTransition t;
          if (ParseTransition((*any)[ti], lpath + ".anyStateTransitions[" + std::to_string(ti) + "]", t, fieldError)) {
            layer.anyStateTransitions.push_back(std::move(t));
          }
        }
      }
      // Looked up only after the states are read. An absent or empty name leaves index 0, the
      // first state.
      if (fieldError.empty() && !defaultState.empty()) {
        // The initial 0 is a valid index, so -1 is set first to tell "not found" apart.
        layer.defaultState = -1;
        for (size_t si = 0; si < layer.states.size(); ++si) {
          if (layer.states[si].name == defaultState) layer.defaultState = static_cast<int>(si);
        }
        if (layer.defaultState < 0) fieldError = lpath + ".defaultState: no state '" + defaultState + "'";
      }
      layers.push_back(std::move(layer));
    }
  }
  if (!fieldError.empty()) {
    error = fieldError;
    return false;
  }
  if (!Resolve(parameters, layers, sourceName, error, warnings)) return false;
  // Every check has passed by now. Animators compare the revision to notice new data, so it must
  // go up whenever these vectors are replaced.
  parameters_ = std::move(parameters);
  layers_ = std::move(layers);
  SetName(name);
  ++revision_;
  return true;
}

// Takes the vectors by value so that they can be filled in and moved from. The controller's name
// is not touched.
bool AnimatorController::Build(std::vector<AnimatorControllerParameter> parameters,
                               std::vector<AnimatorLayerDefinition> layers, const std::string& sourceName,
                               std::string& error) {
  for (auto& p : parameters) p.nameHash = AnimatorHash::StringToHash(p.name);
  for (auto& layer : layers) {
    // An index out of range falls back to the first state: 5 in a layer of 3 states becomes 0. A
    // layer with no states also gets 0 and is then refused by Resolve.
    if (layer.defaultState < 0 || static_cast<size_t>(layer.defaultState) >= layer.states.size())
      layer.defaultState = 0;
    for (auto& s : layer.states) {
      // The negated test also refuses NaN, which a plain "<= 0" would let through.
      if (!(s.length > 0.0f)) {
        error = sourceName + ": state '" + s.name + "' length must be above 0";
        return false;
      }
    }
  }
  if (!Resolve(parameters, layers, sourceName, error, nullptr)) return false;
  parameters_ = std::move(parameters);
  layers_ = std::move(layers);
  ++revision_;
  return true;
}

// Compares hashes alone, so the argument must come from AnimatorHash::StringToHash.
int AnimatorController::FindParameter(int nameHash) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
  }
  return -1;
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
  type.FieldWith(
      "definition",
      [](AnimatorController& controller, const Json& value, LoadContext& ctx) {
        std::string error;
        std::vector<std::string> warnings;
        // The value is turned back into text so that asset files pass through the same parse and
        // checks as LoadFromJson. Warnings go to the load context, even when the parse fails.
        const bool ok = controller.ParseJson(value.dump(), ctx.File(), error, &warnings);
        for (const std::string& warning : warnings) ctx.Warning(warning);
        if (!ok) ctx.Error(error);
        return ok;
      },
      // The parsed form is not written back: clones name the asset, they never copy it.
      [](const AnimatorController&, Json& out, WriteContext&) { out = Json::object(); });
}

}  // namespace engine
