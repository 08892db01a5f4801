/*
 * Turns the JSON of a behaviour tree into a checked, shareable asset and makes task trees from it.
 * Build reads the variables first, then flattens the nodes into nodes_ in pre-order, then checks
 * each field against the registry and the variables, and finally makes the tasks once as a trial.
 * Instantiate later repeats that last step through MakeTask for a real owner and that owner's
 * variables. The parsed nodes stay as they are after loading, so one asset can serve many trees,
 * and bad data is reported at load with the source name in front.
 */
#include "engine/ai/BehaviorTreeAsset.h"

#include "engine/ai/Composite.h"
#include "engine/ai/Decorator.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace engine {

using json = nlohmann::json;

// One parsed node. Links between nodes are positions in nodes_ and not pointers, and index equals
// the node's own position. The fields stay as JSON because every instantiation decodes them anew.
struct BehaviorTreeAsset::Node {
  std::string type;
  std::string name;
  int index = 0;
  const TaskTypeInfo* info = nullptr;
  AbortType abort = AbortType::None;
  bool resetDefaults = false;
  json fields = json::object();
  std::vector<size_t> children;

  std::string Describe() const {
    // An unnamed node shows its type instead: a node of type Wait at position 3 reads "node 'Wait'
    // (#3, type Wait)".
    return fmt::format("node '{}' (#{}, type {})", name.empty() ? type : name, index, type);
  }
};

namespace {

// The names are case-sensitive, and out is left untouched when the text matches none of them.
bool ParseAbort(const json& j, AbortType& out) {
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s == "None")
    out = AbortType::None;
  else if (s == "Self")
    out = AbortType::Self;
  else if (s == "LowerPriority")
    out = AbortType::LowerPriority;
  else if (s == "Both")
    out = AbortType::Both;
  else
    return false;
  return true;
}

// A field value of the form {"variable": "Name"} binds the field to a tree variable.
const json* VariableReference(const json& value) {
  // The object must have exactly this one key. With a second key, or a name that is not a string,
  // it counts as a literal value and goes to the field's decoder.
  if (!value.is_object() || value.size() != 1) return nullptr;
  auto it = value.find("variable");
  return it != value.end() && it->is_string() ? &*it : nullptr;
}

}  // namespace

BehaviorTreeAsset::~BehaviorTreeAsset() = default;

// Gives null without a log message, since Build uses it both to detect duplicates and to resolve
// references.
const SharedVariableBase* BehaviorTreeAsset::FindVariable(std::string_view name) const {
  for (const auto& v : variables_) {
    if (v->Name() == name) return v.get();
  }
  return nullptr;
}

// Keeps the declared order, which BehaviorTree::ResetVariables relies on to pair each copy with
// its initial value.
std::vector<std::unique_ptr<SharedVariableBase>> BehaviorTreeAsset::CloneVariables() const {
  std::vector<std::unique_ptr<SharedVariableBase>> out;
  out.reserve(variables_.size());
  for (const auto& v : variables_) out.push_back(v->Clone());
  return out;
}

BehaviorTreeAssetResult BehaviorTreeAsset::LoadFromJson(std::string_view text, std::string_view sourceName) {
  return LoadFromJson(text, sourceName, TaskRegistry::Global());
}

BehaviorTreeAssetResult BehaviorTreeAsset::LoadFromFile(const std::string& path) {
  Result<std::string> text = ReadRegularFile(path, path);
  if (!text) return BehaviorTreeAssetResult::Failure(text.Error());
  return LoadFromJson(*text, path);
}

BehaviorTreeAssetResult BehaviorTreeAsset::LoadFromJson(std::string_view text, std::string_view sourceName,
                                                        const TaskRegistry& registry, VariableDecodeContext context) {
  Result<json> doc = ParseJsonSafely<json>(text, std::string(sourceName));
  if (!doc) return BehaviorTreeAssetResult::Failure(doc.Error());
  // Task and variable decoders are written per game type; whatever one of them
  // lets escape from the JSON library is still this file's error.
  try {
    // The document is only borrowed during Build; nodes copy the parts they keep.
    return Build(*doc, sourceName, registry, std::move(context));
  } catch (const std::exception& e) {
    return BehaviorTreeAssetResult::Failure(fmt::format("{}: damaged: {}", sourceName, e.what()));
  }
}

BehaviorTreeAssetResult BehaviorTreeAsset::Build(const json& doc, std::string_view sourceName,
                                                 const TaskRegistry& registry, VariableDecodeContext context) {
  auto fail = [&](const std::string& why) {
    return BehaviorTreeAssetResult::Failure(fmt::format("{}: {}", sourceName, why));
  };
  if (!doc.is_object()) return fail("a behaviour tree is a JSON object");

  std::shared_ptr<BehaviorTreeAsset> asset(new BehaviorTreeAsset());
  asset->sourceName_ = std::string(sourceName);
  // Kept as a plain pointer, as are the task infos in the nodes, so the registry must outlive the
  // asset.
  asset->registry_ = &registry;
  // Kept because literal field values are decoded again at each instantiation, not only during
  // loading.
  asset->context_ = std::move(context);

  if (auto vars = doc.find("variables"); vars != doc.end()) {
    if (!vars->is_array()) return fail("'variables' must be an array");
    for (size_t i = 0; i < vars->size(); ++i) {
      const json& v = (*vars)[i];
      // A missing key yields a null value, which is not a string, so one test covers both absent
      // and mistyped entries. The object test has to come first, because value() throws on other
      // JSON types.
      if (!v.is_object() || !v.value("name", json()).is_string() || !v.value("type", json()).is_string()) {
        return fail(fmt::format("variable #{} needs a string 'name' and 'type'", i));
      }
      const std::string name = v["name"].get<std::string>();
      const std::string type = v["type"].get<std::string>();
      const VariableKind* kind = registry.FindKind(type);
      if (!kind) return fail(fmt::format("variable '{}': unknown variable type '{}'", name, type));
      // Names must be unique because fields, and later lookups by name, have nothing else to tell
      // variables apart.
      if (asset->FindVariable(name)) return fail(fmt::format("variable '{}' is declared twice", name));
      std::unique_ptr<SharedVariableBase> variable = kind->Create(name);
      // Without a 'value', the variable keeps what its kind's Create gave it.
      if (auto value = v.find("value"); value != v.end()) {
        std::string error;
        if (!kind->DecodeVariable(*value, *variable, asset->context_, error)) {
          return fail(fmt::format("variable '{}': {}", name, error));
        }
      }
      asset->variables_.push_back(std::move(variable));
    }
  }

  auto root = doc.find("root");
  if (root == doc.end() || !root->is_object()) return fail("'root' node missing");

  // Pre-order parse; the node index in messages is the position in this order.
  std::string error;
  // A std::function lets the lambda call itself for the children. Each failure uses the comma
  // operator to store the message in error and then return false, which ends the recursion at
  // every level.
  std::function<bool(const json&)> parse = [&](const json& j) -> bool {
    auto node = std::make_unique<Node>();
    Node& n = *node;
    n.index = static_cast<int>(asset->nodes_.size());
    if (!j.is_object()) return error = fmt::format("node #{} is not an object", n.index), false;
    if (auto name = j.find("name"); name != j.end()) {
      if (!name->is_string()) return error = fmt::format("node #{}: 'name' must be a string", n.index), false;
      n.name = name->get<std::string>();
    }
    if (!j.value("type", json()).is_string()) return error = fmt::format("{} has no 'type'", n.Describe()), false;
    n.type = j["type"].get<std::string>();
    n.info = registry.FindTask(n.type);
    if (!n.info) return error = fmt::format("{}: unknown task type '{}'", n.Describe(), n.type), false;
    if (auto abort = j.find("abort"); abort != j.end()) {
      if (n.info->category != TaskCategory::Composite) {
        return error = fmt::format("{}: only composites take 'abort'", n.Describe()), false;
      }
      if (!ParseAbort(*abort, n.abort)) {
        return error = fmt::format("{}: 'abort' must be None, Self, LowerPriority or Both", n.Describe()), false;
      }
    }
    if (auto defaults = j.find("defaults"); defaults != j.end()) {
      // A value that is not a string is unequal to both words, so it is refused here as well.
      if (*defaults != "reset" && *defaults != "construct") {
        return error = fmt::format("{}: 'defaults' must be \"reset\" or \"construct\"", n.Describe()), false;
      }
      n.resetDefaults = *defaults == "reset";
    }
    if (auto fields = j.find("fields"); fields != j.end()) {
      if (!fields->is_object()) return error = fmt::format("{}: 'fields' must be an object", n.Describe()), false;
      n.fields = *fields;
    }
    for (const auto& [key, value] : j.items()) {
      if (key != "type" && key != "name" && key != "abort" && key != "defaults" && key != "fields" &&
          key != "children" && key != "child") {
        Log::Warning("{}: {}: unknown key '{}' ignored", sourceName, n.Describe(), key);
      }
    }
    // These point into the document, which outlives the parse. 'children' and 'child' go into one
    // list, so a decorator that gives one of each has two children and is refused.
    std::vector<const json*> children;
    if (auto c = j.find("children"); c != j.end()) {
      if (!c->is_array()) return error = fmt::format("{}: 'children' must be an array", n.Describe()), false;
      for (const json& child : *c) children.push_back(&child);
    }
    if (auto c = j.find("child"); c != j.end()) children.push_back(&*c);
    const bool decorator = n.info->category == TaskCategory::Decorator;
    const bool composite = n.info->category == TaskCategory::Composite;
    // MakeTask takes the front of a decorator's child list without looking, and depends on this
    // check.
    if (decorator && children.size() != 1) {
      return error = fmt::format("{}: a decorator needs exactly one child, has {}", n.Describe(), children.size()),
             false;
    }
    if (!decorator && !composite && !children.empty()) {
      return error = fmt::format("{}: an action or conditional has no children", n.Describe()), false;
    }
    // The node is stored before its children are parsed, so parents precede their children and the
    // root is at 0.
    const size_t self = asset->nodes_.size();
    asset->nodes_.push_back(std::move(node));
    for (const json* child : children) {
      // The child will take the next free position, so it is noted before the call. For a root
      // with children A and C, where A has a child B, the order is root 0, A 1, B 2, C 3, and the
      // root's list becomes 1 and 3.
      asset->nodes_[self]->children.push_back(asset->nodes_.size());
      if (!parse(*child)) return false;
    }
    return true;
  };
  if (!parse(*root)) return fail(error);

  // Field checks: names, value types and bindings, by making the tasks once.
  for (const auto& node : asset->nodes_) {
    for (const auto& [key, value] : node->fields.items()) {
      const TaskFieldInfo* field = node->info->FindField(key);
      if (!field) {
        Log::Warning("{}: {}: unknown field '{}' ignored", sourceName, node->Describe(), key);
        continue;
      }
      if (const json* variable = VariableReference(value)) {
        if (!field->bindable) {
          return fail(fmt::format("{}: field '{}' takes a fixed value, not a variable", node->Describe(), key));
        }
        const SharedVariableBase* v = asset->FindVariable(variable->get<std::string>());
        if (!v) {
          return fail(fmt::format("{}: field '{}' names the undeclared variable '{}'", node->Describe(), key,
                                  variable->get<std::string>()));
        }
        // The value types must be identical; there is no conversion, for example from an integer
        // variable to a float field.
        if (v->ValueType() != field->valueType) {
          const VariableKind* fieldKind = registry.FindKind(field->valueType);
          return fail(fmt::format("{}: field '{}' is of kind {} but variable '{}' is {}", node->Describe(), key,
                                  fieldKind ? fieldKind->Name() : "unregistered", v->Name(), v->Kind().Name()));
        }
      } else if (!registry.FindKind(field->valueType)) {
        // A literal is decoded through the kind of its field, so without one MakeTask could not
        // fill the field.
        return fail(
            fmt::format("{}: field '{}' has a value type with no registered variable kind", node->Describe(), key));
      }
    }
  }
  // The trial tree has no owner, binds to the asset's own variables and is discarded at once. It
  // runs every literal through its decoder, so a wrong value fails the load and not a later start.
  if (!asset->MakeTask(0, nullptr, asset->variables_, error)) return fail(error);
  return BehaviorTreeAssetResult(std::shared_ptr<const BehaviorTreeAsset>(std::move(asset)));
}

// The variables should be the owner's clones, and must hold every name the fields refer to. The
// vector is const, but the variables in it can still be changed by the tasks.
std::unique_ptr<Task> BehaviorTreeAsset::Instantiate(BehaviorTree& owner,
                                                     const std::vector<std::unique_ptr<SharedVariableBase>>& variables,
                                                     std::string& error) const {
  std::unique_ptr<Task> root = MakeTask(0, &owner, variables, error);
  // MakeTask's messages carry only the node and field, so the source name is added here; Build
  // adds it through fail.
  if (!root) error = fmt::format("{}: {}", sourceName_, error);
  return root;
}

// Builds the node and everything below it. A failure at any depth returns null and leaves the
// message in error, and the tasks made so far are freed by their unique_ptrs.
std::unique_ptr<Task> BehaviorTreeAsset::MakeTask(size_t nodeIndex, BehaviorTree* owner,
                                                  const std::vector<std::unique_ptr<SharedVariableBase>>& variables,
                                                  std::string& error) const {
  const Node& n = *nodes_[nodeIndex];
  std::unique_ptr<Task> task = n.info->create();
  task->owner_ = owner;
  task->typeName_ = n.type;
  task->nodeName_ = n.name;
  task->nodeIndex_ = n.index;
  // Comes before the fields, so values from the file overwrite these defaults.
  if (n.resetDefaults) task->OnReset();
  for (const auto& [key, value] : n.fields.items()) {
    const TaskFieldInfo* field = n.info->FindField(key);
    // Build has already warned about unknown fields, so they are passed over quietly.
    if (!field) continue;
    if (const json* reference = VariableReference(value)) {
      SharedVariableBase* variable = nullptr;
      for (const auto& v : variables) {
        // The loop can run on after a match because Build refuses duplicate names.
        if (v->Name() == reference->get<std::string>()) variable = v.get();
      }
      if (!variable || !field->bind(*task, *variable)) {
        error =
            fmt::format("{}: field '{}' cannot bind variable '{}'", n.Describe(), key, reference->get<std::string>());
        return nullptr;
      }
      continue;
    }
    const VariableKind* kind = registry_->FindKind(field->valueType);
    std::string why;
    if (!kind || !field->decode(*task, value, *kind, context_, why)) {
      error = fmt::format("{}: field '{}': {}", n.Describe(), key, why);
      return nullptr;
    }
  }
  // The class of the created task decides here, while Build went by the registered category. Tasks
  // of neither class are leaves.
  if (auto* composite = dynamic_cast<Composite*>(task.get())) {
    composite->abortType = n.abort;
    // Children are added in file order.
    for (size_t child : n.children) {
      std::unique_ptr<Task> made = MakeTask(child, owner, variables, error);
      if (!made) return nullptr;
      composite->AddChild(std::move(made));
    }
  } else if (auto* decorator = dynamic_cast<Decorator*>(task.get())) {
    std::unique_ptr<Task> made = MakeTask(n.children.front(), owner, variables, error);
    if (!made) return nullptr;
    decorator->SetChild(std::move(made));
  }
  return task;
}

}  // namespace engine
