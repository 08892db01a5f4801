/*
 * Names path statuses for text output and measures a path by summing its segments; a status
 * outside the enum yields "?" instead of a null pointer.
 */
#include "engine/navigation/NavMeshPath.h"

namespace engine {

const char* ToString(NavMeshPathStatus status) {
  switch (status) {
    case NavMeshPathStatus::PathComplete:
      return "PathComplete";
    case NavMeshPathStatus::PathPartial:
      return "PathPartial";
    case NavMeshPathStatus::PathInvalid:
      return "PathInvalid";
  }
  return "?";
}

float NavMeshPath::Length() const {
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
  return total;
}

}  // namespace engine
