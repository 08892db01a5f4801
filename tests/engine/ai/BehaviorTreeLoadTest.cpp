/*
 * Loads behaviour trees from JSON text and checks both sides: faulty text yields an error that
 * starts with the file name and tells what is wrong, while good text yields a tree with the
 * expected nodes, variables and values. LoadFromJson takes the text and the name to use in
 * messages, so no file is read. Two tests go on to hand the loaded asset to a BehaviorTree
 * component in a world of their own and enable it by hand, since this fixture registers the test
 * tasks but makes no world.
 */
#include "TestTasks.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/JsonText.h"

using namespace engine;

namespace {

class BehaviorTreeLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { aitest::RegisterTestTasks(); }
};

TEST_F(BehaviorTreeLoadTest, FaultsFailTheLoadNamingFileAndNode) {
  struct Case {
    const char* what;
    const char* json;
    // Every fragment must occur in the error, in no particular order.
    std::vector<std::string> expect;
  };
  // Nodes are numbered from the root at 0, so the second child of the root is #2. The number cases
  // sit just past different limits: 1e400 is too big for a double and fails in the JSON parser,
  // 1e39 fits a double but not a float (about 3.4e38), 4294967296 is 2^32 and 8589934592 is 2^33.
  const Case cases[] = {
      {"unknown task type",
       R"({"root": {"type": "Sequence", "children": [{"type": "Script"}, {"type": "Mystery", "name": "odd"}]}})",
       {"enemy.json", "node 'odd' (#2, type Mystery)", "unknown task type 'Mystery'"}},
      {"undeclared variable",
       R"({"root": {"type": "Check", "fields": {"value": {"variable": "Nope"}}}})",
       {"enemy.json", "#0", "undeclared variable 'Nope'"}},
      {"variable of another kind",
       R"({"variables": [{"name": "D", "type": "Float"}], "root": {"type": "Check", "fields": {"value": {"variable": "D"}}}})",
       {"field 'value' is of kind Bool but variable 'D' is Float"}},
      {"plain field bound",
       R"({"variables": [{"name": "P", "type": "String"}],
        "root": {"type": "Script", "fields": {"pattern": {"variable": "P"}}}})",
       {"field 'pattern' takes a fixed value"}},
      {"wrong value type",
       R"({"root": {"type": "Script", "fields": {"pattern": 3}}})",
       {"field 'pattern'", "expected a string"}},
      {"unknown variable type",
       R"({"variables": [{"name": "E", "type": "Enemy"}], "root": {"type": "Script"}})",
       {"variable 'E'", "unknown variable type 'Enemy'"}},
      {"duplicate variable",
       R"({"variables": [{"name": "A", "type": "Int"}, {"name": "A", "type": "Int"}], "root": {"type": "Script"}})",
       {"'A' is declared twice"}},
      {"bad initial value",
       R"({"variables": [{"name": "A", "type": "Int", "value": "x"}], "root": {"type": "Script"}})",
       {"variable 'A'", "expected an integer"}},
      {"decorator without child", R"({"root": {"type": "Inverter"}})", {"exactly one child"}},
      {"action with children", R"({"root": {"type": "Script", "children": [{"type": "Script"}]}})", {"no children"}},
      {"abort on an action", R"({"root": {"type": "Script", "abort": "Self"}})", {"only composites"}},
      {"bad abort", R"({"root": {"type": "Selector", "abort": "Sometimes"}})", {"'abort' must be"}},
      {"object reference in an asset",
       R"({"variables": [{"name": "T", "type": "GameObject", "value": 5}], "root": {"type": "Script"}})",
       {"only resolved inside scene data"}},
      {"no root", R"({"variables": []})", {"'root' node missing"}},
      {"not json", R"({"root": )", {"not valid JSON"}},
      {"name of another type", R"({"root": {"type": "Script", "name": 5}})", {"node #0: 'name' must be a string"}},
      {"number beyond double range",
       R"({"root": {"type": "Script", "fields": {"speed": 1e400}}})",
       {"not valid JSON", "number overflow"}},
      {"integer beyond 32 bits",
       R"({"variables": [{"name": "A", "type": "Int", "value": 4294967296}], "root": {"type": "Script"}})",
       {"variable 'A'", "4294967296 is out of range for an integer"}},
      {"number beyond a float",
       R"({"variables": [{"name": "F", "type": "Float", "value": 1e39}], "root": {"type": "Script"}})",
       {"variable 'F'", "beyond the range of a float"}},
      {"vector beyond a float",
       R"({"variables": [{"name": "V", "type": "Vector3", "value": [0, 1e39, 0]}], "root": {"type": "Script"}})",
       {"variable 'V'", "within a float's range"}},
      {"mask beyond 32 bits",
       R"({"variables": [{"name": "M", "type": "LayerMask", "value": 8589934592}], "root": {"type": "Script"}})",
       {"variable 'M'", "does not fit 32 bits"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BehaviorTreeAssetResult r = BehaviorTreeAsset::LoadFromJson(c.json, "enemy.json");
    EXPECT_FALSE(r.Ok());
    // Searching backwards from position 0 can match only at the start, so this asks that the error
    // begins with the file name.
    EXPECT_EQ(r.Error().rfind("enemy.json", 0), 0u) << r.Error();
    for (const std::string& fragment : c.expect) EXPECT_NE(r.Error().find(fragment), std::string::npos) << r.Error();
  }
}

// One node inside the next: {"root": {"type": "Inverter", "child": {...}}} nests one level per node.
std::string Nested(int depth) {
  // Nested(1) gives {"root": {"type": "Inverter", "child": {"type": "Sequence"}}}. A depth of n
  // makes n + 1 nodes and n + 2 levels of braces.
  std::string text = R"({"root": )";
  for (int i = 0; i < depth; ++i) text += R"({"type": "Inverter", "child": )";
  text += R"({"type": "Sequence"})";
  for (int i = 0; i < depth; ++i) text += "}";
  return text + "}";
}

TEST_F(BehaviorTreeLoadTest, TreeNestedPastTheLimitIsDamaged) {
  // 2000 inverters make 2002 levels, far past the limit of 256; the load must end in an error
  // rather than run out of stack.
  BehaviorTreeAssetResult r = BehaviorTreeAsset::LoadFromJson(Nested(2000), "deep.json");
  ASSERT_FALSE(r.Ok());
  EXPECT_EQ(r.Error().rfind("deep.json: damaged: nested deeper than 256", 0), 0u) << r.Error();
}

TEST_F(BehaviorTreeLoadTest, TreeAtTheLimitLoadsAndRuns) {
  // The document and the innermost node take two levels; 254 inverters the rest.
  const std::string text = Nested(254);
  ASSERT_TRUE(CheckJsonNesting(text).empty());
  // With the limit one lower the same text is refused, which proves that it has 256 levels and not
  // fewer. If kMaxJsonDepth changes, the 254 above must change with it.
  ASSERT_FALSE(CheckJsonNesting(text, kMaxJsonDepth - 1).empty()) << "the tree must sit exactly at the limit";
  BehaviorTreeAssetResult r = BehaviorTreeAsset::LoadFromJson(text, "deep.json");
  ASSERT_TRUE(r.Ok()) << r.Error();
  // 254 inverters and the Sequence inside them.
  EXPECT_EQ((*r)->NodeCount(), 255u);
  World world;
  // The world is made current before objects are created in it, as this fixture has no world of
  // its own.
  world.MakeCurrent();
  auto* tree = world.CreateGameObject("Owner")->AddComponent<BehaviorTree>();
  tree->SetAsset(*r);
  tree->EnableBehavior();
  ASSERT_NE(tree->Root(), nullptr);
  // One tick is enough: the empty Sequence succeeds at once and its result passes out through all
  // 254 inverters, each turning it round.
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success) << "an even number of inverters around a success";
}

TEST_F(BehaviorTreeLoadTest, UnknownFieldsAndKeysOnlyWarn) {
  // Must exist before the load, as the warnings are given while the text is read. One misspelt
  // name is a key of the node itself, the other sits inside its fields; neither stops the tree
  // from loading.
  LogCapture capture;
  BehaviorTreeAssetResult r = BehaviorTreeAsset::LoadFromJson(
      R"({"root": {"type": "Script", "colour": 1, "fields": {"speeed": 2}}})", "enemy.json");
  EXPECT_TRUE(r.Ok()) << r.Error();
  EXPECT_TRUE(capture.Contains("unknown field 'speeed'"));
  EXPECT_TRUE(capture.Contains("unknown key 'colour'"));
}

TEST_F(BehaviorTreeLoadTest, VariablesAndValuesOfEveryBuiltInKind) {
  // Covers the different ways to write a value: the vector as an object with x, y and z, the mask
  // as a list of layer names, null for no object, and no value at all for the last list and the
  // Transform.
  BehaviorTreeAssetResult r = BehaviorTreeAsset::LoadFromJson(R"({
    "variables": [
      {"name": "b", "type": "Bool", "value": true}, {"name": "i", "type": "Int", "value": -4},
      {"name": "f", "type": "Float", "value": 2.5}, {"name": "s", "type": "String", "value": "hi"},
      {"name": "v", "type": "Vector3", "value": {"x": 1, "y": 0, "z": -1}},
      {"name": "m", "type": "LayerMask", "value": ["Default", "Water"]},
      {"name": "g", "type": "GameObject", "value": null}, {"name": "t", "type": "Transform"},
      {"name": "gl", "type": "GameObjectList", "value": []}, {"name": "tl", "type": "TransformList"}],
    "root": {"type": "Script"}})",
                                                              "kinds.json");
  ASSERT_TRUE(r.Ok()) << r.Error();
  EXPECT_EQ((*r)->Variables().size(), 10u);
  // The casts are not checked at run time, so each type here must match the kind declared for that
  // variable above.
  EXPECT_EQ(static_cast<const SharedVariable<int>*>((*r)->FindVariable("i"))->value, -4);
  EXPECT_EQ(static_cast<const SharedVariable<Vector3>*>((*r)->FindVariable("v"))->value, Vector3(1, 0, -1));
  // Default is layer 0 and Water layer 4, so the mask is 1 + 16 = 17.
  EXPECT_EQ(static_cast<const SharedVariable<LayerMask>*>((*r)->FindVariable("m"))->value.value, (1 << 0) | (1 << 4));
  EXPECT_EQ((*r)->NodeCount(), 1u);
}

TEST_F(BehaviorTreeLoadTest, ResetDefaultsRunTheResetHookBeforeFields) {
  World world;
  world.MakeCurrent();
  // Both tasks ask for reset defaults, but only k also sets a pattern. That shows the order: were
  // the reset run after the fields, k would end up with the reset value as well.
  BehaviorTreeAssetResult r = BehaviorTreeAsset::LoadFromJson(
      R"({"root": {"type": "Sequence", "children": [{"type": "Script", "name": "r", "defaults": "reset"},
          {"type": "Script", "name": "k", "defaults": "reset", "fields": {"pattern": "R"}}]}})",
      "reset.json");
  ASSERT_TRUE(r.Ok()) << r.Error();
  GameObject* go = world.CreateGameObject("Owner");
  auto* tree = go->AddComponent<BehaviorTree>();
  tree->SetAsset(r.Ok() ? *r : nullptr);
  tree->EnableBehavior();
  // The tree is never ticked, so the patterns seen here come from loading and enabling alone.
  EXPECT_EQ(dynamic_cast<aitest::Script*>(tree->FindTask("r"))->pattern, "F");  // the reset value
  EXPECT_EQ(dynamic_cast<aitest::Script*>(tree->FindTask("k"))->pattern, "R");  // data wins over reset
}

}  // namespace
