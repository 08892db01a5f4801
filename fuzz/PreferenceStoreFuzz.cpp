// Preference file: any bytes on disk load (or are set aside) without a crash;
// what the store then holds is saved and read back unchanged by a second store.

#include "FuzzSupport.h"
#include "engine/persistence/PreferenceStore.h"

#include <cmath>
#include <cstring>

namespace {

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::filesystem::path file = fuzz::ScratchFolder() / "prefs.json";
  fuzz::WriteFile(file, fuzz::AsText(data, size));
  const char* keys[] = {"a", "b", "c", "sound", "level", ""};
  engine::PreferenceStore first(file);
  first.SetString("written text", "caf\xc3\xa9 \"quoted\"\n");
  first.SetInt("written int", -2147483647 - 1);
  first.SetFloat("written float", 3.4e38f);
  if (!first.Save()) return 0;  // a scratch folder that cannot be written is not the store's fault
  engine::PreferenceStore second(file);
  for (const char* key : keys) {
    fuzz::Check(first.HasKey(key) == second.HasKey(key), std::string("key '") + key + "' lost or gained");
    fuzz::Check(first.GetString(key, "-") == second.GetString(key, "-"), std::string("text of '") + key + "' changed");
    fuzz::Check(first.GetInt(key, 7) == second.GetInt(key, 7), std::string("integer of '") + key + "' changed");
    fuzz::Check(SameFloat(first.GetFloat(key, 7.0f), second.GetFloat(key, 7.0f)),
                std::string("float of '") + key + "' changed");
  }
  fuzz::Check(second.GetString("written text") == "caf\xc3\xa9 \"quoted\"\n", "written text changed");
  fuzz::Check(second.GetInt("written int") == -2147483647 - 1, "written integer changed");
  fuzz::Check(second.GetFloat("written float") == 3.4e38f,
              "written float changed: " + std::to_string(second.GetFloat("written float")) + ", first store " +
                  std::to_string(first.GetFloat("written float")));
  return 0;
}
