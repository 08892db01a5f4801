// Input scripts: any text parses or fails with an error naming the source;
// a parsed script replays to its end in a world without a crash.

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::InputScriptResult script = engine::InputScript::Parse(std::string(fuzz::AsText(data, size)), "fuzz.jsonl");
  if (!script) {
    fuzz::Check(script.Error().rfind("fuzz.jsonl", 0) == 0, "error does not name the source: " + script.Error());
    return 0;
  }
  for (const engine::InputScriptEntry& entry : script->Entries()) {
    fuzz::Check(std::isfinite(entry.event.position.x) && std::isfinite(entry.event.position.y),
                "a position that is not finite was accepted");
    fuzz::Check(entry.byFrame || std::isfinite(entry.time), "a time that is not finite was accepted");
  }
  // Replay the first frames only: frame numbers may lie far in the future.
  engine::World world;
  world.MakeCurrent();
  world.GetOrAddSystem<engine::InputSystem>().PlayScript(std::move(script).Value());
  for (int frame = 0; frame < 8; ++frame) world.Frame(0.25f);
  return 0;
}
