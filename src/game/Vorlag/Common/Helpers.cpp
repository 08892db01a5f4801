#include "Vorlag/Common/Helpers.h"

#include <map>
#include <memory>

namespace game {

const engine::WaitForSeconds& Helpers::GetWaitForSeconds(float seconds) {
  // Keyed by the exact value: 0.5 and 0.50001 are two waits.
  static std::map<float, std::unique_ptr<engine::WaitForSeconds>> cache;
  auto& slot = cache[seconds];
  if (!slot) slot = std::make_unique<engine::WaitForSeconds>(seconds);
  return *slot;
}

}  // namespace game
