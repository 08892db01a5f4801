#include "Vorlag/Ads/AdResult.h"

namespace game {

const char* AdResultTypeName(AdResultType type) {
  switch (type) {
    case AdResultType::Unavailable: return "Unavailable";
    case AdResultType::Success: return "Success";
    case AdResultType::Failed: return "Failed";
  }
  return "Unavailable";
}

}  // namespace game
