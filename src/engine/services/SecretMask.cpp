/*
 * Shortens an identifier to its two ends: 16 or more bytes keep four each side, under four keep
 * none.
 */
#include "engine/services/SecretMask.h"

#include <algorithm>

namespace engine {

std::string MaskSecret(const std::string& secret) {
  if (secret.empty()) return "(empty)";
  const size_t keep = std::min<size_t>(4, secret.size() / 4);
  return secret.substr(0, keep) + "\u2026" + secret.substr(secret.size() - keep);
}

}  // namespace engine
