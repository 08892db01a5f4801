#pragma once
// Reads designer fields into a fresh registered object the way a scene load
// does (file "test.json", object "Root"), so tests can see what the field
// table made of out-of-range values and which warnings named them.

#include "engine/core/Log.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

struct FieldCheckCase {
  std::string type;
  std::string fields;                 // JSON object
  std::vector<std::string> warnings;  // "field 'x': ..." fragments expected
  std::function<void(engine::Object&)> check;
};

inline void RunFieldChecks(engine::TypeRegistry& registry, const std::vector<FieldCheckCase>& cases) {
  for (const FieldCheckCase& c : cases) {
    SCOPED_TRACE(c.type + " " + c.fields);
    const engine::TypeInfo* info = registry.Find(c.type);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<engine::Object> object = info->CreateObject();
    ASSERT_NE(object, nullptr);
    engine::LogCapture capture;
    engine::LoadContext ctx(registry, "test.json");
    ctx.SetObjectPath("Root");
    ctx.SetComponent(c.type);
    EXPECT_TRUE(info->ReadFields(info->SelfOf(*object), engine::Json::parse(c.fields), ctx));
    EXPECT_FALSE(ctx.HasErrors()) << ctx.ErrorSummary();
    for (const std::string& w : c.warnings) {
      EXPECT_TRUE(capture.Contains("test.json: object 'Root', component '" + c.type + "', " + w)) << w;
    }
    EXPECT_EQ(ctx.WarningCount(), c.warnings.size());
    if (c.check) c.check(*object);
  }
}

}  // namespace enginetest
